#include "platform/Resources.h"

#include "platform/Backend.h"
#include "platform/Languages.h"
#include "platform/qt/Handles.h"
#include "platform/qt/Sound.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPixmap>

#include <cstdlib>
#include <map>

namespace {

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

} // namespace

std::string LoadResourceString(UINT)
{
    // The program's strings are all registered: a Linux executable carries none.
    return {};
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

void PlaySystemBeep(UINT kind)
{
    if (!PlayThemeSound(kind == MB_ICONINFORMATION ? "dialog-information" : "bell") && qApp)
        QApplication::beep();
}

std::vector<std::string> UserLanguages()
{
    return LanguagesOfEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    });
}
