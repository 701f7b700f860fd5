#pragma once

#include <QTableView>

#include "ui/list_models.h"

class CGlobalData;
class CInventoryData;

// The view over one list model: whole rows, one at a time, the selection always shown,
// a click on an empty area clears it. Each change of selection is reported with the
// selected row, or -1; what the row holds is the model's to say.
class CListView : public QTableView {
    Q_OBJECT
public:
    CListView(CListModel* model, QWidget* parent);

    CListModel* Model() const { return m_model; }
    int GetSelected() const;
    void SelectRow(int row);
    // Reports the selection again (after a change of unit, say).
    void ReportSelection();
    // Runs `change` with the selected row; nothing when no row is selected.
    template <class Change>
    void ChangeSelectedRow(Change&& change)
    {
        if (const int row = GetSelected(); row >= 0) {
            change(row);
        }
    }
    // Runs `remove` with the selected row, after which no row inherits its selection.
    template <class Remove>
    void RemoveSelectedRow(Remove&& remove)
    {
        if (const int row = GetSelected(); row >= 0) {
            remove(row);
            clearSelection();
        }
    }
    // Titles and widths (title width + 20 pixels, the text columns sharing what is left)
    // again, then every cell.
    void SetColumnHeaders();
    // The width that shows every column title whole beside a vertical scroll bar.
    int TitlesWidth() const;

signals:
    void selectedRowChanged(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
    int TitleWidth(int column) const;

    CListModel* m_model;
};

// A list view that owns a model of a known kind and hands it out with that type, so that
// the panel holding the view changes the rows through the model.
template <class TModel>
class CListViewOf : public CListView {
public:
    CListViewOf(TModel* model, QWidget* parent) : CListView(model, parent), m_typedModel(model) {}
    TModel* Model() const { return m_typedModel; }

private:
    TModel* m_typedModel;
};

// The list of the types of bars.
class CTypesOfBarsListView : public CListViewOf<CTypesOfBarsModel> {
    Q_OBJECT
public:
    CTypesOfBarsListView(CInventoryData& inventory, QWidget* parent);
};

// The list of the selected stock.
class CStockListView : public CListViewOf<CStockModel> {
    Q_OBJECT
public:
    CStockListView(CInventoryData& inventory, QWidget* parent);
};

// The orders of the job.
class COrderListView : public CListViewOf<COrderModel> {
    Q_OBJECT
public:
    COrderListView(CGlobalData& data, QWidget* parent);
};
