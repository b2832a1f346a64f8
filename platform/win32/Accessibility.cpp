#include "platform/win32/Accessibility.h"

#include "platform/Dialog.h"
#include "platform/win32/Text.h"

#include <oleacc.h>

#include <map>

namespace {

// What a control of ours answers besides the system's object for it, and the window
// procedure it had before.
struct CReadable {
    ControlKind kind;
    WNDPROC previous;
    std::wstring name;
    std::wstring description;
    // Marked as a live region, whose changes a reader reads out wherever the focus is.
    bool live = false;
};

// Our controls, by handle: kept here rather than in window properties or the common
// controls' subclass list, both a round trip to the window server each under Wine, which
// for a dialog's forty controls would be felt at start-up.
std::map<HWND, CReadable>& Readables()
{
    static std::map<HWND, CReadable> readables;
    return readables;
}

CReadable* ReadableOf(HWND control)
{
    const auto found = Readables().find(control);
    return found == Readables().end() ? nullptr : &found->second;
}

template <typename Function>
Function Entry(HMODULE module, const char* name)
{
    // Through void (*)(), which a function pointer may be cast to and from.
    return module ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

// Never from the program's own folder, where a file of that name could stand in for it.
// It stays loaded for the rest of the run.
HMODULE LoadSystemLibrary(const wchar_t* name)
{
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    path.resize(length);
    return LoadLibraryW((path + L'\\' + name).c_str());
}

// The system's accessibility, loaded from the system folder the first time a reader asks:
// a game nobody reads out never loads OLE, and the start-up stays as it was.
struct COleAccessibility {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) answerWith = nullptr;
    decltype(&SysAllocString) allocString = nullptr;
    decltype(&SysFreeString) freeString = nullptr;

    static const COleAccessibility* Get()
    {
        static const COleAccessibility loaded = [] {
            const HMODULE oleacc = LoadSystemLibrary(L"oleacc.dll");
            const HMODULE oleaut = LoadSystemLibrary(L"oleaut32.dll");
            return COleAccessibility{Entry<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject"),
                Entry<decltype(&LresultFromObject)>(oleacc, "LresultFromObject"),
                Entry<decltype(&SysAllocString)>(oleaut, "SysAllocString"),
                Entry<decltype(&SysFreeString)>(oleaut, "SysFreeString")};
        }();
        return loaded.createStandard && loaded.answerWith && loaded.allocString && loaded.freeString ? &loaded : nullptr;
    }
};

// Once a reader has asked one of our controls for its object, it is told the game by
// every means the system has, as while a reader says it runs.
bool g_readerAsked = false;

// The system's store of properties for its own objects, where UI Automation looks up
// what MSAA does not say: here, that a static is a live region. From OLE32 and OLEACC,
// loaded only once a reader runs.
IAccPropServices* PropertyServices()
{
    static IAccPropServices* const services = []() -> IAccPropServices* {
        using CoInitializeExCall = HRESULT(WINAPI*)(void*, DWORD);
        using CoCreateInstanceCall = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
        const HMODULE ole = LoadSystemLibrary(L"ole32.dll");
        const auto initialize = Entry<CoInitializeExCall>(ole, "CoInitializeEx");
        const auto create = Entry<CoCreateInstanceCall>(ole, "CoCreateInstance");
        if (!initialize || !create || FAILED(initialize(nullptr, COINIT_APARTMENTTHREADED)))
            return nullptr;
        static constexpr CLSID accPropServices{0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
        static constexpr IID iAccPropServices{0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
        IAccPropServices* found = nullptr;
        if (create(accPropServices, nullptr, CLSCTX_INPROC_SERVER, iAccPropServices, reinterpret_cast<void**>(&found)) != S_OK)
            return nullptr;
        return found;
    }();
    return services;
}

constexpr MSAAPROPID g_liveSetting{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long g_politeLiveSetting = 1;

bool ReaderListens()
{
    BOOL on = FALSE;
    return g_readerAsked || (SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on);
}

long RoleOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case ControlKind::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
    case ControlKind::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
    case ControlKind::GroupBox: return ROLE_SYSTEM_GROUPING;
    case ControlKind::Edit: return ROLE_SYSTEM_TEXT;
    case ControlKind::Static: return ROLE_SYSTEM_STATICTEXT;
    case ControlKind::IconStatic: return ROLE_SYSTEM_GRAPHIC;
    case ControlKind::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case ControlKind::ListView: return ROLE_SYSTEM_LIST;
    }
    return ROLE_SYSTEM_CLIENT;
}

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A control as the system has it, with our name, role and ticked state in front. The
// rest, and the control's children (a combo box's list, a group box's controls), are the
// system's. It asks the window for what it answers, so that it stays true while a reader
// holds it.
class CControlReading final : public IAccessible, public IOleWindow, public IEnumVARIANT {
public:
    CControlReading(HWND control, IAccessible* standard, const COleAccessibility& ole)
        : m_control(control), m_standard(standard), m_ole(ole)
    {
    }
    CControlReading(const CControlReading&) = delete;
    CControlReading& operator=(const CControlReading&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *object = static_cast<IAccessible*>(this);
        else if (iid == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else if (iid == __uuidof(IEnumVARIANT) && Children())
            *object = static_cast<IEnumVARIANT*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // IDispatch: the object is read through its own interface only, so that a name or
    // role asked for by name could not differ from ours.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: what is ours
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        const CReadable* readable = ReadableOf(m_control);
        if (!name || !readable || !IsSelf(child))
            return m_standard->get_accName(child, name);
        if (!readable->name.empty()) {
            *name = m_ole.allocString(readable->name.c_str());
            return *name ? S_OK : E_OUTOFMEMORY;
        }
        // An icon's window text is its resource number, nothing to read out.
        if (readable->kind == ControlKind::IconStatic) {
            *name = nullptr;
            return S_FALSE;
        }
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const CReadable* readable = ReadableOf(m_control);
        if (!role || !readable || !IsSelf(child))
            return m_standard->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = RoleOf(readable->kind);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = m_standard->get_accState(child, state);
        const CReadable* readable = ReadableOf(m_control);
        if (result != S_OK || !readable || !IsSelf(child) || state->vt != VT_I4)
            return result;
        const bool ticks = readable->kind == ControlKind::CheckBox || readable->kind == ControlKind::RadioButton;
        if (ticks && SendMessageW(m_control, BM_GETCHECK, 0, 0) == BST_CHECKED)
            state->lVal |= STATE_SYSTEM_CHECKED;
        return result;
    }

    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (value)
            *value = nullptr;
        const HRESULT result = m_standard->get_accValue(child, value);
        const CReadable* readable = ReadableOf(m_control);
        if (!value || *value || !readable || readable->kind != ControlKind::ComboBox || !IsSelf(child))
            return result;
        // A drop-down list's text is its choice, where the system does not give it.
        std::wstring text(size_t(GetWindowTextLengthW(m_control)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(m_control, text.data(), int(text.size()))));
        if (text.empty())
            return S_FALSE;
        *value = m_ole.allocString(text.c_str());
        return *value ? S_OK : E_OUTOFMEMORY;
    }

    // IAccessible: the system's
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return m_standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        const CReadable* readable = ReadableOf(m_control);
        if (!text || !readable || !IsSelf(child) || readable->description.empty())
            return m_standard->get_accDescription(child, text);
        *text = m_ole.allocString(readable->description.c_str());
        return *text ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return m_standard->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return m_standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return m_standard->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return m_standard->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_standard->put_accValue(child, value);
    }

    // IOleWindow: the control itself, for WindowFromAccessibleObject
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override
    {
        if (!window)
            return E_POINTER;
        *window = m_control;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IEnumVARIANT: the system's list of the control's children, by which a reader reads
    // them all at once (AccessibleChildren): the controls of a group box are its own.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* children, ULONG* fetched) override
    {
        return Children() ? Children()->Next(count, children, fetched) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override { return Children() ? Children()->Skip(count) : E_FAIL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return Children() ? Children()->Reset() : E_FAIL; }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override
    {
        return Children() ? Children()->Clone(copy) : E_FAIL;
    }

private:
    ~CControlReading()
    {
        if (m_children)
            m_children->Release();
        m_standard->Release();
    }

    IEnumVARIANT* Children()
    {
        if (!m_children)
            m_standard->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&m_children));
        return m_children;
    }

    LONG m_references = 1;
    HWND m_control;
    IAccessible* m_standard;
    IEnumVARIANT* m_children = nullptr;
    const COleAccessibility& m_ole;
};

// The answer to a reader's WM_GETOBJECT for the control's client area; 0 leaves it to the system.
LRESULT Answer(HWND control, WPARAM flags)
{
    const COleAccessibility* ole = COleAccessibility::Get();
    if (!ole)
        return 0;
    IAccessible* standard = nullptr;
    if (ole->createStandard(control, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)) != S_OK
        || !standard)
        return 0;
    auto* reading = new CControlReading(control, standard, *ole);
    const LRESULT answer = ole->answerWith(__uuidof(IAccessible), flags, static_cast<IAccessible*>(reading));
    reading->Release();
    // A failure comes back as a negative HRESULT.
    return answer > 0 ? answer : 0;
}

