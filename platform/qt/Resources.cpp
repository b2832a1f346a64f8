#include "Resources.h"

#include "Handles.h"

#include <QApplication>
#include <QPixmap>

#include <canberra.h>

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

std::function<void(UINT)>& BeepObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

// One sound context for the program's life; null where none could be made.
class CSoundContext {
public:
    CSoundContext()
    {
        if (ca_context_create(&m_context) != CA_SUCCESS)
            m_context = nullptr;
    }
    ~CSoundContext()
    {
        if (m_context)
            ca_context_destroy(m_context);
    }
    CSoundContext(const CSoundContext&) = delete;
    CSoundContext& operator=(const CSoundContext&) = delete;

    bool Play(const char* eventId)
    {
        return m_context && ca_context_play(m_context, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_SUCCESS;
    }

private:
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

void RegisterIcon(UINT id, const std::vector<CIconImage>& images)
{
    QIcon icon;
    for (const CIconImage& image : images) {
        QPixmap pixmap;
        if (pixmap.loadFromData(image.data, static_cast<uint>(image.size), "PNG"))
            icon.addPixmap(pixmap);
    }
    Icons()[id].icon = icon;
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
