/*
 * Builds a report list on QTableView, with a table model holding the headings, their formats and
 * the rows of text. CreateListView pairs each view with its model, and the CListCtrl methods find
 * both again through the window handle. Where no table is found, those methods return a failure or
 * empty value, or do nothing. New rows replace the old set as a whole, while columns are inserted
 * singly.
 */
#include "platform/Wnd.h"

#include "platform/qt/Handles.h"
#include "platform/qt/Widgets.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// The rows of a report list, as the list shows them and a screen reader reads them: a
// table, its headings the column headers.
class CListModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A table's cells have no children, so a valid parent has no rows or columns. These overrides
    // declare no default argument; calls through this class pass {} for the root.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_headings.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount({}) || index.column() >= columnCount({}))
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Alignment(index.column()));
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const std::vector<std::string>& row = m_rows[std::size_t(index.row())];
        // A row may hold fewer texts than there are headings: with two texts under three headings,
        // the third cell is empty.
        return std::size_t(index.column()) < row.size() ? QString::fromStdString(row[std::size_t(index.column())]) : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount({}))
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Alignment(section));
        return role == Qt::DisplayRole ? m_headings[std::size_t(section)] : QVariant();
    }

    void InsertColumn(int column, const QString& heading, int format)
    {
        // Out-of-range positions go to the nearest end: with two columns, 9 becomes 2 and appends,
        // -1 becomes 0. Headings and formats grow together, since Alignment indexes the formats by
        // column. The rows stay as they are, so each column shows the text at its new index.
        column = std::clamp(column, 0, columnCount({}));
        beginInsertColumns({}, column, column);
        m_headings.insert(m_headings.begin() + column, heading);
        m_formats.insert(m_formats.begin() + column, format);
        endInsertColumns();
    }
    void SetRows(std::vector<std::vector<std::string>> rows)
    {
        // The reset makes the view drop its selection and current row; a caller that wants them
        // kept sets them again afterwards.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    std::string Text(int row, int column) const
    {
        if (row < 0 || row >= rowCount({}) || column < 0)
            return {};
        const std::vector<std::string>& texts = m_rows[std::size_t(row)];
        return std::size_t(column) < texts.size() ? texts[std::size_t(column)] : std::string();
    }

private:
    Qt::Alignment Alignment(int column) const
    {
        return (m_formats[std::size_t(column)] == LVCFMT_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    std::vector<QString> m_headings;
    std::vector<int> m_formats;
    std::vector<std::vector<std::string>> m_rows;
};

// Home and End go to the first and the last row, as in a list; the arrows move by row. Ctrl+C
// is the dialog's, as a native list leaves it: the view would put its current cell alone on
// the clipboard.
class CListWidget final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            // An ignored key event passes on to the parent widget.
            event->ignore();
            return;
        }
        QTableView::keyPressEvent(event);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // Without Ctrl, QTableView takes Home and End to the ends of the current row.
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

QTableView* TableOf(HWND window)
{
    return qobject_cast<QTableView*>(WidgetOf(window));
}

CListModel* ModelOf(HWND window)
{
    QTableView* table = TableOf(window);
    // The cast is unchecked, as the model has no Q_OBJECT for qobject_cast; it relies on the table
    // coming from CreateListView.
    return table ? static_cast<CListModel*>(table->model()) : nullptr;
}

} // namespace

QWidget* CreateListView(DWORD style, QWidget* parent)
{
    auto* table = new CListWidget(parent);
    // setModel takes no ownership; as the table's child, the model is deleted with it.
    table->setModel(new CListModel(table));
    table->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, as the dialog's keys have it.
    table->setTabKeyNavigation(false);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    // Rows of one height: a long list is laid out without measuring each.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->horizontalHeader()->setHighlightSections(false);
    // The last column fills the width the others leave over.
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    return table;
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width)
{
    CListModel* model = ModelOf(m_hWnd);
    if (!model)
        return -1;
    model->InsertColumn(column, QString::fromStdString(heading), format);
    // The count now includes the new column, so this repeats the model's own clamp: 9 asked of two
    // columns gives min(9, 3 - 1) = 2, where it was inserted.
    const int inserted = std::clamp(column, 0, model->columnCount({}) - 1);
    TableOf(m_hWnd)->setColumnWidth(inserted, width);
    return inserted;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    QTableView* table = TableOf(m_hWnd);
    if (!table || column < 0 || column >= table->model()->columnCount())
        return FALSE;
    table->setColumnWidth(column, width);
    return TRUE;
}

void CListCtrl::SetRows(std::vector<std::vector<std::string>> rows)
{
    if (CListModel* model = ModelOf(m_hWnd))
        model->SetRows(std::move(rows));
}

int CListCtrl::GetItemCount() const
{
    const CListModel* model = ModelOf(m_hWnd);
    return model ? model->rowCount({}) : 0;
}

std::string CListCtrl::GetItemText(int item, int subItem) const
{
    const CListModel* model = ModelOf(m_hWnd);
    return model ? model->Text(item, subItem) : std::string();
}

BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    QTableView* table = TableOf(m_hWnd);
    if (!table || item < 0 || item >= table->model()->rowCount())
        return FALSE;
    // The default hint scrolls only as far as needed to show the cell.
    table->scrollTo(table->model()->index(item, 0));
    return TRUE;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTableView* table = TableOf(m_hWnd);
    if (!table || item < 0 || item >= table->model()->rowCount())
        return FALSE;
    const QModelIndex index = table->model()->index(item, 0);
    // The mask says which states change, the state their new values: LVIS_SELECTED in the mask
    // with a state of 0 deselects the row.
    if (mask & LVIS_SELECTED) {
        // The selection model does not enforce the view's single selection, so selecting clears
        // the previous row here.
        const auto command = (state & LVIS_SELECTED) ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect;
        table->selectionModel()->select(index, command | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the current row without touching the selection. A request to take the focus
    // away changes nothing and still returns TRUE.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    return TRUE;
}
