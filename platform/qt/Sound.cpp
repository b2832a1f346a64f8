#include "platform/qt/Sound.h"

#include <QStandardPaths>
#include <QString>

#include <canberra.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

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

// The files of the libraries loaded now.
std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    std::sort(names.begin(), names.end());
    return names;
}

// The ids of the program's threads now.
std::vector<pid_t> ThreadIds()
{
    std::vector<pid_t> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        ids.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool IsRunning(pid_t thread)
{
    return access(("/proc/self/task/" + std::to_string(thread)).c_str(), F_OK) == 0;
}

template <typename T>
std::vector<T> Added(const std::vector<T>& before, const std::vector<T>& after)
{
    std::vector<T> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

// The sound context, made on the first sound; null where none could be made. The sound
// library is loaded only then: it and the codecs it brings would otherwise be loaded at
// every start, and many games never beep.
//
// Each sound plays on a thread of the library's driver, a module the library loads on
// the first sound and unloads with the context. A player told to stop still runs the last
// lines of the module's code after the context has stopped waiting for it: the module
// would go from under it. So whatever the library loaded to play stays loaded (the library
// too), and the sounds end only once every player has ended.
class CSoundContext {
public:
    CSoundContext()
    {
        SilenceAlsa();
        m_library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        m_create = Symbol<decltype(ca_context_create)>(m_library, "ca_context_create");
        m_play = Symbol<decltype(ca_context_play)>(m_library, "ca_context_play");
        m_destroy = Symbol<decltype(ca_context_destroy)>(m_library, "ca_context_destroy");
    }
    ~CSoundContext() { End(); }
    CSoundContext(const CSoundContext&) = delete;
    CSoundContext& operator=(const CSoundContext&) = delete;

    bool Play(const QString& file)
    {
        if (file.isEmpty() || !Open())
            return false;
        const std::vector<std::string> librariesBefore = LoadedLibraries();
        const std::vector<pid_t> threadsBefore = ThreadIds();
        const bool played = m_play(m_context, 0, CA_PROP_MEDIA_FILENAME, file.toLocal8Bit().constData(), nullptr) == CA_SUCCESS;
        for (const std::string& library : Added(librariesBefore, LoadedLibraries()))
            dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        std::erase_if(m_players, [](pid_t player) { return !IsRunning(player); });
        for (const pid_t thread : Added(threadsBefore, ThreadIds()))
            m_players.push_back(thread);
        return played;
    }

    void End()
    {
        if (!m_context)
            return;
        m_destroy(m_context);
        m_context = nullptr;
        // A player told to stop ends within milliseconds; the bound keeps a stuck one from
        // holding the program.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (const pid_t player : m_players) {
            while (IsRunning(player) && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_players.clear();
    }

private:
    bool Open()
    {
        if (!m_context && m_create && m_play && m_destroy && m_create(&m_context) != CA_SUCCESS)
            m_context = nullptr;
        return m_context;
    }

    void* m_library = nullptr;
    decltype(ca_context_create)* m_create = nullptr;
    decltype(ca_context_play)* m_play = nullptr;
    decltype(ca_context_destroy)* m_destroy = nullptr;
    ca_context* m_context = nullptr;
    // The threads that began while a sound was started: its players.
    std::vector<pid_t> m_players;
};

CSoundContext& Sounds()
{
    static CSoundContext sounds;
    return sounds;
}

} // namespace

bool PlayThemeSound(const char* eventId)
{
    return Sounds().Play(ThemeSoundFile(eventId));
}

void EndThemeSounds()
{
    Sounds().End();
}
