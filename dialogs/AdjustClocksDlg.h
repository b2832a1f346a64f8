#pragma once

#include "engine/Correction.h"
#include "platform/Platform.h"

#include <map>
#include <string>

// An arbiter's correction of the paused clocks: each player's time left, moves made and,
// where the control keeps them, byo-yomi periods or Canadian moves left. A field left as
// it opened changes nothing, so its clock keeps its exact time, tenths included.
class CAdjustClocksDlg : public CDialog {
public:
    explicit CAdjustClocksDlg(const ClocksToAdjust& clocks);

    ClocksToAdjust m_clocks;
    // After OK: the fields the arbiter changed.
    Correction m_correction{};

protected:
    BOOL OnInitDialog() override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnOkClicked();
    void Open(int id, const std::string& text, bool enabled = true);
    // The fields of one player's row; false once a field is refused.
    bool ReadRow(int player, ClockCorrection& fix);
    // The whole number in a field the arbiter changed: empty when unchanged, false when refused.
    bool ReadCount(int id, const std::string& what, std::int32_t least, std::optional<std::int32_t>& value);
    // A field's text, if the arbiter changed it.
    std::optional<std::string> Changed(int id) const;
    // Says what is wrong with a field and puts the focus back on it.
    void Refuse(int id, const std::string& text);
    int OvertimeField(int player) const;
    std::string NameOf(int player) const;

    // What each field showed when the dialog opened.
    std::map<int, std::string> m_opened;

    static const CMessageMap<CAdjustClocksDlg> s_messageMap;
};
