// Reads and drives the windows of another program, so that the games played on zanvik.exe
// from outside can check what it shows without depending on where the font puts it, and
// click where its controls are drawn.
//   wintext texts WINDOW           one line per window: control id, class, text (tab-separated;
//                                  the window itself first, with id 0)
//   wintext syscommand WINDOW N    posts WM_SYSCOMMAND N (16 opens About, 61536 closes)
//   wintext key WINDOW KEY         posts a press of KEY to the control with the focus
//   wintext rects WINDOW           one line per window: control id, class, and its left, top,
//                                  right and bottom on the screen, where a pointer clicks it
//   wintext items WINDOW ID        one line per item shown in the dropped list of combo box ID:
//                                  index, left, top, right, bottom on the screen, text
//   wintext names WINDOW           one line per control shown, as a screen reader is told of it
//                                  through the system's accessibility: control id, role as the
//                                  system words it, name, and "checked" for a ticked one
//   wintext tree WINDOW            the same, as a reader walks the tree down from the window:
//                                  each grouping's controls under it, a tab further in
//   wintext icon WINDOW            the standard icon a message box shows: warning, error,
//                                  information, question, other or none
//   wintext await WINDOW TEXT      waits until the window's caption reads TEXT, and prints the
//                                  time it saw it, in seconds since 1970 as `date +%s.%N` does;
//                                  "wintext: watching" on stderr once it looks
//   wintext shortcut LNK           the program a shortcut (.lnk) starts, and its arguments
//   wintext rows WINDOW ID         one line per row of list view ID, its columns' headings
//                                  first: the texts of its cells, tab-separated, as the list
//                                  tells them; "*" before the selected row's line
//   wintext clipboard              the text on the clipboard, as it is
// WINDOW is the start of a top-level window's caption, or a system class such as "#32770"
// (any dialog box: the topmost one is taken). KEY is a letter, a digit, Escape, Space, Return,
// Tab, Add (keypad plus) or F11, with "Alt+" before it for a system key.
// Waits up to 10 s for the window to appear; exits with 1 if it does not.
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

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

std::string ClassOf(HWND window)
{
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    return OneLine(className);
}

void PrintText(HWND window, int id)
{
    std::printf("%d\t%s\t%s\n", id, ClassOf(window).c_str(), OneLine(TextOf(window)).c_str());
}

void PrintRect(HWND window, int id)
{
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%d\t%s\t%ld\t%ld\t%ld\t%ld\n", id, ClassOf(window).c_str(), r.left, r.top, r.right, r.bottom);
}

// What a reader is told of a control: its role as the system words it, its name, and
// whether it is ticked; false for a window without an object.
bool ReadName(HWND window, std::wstring* roleWord, std::wstring* text, bool* checked, long* roleNumber = nullptr)
{
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK)
        return false;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (readable->get_accName(self, &name) == S_OK && name)
        *text = name;
    SysFreeString(name);
    VARIANT role{};
    wchar_t roleText[64] = {};
    if (readable->get_accRole(self, &role) == S_OK && role.vt == VT_I4) {
        GetRoleTextW(DWORD(role.lVal), roleText, 64);
        if (roleNumber)
            *roleNumber = role.lVal;
    }
    *roleWord = roleText;
    VARIANT state{};
    *checked = readable->get_accState(self, &state) == S_OK && state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_CHECKED);
    readable->Release();
    return true;
}

void PrintName(HWND window, int id)
{
    std::wstring role;
    std::wstring text;
    bool checked = false;
    if (IsWindowVisible(window) && ReadName(window, &role, &text, &checked))
        std::printf("%d\t%ls\t%s%s\n", id, role.c_str(), OneLine(text).c_str(), checked ? "\tchecked" : "");
}

// The windows among the children the system's accessibility gives a window's object, in its order.
std::vector<HWND> AccessibleChildWindows(HWND window)
{
    std::vector<HWND> windows;
    IAccessible* readable = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&readable)) != S_OK)
        return windows;
    long count = 0;
    readable->get_accChildCount(&count);
    std::vector<VARIANT> children(count > 0 ? std::size_t(count) : 0);
    long got = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(readable, 0, count, children.data(), &got))) {
        for (long index = 0; index < got; ++index) {
            VARIANT& child = children[std::size_t(index)];
            IAccessible* object = nullptr;
            HWND found = nullptr;
            if (child.vt == VT_DISPATCH && child.pdispVal
                && SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object)))) {
                WindowFromAccessibleObject(object, &found);
                object->Release();
            }
            if (found)
                windows.push_back(found);
            VariantClear(&child);
        }
    }
    readable->Release();
    return windows;
}

