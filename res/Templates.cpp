#include "res/Templates.h"

#include "engine/ClockEngine.h"
#include "engine/ControlIds.h"
#include "platform/Resources.h"
#include "res/ResourceIds.h"
#include "text/Translation.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>


namespace {

// DS_SETFONT says that the template carries a typeface and point size; with DS_FIXEDSYS it makes
// up DS_SHELLFONT. Dialog units are measured in this font, so another face or size would resize
// the dialogs.
constexpr DWORD g_dialogFont = DS_SETFONT | DS_FIXEDSYS;
constexpr DWORD g_modalFrame = WS_POPUP | DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | g_dialogFont;

constexpr DWORD g_nameField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_UPPERCASE;
constexpr DWORD g_numberField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
// A time typed as h:mm:ss, m:ss or minutes: the colons too.
constexpr DWORD g_timeField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// A count whose dialog says what it cannot read, rather than drop what is no digit.
constexpr DWORD g_countField = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD g_button = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD g_checkBox = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD g_clockStatic = WS_VISIBLE | WS_GROUP | SS_CENTER | SS_CENTERIMAGE;
// A face takes its clicks: a tap on the running one ends the turn. Its note stands over it,
// and whatever repaints the face leaves the note drawn.
constexpr DWORD g_clockFace = g_clockStatic | SS_NOTIFY | WS_CLIPSIBLINGS;

using K = ControlKind;

struct CFieldName {
    int id;
    const char* name;
};
// Filled in at compile time, before a language is chosen, so the names are catalog keys that
// Translated looks up later. The odds rows are written out for six players: with a larger
// g_maxPlayers the added fields would find no name here.
constexpr CFieldName g_timeControlFieldNames[] = {
    {IDC_TC_PRESET, Translatable("Preset")},
    {IDC_TC_PERIODS, Translatable("Byo-yomi periods")},
    {IDC_TC_PERIOD_TIME, Translatable("Byo-yomi time of each period (m:ss)")},
    {IDC_TC_CANADIAN_MOVES, Translatable("Canadian moves")},
    {IDC_TC_CANADIAN_TIME, Translatable("Canadian moves in (m:ss)")},
    {IDC_TC_MOVES1, Translatable("Stage 1 moves")},
    {IDC_TC_TIME1, Translatable("Stage 1 time (h:mm:ss)")},
    {IDC_TC_SECONDS1, Translatable("Stage 1 increment or delay (seconds)")},
    {IDC_TC_MOVES2, Translatable("Stage 2 moves")},
    {IDC_TC_TIME2, Translatable("Stage 2 time (h:mm:ss)")},
    {IDC_TC_SECONDS2, Translatable("Stage 2 increment or delay (seconds)")},
    {IDC_TC_TIME3, Translatable("Stage 3 time (h:mm:ss)")},
    {IDC_TC_SECONDS3, Translatable("Stage 3 increment or delay (seconds)")},
    {IDC_TC_ODDS1, Translatable("Odds, player 1 time (h:mm:ss)")},
    {IDC_TC_ODDS1 + 1, Translatable("Odds, player 2 time (h:mm:ss)")},
    {IDC_TC_ODDS1 + 2, Translatable("Odds, player 3 time (h:mm:ss)")},
    {IDC_TC_ODDS1 + 3, Translatable("Odds, player 4 time (h:mm:ss)")},
    {IDC_TC_ODDS1 + 4, Translatable("Odds, player 5 time (h:mm:ss)")},
    {IDC_TC_ODDS1 + 5, Translatable("Odds, player 6 time (h:mm:ss)")},
    {IDC_TC_ODDS_SECONDS1, Translatable("Odds, player 1 increment or delay (seconds)")},
    {IDC_TC_ODDS_SECONDS1 + 1, Translatable("Odds, player 2 increment or delay (seconds)")},
    {IDC_TC_ODDS_SECONDS1 + 2, Translatable("Odds, player 3 increment or delay (seconds)")},
    {IDC_TC_ODDS_SECONDS1 + 3, Translatable("Odds, player 4 increment or delay (seconds)")},
    {IDC_TC_ODDS_SECONDS1 + 4, Translatable("Odds, player 5 increment or delay (seconds)")},
    {IDC_TC_ODDS_SECONDS1 + 5, Translatable("Odds, player 6 increment or delay (seconds)")},
};

// The fields take their names from a table: what a screen reader calls each.
std::vector<CControlTemplate> WithFieldNames(
    const std::vector<CControlTemplate>& controls, std::string (*nameOf)(int id))
{
    std::vector<CControlTemplate> named = controls;
    for (CControlTemplate& control : named) {
        // Empty means the lookup does not know the id; captions and buttons then keep the name
        // they came with.
        if (std::string name = nameOf(control.id); !name.empty())
            control.name = std::move(name);
    }
    return named;
}

// The template in the language chosen at start: its title, captions and names.
CDialogTemplate Translated(CDialogTemplate dialog)
{
    // The dialog came by value, so the keys are overwritten in this function's own copy. Names
    // have to be in place by now to be translated.
    dialog.caption = Translate(dialog.caption);
    for (CControlTemplate& control : dialog.controls) {
        control.text = Translate(control.text);
        control.name = Translate(control.name);
    }
    return dialog;
}

// The keys of the commands are the letters their captions underline in the language shown.
std::string CommandKeysText()
{
    const std::string run = MnemonicLetter(Translate(RunCaption(ModeReady)));
    const std::string pause = MnemonicLetter(Translate(RunCaption(ModeRunning)));
    const std::string unpause = MnemonicLetter(Translate(RunCaption(ModePaused)));
    const std::string sound = MnemonicLetter(Translate("&Sound"));
    if (pause == unpause) {
        // Translators: each %s is the letter that a caption underlines in your language, in
        // this order: "&Run", "&Pause" (the same letter as "Un&pause") and "&Sound".
        return FillIn(Translate(Translatable("Press 1,2,3,4,5,6 to select or start desired clock. Press %s to Run, "
                                             "press %s to Pause/Unpause, %s to turn Sound on and off.")),
            {run, pause, sound});
    }
    // Translators: each %s is the letter that a caption underlines in your language, in this
    // order: "&Run", "&Pause", "Un&pause" and "&Sound".
    return FillIn(Translate(Translatable("Press 1,2,3,4,5,6 to select or start desired clock. Press %s to Run, %s "
                                         "to Pause, %s to Unpause, %s to turn Sound on and off.")),
        {run, pause, unpause, sound});
}

} // namespace

