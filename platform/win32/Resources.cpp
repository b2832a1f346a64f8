#include "platform/Resources.h"

#include "platform/Backend.h"
#include "platform/Languages.h"
#include "platform/win32/Text.h"

#include <cwchar>

std::string LoadResourceString(UINT id)
{
    // Length 0 asks for a pointer into the string table itself.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return Narrow(text, length);
}

std::vector<std::string> UserLanguages()
{
    // The user's UI languages by name ("de-DE"), most wanted first, as a list ended by an
    // empty name.
    ULONG count = 0;
    ULONG length = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &length) && length > 0) {
        std::wstring list(length, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &length)) {
            std::vector<std::string> names;
            for (const wchar_t* name = list.c_str(); *name; name += wcslen(name) + 1)
                names.push_back(Narrow(name, static_cast<int>(wcslen(name))));
            return LookupNames(names);
        }
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) > 1)
        return LookupNames({Narrow(name, static_cast<int>(wcslen(name)))});
    return {};
}

void RegisterIcon(UINT, const std::vector<CIconImage>&)
{
    // The executable carries its icons as resources, in every size the system asks for.
}

HICON LoadIcon(UINT id)
{
    // Shared: the system keeps one copy and frees it with the program.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR | LR_SHARED));
}

#undef MessageBeep

void PlaySystemBeep(UINT kind)
{
    ::MessageBeep(kind);
}