// The tree a reader walks down from the window: a line per control shown as `names` has
// it, each grouping's controls under it with a tab more before them.
void PrintTree(HWND window, const std::string& indent)
{
    for (const HWND child : AccessibleChildWindows(window)) {
        std::wstring role;
        std::wstring text;
        bool checked = false;
        long roleNumber = 0;
        if (!IsWindowVisible(child) || !ReadName(child, &role, &text, &checked, &roleNumber))
            continue;
        std::printf("%s%d\t%ls\t%s%s\n", indent.c_str(), GetDlgCtrlID(child), role.c_str(), OneLine(text).c_str(),
            checked ? "\tchecked" : "");
        if (roleNumber == ROLE_SYSTEM_GROUPING)
            PrintTree(child, indent + "\t");
    }
}

// A control of a dialog by its id, inside a group box too.
HWND ControlOf(HWND dialog, int id)
{
    struct CLookup {
        int id;
        HWND found = nullptr;
    } lookup{id};
    EnumChildWindows(dialog, [](HWND child, LPARAM data) -> BOOL {
        auto* l = reinterpret_cast<CLookup*>(data);
        if (GetDlgCtrlID(child) != l->id)
            return TRUE;
        l->found = child;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&lookup));
    return lookup.found;
}

using Printer = void (*)(HWND window, int id);

BOOL CALLBACK PrintChild(HWND child, LPARAM print)
{
    reinterpret_cast<Printer>(print)(child, GetDlgCtrlID(child));
    return TRUE;
}

// The window first, with id 0, then its children.
int PrintAll(HWND window, Printer print)
{
    print(window, 0);
    EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(print));
    return 0;
}

// A message to the other program that gives up rather than hang on it.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &result);
    return static_cast<LRESULT>(result);
}

