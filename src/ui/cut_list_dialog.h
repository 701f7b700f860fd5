#pragma once

#include <string>
#include <vector>

#include "job/cut_list.h"
#include "print/paper_layout.h"
#include "ui/dialog_box.h"

class QDialogButtonBox;
class QLabel;
class QPushButton;

// The cut list of a finished run, for the saw: saved as PDF on the paper of the reports,
// saved as CSV for saw controllers and spreadsheets, or printed.
class CCutListDialog : public CDialogBox {
    Q_OBJECT
public:
    CCutListDialog(QWidget* parent, std::string jobName, std::vector<CUT_LIST_TYPE> list, const PAPER_SETUP& paper);

public slots:
    void SavePdf();
    void SaveCsv();
    void Print();

private:
    void BuildForm();
    void ApplyTexts();

    std::string m_jobName;
    std::vector<CUT_LIST_TYPE> m_list;
    PAPER_SETUP m_paper;
    QLabel* m_summary = nullptr;
    QPushButton* m_savePdf = nullptr;
    QPushButton* m_saveCsv = nullptr;
    QPushButton* m_print = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
