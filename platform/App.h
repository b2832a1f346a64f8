#pragma once

#include "platform/Wnd.h"

#include <string>
#include <vector>

// Who the program is, for the window system: its name, its version and, where the
// desktop matches windows to their menu entries, the application id.
struct CAppIdentity {
    std::string name;
    std::string version;
    std::string desktopId;
};

class CWinApp {
public:
    CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp() = default;

    // Runs the program: returns once InitInstance has, whatever it answers.
    virtual BOOL InitInstance() { return TRUE; }
    // Sets up the window system and runs InitInstance; 1 when there is no display to show on.
    // Of the command line only the program's name is used.
    int Run(int argc, char** argv);
    void SetIdentity(const CAppIdentity& identity);
    // The toolkit's own texts (a field's edit menu: Undo, Cut, Copy, Paste...) in the first
    // of the languages (lookup names, "pt_BR", "pt") the system has them in; English with none.
    void SetLanguage(const std::vector<std::string>& languages);

    CWnd* m_pMainWnd = nullptr;
};
