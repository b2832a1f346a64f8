#pragma once

#include <string>

// The window layer speaks UTF-8; Windows speaks UTF-16. Text crosses here.
std::wstring Widen(const std::string& text);
std::string Narrow(const wchar_t* text, int length);
std::string Narrow(const std::wstring& text);