BOOL CALLBACK TakeDroppedList(HWND window, LPARAM found)
{
    if (!IsWindowVisible(window) || ClassOf(window) != "ComboLBox")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The list a drop-down combo box shows is a window of its own on top of the others.
int PrintItems(HWND dialog, int id)
{
    HWND combo = ControlOf(dialog, id);
    HWND list = nullptr;
    for (int tries = 0; combo && !list && tries < 100; ++tries) {
        if (Ask(combo, CB_GETDROPPEDSTATE))
            EnumThreadWindows(GetWindowThreadProcessId(combo, nullptr), TakeDroppedList, reinterpret_cast<LPARAM>(&list));
        if (!list)
            Sleep(100);
    }
    if (!list) {
        std::fprintf(stderr, "wintext: combo box %d shows no list\n", id);
        return 1;
    }
    RECT client{};
    GetClientRect(list, &client);
    const auto count = static_cast<int>(Ask(list, LB_GETCOUNT));
    for (auto item = static_cast<int>(Ask(list, LB_GETTOPINDEX)); item < count; ++item) {
        RECT r{};
        Ask(list, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
        if (r.top >= client.bottom)
            break;
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
        std::wstring text(Ask(list, LB_GETTEXTLEN, item) + 1, L'\0');
        text.resize(Ask(list, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data())));
        std::printf("%d\t%ld\t%ld\t%ld\t%ld\t%s\n", item, r.left, r.top, r.right, r.bottom, OneLine(text).c_str());
    }
    return 0;
}

// A list view answers with its text in its own process: the question and its buffer are
// written there, and the answer read back.
class CRemoteBuffer {
public:
    CRemoteBuffer(HWND window, std::size_t bytes) : m_bytes(bytes)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
        m_memory = m_process ? VirtualAllocEx(m_process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE) : nullptr;
    }
    ~CRemoteBuffer()
    {
        if (m_memory)
            VirtualFreeEx(m_process, m_memory, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    bool Ready() const { return m_memory != nullptr; }
    void* At(std::size_t offset) const { return static_cast<char*>(m_memory) + offset; }
    bool Write(std::size_t offset, const void* data, std::size_t size) const
    {
        return WriteProcessMemory(m_process, At(offset), data, size, nullptr) != 0;
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const
    {
        return ReadProcessMemory(m_process, At(offset), data, size, nullptr) != 0;
    }

private:
    std::size_t m_bytes;
    HANDLE m_process = nullptr;
    void* m_memory = nullptr;
};

constexpr int g_cellChars = 512;

std::wstring CellText(HWND list, const CRemoteBuffer& buffer, UINT message, int index, int subItem)
{
    const std::size_t textAt = 256;
    if (message == LVM_GETCOLUMNW) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = static_cast<wchar_t*>(buffer.At(textAt));
        column.cchTextMax = g_cellChars;
        buffer.Write(0, &column, sizeof column);
        if (!Ask(list, LVM_GETCOLUMNW, WPARAM(index), reinterpret_cast<LPARAM>(buffer.At(0))))
            return {};
    } else {
        LVITEMW item{};
        item.iSubItem = subItem;
        item.pszText = static_cast<wchar_t*>(buffer.At(textAt));
        item.cchTextMax = g_cellChars;
        buffer.Write(0, &item, sizeof item);
        Ask(list, LVM_GETITEMTEXTW, WPARAM(index), reinterpret_cast<LPARAM>(buffer.At(0)));
    }
    std::wstring text(g_cellChars, L'\0');
    buffer.Read(textAt, text.data(), text.size() * sizeof(wchar_t));
    text.resize(std::wcslen(text.c_str()));
    return text;
}

int PrintRows(HWND dialog, int id)
{
    HWND list = ControlOf(dialog, id);
    HWND header = list ? reinterpret_cast<HWND>(Ask(list, LVM_GETHEADER)) : nullptr;
    CRemoteBuffer buffer(list, 256 + g_cellChars * sizeof(wchar_t));
    if (!header || !buffer.Ready()) {
        std::fprintf(stderr, "wintext: control %d is no list view that can be read\n", id);
        return 1;
    }
    const auto columns = static_cast<int>(Ask(header, HDM_GETITEMCOUNT));
    std::string line;
    for (int column = 0; column < columns; ++column)
        line += (column ? "\t" : "") + OneLine(CellText(list, buffer, LVM_GETCOLUMNW, column, 0));
    std::printf("%s\n", line.c_str());
    const auto rows = static_cast<int>(Ask(list, LVM_GETITEMCOUNT));
    for (int row = 0; row < rows; ++row) {
        const bool selected = Ask(list, LVM_GETITEMSTATE, WPARAM(row), LVIS_SELECTED) & LVIS_SELECTED;
        line = selected ? "*" : "";
        for (int column = 0; column < columns; ++column)
            line += (column ? "\t" : "") + OneLine(CellText(list, buffer, 0, row, column));
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int PrintClipboard()
{
    if (!OpenClipboard(nullptr))
        return 1;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* text = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (text) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        std::string utf8(std::size_t(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
        std::fwrite(utf8.data(), 1, utf8.size() - 1, stdout);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text ? 0 : 1;
}

struct CIconName {
    WORD resource;
    const char* name;
};

// The resource numbers of IDI_WARNING, IDI_ERROR, IDI_INFORMATION and IDI_QUESTION.
const CIconName g_iconNames[] = {
    {32515, "warning"},
    {32513, "error"},
    {32516, "information"},
    {32514, "question"},
};

// The pixels of a device context's rectangle, as 0x00RRGGBB values row by row; with
// icon set, that icon drawn on the colour of the first pixel instead.
std::vector<DWORD> Pixels(HDC source, POINT origin, SIZE size, HICON icon = nullptr)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, source, origin.x, origin.y, SRCCOPY);
    if (icon) {
        const RECT all{0, 0, size.cx, size.cy};
        HBRUSH background = CreateSolidBrush(GetPixel(memory, 0, 0));
        FillRect(memory, &all, background);
        DeleteObject(background);
        DrawIconEx(memory, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    }
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + size.cx * size.cy);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    for (DWORD& pixel : pixels)
        pixel &= 0x00FFFFFF;
    return pixels;
}

// An icon handle means nothing in another process, so the icon is known by its pixels on
// the screen: those of a standard icon drawn on the same background.
int PrintIcon(HWND box)
{
    HWND shown = nullptr;
    for (HWND child = GetWindow(box, GW_CHILD); child && !shown; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child))
            shown = child;
    }
    const char* name = "none";
    if (shown) {
        RECT client{};
        GetClientRect(shown, &client);
        POINT origin{0, 0};
        ClientToScreen(shown, &origin);
        const SIZE size{client.right, client.bottom};
        HDC screen = GetDC(nullptr);
        const std::vector<DWORD> onScreen = Pixels(screen, origin, size);
        name = "other";
        for (const auto& icon : g_iconNames) {
            if (Pixels(screen, origin, size, LoadIconW(nullptr, MAKEINTRESOURCEW(icon.resource))) == onScreen)
                name = icon.name;
        }
        ReleaseDC(nullptr, screen);
    }
    std::printf("%s\n", name);
    return 0;
}

// The time as `date +%s.%N` prints it, so that the script can set it beside its own.
void PrintNow()
{
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    // Hundreds of nanoseconds since 1601.
    const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime) - 116444736000000000ULL;
    std::printf("%llu.%07llu\n", static_cast<unsigned long long>(ticks / 10000000), static_cast<unsigned long long>(ticks % 10000000));
}

// Looks every 5 ms for up to 10 s: the time printed is at most that much after the change.
int AwaitCaption(HWND window, const std::wstring& caption)
{
    std::fprintf(stderr, "wintext: watching\n");
    std::fflush(stderr);
    for (int tries = 0; tries < 2000; ++tries) {
        if (TextOf(window) == caption) {
            PrintNow();
            return 0;
        }
        Sleep(5);
    }
    std::fprintf(stderr, "wintext: the caption never read \"%ls\"\n", caption.c_str());
    return 1;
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

// Read through the shell's own interface, as the Start menu reads it.
int PrintShortcut(const wchar_t* path)
{
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = {};
    wchar_t arguments[1024] = {};
    bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                    reinterpret_cast<void**>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(path, STGM_READ))
        && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))
        && SUCCEEDED(link->GetArguments(arguments, 1024));
    if (read)
        std::printf("%ls\t%ls\n", target, arguments);
    else
        std::fprintf(stderr, "wintext: cannot read the shortcut \"%ls\"\n", path);
    if (file)
        file->Release();
    if (link)
        link->Release();
    CoUninitialize();
    return read ? 0 : 1;
}