// Returns the key, not its translation, because the names land in a template that still goes
// through Translated. An id without a row, such as IDOK, gives an empty string.
std::string TimeControlFieldName(int id)
{
    for (const CFieldName& field : g_timeControlFieldNames) {
        if (field.id == id)
            return field.name;
    }
    return {};
}

// Finds the id's column, and the player from the distance to the column's first id. Unlike
// TimeControlFieldName it returns a text already translated: the catalog key contains %d, so the
// lookup has to come before the number is filled in.
std::string AdjustClocksFieldName(int id)
{
    struct Column {
        int first;
        const char* name;
    };
    static constexpr Column columns[] = {
        {IDC_ADJ_TIME1, Translatable("Player %d time left")},
        {IDC_ADJ_MOVES1, Translatable("Player %d moves made")},
        {IDC_ADJ_PERIODS1, Translatable("Player %d byo-yomi periods left")},
        {IDC_ADJ_MOVES_LEFT1, Translatable("Player %d Canadian moves left")},
    };
    for (const Column& column : columns) {
        // Id 1222 lies in the block from 1220, so the player is 1222 - 1220 + 1 = 3 and the
        // English name "Player 3 time left". The blocks start ten ids apart; with more than ten
        // players they would overlap and the first matching column would win.
        if (id >= column.first && id < column.first + g_maxPlayers)
            return FillIn(Translate(column.name), std::to_string(id - column.first + 1));
    }
    return {};
}

