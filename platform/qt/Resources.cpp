#include "Resources.h"

#include "Handles.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <canberra.h>
#include <dlfcn.h>

#include <map>

namespace {

std::map<UINT, std::string>& Strings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}

// Registered icons stay for the program's life, so their handles do too.
std::map<UINT, CIconHandle>& Icons()
{
    static std::map<UINT, CIconHandle> icons;
    return icons;
}

// The window system is handed every size the icon has, and would take the largest image
// at four times the memory of the rest together; the desktop entry's icon serves the
// views that big.
constexpr int g_largestIcon = 128;

std::function<void(UINT)>& BeepObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

template <typename Function>
Function* Symbol(void* library, const char* name)
{
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

// One sound context for the program's life, made on the first beep; null where none
// could be made. The sound library is loaded only then: it and the codecs it brings
// would otherwise be loaded at every start, and many games never beep.
class CSoundContext {
public:
    CSoundContext() : m_library(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL))
    {
        const auto create = Symbol<decltype(ca_context_create)>(m_library, "ca_context_create");
        m_play = Symbol<decltype(ca_context_play)>(m_library, "ca_context_play");
        m_destroy = Symbol<decltype(ca_context_destroy)>(m_library, "ca_context_destroy");
        if (!create || !m_play || !m_destroy || create(&m_context) != CA_SUCCESS)
            m_context = nullptr;
    }
    // The library stays loaded: its sound server threads may outlive the context.
    ~CSoundContext()
    {
        if (m_context)
            m_destroy(m_context);
    }
    CSoundContext(const CSoundContext&) = delete;
    CSoundContext& operator=(const CSoundContext&) = delete;

    bool Play(const char* eventId)
    {
        return m_context && m_play(m_context, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_SUCCESS;
    }

private:
    void* m_library;
    decltype(ca_context_play)* m_play = nullptr;
    decltype(ca_context_destroy)* m_destroy = nullptr;
    ca_context* m_context = nullptr;
};

} // namespace

void RegisterString(UINT id, const std::string& text)
{
    Strings()[id] = text;
}

std::string LoadString(UINT id)
{
    const auto found = Strings().find(id);
    return found == Strings().end() ? std::string() : found->second;
}

void CIconHandle::SetImages(const std::vector<CIconImage>& images)
{
    m_images = images;
    m_icon.reset();
}

const QIcon& CIconHandle::Icon()
{
    if (!m_icon) {
        m_icon.emplace();
        for (const CIconImage& image : m_images) {
            QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(image.data), static_cast<qsizetype>(image.size));
            QBuffer buffer(&bytes);
            // Told it is PNG, the reader would still load every image format plugin to ask.
            QImageReader reader(&buffer, "png");
            reader.setAutoDetectImageFormat(false);
            if (reader.size().width() > g_largestIcon)
                continue;
            QImage decoded = reader.read();
            if (!decoded.isNull())
                m_icon->addPixmap(QPixmap::fromImage(std::move(decoded)));
        }
    }
    return *m_icon;
}

void RegisterIcon(UINT id, const std::vector<CIconImage>& images)
{
    Icons()[id].SetImages(images);
}

HICON LoadIcon(UINT id)
{
    const auto found = Icons().find(id);
    return found == Icons().end() ? nullptr : &found->second;
}

void SetBeepObserver(std::function<void(UINT)> observer)
{
    BeepObserver() = std::move(observer);
}

void MessageBeep(UINT kind)
{
    if (BeepObserver()) {
        BeepObserver()(kind);
        return;
    }
    static CSoundContext sound;
    if (!sound.Play(kind == MB_ICONINFORMATION ? "dialog-information" : "bell") && qApp)
        QApplication::beep();
}
