#pragma once

#include "Platform.h"
#include "TimeControl.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A named time control the dialog offers.
struct TimeControlPreset {
    std::string name;
    TimeControlSettings settings;
};

// The presets in the order of the list.
const std::vector<TimeControlPreset>& TimeControlPresets();

// Chooses the time control of the next game: a preset, or a mode with its fields,
// stages by move count and odds. The list names the preset the fields describe, or
// "Custom" once they describe none.
class CTimeControlDlg : public CDialog {
public:
    CTimeControlDlg(const TimeControlSettings& settings, std::int32_t players);

    // What the dialog opens with, and after OK what was chosen.
    TimeControlSettings m_settings;
    std::int32_t m_players;

    CComboBox m_presetList;
    std::array<CButton, 6> m_modeRadios;
    CButton m_oddsCheck;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnOkClicked();
    void OnPresetChosen();
    void OnModeClicked();
    void OnFieldEdited();
    void ShowPreset();
    void Fill(const TimeControlSettings& settings);
    TimeControlSettings Read() const;
    TimingMode CheckedMode() const;
    // Only the fields the chosen mode reads can be typed into.
    void EnableFields();
    std::int32_t FieldNumber(int id) const;
    void SetField(int id, std::int32_t value);

    bool m_filling = false;

    static const CMessageMap<CTimeControlDlg> s_messageMap;
};