const CDialogTemplate& MainDialogTemplate()
{
    static const CDialogTemplate main = Translated({
        "Zanvik " ZANVIK_VERSION_SHORT,
        313,
        186,
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | g_dialogFont,
        "MS Shell Dlg",
        8,
        {
            {K::PushButton, IDC_CLOCK_BUTTON1, "&1", 7, 50, 19, 14, g_button},
            {K::Edit, IDC_NAME1, "", 29, 50, 75, 14, g_nameField, Translatable("Player 1 name")},
            {K::PushButton, IDC_CLOCK_BUTTON2, "&2", 107, 50, 19, 14, g_button},
            {K::Edit, IDC_NAME2, "", 129, 50, 76, 14, g_nameField, Translatable("Player 2 name")},
            {K::PushButton, IDC_CLOCK_BUTTON3, "&3", 208, 50, 19, 14, g_button},
            {K::Edit, IDC_NAME3, "", 229, 50, 75, 14, g_nameField, Translatable("Player 3 name")},
            {K::PushButton, IDC_CLOCK_BUTTON4, "&4", 7, 115, 19, 14, g_button},
            {K::Edit, IDC_NAME4, "", 29, 115, 75, 14, g_nameField, Translatable("Player 4 name")},
            {K::PushButton, IDC_CLOCK_BUTTON5, "&5", 107, 115, 19, 14, g_button},
            {K::Edit, IDC_NAME5, "", 129, 115, 76, 14, g_nameField, Translatable("Player 5 name")},
            {K::PushButton, IDC_CLOCK_BUTTON6, "&6", 208, 115, 19, 14, g_button},
            {K::Edit, IDC_NAME6, "", 229, 115, 75, 14, g_nameField, Translatable("Player 6 name")},
            {K::Edit, IDC_TIME, "", 145, 133, 21, 14, g_numberField, Translatable("Time (minutes)")},
            {K::Edit, IDC_INC, "", 145, 149, 21, 14, g_numberField, Translatable("Increment (seconds)")},
            // Translators: a check box: about 9 letters fit.
            {K::CheckBox, IDC_BRONSTEIN, Translatable("&Bronstein"), 181, 152, 51, 10, g_checkBox},
            // Translators: a button: about 10 letters fit, as for "&Pause" and "Un&pause", which
            // it reads while a game runs. The letter after & is the key (also with Alt), and
            // the About box names it.
            {K::PushButton, IDC_RUN, Translatable("&Run"), 7, 164, 50, 14, g_button},
            // Translators: a button: about 10 letters fit. The letter after & is the key
            // (also with Alt), and the About box names it.
            {K::PushButton, IDC_NEXT, Translatable("&Next"), 60, 164, 50, 14, g_button},
            // Translators: a button: about 10 letters fit.
            {K::PushButton, IDC_RESET, Translatable("Reset"), 112, 164, 50, 14, g_button},
            // Translators: a button: about 10 letters fit.
            {K::PushButton, IDC_MORETIME, Translatable("Moretime"), 164, 164, 50, 14, g_button},
            // Translators: a button: about 10 letters fit.
            {K::PushButton, IDC_PLAYERS, Translatable("Players"), 216, 164, 50, 14, g_button},
            // Translators: a check box: about 6 letters fit. The letter after & is the key
            // (also with Alt), and the About box names it.
            {K::CheckBox, IDC_SOUND, Translatable("&Sound"), 270, 168, 36, 10, g_checkBox},
            {K::Static, IDC_DISPLAY1, "", 7, 20, 98, 29, g_clockFace},
            {K::Static, IDC_DISPLAY2, "", 107, 20, 98, 29, g_clockFace},
            // Translators: two lines of about 16 letters.
            {K::PushButton, IDC_SWITCH_LEFT, Translatable("Switch (Esc)"), 6, 132, 72, 27, WS_VISIBLE},
            // Translators: two lines of about 16 letters.
            {K::PushButton, IDC_SWITCH_RIGHT, Translatable("Switch (big Plus)"), 234, 132, 72, 27, WS_VISIBLE},
            // Translators: the starting minutes' label: about 8 letters fit.
            {K::Static, IDC_TIME_LABEL, Translatable("Time"), 108, 135, 34, 8, WS_VISIBLE | WS_GROUP | SS_RIGHT},
            // Translators: the increment's label: about 8 letters fit.
            {K::Static, IDC_INC_LABEL, Translatable("Inc"), 108, 152, 34, 8, WS_VISIBLE | WS_GROUP | SS_RIGHT},
            // Translators: minutes: about 4 letters fit.
            {K::Static, IDC_MINUTES_UNIT, Translatable("min"), 170, 135, 16, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
            // Translators: seconds: about 2 letters fit.
            {K::Static, IDC_SECONDS_UNIT, Translatable("s"), 170, 152, 8, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
            {K::Static, IDC_DISPLAY3, "", 208, 20, 98, 29, g_clockFace},
            {K::Static, IDC_DISPLAY4, "", 7, 85, 98, 29, g_clockFace},
            {K::Static, IDC_DISPLAY5, "", 107, 85, 98, 29, g_clockFace},
            {K::Static, IDC_DISPLAY6, "", 208, 85, 98, 29, g_clockFace},
            {K::Static, IDC_STATUS4, Translatable("stopped"), 7, 69, 98, 16, g_clockStatic},
            {K::Static, IDC_STATUS5, Translatable("stopped"), 100, 69, 98, 16, g_clockStatic},
            {K::Static, IDC_STATUS6, Translatable("stopped"), 208, 69, 98, 16, g_clockStatic},
            {K::Static, IDC_STATUS2, Translatable("stopped"), 107, 3, 98, 17, g_clockStatic},
            {K::Static, IDC_STATUS1, Translatable("stopped"), 7, 3, 98, 17, g_clockStatic},
            {K::Static, IDC_STATUS3, Translatable("stopped"), 208, 3, 98, 17, g_clockStatic},
        },
    });
    return main;
}

const CDialogTemplate& MoretimeDialogTemplate()
{
    static const CDialogTemplate moretime = Translated({
        Translatable("Moretime"),
        163,
        74,
        g_modalFrame,
        "MS Shell Dlg",
        8,
        {
            // Translators: a radio button: about 15 letters fit.
            {K::RadioButton, IDC_MORETIME_ALL, Translatable("&All"), 18, 19, 74, 10, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
            // Room for the colon at 120 dpi too.
            // Translators: a radio button: about 8 letters fit.
            {K::RadioButton, IDC_MORETIME_PLAYER, Translatable("&Player No:"), 18, 34, 46, 10, WS_VISIBLE | BS_AUTORADIOBUTTON},
            {K::ComboBox, IDC_MORETIME_LIST, "", 66, 32, 30, 76,
                WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, Translatable("Player number")},
            {K::Edit, IDC_MORETIME_MINUTES, "", 126, 17, 21, 14, g_numberField, Translatable("Minutes to add")},
            {K::Edit, IDC_MORETIME_SECONDS, "", 126, 33, 21, 14, g_numberField, Translatable("Seconds to add")},
            {K::PushButton, IDOK, Translatable("OK"), 7, 53, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {K::PushButton, IDCANCEL, Translatable("Cancel"), 106, 53, 50, 14, g_button},
            {K::GroupBox, IDC_MORETIME_TO_GROUP, Translatable("Moretime to"), 7, 7, 93, 44, WS_VISIBLE | WS_GROUP | BS_GROUPBOX},
            // Translators: a group's title: about 10 letters fit.
            {K::GroupBox, IDC_MORETIME_AMOUNT_GROUP, Translatable("Amount"), 103, 7, 53, 44, WS_VISIBLE | WS_GROUP | BS_GROUPBOX},
            {K::Static, IDC_MORETIME_MINUTES_UNIT, Translatable("min"), 107, 20, 16, 8, WS_VISIBLE | WS_GROUP | SS_RIGHT},
            {K::Static, IDC_MORETIME_SECONDS_UNIT, Translatable("s"), 115, 35, 8, 8, WS_VISIBLE | WS_GROUP | SS_RIGHT},
        },
    });
    return moretime;
}

const CDialogTemplate& PlayersDialogTemplate()
{
    // One group and one Tab stop: the arrows choose within it.
    constexpr DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    static const CDialogTemplate players = Translated({
        Translatable("Set Number of Players"),
        118,
        89,
        g_modalFrame,
        "MS Shell Dlg",
        8,
        {
            // Translators: radio buttons: about 7 letters fit, the digit included.
            {K::RadioButton, IDC_PLAYERS_ONE, Translatable("&1 - One"), 15, 20, 43, 10, radio | WS_GROUP | WS_TABSTOP},
            {K::RadioButton, IDC_PLAYERS_TWO, Translatable("&2 - Two"), 15, 35, 43, 10, radio},
            {K::RadioButton, IDC_PLAYERS_THREE, Translatable("&3 - Three"), 15, 50, 43, 10, radio},
            {K::RadioButton, IDC_PLAYERS_FOUR, Translatable("&4 - Four"), 63, 20, 45, 10, radio},
            {K::RadioButton, IDC_PLAYERS_FIVE, Translatable("&5 - Five"), 63, 35, 45, 10, radio},
            {K::RadioButton, IDC_PLAYERS_SIX, Translatable("&6 - Six"), 63, 50, 45, 10, radio},
            {K::PushButton, IDOK, Translatable("OK"), 7, 68, 50, 14, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {K::PushButton, IDCANCEL, Translatable("Cancel"), 61, 68, 50, 14, g_button},
            // The question frames the choices, so that a screen reader reads each as an answer to it.
            // Translators: a group's title: about 16 letters fit.
            {K::GroupBox, IDC_PLAYERS_QUESTION, Translatable("How many clocks?"), 7, 7, 104, 57, WS_VISIBLE | WS_GROUP | BS_GROUPBOX},
        },
    });
    return players;
}

const CDialogTemplate& AboutDialogTemplate()
{
    constexpr DWORD text = WS_VISIBLE | WS_GROUP | SS_LEFT;
    static const CDialogTemplate about = Translated({
        Translatable("About Zanvik"),
        257,
        151,
        g_modalFrame,
        "MS Shell Dlg",
        8,
        {
            {K::IconStatic, IDC_STATIC, "", 11, 11, 20, 20, WS_VISIBLE | SS_ICON, "", IDR_MAINFRAME},
            // Translators: %s is the version's number, e.g. "2.2".
            {K::Static, IDC_STATIC, FillIn(Translate("Zanvik, Version %s"), ZANVIK_VERSION_SHORT), 83, 14, 165, 8,
                text | SS_NOPREFIX},
            {K::Static, IDC_STATIC,
                Translatable("Switch clock keys for 2 players are ESCAPE for LEFT player and BIG PLUS for RIGHT "
                             "player, or just SPACEBAR."),
                42, 25, 206, 17, text},
            {K::PushButton, IDOK, Translatable("OK"), 198, 130, 50, 14, WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
            {K::Static, IDC_STATIC, Translatable("Zanvik chess clock, made by the Zanvik developers."), 41, 111, 207, 8,
                WS_VISIBLE | WS_GROUP | SS_RIGHT | SS_NOPREFIX},
            // Its second line needs all of 209 units at 120 dpi, where the dialog font is wider
            // for its units than at 96; one unit more and the Linux window would bring "Run,"
            // up into the first line.
            {K::Static, IDC_STATIC, CommandKeysText(), 42, 44, 209, 17, text},
            {K::Static, IDC_STATIC,
                FillIn(Translate(
                           // Translators: %s is the letter that "&Next" underlines in your language.
                           Translatable("Press SPACEBAR to start, to resume after a pause or to move to the next clock; %s "
                                        "moves on while the game runs.")),
                    MnemonicLetter(Translate("&Next"))),
                42, 65, 206, 17, text},
            {K::Static, IDC_STATIC,
                Translatable("F8 takes back the last switch, F9 has a screen reader say every player's time, F11 "
                             "switches full screen, and the window menu offers Time control."),
                42, 84, 206, 25, text},
        },
    });
    return about;
}

const CDialogTemplate& TimeControlDialogTemplate()
{
    static const CDialogTemplate timeControl = [] {
        constexpr DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
        constexpr DWORD left = WS_VISIBLE | WS_GROUP | SS_LEFT;
        // A frame starts a group of its own, so that no arrow moves onto it.
        constexpr DWORD group = WS_VISIBLE | WS_GROUP | BS_GROUPBOX;
        // The mode group holds a radio for each mode, the overtime group beside it as
        // high; what lies below moves down with them.
        const std::span<const TimingModeRow> modes = TimingModes();
        const int topHeight = std::max(14 + 13 * static_cast<int>(modes.size()), 92);
        const int y = 24 + topHeight + 4 - 120;
        CDialogTemplate dialog{
            Translatable("Time Control"), 306, 282 + y, g_modalFrame, "MS Shell Dlg", 8,
            {
                // Translators: a label: about 10 letters fit.
                {K::Static, IDC_TC_PRESET_LABEL, Translatable("&Preset:"), 7, 9, 40, 8, left},
                {K::ComboBox, IDC_TC_PRESET, "", 50, 7, 249, 150, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
                {K::GroupBox, IDC_TC_MODE_GROUP, Translatable("Mode"), 7, 24, 118, topHeight, group},
            },
        };
        std::vector<CControlTemplate>& controls = dialog.controls;
        for (const TimingModeRow& mode : modes) {
            const int index = static_cast<int>(&mode - modes.data());
            controls.push_back({K::RadioButton, IDC_TC_MODE1 + index, mode.caption, 14, 36 + 13 * index, 104, 10,
                index == 0 ? radio | WS_TABSTOP | WS_GROUP : radio});
        }
        controls.insert(controls.end(), {
            {K::GroupBox, IDC_TC_OVERTIME_GROUP, Translatable("Overtime"), 130, 24, 169, topHeight, group},
            {K::Static, IDC_TC_PERIODS_LABEL, Translatable("Byo-yomi periods"), 137, 37, 100, 8, left},
            {K::Edit, IDC_TC_PERIODS, "", 244, 34, 21, 14, g_countField},
            {K::Static, IDC_TC_PERIOD_TIME_LABEL, Translatable("each (m:ss)"), 137, 53, 100, 8, left},
            {K::Edit, IDC_TC_PERIOD_TIME, "", 244, 50, 34, 14, g_timeField},
            {K::Static, IDC_TC_CANADIAN_MOVES_LABEL, Translatable("Canadian moves"), 137, 77, 100, 8, left},
            {K::Edit, IDC_TC_CANADIAN_MOVES, "", 244, 74, 21, 14, g_countField},
            {K::Static, IDC_TC_CANADIAN_TIME_LABEL, Translatable("in (m:ss)"), 137, 93, 100, 8, left},
            {K::Edit, IDC_TC_CANADIAN_TIME, "", 244, 90, 34, 14, g_timeField},
            {K::GroupBox, IDC_TC_STAGES_GROUP, Translatable("Stages"), 7, y + 120, 292, 70, group},
            // Translators: a column's heading: about 7 letters fit.
            {K::Static, IDC_TC_MOVES_HEADER, Translatable("Moves"), 56, y + 131, 30, 8, left},
            // Translators: a column's heading: about 16 letters fit.
            {K::Static, IDC_TC_TIME_HEADER, Translatable("Time (h:mm:ss)"), 90, y + 131, 64, 8, left},
            // Translators: a column's heading: about 11 letters fit.
            {K::Static, IDC_TC_SECONDS_HEADER, Translatable("Inc/delay s"), 156, y + 131, 45, 8, left},
            // Translators: a row's label: about 9 letters fit.
            {K::Static, IDC_TC_STAGE1_LABEL, Translatable("Stage 1"), 14, y + 144, 38, 8, left},
            {K::Edit, IDC_TC_MOVES1, "", 56, y + 141, 21, 14, g_countField},
            {K::Edit, IDC_TC_TIME1, "", 90, y + 141, 40, 14, g_timeField},
            {K::Edit, IDC_TC_SECONDS1, "", 156, y + 141, 21, 14, g_countField},
            {K::Static, IDC_TC_STAGE2_LABEL, Translatable("Stage 2"), 14, y + 159, 38, 8, left},
            {K::Edit, IDC_TC_MOVES2, "", 56, y + 156, 21, 14, g_countField},
            {K::Edit, IDC_TC_TIME2, "", 90, y + 156, 40, 14, g_timeField},
            {K::Edit, IDC_TC_SECONDS2, "", 156, y + 156, 21, 14, g_countField},
            {K::Static, IDC_TC_STAGE3_LABEL, Translatable("Stage 3"), 14, y + 174, 38, 8, left},
            {K::Edit, IDC_TC_TIME3, "", 90, y + 171, 40, 14, g_timeField},
            {K::Edit, IDC_TC_SECONDS3, "", 156, y + 171, 21, 14, g_countField},
            {K::Static, IDC_TC_STAGES_NOTE, Translatable("A stage with moves is followed by the next, whose time is added."),
                196, y + 141, 96, 40, left},
            {K::GroupBox, IDC_TC_ODDS_GROUP, Translatable("Odds"), 7, y + 194, 292, 48, group},
            // Translators: a check box: about 10 letters fit.
            {K::CheckBox, IDC_TC_ODDS, Translatable("&Odds, time:"), 14, y + 208, 54, 10, g_checkBox},
            // Translators: a label: about 13 letters fit.
            {K::Static, IDC_TC_ODDS_SECONDS_LABEL, Translatable("Inc/delay s:"), 14, y + 225, 54, 8, left},
        });
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const int x = 72 + 37 * (player - 1);
            controls.push_back({K::Static, IDC_TC_ODDS_LABEL1 + player - 1, std::to_string(player), x, y + 209, 5, 8,
                WS_VISIBLE | WS_GROUP | SS_RIGHT});
            controls.push_back({K::Edit, IDC_TC_ODDS1 + player - 1, "", x + 7, y + 206, 29, 14, g_timeField});
        }
        // Below each player's time, the increment or delay of the player's moves.
        for (int player = 1; player <= g_maxPlayers; ++player) {
            const int x = 72 + 37 * (player - 1);
            controls.push_back({K::Edit, IDC_TC_ODDS_SECONDS1 + player - 1, "", x + 7, y + 222, 21, 14, g_countField});
        }
        // Translators: a check box: about 19 letters fit.
        controls.push_back({K::CheckBox, IDC_TC_MOVE_NUMBERS, Translatable("Show &move numbers"), 7, y + 247, 90, 10, g_checkBox});
        controls.push_back({K::PushButton, IDOK, Translatable("OK"), 7, y + 261, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
        controls.push_back({K::PushButton, IDCANCEL, Translatable("Cancel"), 249, y + 261, 50, 14, g_button});
        controls = WithFieldNames(controls, TimeControlFieldName);
        return Translated(std::move(dialog));
    }();
    return timeControl;
}

int ModeRadioId(TimingMode mode)
{
    const std::span<const TimingModeRow> modes = TimingModes();
    return IDC_TC_MODE1 + static_cast<int>(&RowOf(mode) - modes.data());
}

namespace {

CDialogTemplate MakeAdjustClocksTemplate(int players, OvertimeCount overtime)
{
    constexpr DWORD left = WS_VISIBLE | WS_GROUP | SS_LEFT;
    constexpr int timeX = 92;
    constexpr int movesX = 140;
    constexpr int overtimeX = 190;
    constexpr int firstRow = 38;
    constexpr int rowHeight = 17;
    const bool counted = overtime != OvertimeCount::None;
    const int width = counted ? overtimeX + 50 + 7 : movesX + 46 + 7;
    const int buttonsY = firstRow + rowHeight * players + 4;
    CDialogTemplate dialog{Translatable("Adjust Clocks"), width, buttonsY + 14 + 7, g_modalFrame, "MS Shell Dlg", 8, {}};
    std::vector<CControlTemplate>& controls = dialog.controls;
    controls.push_back({K::Static, IDC_ADJ_NOTE,
        Translatable("Type times as H:MM:SS or M:SS. A field left as it is keeps its value."), 7, 7, width - 14, 16, left});
    // Translators: a column's heading: about 11 letters fit.
    controls.push_back({K::Static, IDC_ADJ_TIME_HEADER, Translatable("Time left"), timeX, 27, 44, 8, left});
    // Translators: a column's heading: about 11 letters fit.
    controls.push_back({K::Static, IDC_ADJ_MOVES_HEADER, Translatable("Moves made"), movesX, 27, 46, 8, left});
    if (counted) {
        // Translators: a column's heading: about 12 letters fit.
        const char* periods = Translatable("Periods left");
        // Translators: a column's heading: about 12 letters fit.
        const char* moves = Translatable("Moves left");
        const char* header = overtime == OvertimeCount::ByoYomiPeriods ? periods : moves;
        controls.push_back({K::Static, IDC_ADJ_OVERTIME_HEADER, header, overtimeX, 27, 50, 8, left});
    }
    const int overtimeFirst = overtime == OvertimeCount::ByoYomiPeriods ? IDC_ADJ_PERIODS1 : IDC_ADJ_MOVES_LEFT1;
    for (int player = 1; player <= players; ++player) {
        const int y = firstRow + rowHeight * (player - 1);
        const int offset = player - 1;
        // The player's name comes at start; a name may hold an ampersand.
        controls.push_back({K::Static, IDC_ADJ_NAME1 + offset, FillIn(Translate("Player %d"), std::to_string(player)), 7, y + 3, 82, 8,
            left | SS_NOPREFIX});
        controls.push_back({K::Edit, IDC_ADJ_TIME1 + offset, "", timeX, y, 40, 14, g_timeField});
        controls.push_back({K::Edit, IDC_ADJ_MOVES1 + offset, "", movesX, y, 24, 14, g_countField});
        if (counted)
            controls.push_back({K::Edit, overtimeFirst + offset, "", overtimeX, y, 24, 14, g_countField});
    }
    controls.push_back({K::PushButton, IDOK, Translatable("OK"), 7, buttonsY, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON});
    controls.push_back({K::PushButton, IDCANCEL, Translatable("Cancel"), width - 57, buttonsY, 50, 14, g_button});
    controls = WithFieldNames(controls, AdjustClocksFieldName);
    return Translated(std::move(dialog));
}

} // namespace

// Serves a layout from a table by kind of overtime and number of players, all of it built on the
// first call. The returned reference stays valid when another layout is asked for.
const CDialogTemplate& AdjustClocksDialogTemplate(int players, OvertimeCount overtime)
{
    // The loop casts 0, 1 and 2 to OvertimeCount, so its values have to run from zero without
    // gaps; a further value needs a larger count here or it gets the layout of kind 0.
    constexpr std::size_t kinds = 3;
    static const std::array<std::array<CDialogTemplate, g_maxPlayers>, kinds> templates = [] {
        std::array<std::array<CDialogTemplate, g_maxPlayers>, kinds> made;
        for (std::size_t kind = 0; kind < kinds; ++kind) {
            for (int count = 1; count <= g_maxPlayers; ++count)
                made[kind][static_cast<std::size_t>(count - 1)] =
                    MakeAdjustClocksTemplate(count, static_cast<OvertimeCount>(kind));
        }
        return made;
    }();
    const auto kind = static_cast<std::size_t>(overtime);
    // Brings a count outside the table to its nearest end: 0 or less gives the layout for one
    // player, too many the one for g_maxPlayers.
    const auto count = static_cast<std::size_t>(std::clamp(players, 1, g_maxPlayers) - 1);
    return templates[kind < kinds ? kind : 0][count];
}

const CDialogTemplate& GameRecordDialogTemplate()
{
    constexpr DWORD list = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    // The dialog lays its controls out anew at every size; this is the size it opens at.
    static const CDialogTemplate record = Translated({
        Translatable("Game Record"),
        g_gameRecordWidth,
        g_gameRecordHeight,
        g_modalFrame | WS_THICKFRAME,
        "MS Shell Dlg",
        8,
        {
            {K::ListView, IDC_GR_TABLE, "", 7, 7, 366, 118, list, Translatable("Moves and events")},
            {K::Static, IDC_GR_CHART, "", 7, 129, 366, 112, WS_VISIBLE | SS_OWNERDRAW, Translatable("Time left by move")},
            {K::ListView, IDC_GR_SUMMARY, "", 7, 245, 366, 36, list, Translatable("Summary")},
            {K::PushButton, IDC_GR_COPY, Translatable("&Copy"), 7, 285, 50, 14, g_button},
            {K::Static, IDC_GR_NOTE, "", 61, 285, 258, 14, WS_GROUP | SS_LEFT | SS_NOPREFIX},
            {K::PushButton, IDCANCEL, Translatable("Close"), 323, 285, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
        },
    });
    return record;
}

void RegisterResources()
{
    RegisterString(IDS_ABOUTBOX, std::string(Translate(ZANVIK_TEXT_ABOUTBOX)));
    RegisterString(IDS_TIMECONTROL, std::string(Translate(ZANVIK_TEXT_TIMECONTROL)));
    RegisterString(IDS_UNDOSWITCH, std::string(Translate(ZANVIK_TEXT_UNDOSWITCH)));
    RegisterString(IDS_ADJUSTCLOCKS, std::string(Translate(ZANVIK_TEXT_ADJUSTCLOCKS)));
    RegisterString(IDS_GAMERECORD, std::string(Translate(ZANVIK_TEXT_GAMERECORD)));
    RegisterIcon(IDR_MAINFRAME, MainIconImages());
}
