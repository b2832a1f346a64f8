#pragma once

#include "platform/Platform.h"

#include <cstdint>

// Asks how much time to add, and to whom: every clock or one player.
class CMoretimeDlg : public CDialog {
public:
    explicit CMoretimeDlg(std::int32_t players);

    std::int32_t m_player = 0; // 0 for every clock
    std::int32_t m_amount = 0; // whole seconds
    std::int32_t m_players;

    CButton m_allRadio;
    CButton m_playerRadio;
    CComboBox m_playerList;
    CEdit m_minutesEdit;
    CEdit m_secondsEdit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnOkClicked();
    void OnPlayerListFocus();

    static const CMessageMap<CMoretimeDlg> s_messageMap;
};
