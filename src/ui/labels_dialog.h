#pragma once

#include <vector>

#include "report/labels.h"
#include "ui/dialog_box.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The labels of a finished run, one per piece and one per stub that goes to the stock, on a
// chosen label stock from a chosen first free label, saved as PDF or printed.
class CLabelsDialog : public CDialogBox {
    Q_OBJECT
public:
    CLabelsDialog(QWidget* parent, std::vector<LABEL> labels);

public slots:
    void SavePdf();
    void Print();

private slots:
    // The first free label is a place on one sheet of the chosen stock.
    void StockChosen();

private:
    void BuildForm();
    void ApplyTexts();
    int Stock() const;
    int FirstLabel() const;

    std::vector<LABEL> m_labels;
    QLabel* m_count = nullptr;
    QLabel* m_stockLabel = nullptr;
    QComboBox* m_stock = nullptr;
    QLabel* m_firstLabelLabel = nullptr;
    QSpinBox* m_firstLabel = nullptr;
    QPushButton* m_savePdf = nullptr;
    QPushButton* m_print = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
