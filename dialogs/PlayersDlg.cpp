/*
 * Lets the number of players be picked from radio buttons, where the button at index 0 stands for
 * one player, index 1 for two, and so on. m_count brings the current number in and, after OK,
 * carries the choice out.
 */
#include "dialogs/PlayersDlg.h"

#include "res/ResourceIds.h"
#include "res/Templates.h"

namespace {

constexpr std::array<int, g_maxPlayers> g_countRadioIds{IDC_PLAYERS_ONE, IDC_PLAYERS_TWO, IDC_PLAYERS_THREE,
    IDC_PLAYERS_FOUR, IDC_PLAYERS_FIVE, IDC_PLAYERS_SIX};

} // namespace

const CMessageMap<CPlayersDlg> CPlayersDlg::s_messageMap{
    OnCommandEntry(IDOK, BN_CLICKED, &CPlayersDlg::OnOkClicked),
};

CPlayersDlg::CPlayersDlg(std::int32_t count)
    : CDialog(PlayersDialogTemplate())
    , m_count(count)
{
}

void CPlayersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t index = 0; index < m_countRadios.size(); ++index)
        DDX_Control(pDX, g_countRadioIds[index], m_countRadios[index]);
}

BOOL CPlayersDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A count outside the range leaves every button unchecked instead of indexing past the array.
    if (m_count >= 1 && m_count <= g_maxPlayers)
        m_countRadios[static_cast<std::size_t>(m_count - 1)].SetCheck(BST_CHECKED);
    return TRUE;
}

void CPlayersDlg::OnOkClicked()
{
    // Stays 0 when no button is checked, and the dialog closes all the same.
    m_count = 0;
    for (std::size_t index = 0; index < m_countRadios.size(); ++index) {
        if (m_countRadios[index].GetCheck()) {
            m_count = static_cast<std::int32_t>(index + 1);
            break;
        }
    }
    CDialog::OnOK();
}
