#pragma once

#include <functional>

#include "job/order_csv.h"
#include "ui/dialog_box.h"

class COrderImportModel;
class QComboBox;
class QListWidget;
class QTableView;

// What an import of orders from a spreadsheet would do, before it does anything: the
// orders that will be added and the rows that will not, each with its line and reason.
// The lengths of the file are read in a unit the user picks (the current unit at first)
// and shown in the current unit, so a file of another unit is seen before it is taken.
// OK takes the orders, Cancel and the close box take nothing.
class COrderImportPreview : public CDialogBox {
    Q_OBJECT
public:
    // Reads the file's rows with its lengths in the given unit; may raise like ReadOrdersCsv.
    using Reader = std::function<ORDER_IMPORT(int fileUnit)>;

    COrderImportPreview(QWidget* owner, Reader read);

    static constexpr int kIdFileUnit = 1100;

    bool IsAccepted() const { return m_accepted; }
    // The rows as last read, in the unit last chosen.
    const ORDER_IMPORT& Import() const { return m_import; }
    QTableView* OrderTable() const { return m_table; }
    QListWidget* ProblemList() const { return m_problems; }

protected:
    void OnInit() override;
    bool OnCommand(int id) override;

private:
    void ShowImport();

    Reader m_read;
    ORDER_IMPORT m_import;
    COrderImportModel* m_model;
    QComboBox* m_fileUnit;
    QTableView* m_table;
    QListWidget* m_problems;
    bool m_accepted = false;
};
