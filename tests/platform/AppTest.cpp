/*
 * Runs small applications through CWinApp::Run and checks what they saw, what Run returned and
 * what went to stderr. RunCapturing hands over a command line and collects the errors, while the
 * applications note their findings in members that can be read after the run. The tests steer Qt
 * through environment variables, which belong to the whole process, so each sets the platform it
 * needs before it runs.
 */
#include "platform/App.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

class CProbeApp : public CWinApp {
public:
    // Copies what it needs from Qt while the application exists, as it is gone once Run returns.
    // FALSE ends the run without an event loop.
    BOOL InitInstance() override
    {
        m_ran = true;
        m_hadApplication = qApp != nullptr;
        if (qApp) {
            m_arguments = QCoreApplication::arguments();
            m_platform = QGuiApplication::platformName();
            m_direction = QGuiApplication::layoutDirection();
        }
        return FALSE;
    }
    bool m_ran = false;
    bool m_hadApplication = false;
    QStringList m_arguments;
    QString m_platform;
    // Starts at a value the test does not expect, so a direction that was never read cannot pass
    // for left to right.
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
};

// Runs the application with stderr captured, with the given command line.
int RunCapturing(CWinApp& app, std::string& errors, std::vector<std::string> commandLine = {"zanvik"})
{
    // The pointers lead into commandLine, taken by value so that the strings can be written to and
    // outlive the call of Run.
    std::vector<char*> argv;
    for (std::string& argument : commandLine)
        argv.push_back(argument.data());
    // Closes the array as C does for argv; the count given to Run leaves it out.
    argv.push_back(nullptr);
    // Sends text already buffered to the real stderr, so that it does not end up in the capture.
    std::fflush(stderr);
    int pipeEnds[2];
    // A result that no test expects, so a failed pipe shows as a failed comparison.
    if (pipe(pipeEnds) != 0)
        return -100;
    const int saved = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    const int result = app.Run(int(commandLine.size()), argv.data());
    // Must come before stderr is put back, or buffered text would miss the pipe.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The last open write end, as the dup2 above replaced the other. While one stays open, the
    // read loop would never see the end of the data.
    close(pipeEnds[1]);
    char buffer[512];
    ssize_t n;
    // Reading starts only after Run has returned, so the output has to fit in the pipe's buffer.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        errors.append(buffer, size_t(n));
    close(pipeEnds[0]);
    return result;
}

// The texts of a field's own edit menu, each without its shortcut, in the language set.
class CMenuApp : public CWinApp {
public:
    explicit CMenuApp(std::vector<std::string> languages)
        : m_languages(std::move(languages))
    {
    }
    BOOL InitInstance() override
    {
        // Set before the menu is made, because its texts are translated as the actions are
        // created.
        SetLanguage(m_languages);
        QLineEdit field;
        field.setText(QStringLiteral("ANNA"));
        // The caller owns the menu that Qt returns, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        for (const QAction* action : menu->actions()) {
            // Separators carry no text. For the others Qt may put the shortcut after a tab, and
            // only the part before it is kept.
            if (!action->isSeparator())
                m_texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
        // Clears the language again, so that the next run in this process does not start with it.
        SetLanguage({});
        return FALSE;
    }
    std::vector<std::string> m_languages;
    QStringList m_texts;
};

} // namespace

class CAppTest : public QObject {
    Q_OBJECT

private slots:
    void withoutDisplayExplainsAndFails()
    {
        // Kept so that it can be put back before the comparisons, since a failed QCOMPARE returns
        // from the test at once.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_QPA_PLATFORM");
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        CProbeApp app;
        std::string errors;
        const int result = RunCapturing(app, errors);
        qputenv("QT_QPA_PLATFORM", platform);
        // The run must fail before InitInstance is reached, with the message as the only output.
        QCOMPARE(result, 1);
        QVERIFY(!app.m_ran);
        QCOMPARE(errors, std::string("Zanvik needs a graphical display. Run it on a desktop, or without one under xvfb-run.\n"));
    }

    void withPlatformRunsInitInstanceInsideTheApplication()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        CProbeApp app;
        std::string errors;
        QCOMPARE(RunCapturing(app, errors), 0);
        QVERIFY(app.m_ran);
        QVERIFY(app.m_hadApplication);
        // Run has to destroy its application before it returns, as Qt allows only one at a time
        // and later tests make their own.
        QVERIFY(!qApp);
    }

    // Qt's own options would pick another platform, mirror the layout, pin the title or
    // rename the window class; the environment still picks the platform.
    void theCommandLineReachesNothing()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        CProbeApp app;
        std::string errors;
        // Qt would take its options from argv, so only the program's name may get through; neither
        // the unknown option nor the file name makes the run fail.
        QCOMPARE(RunCapturing(app, errors,
                              {"/usr/games/zanvik", "-platform", "minimal", "-reverse", "-qwindowtitle", "Pinned",
                               "-name", "other", "--nonsense", "file.txt"}),
                 0);
        QVERIFY(app.m_ran);
        QCOMPARE(app.m_arguments, QStringList{"/usr/games/zanvik"});
        QCOMPARE(app.m_platform, QString("offscreen"));
        QCOMPARE(app.m_direction, Qt::LeftToRight);
    }

    // Qt Test pairs the two by name: the _data slot fills the table, then the other runs once for
    // each row.
    void theFieldsMenuInTheLanguage_data();
    void theFieldsMenuInTheLanguage();
};

void CAppTest::theFieldsMenuInTheLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("texts");
    // Qt's own source texts, expected both with no language asked for and with none that is found.
    // The ampersands mark the access keys and are compared too.
    const QStringList english{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    QTest::newRow("English") << QStringList() << english;
    QTest::newRow("de") << QStringList{"de"}
                        << QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen",
                               "Löschen", "Alles auswählen"};
    QTest::newRow("ru") << QStringList{"ru"}
                        << QStringList{"&Отменить действие", "&Повторить действие", "&Вырезать", "&Копировать",
                               "В&ставить", "Удалить", "Выделить всё"};
    QTest::newRow("pl") << QStringList{"pl"}
                        << QStringList{"&Cofnij", "&Przywróć", "W&ytnij", "S&kopiuj", "&Wklej", "Usuń", "Zaznacz wszystko"};
    // The first the system has: Brazilian for pt_BR before pt, which it lacks.
    QTest::newRow("pt_BR, pt") << QStringList{"pt_BR", "pt"}
                               << QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir",
                                      "Selecionar tudo"};
    // The unknown xx is passed over and the next language in the list is used.
    QTest::newRow("xx, fr") << QStringList{"xx", "fr"}
                            << QStringList{"&Annuler", "&Rétablir", "Co&uper", "Cop&ier", "Co&ller", "Supprimer",
                                   "Tout sélectionner"};
    QTest::newRow("none the system has") << QStringList{"xx"} << english;
}

// Qt's own texts come from the system's translations of Qt (qt6-translations-l10n).
void CAppTest::theFieldsMenuInTheLanguage()
{
    // The names must match the columns added in the _data slot, or the fetch fails.
    QFETCH(QStringList, languages);
    QFETCH(QStringList, texts);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<std::string> names;
    for (const QString& language : languages)
        names.push_back(language.toStdString());
    CMenuApp app(names);
    std::string errors;
    QCOMPARE(RunCapturing(app, errors), 0);
    QCOMPARE(app.m_texts, texts);
}

// Makes no application object of its own, leaving that to each Run; the test of withoutDisplay
// also needs a process that starts without a display.
QTEST_APPLESS_MAIN(CAppTest)
#include "AppTest.moc"
