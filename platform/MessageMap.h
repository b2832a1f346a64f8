#pragma once

#include "platform/Gdi.h"
#include "platform/Types.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class CDialog;
class CWnd;

// One row of the message map of dialog class D.
// A row handles one message; the colour and sizing requests carry their
// arguments typed instead of packed into wParam and lParam.
template <class D>
struct CMessageEntry {
    UINT message;
    int id;    // WM_COMMAND rows only
    WORD code; // WM_COMMAND rows only
    std::function<LRESULT(D&, WPARAM, LPARAM)> handler;
    std::function<HBRUSH(D&, CDC*, CWnd*, UINT)> colours = {};
    std::function<void(D&, UINT, CRect*)> sizing = {};
    // A WM_COMMAND row of several controls lists their ids here, in place of id.
    std::span<const int> ids = {};
    std::function<void(D&, int, CDC*, const CRect&)> drawing = {};

    bool IsCommandOf(WPARAM wParam) const
    {
        if (HIWORD(wParam) != code)
            return false;
        if (ids.empty())
            return LOWORD(wParam) == WORD(id);
        for (const int each : ids) {
            if (LOWORD(wParam) == WORD(each))
                return true;
        }
        return false;
    }
};

class CMessageMapBase {
public:
    // False when the map has no row for the message.
    virtual bool Dispatch(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const = 0;
    virtual std::optional<HBRUSH> DispatchCtlColor(CDialog& dialog, CDC* dc, CWnd* control, UINT ctlColor) const = 0;
    virtual bool DispatchSizing(CDialog& dialog, UINT edge, CRect* rect) const = 0;
    virtual bool DispatchDrawItem(CDialog& dialog, int id, CDC* dc, const CRect& rect) const = 0;
    virtual bool Handles(UINT message) const = 0;

protected:
    ~CMessageMapBase() = default;
};

template <class D>
class CMessageMap final : public CMessageMapBase {
public:
    CMessageMap(std::initializer_list<CMessageEntry<D>> entries) : m_entries(entries) {}

    bool Dispatch(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override
    {
        for (const CMessageEntry<D>& entry : m_entries) {
            if (entry.message != message)
                continue;
            if (message == WM_COMMAND && !entry.IsCommandOf(wParam))
                continue;
            if (!entry.handler)
                continue;
            // The dialog asked for this map through its GetMessageMap, so it is a D.
            result = entry.handler(static_cast<D&>(dialog), wParam, lParam);
            return true;
        }
        return false;
    }

    std::optional<HBRUSH> DispatchCtlColor(CDialog& dialog, CDC* dc, CWnd* control, UINT ctlColor) const override
    {
        for (const CMessageEntry<D>& entry : m_entries) {
            if (entry.colours)
                return entry.colours(static_cast<D&>(dialog), dc, control, ctlColor);
        }
        return std::nullopt;
    }

    bool DispatchSizing(CDialog& dialog, UINT edge, CRect* rect) const override
    {
        for (const CMessageEntry<D>& entry : m_entries) {
            if (entry.sizing) {
                entry.sizing(static_cast<D&>(dialog), edge, rect);
                return true;
            }
        }
        return false;
    }

    bool DispatchDrawItem(CDialog& dialog, int id, CDC* dc, const CRect& rect) const override
    {
        for (const CMessageEntry<D>& entry : m_entries) {
            if (entry.drawing) {
                entry.drawing(static_cast<D&>(dialog), id, dc, rect);
                return true;
            }
        }
        return false;
    }

    bool Handles(UINT message) const override
    {
        for (const CMessageEntry<D>& entry : m_entries) {
            if (entry.message == message)
                return true;
        }
        return false;
    }

private:
    std::vector<CMessageEntry<D>> m_entries;
};

// A row whose handler is a member of B; it becomes a row of any dialog class derived
// from B, so a handler may come from a base class of the dialog.
template <class B, class Call>
struct CMessageBinding {
    UINT message;
    int id;
    WORD code;
    Call call;
    std::span<const int> ids = {};

    template <class D>
        requires std::derived_from<D, B>
    operator CMessageEntry<D>() const
    {
        return {message, id, code, [c = call](D& dialog, WPARAM w, LPARAM l) { return c(static_cast<B&>(dialog), w, l); },
            {}, {}, ids};
    }
};

template <class B, class Call>
CMessageBinding<B, Call> MakeBinding(UINT message, int id, WORD code, Call call)
{
    return {message, id, code, call};
}

template <class B>
struct CCtlColorBinding {
    HBRUSH (B::*handler)(CDC* dc, CWnd* control, UINT ctlColor);

