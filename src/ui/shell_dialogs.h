#pragma once

#include <array>
#include <cstddef>

#include "ui/dialog_box.h"

class CInventoryData;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Saves the whole inventory into one backup file; the path starts as a fresh file name in
// the backup folder. The dialog stays open after a save; its close box ends it.
class CSaveInventoryDialog : public CDialogBox {
    Q_OBJECT
public:
    CSaveInventoryDialog(QWidget* parent, CInventoryData& inventory);

protected:
    void OnInit() override;

private slots:
    void Save();

private:
    void BuildForm();
    void ApplyTexts();

    CInventoryData& m_inventory;
    QLabel* m_pathLabel = nullptr;
    QLineEdit* m_path = nullptr;
    QPushButton* m_save = nullptr;
};

// The program's picture, maker and version.
class CAboutDialog : public CDialogBox {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent);

private:
    // The maker, web and support lines, then the two warnings.
    static constexpr std::size_t kMakerLines = 3;

    void BuildForm();
    void ApplyTexts();

    QLabel* m_name = nullptr;
    std::array<QLabel*, kMakerLines + 2> m_lines{};
    QLabel* m_version = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
