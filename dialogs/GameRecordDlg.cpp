/*
 * Shows one game record as a table, a chart and a summary in a window that can be resized. The
 * constructor works out the copy text and the chart's lines once, OnInitDialog fills the lists,
 * and Layout places the controls again after each change of size or dpi. Sizes are kept in dialog
 * units and become pixels through MapDialogRect, so they follow the dialog's font. The record is
 * held by reference and must outlive the dialog.
 */
#include "dialogs/GameRecordDlg.h"

#include "dialogs/RecordChart.h"
#include "res/ResourceIds.h"
#include "res/Templates.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Dialog units: the margin, the gap between controls, a button, and a row of a list.
constexpr int g_margin = 7;
constexpr int g_gap = 4;
constexpr int g_buttonWidth = 50;
constexpr int g_buttonHeight = 14;
constexpr int g_rowHeight = 10;
// The least the dialog keeps of the table and of the chart.
constexpr int g_leastTable = 40;
constexpr int g_leastChart = 60;
constexpr int g_leastWidth = 220;

// Column widths in dialog units, the note's and the time left's the widest.
constexpr std::array<int, g_recordColumns> g_tableWidths{26, 150, 50, 50, 74};
constexpr std::array<int, g_summaryColumns> g_summaryWidths{150, 28, 46, 42, 42, 46};

// Turns rows of a fixed length into the vectors handed to SetRows. The length is a template
// parameter because the table and the summary differ in their number of columns.
template <std::size_t N>
std::vector<std::vector<std::string>> AsRows(const std::vector<std::array<std::string, N>>& texts)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(texts.size());
    for (const std::array<std::string, N>& row : texts)
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

} // namespace

const CMessageMap<CGameRecordDlg> CGameRecordDlg::s_messageMap{
    OnCommandEntry(IDC_GR_COPY, BN_CLICKED, &CGameRecordDlg::OnCopy),
    OnSizeEntry(&CGameRecordDlg::OnSize),
    OnSizingEntry(&CGameRecordDlg::OnSizing),
    OnDpiChangedEntry(&CGameRecordDlg::OnDpiChanged),
    OnDrawItemEntry(&CGameRecordDlg::OnDrawItem),
};

CGameRecordDlg::CGameRecordDlg(const GameRecordShown& shown)
    : CDialog(GameRecordDialogTemplate())
    , m_shown(shown)
    , m_copyText(RecordCopyText(shown))
    , m_lines(ChartLines(shown))
{
}

void CGameRecordDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GR_TABLE, m_table);
    DDX_Control(pDX, IDC_GR_CHART, m_chart);
    DDX_Control(pDX, IDC_GR_SUMMARY, m_summary);
    DDX_Control(pDX, IDC_GR_COPY, m_copyButton);
    DDX_Control(pDX, IDC_GR_NOTE, m_note);
    DDX_Control(pDX, IDCANCEL, m_closeButton);
}

BOOL CGameRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MakeChartFont();
    FillTable();
    FillSummary();
    m_chart.SetAccessibleDescription(SummaryText(m_shown));
    // Past its bound the record says what it no longer holds.
    const std::string dropped = DroppedText(m_shown);
    m_note.SetWindowText(dropped);
    m_note.ShowWindow(dropped.empty() ? SW_HIDE : SW_SHOW);
    Layout();
    // The latest row is the one wanted first, and where the arrows start from.
    const int last = m_table.GetItemCount() - 1;
    // An empty table gives -1 here and has no row to select.
    if (last >= 0) {
        m_table.SetItemState(last, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_table.EnsureVisible(last, FALSE);
    }
    GotoDlgCtrl(&m_table);
    // FALSE tells the system that the focus has been set; TRUE would let it move the focus to its
    // own default control.
    return FALSE;
}

void CGameRecordDlg::FillTable()
{
    const RecordRowTexts headings = RecordHeadings();
    for (std::size_t column = 0; column < g_recordColumns; ++column) {
        const bool figure = column != 1 && column != 4;
        m_table.InsertColumn(int(column), headings[column], figure ? LVCFMT_RIGHT : LVCFMT_LEFT, ColumnPixels(g_tableWidths[column]));
    }
    m_table.SetRows(AsRows(RecordRows(m_shown, TimeWriting::Face)));
}

void CGameRecordDlg::FillSummary()
{
    const SummaryRowTexts headings = SummaryHeadings();
    for (std::size_t column = 0; column < g_summaryColumns; ++column) {
        const auto format = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        m_summary.InsertColumn(int(column), headings[column], format, ColumnPixels(g_summaryWidths[column]));
    }
    m_summary.SetRows(AsRows(SummaryRows(m_shown)));
}

