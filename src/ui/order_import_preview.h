#pragma once

#include <functional>

#include "job/order_csv.h"
#include "ui/dialog_box.h"

class COrderImportModel;
class QComboBox;
class QDialogButtonBox;
class QLabel;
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

    bool IsAccepted() const { return m_accepted; }
    // The rows as last read, in the unit last chosen.
    const ORDER_IMPORT& Import() const { return m_import; }
    QTableView* OrderTable() const { return m_table; }
    QListWidget* ProblemList() const { return m_problems; }

protected:
    void OnInit() override;
    void OnOK() override;

private slots:
    // Reads the file again in the unit chosen.
    void FileUnitChosen();

private:
    void BuildForm();
    void ApplyTexts();
    void ShowImport();

    Reader m_read;
    ORDER_IMPORT m_import;
    bool m_accepted = false;
    COrderImportModel* m_model = nullptr;
    QLabel* m_fileUnitLabel = nullptr;
    QComboBox* m_fileUnit = nullptr;
    QLabel* m_ordersLabel = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_problemsLabel = nullptr;
    QListWidget* m_problems = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
