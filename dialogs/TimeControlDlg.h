#pragma once

#include "engine/TimeControl.h"
#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Chooses the time control of the next game: a preset, or a mode with its fields,
// stages by move count and odds. The list names the preset the fields describe, or
// "Custom" once they describe none. Times are typed as h:mm:ss, m:ss or minutes.
class CTimeControlDlg : public CDialog {
public:
    CTimeControlDlg(const TimeControlSettings& settings, std::int32_t players);

    // What the dialog opens with, and after OK what was chosen.
    TimeControlSettings m_settings;
    std::int32_t m_players;
    // Whether the faces show the move number with the main window's controls too.
    bool m_moveNumbers = false;

    CComboBox m_presetList;
    // A radio button for each row of TimingModes().
    std::vector<CButton> m_modeRadios;
    CButton m_oddsCheck;
    CButton m_moveNumbersCheck;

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
    // A field in use that holds what it cannot take, and what to say of it.
    struct CRefusal {
        int field = 0;
        std::string problem;
    };
    // The control the fields describe; nothing while a field in use holds what it cannot
    // take, and then `refusal` says which and why.
    std::optional<TimeControlSettings> Read(CRefusal& refusal) const;
    TimingMode CheckedMode() const;
    // Only the fields the chosen mode reads can be typed into.
    void EnableFields();
    // The count a field holds, `least` to the largest; nothing for any other text in a
    // field in use.
    std::optional<std::int32_t> CountField(int id, std::int32_t least) const;
    // The time a field holds, in tenths; in a field in use that holds what it cannot take,
    // what is wrong with it, untranslated.
    struct CTimeReading {
        std::int32_t tenths = 0;
        bool enabled = false;
        const char* problem = nullptr;
    };
    CTimeReading TimeField(int id) const;
    void SetField(int id, const std::string& text);

    bool m_filling = false;

    static const CMessageMap<CTimeControlDlg> s_messageMap;
};