BOOL CGameRecordDlg::PreTranslateMessage(MSG* msg)
{
    // Ctrl+C copies the whole record, wherever the focus is.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
        OnCopy();
        // TRUE marks the key as handled, so the control with the focus does not get it as well.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CGameRecordDlg::OnCopy()
{
    if (!SetClipboardText(*this, m_copyText))
        MessageBeep(MB_OK);
}

CBaseUnits CGameRecordDlg::Units() const
{
    // 4 by 8 dialog units are by definition the average width and the height of a character in the
    // dialog's font, so the mapped rectangle is the base units in pixels.
    CRect units(0, 0, 4, 8);
    MapDialogRect(&units);
    return {int(units.Width()), int(units.Height())};
}

void CGameRecordDlg::OnSize(UINT type, int, int)
{
    Default();
    // A minimized window has no client area worth dividing; restoring it sends another size
    // message, which lays it out.
    if (type != SIZE_MINIMIZED)
        Layout();
}

// The columns keep their widths in dialog units, as the controls do.
void CGameRecordDlg::OnDpiChanged(UINT)
{
    // The font's height, the column widths and the controls' places are all pixels derived from
    // dialog units, so each is derived anew here.
    MakeChartFont();
    for (std::size_t column = 0; column < g_recordColumns; ++column)
        m_table.SetColumnWidth(int(column), ColumnPixels(g_tableWidths[column]));
    for (std::size_t column = 0; column < g_summaryColumns; ++column)
        m_summary.SetColumnWidth(int(column), ColumnPixels(g_summaryWidths[column]));
    Layout();
}

int CGameRecordDlg::ColumnPixels(int units) const
{
    // A horizontal unit is a quarter of the base width: where that is 8 pixels, 50 units make 100.
    CRect width(0, 0, units, 0);
    MapDialogRect(&width);
    return int(width.Width());
}

// The table and the chart share what the summary and the buttons leave, the chart the more.
void CGameRecordDlg::Layout()
{
    // A size message can come before the controls are attached. Nothing can be placed then, and
    // OnInitDialog calls Layout itself later.
    if (!m_table.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const auto pixels = [this](int x, int y) {
        CRect r(0, 0, x, y);
        MapDialogRect(&r);
        return r;
    };
    const CRect margin = pixels(g_margin, g_margin);
    const CRect gap = pixels(g_gap, g_gap);
    const CRect button = pixels(g_buttonWidth, g_buttonHeight);
    const int players = std::clamp(m_shown.record.Players(), 1, g_maxPlayers);
    // A row for each player and one for the headings, with a gap to spare: two players take 10 * 3
    // + 4 = 34 units.
    const CRect summary = pixels(0, g_rowHeight * (players + 1) + g_gap);
    const LONG width = std::max<LONG>(client.Width() - 2 * margin.Width(), 0);
    const LONG buttonsTop = client.Height() - margin.Height() - button.Height();
    const LONG summaryTop = buttonsTop - gap.Height() - summary.Height();
    // What is left after the top margin, the gap between table and chart, and the gap above the
    // summary; 0 in a window too low for the fixed parts. Of 300 pixels the table gets 120 and the
    // chart the other 180.
    const LONG shared = std::max<LONG>(summaryTop - gap.Height() - margin.Height() - gap.Height(), 0);
    const LONG tableHeight = shared * 2 / 5;
    const LONG chartTop = margin.Height() + tableHeight + gap.Height();
    m_table.MoveWindow(margin.Width(), margin.Height(), width, tableHeight);
    m_chart.MoveWindow(margin.Width(), chartTop, width, std::max<LONG>(summaryTop - gap.Height() - chartTop, 0));
    m_summary.MoveWindow(margin.Width(), summaryTop, width, summary.Height());
    m_copyButton.MoveWindow(margin.Width(), buttonsTop, button.Width(), button.Height());
    m_closeButton.MoveWindow(client.Width() - margin.Width() - button.Width(), buttonsTop, button.Width(), button.Height());
    // The same distance is kept free on the right, so the note lies between the two buttons, a gap
    // away from each.
    const LONG noteLeft = margin.Width() + button.Width() + gap.Width();
    m_note.MoveWindow(noteLeft, buttonsTop, std::max<LONG>(client.Width() - 2 * noteLeft, 0), button.Height());
    // The chart is drawn to fit its whole rectangle, so a new size needs all of it painted again,
    // not just the strip uncovered.
    m_chart.Invalidate();
}

// The dragged edge stops where the table and the chart would be too small to read.
void CGameRecordDlg::OnSizing(UINT edge, CRect* rect)
{
    Default();
    const int players = std::clamp(m_shown.record.Players(), 1, g_maxPlayers);
    // Adds up the heights that Layout hands out, in dialog units: for two players 14 + 40 + 60 +
    // 30 + 16 + 14 = 174. The fourth gap is the one inside the summary's height. Layout's split of
    // the remaining 100 then gives back the 40 and the 60.
    CRect least(0, 0, g_leastWidth,
        2 * g_margin + g_leastTable + g_leastChart + g_rowHeight * (players + 1) + 4 * g_gap + g_buttonHeight);
    MapDialogRect(&least);
    // The frame around the client area.
    CRect outer;
    CRect client;
    GetWindowRect(&outer);
    GetClientRect(&client);
    // The rectangle being dragged is that of the whole window, while the least size was measured
    // for the client area, so the frame and caption are added.
    const LONG leastWidth = least.Width() + outer.Width() - client.Width();
    const LONG leastHeight = least.Height() + outer.Height() - client.Height();
    if (rect->Width() < leastWidth) {
        // Only the dragged side gives way. With the right edge at 500 and a least width of 400, a
        // drag from the left stops at 100; moving the right edge instead would push the window
        // along.
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
            rect->left = rect->right - leastWidth;
        else
            rect->right = rect->left + leastWidth;
    }
    if (rect->Height() < leastHeight) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
            rect->top = rect->bottom - leastHeight;
        else
            rect->bottom = rect->top + leastHeight;
    }
}

void CGameRecordDlg::MakeChartFont()
{
    LOGFONT logFont{};
    // The height of a line of the dialog font.
    logFont.lfHeight = Units().cy;
    std::strcpy(logFont.lfFaceName, "MS Shell Dlg");
    CFont font;
    // The new font replaces the old one only once it exists, so a failure leaves the chart with
    // the font it had.
    if (font.CreateFontIndirect(&logFont))
        m_chartFont = std::move(font);
}

void CGameRecordDlg::OnDrawItem(int id, CDC* dc, const CRect& rect)
{
    if (id != IDC_GR_CHART || !dc)
        return;
    // The lines date from the constructor, while the units are asked for at each paint, so a
    // change of dpi needs no new lines.
    DrawRecordChart(*dc, rect, {m_lines, m_shown.names, Units(), &m_chartFont});
}
