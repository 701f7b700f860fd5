#pragma once

#include <optional>

#include <QAbstractTableModel>

#include "inventory/bar.h"
#include "inventory/type_of_bar.h"
#include "job/order.h"

class CGlobalData;
class CInventoryData;

// A table whose rows hold nothing: row i shows element i of the store behind it, read
// again on every data() call. Each model makes the changes of its rows in the store
// itself and tells its views around them; a change the store made on its own (a file read
// again, a list replaced as a whole) is followed with Reload(). Column titles come from the
// current language and settings; there is no sorting.
class CListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CListModel(int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A row for every element of the store.
    void Reload();
    // No rows until the next Reload(), so that nothing asks the store while it is rebuilt.
    void Clear();
    // Every cell is asked for its text again.
    void Refresh();
    // The titles are read again (after a change of unit or currency), then the cells.
    void SetColumnHeaders();

    virtual QString ColumnTitle(int column) const = 0;
    virtual bool IsRightAligned(int column) const = 0;

protected:
    // The text of one cell; only called for rows the store has.
    virtual QString CellText(int row, int column) const = 0;
    virtual int StoreCount() const = 0;

    // Runs a change that takes the element of `row` out of the store; the row goes with it.
    template <class Change>
    void RemoveRow(int row, Change&& change)
    {
        if (row < 0 || row >= rowCount()) {
            RunThen(change, &CListModel::Reload);
            return;
        }
        beginRemoveRows(QModelIndex(), row, row);
        RunThen(change, &CListModel::EndRemoveRow);
    }
    // Runs a change that puts one new element into the store at `row`.
    template <class Change>
    void InsertRow(int row, Change&& change)
    {
        if (row < 0 || row > rowCount()) {
            RunThen(change, &CListModel::Reload);
            return;
        }
        beginInsertRows(QModelIndex(), row, row);
        RunThen(change, &CListModel::EndInsertRow);
    }
    // Runs a change that may rearrange the whole store; every row is built anew after it.
    template <class Change>
    void ReloadAround(Change&& change)
    {
        RunThen(change, &CListModel::Reload);
    }
    void RowChanged(int row);
    // True for a row the model shows and the store has.
    bool IsStoreRow(int row) const { return row >= 0 && row < m_rows && row < StoreCount(); }
    // Rows that no longer match the store (a change failed halfway, a file was read again)
    // are built anew.
    void FollowStore();

private:
    // Runs the change, then `finish` whether the change failed or not; should the store end
    // up other than expected, the rows follow the store.
    template <class Change>
    void RunThen(Change& change, void (CListModel::*finish)())
    {
        try {
            change();
        } catch (...) {
            (this->*finish)();
            throw;
        }
        (this->*finish)();
    }
    void EndInsertRow();
    void EndRemoveRow();

    int m_columns;
    int m_rows = 0;
};

class CTypesOfBarsModel : public CListModel {
    Q_OBJECT
public:
    enum Column { ProfileCode, Material, Color, Price, DefaultLength, MinReusedLength, MaxWasteLength, ColumnCount };
    explicit CTypesOfBarsModel(CInventoryData& inventory, QObject* parent = nullptr);
    QString ColumnTitle(int column) const override;
    bool IsRightAligned(int column) const override { return column >= Price; }

    // The row of the new type.
    int InsertTypeOfBar(const TYPE_OF_BAR& record);
    void UpdateTypeOfBar(int row, const TYPE_OF_BAR& record);
    void RemoveTypeOfBar(int row);

protected:
    QString CellText(int row, int column) const override;
    int StoreCount() const override;

private:
    // The row a new type takes: after every type that sorts before it.
    int SortedRow(const TYPE_OF_BAR& record) const;

    CInventoryData& m_inventory;
};

// The stock of one type of bar; no rows while no type is shown.
class CStockModel : public CListModel {
    Q_OBJECT
public:
    enum Column { LengthColumn, Quantity, ColumnCount };
    explicit CStockModel(CInventoryData& inventory, QObject* parent = nullptr);
    QString ColumnTitle(int column) const override;
    bool IsRightAligned(int) const override { return false; }

    // The stock of the type of that row; -1 shows none, and the stock selected before stays
    // selected in the store. Bars added then still go to that stock, which is shown again.
    void ShowStockOf(int typeRow);
    // The bar of a row; nothing for a row the list does not show.
    std::optional<BAR> BarAt(int row) const;
    // The row of a length the stock did not have, or -1.
    int AddBars(const BAR& bar);
    void SetBarQuantity(int row, const BAR& bar);
    void RemoveBar(int row);

protected:
    QString CellText(int row, int column) const override;
    int StoreCount() const override;

private:
    // The row a new length takes, after every shorter bar; none when the stock is not in
    // order of length.
    std::optional<int> SortedRow(Length length) const;

    CInventoryData& m_inventory;
    bool m_shown = false;
};

class COrderModel : public CListModel {
    Q_OBJECT
public:
    enum Column { ProfileCode, Material, Color, Identifier, LengthColumn, Quantity, ColumnCount };
    explicit COrderModel(CGlobalData& data, QObject* parent = nullptr);
    QString ColumnTitle(int column) const override;
    bool IsRightAligned(int column) const override { return column >= LengthColumn; }

    // The order of a row; nothing for a row the list does not show.
    std::optional<ORDER> OrderAt(int row) const;
    // An order whose type of bar no longer exists is not taken: no row then.
    void AddOrder(ORDER& order);
    void UpdateOrder(int row, ORDER& order);
    void RemoveOrder(int row);

protected:
    QString CellText(int row, int column) const override;
    int StoreCount() const override;

private:
    CGlobalData& m_data;
};

// The text of an order's cell in column `column` of the order list (COrderModel::Column).
QString OrderCellText(const ORDER& order, int column);