int Usage()
{
    std::fprintf(stderr, "usage: wintext texts|rects|names|tree|icon WINDOW | syscommand WINDOW N | key WINDOW KEY | items WINDOW ID"
                         " | await WINDOW TEXT | rows WINDOW ID | clipboard | shortcut LNK\n");
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"shortcut" && argc == 3)
        return PrintShortcut(argv[2]);
    if (command == L"clipboard" && argc == 2)
        return PrintClipboard();
    const bool oneArgument =
        command == L"texts" || command == L"rects" || command == L"names" || command == L"tree" || command == L"icon";
    const bool twoArguments =
        command == L"syscommand" || command == L"key" || command == L"items" || command == L"await" || command == L"rows";
    if (!(oneArgument && argc == 3) && !(twoArguments && argc == 4))
        return Usage();
    HWND window = WaitForWindow(argv[2]);
    if (!window)
        return 1;
    if (command == L"texts")
        return PrintAll(window, PrintText);
    if (command == L"rects")
        return PrintAll(window, PrintRect);
    if (command == L"names") {
        CoInitialize(nullptr);
        const int result = PrintAll(window, PrintName);
        CoUninitialize();
        return result;
    }
    if (command == L"tree") {
        CoInitialize(nullptr);
        PrintTree(window, "");
        CoUninitialize();
        return 0;
    }
    if (command == L"icon")
        return PrintIcon(window);
    if (command == L"items")
        return PrintItems(window, static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
    if (command == L"rows")
        return PrintRows(window, static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
    if (command == L"await")
        return AwaitCaption(window, argv[3]);
    if (command == L"syscommand")
        return PostMessageW(window, WM_SYSCOMMAND, std::wcstoul(argv[3], nullptr, 0), 0) ? 0 : 1;
    return PressKey(window, argv[3]);
}
