#pragma once

#include "engine/ControlIds.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>

// Asks how many players, one to six, take part.
class CPlayersDlg : public CDialog {
public:
    explicit CPlayersDlg(std::int32_t count);

    // The count handed in; after OK the chosen one, 0 when no button is checked.
    std::int32_t m_count;
    // The radio buttons of one to six players, in the order of their counts.
    std::array<CButton, g_maxPlayers> m_countRadios;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnOkClicked();

    static const CMessageMap<CPlayersDlg> s_messageMap;
};
