// Reads and drives the windows of another program, so that a smoke test can check what
// zanvik.exe shows without depending on where the font puts it.
//   wintext texts WINDOW           one line per window: control id, class, text (tab-separated;
//                                  the window itself first, with id 0)
//   wintext syscommand WINDOW N    posts WM_SYSCOMMAND N (16 opens About, 61536 closes)
//   wintext key WINDOW KEY         posts a press of KEY to the control with the focus
//   wintext centre WINDOW ID       the screen point at the centre of control ID, as "x y",
//                                  for a pointer to click where the control is drawn
// WINDOW is the start of a top-level window's caption, or a system class such as "#32770"
// (any dialog box: the topmost one is taken). KEY is a letter, a digit, Escape, Space, Return,
// Tab, Add (keypad plus) or F11, with "Alt+" before it for a system key.
// Waits up to 10 s for the window to appear; exits with 1 if it does not.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

struct CSearch {
    const wchar_t* pattern;
    HWND found = nullptr;
};

bool Matches(HWND window, const wchar_t* pattern)
{
    wchar_t text[256] = {};
    if (pattern[0] == L'#') {
        GetClassNameW(window, text, 256);
        return std::wcscmp(text, pattern) == 0;
    }
    GetWindowTextW(window, text, 256);
    return std::wcsncmp(text, pattern, std::wcslen(pattern)) == 0;
}

BOOL CALLBACK TakeFirstMatch(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<CSearch*>(search);
    if (!IsWindowVisible(window) || !Matches(window, s->pattern))
        return TRUE;
    s->found = window;
    return FALSE;
}

HWND WaitForWindow(const wchar_t* pattern)
{
    for (int tries = 0; tries < 100; ++tries) {
        CSearch search{pattern};
        EnumWindows(TakeFirstMatch, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(100);
    }
    std::fprintf(stderr, "wintext: no window \"%ls\"\n", pattern);
    return nullptr;
}

// The text goes through the other program's window procedure; a hung program must not hang us.
std::wstring TextOf(HWND window)
{
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

// One line per window, whatever the text holds.
std::string OneLine(const std::wstring& text)
{
    std::wstring escaped;
    for (wchar_t c : text) {
        if (c == L'\r')
            continue;
        if (c == L'\n')
            escaped += L"\\n";
        else if (c == L'\t')
            escaped += L"\\t";
        else
            escaped += c;
    }
    int bytes = WideCharToMultiByte(CP_UTF8, 0, escaped.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(bytes, '\0');
    WideCharToMultiByte(CP_UTF8, 0, escaped.c_str(), -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(bytes - 1);
    return utf8;
}

void PrintWindow(HWND window, int id)
{
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    std::printf("%d\t%s\t%s\n", id, OneLine(className).c_str(), OneLine(TextOf(window)).c_str());
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    PrintWindow(child, GetDlgCtrlID(child));
    return TRUE;
}

int PrintTexts(HWND window)
{
    PrintWindow(window, 0);
    EnumChildWindows(window, PrintChild, 0);
    return 0;
}

struct CKeyName {
    const wchar_t* name;
    UINT key;
};

const CKeyName g_keyNames[] = {
    {L"Escape", VK_ESCAPE}, {L"Space", VK_SPACE}, {L"Return", VK_RETURN},
    {L"Tab", VK_TAB},       {L"Add", VK_ADD},     {L"F11", VK_F11},
};

UINT VirtualKey(const std::wstring& name)
{
    for (const auto& named : g_keyNames) {
        if (name == named.name)
            return named.key;
    }
    if (name.size() == 1 && std::iswalnum(name[0]))
        return std::towupper(name[0]);
    return 0;
}

// Posted, the press goes through the program's own message loop as a typed key does
// (though GetKeyState there does not see it).
int PressKey(HWND window, std::wstring name)
{
    const bool alt = name.rfind(L"Alt+", 0) == 0;
    if (alt)
        name.erase(0, 4);
    const UINT key = VirtualKey(name);
    if (key == 0) {
        std::fprintf(stderr, "wintext: unknown key \"%ls\"\n", name.c_str());
        return 2;
    }
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread);
    HWND target = thread.hwndFocus ? thread.hwndFocus : window;

    LPARAM press = 1 | (static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16);
    if (alt)
        press |= LPARAM{1} << 29;
    const LPARAM release = press | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, press);
    PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, release);
    return 0;
}

int PrintCentre(HWND window, int id)
{
    const HWND control = GetDlgItem(window, id);
    RECT rect{};
    if (!control || !GetWindowRect(control, &rect)) {
        std::fprintf(stderr, "wintext: no control %d\n", id);
        return 1;
    }
    std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: wintext texts WINDOW | syscommand WINDOW N | key WINDOW KEY | centre WINDOW ID\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    const bool known = (command == L"texts" && argc == 3) || ((command == L"syscommand" || command == L"key" || command == L"centre") && argc == 4);
    if (!known)
        return Usage();
    HWND window = WaitForWindow(argv[2]);
    if (!window)
        return 1;
    if (command == L"texts")
        return PrintTexts(window);
    if (command == L"centre")
        return PrintCentre(window, int(std::wcstol(argv[3], nullptr, 0)));
    if (command == L"syscommand")
        return PostMessageW(window, WM_SYSCOMMAND, std::wcstoul(argv[3], nullptr, 0), 0) ? 0 : 1;
    return PressKey(window, argv[3]);
}
