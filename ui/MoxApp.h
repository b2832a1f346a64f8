#pragma once

#include "platform/Platform.h"

// The application: it runs the main window and ends when the window closes.
class CMoxApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