LRESULT CALLBACK ReadableProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = Readables().find(window);
    if (found == Readables().end())
        return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = found->second.previous;
    // The object id arrives as a DWORD, sign-extended or not.
    if (message == WM_GETOBJECT && LONG(DWORD(lParam)) == OBJID_CLIENT) {
        g_readerAsked = true;
        if (const LRESULT answer = Answer(window, wParam))
            return answer;
    } else if (message == WM_NCDESTROY) {
        if (found->second.live && PropertyServices()) {
            MSAAPROPID live = g_liveSetting;
            PropertyServices()->ClearHwndProps(window, DWORD(OBJID_CLIENT), CHILDID_SELF, &live, 1);
        }
        Readables().erase(found);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

} // namespace

void MakeReadable(HWND control, ControlKind kind)
{
    if (!control || ReadableOf(control))
        return;
    // In the table before the procedure changes, so that it finds the control's first message.
    CReadable& readable = Readables()[control];
    readable.kind = kind;
    readable.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
    if (!SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReadableProc)))
        Readables().erase(control);
}

void SetReadableName(HWND control, const std::wstring& name)
{
    CReadable* readable = ReadableOf(control);
    if (!readable || readable->name == name)
        return;
    readable->name = name;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void SetReadableDescription(HWND control, const std::wstring& description)
{
    CReadable* readable = ReadableOf(control);
    if (!readable || readable->description == description)
        return;
    readable->description = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

namespace {

// The id of the static a dialog announces through, made at its first announcement.
constexpr int g_announcerId = 0xFFFE;
// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers give only to programs for Windows 8
// and later; older systems have no listener for it.
constexpr DWORD g_liveRegionChanged = 0x8019;

// A live region only once a reader runs or has asked, so that a game nobody reads out
// never loads OLE.
void MarkLive(HWND announcer)
{
    CReadable* readable = ReadableOf(announcer);
    if (!readable || readable->live || !ReaderListens() || !PropertyServices())
        return;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = g_politeLiveSetting;
    readable->live = PropertyServices()->SetHwndProp(announcer, DWORD(OBJID_CLIENT), CHILDID_SELF, g_liveSetting, polite) == S_OK;
}

// UI Automation's notification (Windows 10 1709 and later), which Narrator speaks as it
// comes, from UIAutomationCore in the system folder; loaded only once a reader listens.
struct CUiaNotifications {
    // The element providers are IRawElementProviderSimple, which only passes through here.
    using HostProviderCall = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseCall = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    HostProviderCall hostProvider = nullptr;
    RaiseCall raise = nullptr;

    static const CUiaNotifications* Get()
    {
        static const CUiaNotifications loaded = [] {
            const HMODULE core = LoadSystemLibrary(L"uiautomationcore.dll");
            return CUiaNotifications{Entry<HostProviderCall>(core, "UiaHostProviderFromHwnd"),
                Entry<RaiseCall>(core, "UiaRaiseNotificationEvent")};
        }();
        return loaded.hostProvider && loaded.raise ? &loaded : nullptr;
    }
};

// NotificationKind_Other: a notice of the game, not of a control. With
// NotificationProcessing_CurrentThenMostRecent the notice being read is finished and then
// only the latest one waiting is read: the player hears whole sentences and ends on the game
// as it stands. Notices of one activity replace each other so.
constexpr int g_otherKind = 4;
constexpr int g_currentThenMostRecent = 4;
constexpr wchar_t g_gameActivity[] = L"Zanvik.Game";

// Without the system's notifications (Wine 8's UIAutomationCore has none) the live region
// alone tells the reader.
void RaiseNotification(HWND announcer, const std::wstring& text)
{
    const COleAccessibility* ole = COleAccessibility::Get();
    const CUiaNotifications* uia = CUiaNotifications::Get();
    IUnknown* provider = nullptr;
    if (!ole || !uia || uia->hostProvider(announcer, &provider) != S_OK || !provider)
        return;
    const BSTR display = ole->allocString(text.c_str());
    const BSTR activity = ole->allocString(g_gameActivity);
    if (display && activity)
        uia->raise(provider, g_otherKind, g_currentThenMostRecent, display, activity);
    ole->freeString(display);
    ole->freeString(activity);
    provider->Release();
}

} // namespace

// A static of no size whose text is the announcement; the change is told as a live
// region's, which Narrator and NVDA read out, and which a reader that knows only MSAA
// gets as the event and the static's name; and, once a reader listens, as UI
// Automation's notification where the system has it.
void CDialog::Announce(const std::string& text)
{
    const HWND dialog = GetSafeHwnd();
    if (!dialog || text.empty())
        return;
    HWND announcer = ::GetDlgItem(dialog, g_announcerId);
    if (!announcer) {
        announcer = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 0, 0, dialog,
            reinterpret_cast<HMENU>(INT_PTR{g_announcerId}), GetModuleHandleW(nullptr), nullptr);
        if (!announcer)
            return;
        MakeReadable(announcer, ControlKind::Static);
    }
    MarkLive(announcer);
    const std::wstring wide = Widen(text);
    SetWindowTextW(announcer, wide.c_str());
    NotifyWinEvent(g_liveRegionChanged, announcer, OBJID_CLIENT, CHILDID_SELF);
    if (ReaderListens())
        RaiseNotification(announcer, wide);
}
