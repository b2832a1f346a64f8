#include "platform/qt/Sound.h"

#include <QStandardPaths>
#include <QString>

#include <canberra.h>
#include <dlfcn.h>

namespace {

template <typename Function>
Function* Symbol(void* library, const char* name)
{
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

// ALSA's error handler, as alsa/error.h declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card every sound libcanberra tries through ALSA prints a screenful
// of ALSA's errors on stderr. A missing sound device is no fault of the clock's: ALSA
// is told to keep its errors to itself. The sound library loads the same ALSA later.
void SilenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (const auto setHandler = Symbol<int(AlsaErrorHandler)>(alsa, "snd_lib_error_set_handler"))
        setHandler(IgnoreAlsaError);
}

// The file of a sound of the standard theme, looked up in the data folders. Given an
// event id instead, libcanberra would keep the lookups in a cache file of its own
// (~/.cache/event-sound-cache.tdb.*), whatever its cache-control property says.
QString ThemeSoundFile(const char* eventId)
{
    for (const char* extension : {".oga", ".ogg", ".wav"}) {
        const QString found = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("sounds/freedesktop/stereo/") + QLatin1String(eventId) + QLatin1String(extension));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// One sound context for the program's life, made on the first sound; null where none
// could be made. The sound library is loaded only then: it and the codecs it brings
// would otherwise be loaded at every start, and many games never beep.
class CSoundContext {
public:
    CSoundContext()
    {
        SilenceAlsa();
        m_library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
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

    bool Play(const QString& file)
    {
        return m_context && !file.isEmpty()
            && m_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.toLocal8Bit().constData(), nullptr) == CA_SUCCESS;
    }

private:
    void* m_library = nullptr;
    decltype(ca_context_play)* m_play = nullptr;
    decltype(ca_context_destroy)* m_destroy = nullptr;
    ca_context* m_context = nullptr;
};

} // namespace

bool PlayThemeSound(const char* eventId)
{
    static CSoundContext sound;
    return sound.Play(ThemeSoundFile(eventId));
}
