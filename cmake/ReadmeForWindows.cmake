# Makes the README of the Windows ZIP from README.md: the same text with Windows line
# ends, its "On Windows" section first after the introduction.
# Usage: cmake -DINPUT=README.md -DOUTPUT=README.txt -P ReadmeForWindows.cmake

file(READ "${INPUT}" text)
# The text is handled as one string throughout: its brackets and semicolons are no list.
set(heading "\n## On Windows\n")
string(FIND "${text}" "${heading}" windows)
if(windows EQUAL -1)
  message(FATAL_ERROR "${INPUT} has no \"On Windows\" section")
endif()
string(FIND "${text}" "\n## " first)
math(EXPR windows_body "${windows} + 1")
string(SUBSTRING "${text}" ${windows_body} -1 rest)
string(FIND "${rest}" "\n## " next)
if(next EQUAL -1)
  set(section "${rest}")
  set(after "")
else()
  math(EXPR section_length "${next} + 1")
  string(SUBSTRING "${rest}" 0 ${section_length} section)
  string(SUBSTRING "${rest}" ${section_length} -1 after)
endif()
math(EXPR intro_length "${first} + 1")
string(SUBSTRING "${text}" 0 ${intro_length} intro)
math(EXPR between_length "${windows} - ${first}")
string(SUBSTRING "${text}" ${intro_length} ${between_length} between)

set(reordered "${intro}${section}${between}${after}")
string(REPLACE "\r\n" "\n" reordered "${reordered}")
string(REPLACE "\n" "\r\n" reordered "${reordered}")
file(WRITE "${OUTPUT}" "${reordered}")
