#pragma once

#include <optional>
#include <string>

#include "job/order.h"
#include "ui/controls.h"
#include "ui/dialog_box.h"
#include "ui/panel.h"

class CGlobalData;
class COrderListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The order editor below the orders list: the fields of one order, the job name and
// description, "reuse stubs" and the job buttons. It knows the list only through the
// signals it sends.
class COrderDialog : public CPanelForm {
    Q_OBJECT
public:
    COrderDialog(CGlobalData& data, QWidget* parent);

    // The first type selected, the order fields emptied, name and description from the job.
    void RefreshEditor();
    // The order's fields, or (for an empty order, quantity 0) the first type and empty fields.
    void ShowOrder(const ORDER& order);
    // Copies the job name and description fields into the job.
    void CommitNameFields();
    void SetUnitLabel();
    bool ReuseStubs() const;

signals:
    void addOrder(ORDER& order);
    void updateOrder(ORDER& order);
    void removeOrder();
    void saveJob();
    void launchJob();

private:
    void BuildForm();
    void ApplyTexts();
    // The order the fields describe; nothing when no type of bar is selected. Raises
    // when the length or the quantity is not a valid number.
    std::optional<ORDER> ReadOrderFields() const;
    void ClearOrderFields(bool keepIdentifier);
    // Tells the user, without refusing the order, when no bar of its type can hold it.
    void WarnWhenLongerThanEveryBar(const ORDER& order) const;
    void SelectFirstType();
    void OnAdd();
    void OnUpdate();
    void OnRemove();

    CGlobalData& m_data;
    CComboBoxCtrl m_types;
    QGroupBox* m_orderGroup = nullptr;
    QLabel* m_typeLabel = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QLabel* m_identifierLabel = nullptr;
    QLineEdit* m_identifier = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLineEdit* m_length = nullptr;
    QLabel* m_unit = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QLineEdit* m_quantity = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_jobNameLabel = nullptr;
    QLineEdit* m_jobName = nullptr;
    QLabel* m_jobDescriptionLabel = nullptr;
    QPlainTextEdit* m_jobDescription = nullptr;
    QCheckBox* m_reuseStubs = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_launch = nullptr;
};

// The job panel: the orders of the job above, the order editor below. It also carries
// the open-job and new-job commands and starts the job launch dialog.
class CPanelOrder : public CPanel {
    Q_OBJECT
public:
    CPanelOrder(CGlobalData& data, QWidget* parent);
    // Commits the name fields and stores the "reuse stubs" choice.
    ~CPanelOrder() override;
    PanelKind Kind() const override { return PanelKind::Job; }
    void OnSettingsChanged() override;

    void OpenJobCommand();
    void NewJobCommand();
    // Reads a spreadsheet of orders, shows what would be added and what not, and adds the
    // good rows on OK.
    void ImportOrdersCsvCommand();
    // Writes the job's orders to a spreadsheet file chosen by the user.
    void ExportOrdersCsvCommand();
    void CommitNameFields();
    void CommitPendingEdits() override { CommitNameFields(); }

    COrderListView* OrderList() const { return m_list; }
    COrderDialog* Editor() const { return m_editor; }

private:
    enum class CsvDirection { Import, Export };

    // Takes the typed name fields into the job, then asks for the spreadsheet of orders to
    // read or to write, in the orders folder; nothing when the user cancels.
    std::optional<std::string> AskOrdersCsvPath(CsvDirection direction);
    void ShowSelectedOrder(int row);
    void AddOrder(ORDER& order);
    // Both do nothing when no row is selected.
    void UpdateSelectedOrder(ORDER& order);
    void RemoveSelectedOrder();
    void Refresh();
    void SetTitle();
    void SaveJob();
    void LaunchJob();

    CGlobalData& m_data;
    COrderListView* m_list;
    COrderDialog* m_editor;
};
