#pragma once

#include <functional>

#include <QAbstractTableModel>

#include "job/order_csv.h"

// The orders an import would add, read only: the file line, the type of bar, the identifier,
// the length in the current unit and the quantity. The texts are made when a row is drawn,
// so that thousands of rows open at once.
class COrderImportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Line, ProfileCode, Material, Color, Identifier, LengthColumn, Quantity, ColumnCount };

    COrderImportModel(const ORDER_IMPORT& import, QObject* parent = nullptr);

    // Runs `change`, which replaces the import: every row is read again.
    void Replace(const std::function<void()>& change);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ORDER_IMPORT& m_import;
};
