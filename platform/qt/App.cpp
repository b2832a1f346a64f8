#include "platform/App.h"

#include "platform/qt/Environment.h"
#include "platform/qt/SessionBus.h"
#include "platform/qt/Sound.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/socket.h>
#include <vector>

namespace {

constexpr char g_noDisplay[] = "Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run.\n";

// One message Qt gave while connecting to the display. The file, function and category
// of a message context are literals, which outlive it.
struct CHeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::vector<CHeldMessage> g_heldMessages;
QtMessageHandler g_laterHandler = nullptr;

// Qt ends the program with an abort when no display answers, after a few lines about its
// plugins. The user gets one sentence and status 1 instead, as when no display is set.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(g_noDisplay, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

// The display answered: what Qt said on the way goes out as it would have.
void ReleaseMessages()
{
    qInstallMessageHandler(g_laterHandler);
    for (const CHeldMessage& message : g_heldMessages)
        g_laterHandler(message.type, QMessageLogContext(message.file, message.line, message.function, message.category),
                       message.text);
    g_heldMessages.clear();
}

} // namespace

void ReturnLargeBlocks()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The allocator maps each block of 128 kB or more apart and unmaps it when freed, but
    // by default it raises that bound to the largest such block freed so far (up to 32 MB):
    // a window resized large and back then leaves its images and glyph outlines on the
    // heap, which keeps the freed room (some 40 MB after a minute of resizes). A fixed
    // bound gives every large block back to the system as soon as it is freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void PrepareEnvironment()
{
    // A running clock wakes at every change of its text; Qt's own event loop costs less
    // per wake-up than the GLib one.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // Through shared memory every paint of a clock ends in a completion event that wakes
    // Qt's X thread and then the main one: a third of the wake-ups of a running clock.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    SettleSessionBusAddress();
}

// A clock's changed digit at full screen is some 120 kB of pixels for the X server, which
// Qt sends with drawing requests after it. The system lets a program write to a local
// socket again only once at most a quarter of its buffer is unread, so with the default
// buffer each such frame made the program sleep until the server had read the digit.
// Room for a megabyte keeps a frame of a few faces from waiting (the system may grant
// less: net.core.wmem_max bounds it).
void WidenDisplaySocket()
{
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    const int bytes = 1 << 20;
    setsockopt(xcb_get_file_descriptor(x11->connection()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

int CWinApp::Run(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(g_noDisplay, stderr);
        return 1;
    }
    ReturnLargeBlocks();
    PrepareEnvironment();
    // Zanvik takes no command line: Qt gets the program's name alone, so that none of its
    // own options (-platform, -qwindowtitle, -reverse...) acts. Its environment variables
    // still do.
    char fallbackName[] = "zanvik";
    char* toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    g_laterHandler = qInstallMessageHandler(HoldMessage);
    QApplication application(toolkitArgc, toolkitArgv);
    ReleaseMessages();
    WidenDisplaySocket();
    InitInstance();
    m_pMainWnd = nullptr;
    // The last beeps end with the window, before the program's own end takes the
    // libraries away.
    EndThemeSounds();
    return 0;
}

void CWinApp::SetIdentity(const CAppIdentity& identity)
{
    // The window class and the desktop entry have to agree for the right icon to show.
    QGuiApplication::setApplicationName(QString::fromStdString(identity.name));
    QGuiApplication::setApplicationVersion(QString::fromStdString(identity.version));
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktopId));
}

void CWinApp::SetLanguage(const std::vector<std::string>& languages)
{
    // Qt's translations as the system installs them (Debian's qt6-translations-l10n).
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const std::string& language : languages) {
        if (translator.load(QString::fromStdString("qtbase_" + language), folder)) {
            QCoreApplication::installTranslator(&translator);
            return;
        }
    }
}
