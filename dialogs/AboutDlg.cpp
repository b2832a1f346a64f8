/*
 * Hands the About template to CDialog and adds no handlers.
 */
#include "dialogs/AboutDlg.h"

#include "res/Templates.h"

CAboutDlg::CAboutDlg()
    : CDialog(AboutDialogTemplate())
{
}
