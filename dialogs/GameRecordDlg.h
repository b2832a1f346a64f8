#pragma once

#include "engine/GameRecord.h"
#include "engine/RecordView.h"
#include "platform/Platform.h"

#include <string>
#include <vector>

// The record of the game so far: a row per pass and event, a chart of each player's time
// left by move, and a summary per player, which is also what a screen reader reads for
// the chart. Copy puts the table on the clipboard; the dialog changes nothing.
class CGameRecordDlg : public CDialog {
public:
    explicit CGameRecordDlg(const GameRecordShown& shown);

    // The text Copy puts on the clipboard.
    const std::string& CopyText() const { return m_copyText; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    const CMessageMapBase* GetMessageMap() const override { return &s_messageMap; }

private:
    void OnCopy();
    void OnSize(UINT type, int cx, int cy);
    void OnSizing(UINT edge, CRect* rect);
    void OnDpiChanged(UINT dpi);
    void OnDrawItem(int id, CDC* dc, const CRect& rect);
    void FillTable();
    void FillSummary();
    void Layout();
    // The chart's lettering at the window's dpi, and its lines' widths and markers' sizes.
    void MakeChartFont();
    CBaseUnits Units() const;
    int ColumnPixels(int units) const;

    const GameRecordShown& m_shown;
    std::string m_copyText;
    std::vector<ChartLine> m_lines;
    CListCtrl m_table;
    CListCtrl m_summary;
    CStatic m_chart;
    CStatic m_note;
    CButton m_copyButton;
    CButton m_closeButton;
    CFont m_chartFont;

    static const CMessageMap<CGameRecordDlg> s_messageMap;
};
