#pragma once

#include "dialogs/AboutDlg.h"
#include "dialogs/AdjustClocksDlg.h"
#include "dialogs/GameRecordDlg.h"
#include "dialogs/MoretimeDlg.h"
#include "dialogs/PlayersDlg.h"
#include "dialogs/TimeControlDlg.h"
#include "res/Templates.h"
#include "tests/support/AdjustClocksSample.h"
#include "tests/support/GameRecordSample.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One dialog of the program in one state the checks open it in.
struct CDialogCase {
    // The state's name in the layout table: "moretime", "adjustclocks-2-byoyomi".
    std::string state;
    // The function of res/Templates.h that makes its template.
    std::string templateFunction;
    std::function<const CDialogTemplate&()> dialogTemplate;
    // The dialog, for a game of this many players where the dialog shows them.
    std::function<std::unique_ptr<CDialog>(int players)> make;
};

// Every dialog the main window opens, in every state its checks need. The sweeps, the
// layout and font checks, the names and the keys read this list, so that a new dialog is
// registered here once; DialogRegistryTest fails while a template of res/Templates.h is
// missing from it.
inline const std::vector<CDialogCase>& DialogCases()
{
    static const std::vector<CDialogCase> cases = [] {
        std::vector<CDialogCase> made{
            {"moretime", "MoretimeDialogTemplate", MoretimeDialogTemplate,
                [](int players) { return std::make_unique<CMoretimeDlg>(players); }},
            {"players", "PlayersDialogTemplate", PlayersDialogTemplate,
                [](int players) { return std::make_unique<CPlayersDlg>(players); }},
            {"about", "AboutDialogTemplate", AboutDialogTemplate, [](int) { return std::make_unique<CAboutDlg>(); }},
            {"timecontrol", "TimeControlDialogTemplate", TimeControlDialogTemplate,
                [](int players) { return std::make_unique<CTimeControlDlg>(TimeControlSettings{}, players); }},
        };
        for (const AdjustClocksLayout& layout : g_adjustClocksLayouts) {
            made.push_back({layout.state, "AdjustClocksDialogTemplate",
                [layout]() -> const CDialogTemplate& { return AdjustClocksDialogTemplate(layout.players, layout.overtime); },
                [layout](int) {
                    return std::make_unique<CAdjustClocksDlg>(SampleClocksToAdjust(layout.players, layout.overtime));
                }});
        }
        for (const GameRecordLayout& layout : g_gameRecordLayouts) {
            made.push_back({layout.state, "GameRecordDialogTemplate", GameRecordDialogTemplate,
                [layout](int) { return std::make_unique<CGameRecordDlg>(SampleGameRecord(layout.players)); }});
        }
        return made;
    }();
    return cases;
}
