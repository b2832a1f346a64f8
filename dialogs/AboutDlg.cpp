#include "AboutDlg.h"

#include "Templates.h"

CAboutDlg::CAboutDlg()
    : CDialog(AboutDialogTemplate())
{
}
