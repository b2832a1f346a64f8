#pragma once

#include "platform/Platform.h"

// Names the program and its version and tells the players which keys work the clock.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
};
