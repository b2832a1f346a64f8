#include "platform/Clipboard.h"

#include "platform/win32/Text.h"

#include <cstring>

bool SetClipboardText(CWnd& owner, const std::string& text)
{
    // The system's line end, which every program that pastes reads.
    std::string lines;
    for (const char c : text) {
        if (c == '\n')
            lines += '\r';
        lines += c;
    }
    const std::wstring wide = Widen(lines);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return false;
    if (void* locked = GlobalLock(memory)) {
        std::memcpy(locked, wide.c_str(), bytes);
        GlobalUnlock(memory);
    }
    if (!OpenClipboard(owner.GetSafeHwnd())) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it has taken it.
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put)
        GlobalFree(memory);
    return put;
}
