#pragma once

#include "Gdi.h"
#include "Types.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <vector>

class CDialog;
class CWnd;

// What WM_CTLCOLOR carries in lParam; the answer is the HBRUSH as LRESULT.
struct CCtlColorParams {
    CDC* dc;
    CWnd* control;
    UINT ctlColor;
};

// One row of the message map of dialog class D.
template <class D>
struct CMessageEntry {
    UINT message;
    int id;    // WM_COMMAND rows only
    WORD code; // WM_COMMAND rows only
    std::function<LRESULT(D&, WPARAM, LPARAM)> handler;
};

class CMessageMapBase {
public:
    // False when the map has no row for the message.
    virtual bool Dispatch(CDialog& dialog, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const = 0;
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
            if (message == WM_COMMAND && (LOWORD(wParam) != WORD(entry.id) || HIWORD(wParam) != entry.code))
                continue;
            // The dialog asked for this map through its GetMessageMap, so it is a D.
            result = entry.handler(static_cast<D&>(dialog), wParam, lParam);
            return true;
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

    template <class D>
        requires std::derived_from<D, B>
    operator CMessageEntry<D>() const
    {
        return {message, id, code, [c = call](D& dialog, WPARAM w, LPARAM l) { return c(static_cast<B&>(dialog), w, l); }};
    }
};

template <class B, class Call>
CMessageBinding<B, Call> MakeBinding(UINT message, int id, WORD code, Call call)
{
    return {message, id, code, call};
}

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
auto OnSizingEntry(void (B::*handler)(UINT edge, CRect* rect))
{
    return MakeBinding<B>(WM_SIZING, 0, 0, [handler](B& b, WPARAM w, LPARAM l) {
        (b.*handler)(UINT(w), reinterpret_cast<CRect*>(l));
        return LRESULT(TRUE);
    });
}

template <class B>
auto OnCtlColorEntry(HBRUSH (B::*handler)(CDC* dc, CWnd* control, UINT ctlColor))
{
    return MakeBinding<B>(WM_CTLCOLOR, 0, 0, [handler](B& b, WPARAM, LPARAM l) {
        const auto* params = reinterpret_cast<const CCtlColorParams*>(l);
        return reinterpret_cast<LRESULT>((b.*handler)(params->dc, params->control, params->ctlColor));
    });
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
