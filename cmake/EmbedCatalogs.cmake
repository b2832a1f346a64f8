# Writes OUTPUT, a C++ source holding the compiled catalogs (.mo) as bytes and a table of
# them by language. Usage: cmake -DOUTPUT=file.cpp "-DCATALOGS=de=de.mo;fr=fr.mo" -P EmbedCatalogs.cmake
set(arrays "")
set(rows "")
foreach(pair IN LISTS CATALOGS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 language)
  list(GET parts 1 mo)
  string(MAKE_C_IDENTIFIER "${language}" name)
  file(READ "${mo}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char g_${name}[] = {${bytes}};\n")
  string(APPEND rows "    {\"${language}\", g_${name}},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by cmake/EmbedCatalogs.cmake from po/: do not edit.
#include \"res/Catalogs.h\"

namespace {

${arrays}
const CEmbeddedCatalog g_catalogs[] = {
${rows}};

} // namespace

std::span<const CEmbeddedCatalog> EmbeddedCatalogs()
{
    return g_catalogs;
}
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
