// A stand-in for the system's UIAutomationCore.dll where the system has no notifications
// (Wine 8's has no UiaRaiseNotificationEvent): put in the system folder of a Wine prefix of
// its own, it writes each notification raised to the file ZANVIK_UIA_LOG names, one line
// each: the control id of the provider's window, the kind, the processing, the text and the
// activity, tab-separated, in UTF-8.
#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The provider of a window: all a notification needs of it here is the window.
class CHostProvider final : public IUnknown {
public:
    explicit CHostProvider(HWND window) : m_window(window) {}
    CHostProvider(const CHostProvider&) = delete;
    CHostProvider& operator=(const CHostProvider&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = iid == __uuidof(IUnknown) ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object)
            return E_NOINTERFACE;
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
    HWND Window() const { return m_window; }

private:
    ~CHostProvider() = default;
    LONG m_references = 1;
    HWND m_window;
};

std::string Utf8(const wchar_t* text)
{
    if (!text)
        return "(null)";
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

} // namespace

extern "C" __declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** provider)
{
    if (!provider || !IsWindow(window))
        return E_INVALIDARG;
    *provider = new CHostProvider(window);
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(IUnknown* provider, int kind, int processing,
    BSTR text, BSTR activity)
{
    const char* path = std::getenv("ZANVIK_UIA_LOG");
    if (!provider || !path)
        return E_INVALIDARG;
    FILE* log = std::fopen(path, "ab");
    if (!log)
        return E_FAIL;
    const int id = GetDlgCtrlID(static_cast<CHostProvider*>(provider)->Window());
    std::fprintf(log, "%d\t%d\t%d\t%s\t%s\n", id, kind, processing, Utf8(text).c_str(), Utf8(activity).c_str());
    std::fclose(log);
    return S_OK;
}