    template <class D>
        requires std::derived_from<D, B>
    operator CMessageEntry<D>() const
    {
        return {WM_CTLCOLOR, 0, 0, {}, [h = handler](D& dialog, CDC* dc, CWnd* control, UINT ctlColor) {
                    return (static_cast<B&>(dialog).*h)(dc, control, ctlColor);
                }};
    }
};

template <class B>
struct CSizingBinding {
    void (B::*handler)(UINT edge, CRect* rect);

    template <class D>
        requires std::derived_from<D, B>
    operator CMessageEntry<D>() const
    {
        return {WM_SIZING, 0, 0, {}, {}, [h = handler](D& dialog, UINT edge, CRect* rect) {
                    (static_cast<B&>(dialog).*h)(edge, rect);
                }};
    }
};

template <class B>
struct CDrawItemBinding {
    void (B::*handler)(int id, CDC* dc, const CRect& rect);

    template <class D>
        requires std::derived_from<D, B>
    operator CMessageEntry<D>() const
    {
        return {WM_DRAWITEM, 0, 0, {}, {}, {}, {}, [h = handler](D& dialog, int id, CDC* dc, const CRect& rect) {
                    (static_cast<B&>(dialog).*h)(id, dc, rect);
                }};
    }
};

template <class B>
auto OnTimerEntry(void (B::*handler)(UINT_PTR id))
{
    return MakeBinding<B>(WM_TIMER, 0, 0, [handler](B& b, WPARAM w, LPARAM) {
        (b.*handler)(UINT_PTR(w));
        return LRESULT(0);
    });
}

template <class B>
auto OnSizeEntry(void (B::*handler)(UINT type, int cx, int cy))
{
    return MakeBinding<B>(WM_SIZE, 0, 0, [handler](B& b, WPARAM w, LPARAM l) {
        (b.*handler)(UINT(w), LOWORD(UINT_PTR(l)), HIWORD(UINT_PTR(l)));
        return LRESULT(0);
    });
}

// The rectangle is the proposed outer window in screen coordinates; the handler may change it.
template <class B>
CSizingBinding<B> OnSizingEntry(void (B::*handler)(UINT edge, CRect* rect))
{
    return {handler};
}

// The window is at a new dpi: the template's controls stand where the template puts them
// in its dialog units there, the window still at the template's size; the window then
// takes the size the system gives it.
template <class B>
auto OnDpiChangedEntry(void (B::*handler)(UINT dpi))
{
    return MakeBinding<B>(WM_DPICHANGED, 0, 0, [handler](B& b, WPARAM w, LPARAM) {
        (b.*handler)(HIWORD(UINT_PTR(w)));
        return LRESULT(0);
    });
}

template <class B>
CCtlColorBinding<B> OnCtlColorEntry(HBRUSH (B::*handler)(CDC* dc, CWnd* control, UINT ctlColor))
{
    return {handler};
}

template <class B>
auto OnSysCommandEntry(void (B::*handler)(UINT id, LPARAM lParam))
{
    return MakeBinding<B>(WM_SYSCOMMAND, 0, 0, [handler](B& b, WPARAM w, LPARAM l) {
        (b.*handler)(UINT(w), l);
        return LRESULT(0);
    });
}

// flags: bit 14 the previous key state (an auto-repeat), bit 13 Alt.
template <class B>
auto OnKeyDownEntry(void (B::*handler)(UINT vk, UINT repeat, UINT flags))
{
    return MakeBinding<B>(WM_KEYDOWN, 0, 0, [handler](B& b, WPARAM w, LPARAM l) {
        (b.*handler)(UINT(w), LOWORD(UINT_PTR(l)), HIWORD(UINT_PTR(l)));
        return LRESULT(0);
    });
}

template <class B>
auto OnCommandEntry(int id, WORD code, void (B::*handler)())
{
    return MakeBinding<B>(WM_COMMAND, id, code, [handler](B& b, WPARAM, LPARAM) {
        (b.*handler)();
        return LRESULT(0);
    });
}

// For one handler serving several controls: it gets the control's id.
template <class B>
auto OnCommandEntry(int id, WORD code, void (B::*handler)(UINT id))
{
    return MakeBinding<B>(WM_COMMAND, id, code, [handler](B& b, WPARAM w, LPARAM) {
        (b.*handler)(LOWORD(w));
        return LRESULT(0);
    });
}

// A static of style SS_OWNERDRAW is to be painted: all of `rect`, its client area.
template <class B>
CDrawItemBinding<B> OnDrawItemEntry(void (B::*handler)(int id, CDC* dc, const CRect& rect))
{
    return {handler};
}

// One row for a set of controls that share a handler. The ids are a table of static
// storage: the row keeps a view of it.
template <class B, class Handler>
auto OnCommandEntry(std::span<const int> ids, WORD code, Handler B::*handler)
{
    auto binding = OnCommandEntry(0, code, handler);
    binding.ids = ids;
    return binding;
}
