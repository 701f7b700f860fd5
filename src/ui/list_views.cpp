/*
 * A table view over one list model that shows whole rows, allows one selected row at a time and
 * reports each selection change as a row number, or -1 when nothing is selected. Column widths
 * come from the titles, and any width left over is shared among the text columns. That fit runs
 * again on every resize and on each call to SetColumnHeaders. The three list views pass their own
 * model to the shared base and then set their column titles.
 */
#include "ui/list_views.h"

#include <algorithm>
#include <vector>

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

CListView::CListView(CListModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    // The view becomes the model's parent, so the model is deleted along with the view.
    m_model->setParent(this);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(true);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A click on a title changes nothing: no sorting, no column selection.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Removing rows or resetting the model can drop the selected row without a selection change
    // being seen here, so both cases report the selection again.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ReportSelection(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { ReportSelection(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ReportSelection(); });
}

int CListView::GetSelected() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection leaves at most one selected row, so the first one is the selection.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CListView::SelectRow(int row)
{
    // An out-of-range row, such as -1 or rowCount(), clears the selection instead of selecting.
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void CListView::SetColumnHeaders()
{
    FitColumns();
    m_model->SetColumnHeaders();
}

int CListView::TitleWidth(int column) const
{
    // The 20 pixels added to the title's text width are padding.
    return horizontalHeader()->fontMetrics().horizontalAdvance(m_model->ColumnTitle(column)) + 20;
}

int CListView::TitlesWidth() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        width += TitleWidth(column);
    }
    return width;
}

void CListView::FitColumns()
{
    const int columns = m_model->columnCount();
    std::vector<int> widths;
    int used = 0;
    int textColumns = 0;
    for (int column = 0; column < columns; ++column) {
        widths.push_back(TitleWidth(column));
        used += widths.back();
        textColumns += m_model->IsRightAligned(column) ? 0 : 1;
    }
    // The text columns share the width the titles leave, so no empty band ends the rows.
    int spare = std::max(0, viewport()->width() - used);
    for (int column = 0; column < columns; ++column) {
        if (!m_model->IsRightAligned(column)) {
            // The post-decrement hands the last text column whatever spare width remains, so no
            // pixels are lost to rounding. For example, a 600-pixel viewport with titles of 100,
            // 80 and 60 pixels, where only the last column is right-aligned, leaves 360 spare; the
            // columns become 280, then 260, then 60. Division only happens for a text column, so
            // textColumns is at least 1 there.
            const int share = spare / textColumns--;
            widths[static_cast<std::size_t>(column)] += share;
            spare -= share;
        }
        setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
    }
}

void CListView::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so that the viewport already has its new width when the columns
    // are fitted.
    QTableView::resizeEvent(event);
    FitColumns();
}

void CListView::mousePressEvent(QMouseEvent* event)
{
    // A press outside every cell clears both the selection and the current index, so -1 is
    // reported.
    if (!indexAt(event->position().toPoint()).isValid()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        ReportSelection();
        return;
    }
    QTableView::mousePressEvent(event);
    // The selection is reported even when the press did not change it.
    ReportSelection();
}

void CListView::ReportSelection() { emit selectedRowChanged(GetSelected()); }

CTypesOfBarsListView::CTypesOfBarsListView(CInventoryData& inventory, QWidget* parent)
    : CListViewOf(new CTypesOfBarsModel(inventory), parent)
{
    setObjectName(QStringLiteral("typesOfBarsList"));
    Model()->Reload();
    // Reload fills the rows before the scroll, so the last rows are visible.
    scrollToBottom();
    SetColumnHeaders();
}

CStockListView::CStockListView(CInventoryData& inventory, QWidget* parent)
    : CListViewOf(new CStockModel(inventory), parent)
{
    setObjectName(QStringLiteral("stockList"));
    SetColumnHeaders();
}

COrderListView::COrderListView(CGlobalData& data, QWidget* parent) : CListViewOf(new COrderModel(data), parent)
{
    setObjectName(QStringLiteral("orderList"));
    SetColumnHeaders();
}
