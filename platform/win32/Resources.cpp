#include "platform/Resources.h"

#include "platform/win32/Text.h"

#include <map>

namespace {

std::map<UINT, std::string>& Strings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}

std::function<void(UINT)>& BeepObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

void SystemBeep(UINT kind);

} // namespace

void RegisterString(UINT id, const std::string& text)
{
    Strings()[id] = text;
}

std::string LoadString(UINT id)
{
    const auto found = Strings().find(id);
    if (found != Strings().end())
        return found->second;
    // Length 0 asks for a pointer into the string table itself.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    return Narrow(text, length);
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

void SetBeepObserver(std::function<void(UINT)> observer)
{
    BeepObserver() = std::move(observer);
}

void MessageBeep(UINT kind)
{
    if (BeepObserver())
        BeepObserver()(kind);
    else
        SystemBeep(kind);
}

#undef MessageBeep

namespace {

void SystemBeep(UINT kind)
{
    ::MessageBeep(kind);
}

} // namespace
