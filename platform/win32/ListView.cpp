/*
 * Keeps the rows of virtual list views in one map keyed by window handle and serves cell text from
 * it on request. SetRows stores the rows and tells the control just their count; the control then
 * asks through LVN_GETDISPINFOW, which AnswerListView must be given to answer. GetItemText reads
 * the same map without asking the control.
 */
#include "platform/win32/ListView.h"

#include "platform/Wnd.h"
#include "platform/win32/Text.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::map<HWND, Rows>& ListRows()
{
    static std::map<HWND, Rows> rows;
    return rows;
}

const Rows* RowsOf(HWND list)
{
    const auto found = ListRows().find(list);
    return found == ListRows().end() ? nullptr : &found->second;
}

std::string CellOf(HWND list, int item, int subItem)
{
    const Rows* rows = RowsOf(list);
    // Rows may differ in length: a cell beyond its row's end, like an item out of range, reads as
    // empty text.
    if (!rows || item < 0 || std::size_t(item) >= rows->size() || subItem < 0)
        return {};
    const std::vector<std::string>& row = (*rows)[std::size_t(item)];
    return std::size_t(subItem) < row.size() ? row[std::size_t(subItem)] : std::string();
}

} // namespace

bool AnswerListView(const NMHDR& notification)
{
    if (notification.code != LVN_GETDISPINFOW || !RowsOf(notification.hwndFrom))
        return false;
    // For this code the header is the first member of an NMLVDISPINFOW, and the answer is written
    // into that structure.
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(notification)).item;
    if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0) {
        const std::wstring text = Widen(CellOf(notification.hwndFrom, item.iItem, item.iSubItem));
        // One place is kept for the terminator: a buffer of 260 takes at most 259 characters and
        // longer text is cut.
        const std::size_t length = std::min(text.size(), std::size_t(item.cchTextMax - 1));
        std::copy_n(text.c_str(), length, item.pszText);
        item.pszText[length] = L'\0';
    }
    return true;
}

void ForgetDeadListRows()
{
    std::erase_if(ListRows(), [](const auto& entry) { return !IsWindow(entry.first); });
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width)
{
    const HWND list = GetSafeHwnd();
    if (!list)
        return -1;
    std::wstring text = Widen(heading);
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    info.fmt = format;
    info.cx = width;
    info.pszText = text.data();
    // Ties the column to a cell index: the control asks for column 2 with iSubItem 2, which CellOf
    // uses to index the row.
    info.iSubItem = column;
    return int(SendMessageW(list, LVM_INSERTCOLUMNW, WPARAM(column), reinterpret_cast<LPARAM>(&info)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    const HWND list = GetSafeHwnd();
    return list ? BOOL(SendMessageW(list, LVM_SETCOLUMNWIDTH, WPARAM(column), MAKELPARAM(width, 0))) : FALSE;
}

void CListCtrl::SetRows(std::vector<std::vector<std::string>> rows)
{
    const HWND list = GetSafeHwnd();
    if (!list)
        return;
    ForgetDeadListRows();
    // Counted before the move empties the vector. The rows are stored before the control hears of
    // the count, so any question it then asks finds the new text.
    const auto count = WPARAM(rows.size());
    ListRows()[list] = std::move(rows);
    SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

int CListCtrl::GetItemCount() const
{
    const HWND list = GetSafeHwnd();
    return list ? int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string CListCtrl::GetItemText(int item, int subItem) const
{
    return CellOf(GetSafeHwnd(), item, subItem);
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK)
{
    const HWND list = GetSafeHwnd();
    return list ? BOOL(SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(item), partialOK)) : FALSE;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    const HWND list = GetSafeHwnd();
    if (!list)
        return FALSE;
    LVITEMW info{};
    // Only the state bits named in the mask change.
    info.stateMask = mask;
    info.state = state;
    return BOOL(SendMessageW(list, LVM_SETITEMSTATE, WPARAM(item), reinterpret_cast<LPARAM>(&info)));
}
