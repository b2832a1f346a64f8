#pragma once

#include "Wnd.h"

class CWinApp {
public:
    CWinApp() = default;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp() = default;

    // Runs the program: returns once InitInstance has, whatever it answers.
    virtual BOOL InitInstance() { return TRUE; }
    // Creates the application and runs InitInstance; 1 without a display.
    int Run(int argc, char** argv);

    CWnd* m_pMainWnd = nullptr;
};

// Settles what Qt reads from the environment as it starts; Run calls it before
// creating the application, as must anything else that creates one for the windows.
void PrepareEnvironment();
