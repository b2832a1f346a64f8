/*
 * Collects an amount of time and its recipient, and hands both back as m_player and m_amount when
 * OK is pressed. DoDataExchange binds the controls during the base class's OnInitDialog, so the
 * defaults and the player list are filled in only after that call.
 */
#include "dialogs/MoretimeDlg.h"

#include "engine/ClockTable.h"
#include "engine/TimeText.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

const CMessageMap<CMoretimeDlg> CMoretimeDlg::s_messageMap{
    OnCommandEntry(IDOK, BN_CLICKED, &CMoretimeDlg::OnOkClicked),
    OnCommandEntry(IDC_MORETIME_LIST, CBN_SETFOCUS, &CMoretimeDlg::OnPlayerListFocus),
};

CMoretimeDlg::CMoretimeDlg(std::int32_t players)
    : CDialog(MoretimeDialogTemplate())
    , m_players(players)
{
}

void CMoretimeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MORETIME_ALL, m_allRadio);
    DDX_Control(pDX, IDC_MORETIME_PLAYER, m_playerRadio);
    DDX_Control(pDX, IDC_MORETIME_LIST, m_playerList);
    DDX_Control(pDX, IDC_MORETIME_MINUTES, m_minutesEdit);
    DDX_Control(pDX, IDC_MORETIME_SECONDS, m_secondsEdit);
}

BOOL CMoretimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_allRadio.SetCheck(BST_CHECKED);
    m_minutesEdit.SetLimitText(3);
    m_secondsEdit.SetLimitText(3);
    m_minutesEdit.SetWindowText("1");
    m_secondsEdit.SetWindowText("0");
    for (std::int32_t player = 1; player <= m_players; ++player)
        m_playerList.AddString(IntToText(player));
    return TRUE;
}

// Choosing a number in the list always means the single-player choice.
void CMoretimeDlg::OnPlayerListFocus()
{
    // Setting one radio button from code does not clear the other, so both are written.
    m_playerRadio.SetCheck(BST_CHECKED);
    m_allRadio.SetCheck(BST_UNCHECKED);
}

void CMoretimeDlg::OnOkClicked()
{
    // The list is read only when the all-clocks button is unchecked.
    m_player = m_allRadio.GetCheck() ? 0 : LeadingInteger(m_playerList.GetWindowText());
    const std::int32_t minutes = LeadingInteger(m_minutesEdit.GetWindowText());
    const std::int32_t seconds = LeadingInteger(m_secondsEdit.GetWindowText());
    // The product is formed in 64 bits; 2 minutes 30 seconds gives 30 + 120 = 150.
    m_amount = SaturatingAdd(seconds, std::int64_t{minutes} * 60);
    CDialog::OnOK();
}
