#pragma once

#include "report/inventory_report.h"
#include "ui/dialog_box.h"
#include "ui/report_output.h"

class CInventoryData;
class CPaperChoice;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Chooses the file and the sections of the inventory report and writes it, saves it as PDF
// or prints it. The path starts as a fresh name in the report folder; the sections start as
// stored and are stored again when the dialog is closed with its close box, the only way it
// ends (Enter and Escape do nothing). A report written keeps the dialog open.
class CStockReportDialog : public CDialogBox {
    Q_OBJECT
public:
    CStockReportDialog(QWidget* parent, const CInventoryData& inventory);

protected:
    void OnInit() override;
    void OnOK() override {}
    void OnCancel() override {}
    bool OnClose() override;

private slots:
    void CreateReport();
    void SavePdf();
    void Print();

private:
    void BuildForm();
    void ApplyTexts();
    INVENTORY_REPORT_FLAGS ChosenSections() const;
    // The report on paper, its sections read here on the window's thread and the report
    // built on the worker.
    PaperReportBuilder PaperReport() const;

    const CInventoryData& m_inventory;
    QLabel* m_pathLabel = nullptr;
    QLineEdit* m_path = nullptr;
    QLabel* m_contentLabel = nullptr;
    QCheckBox* m_stockInfo = nullptr;
    QCheckBox* m_stockDetails = nullptr;
    QCheckBox* m_totalCost = nullptr;
    QCheckBox* m_barsBought = nullptr;
    QPushButton* m_createReport = nullptr;
    CPaperChoice* m_paper = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_savePdf = nullptr;
};
