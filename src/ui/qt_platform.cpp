/*
 * Implements the platform calls with Qt: message boxes, open and save file dialogs, the main
 * window title, opening files with the desktop, and local time. Each box and dialog is parented to
 * Owner(), so one opened from a modal dialog stays over that dialog. Button and field texts come
 * from the program's language texts.
 */
#include "ui/qt_platform.h"

#include <ctime>

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "core/texts.h"
#include "ui/controls.h"

QWidget* CQtPlatform::Owner() const
{
    // The active modal widget comes first, so a message raised while a dialog is open belongs to
    // that dialog rather than to the main window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr) {
        return modal;
    }
    return m_mainWindow.data();
}

MessageAnswer CQtPlatform::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                       MessageButtons buttons)
{
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    }
    switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // box.button gives null for a button the box does not have, so only the buttons shown are
    // relabelled.
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Ok, LangText(T_OK)},
        {QMessageBox::Yes, LangText(T_YES)},
        {QMessageBox::No, LangText(T_NO)},
        {QMessageBox::Cancel, LangText(T_CANCEL)},
    };
    for (const auto& [button, text] : texts) {
        if (QAbstractButton* shown = box.button(button); shown != nullptr) {
            shown->setText(UiText(text));
        }
    }
    // Ok and a closed window both fall to the default branch and get the answer chosen below.
    switch (box.exec()) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    // The window's close box on a question means "not now".
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok
           : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                : MessageAnswer::Cancel;
}

namespace {

// A file dialog in the program's language; Qt has no Romanian of its own.
void PrepareFileDialog(QFileDialog& fileDialog, const char* accept)
{
    fileDialog.setLabelText(QFileDialog::Accept, UiText(accept));
    fileDialog.setLabelText(QFileDialog::Reject, UiText(LangText(T_CANCEL)));
    fileDialog.setLabelText(QFileDialog::LookIn, UiText(LangText(T_LOOK_IN)));
    fileDialog.setLabelText(QFileDialog::FileName, UiText(LangText(T_FILE_NAME)));
    fileDialog.setLabelText(QFileDialog::FileType, UiText(LangText(T_FILES_OF_TYPE)));
}

// The chosen file, or none when the dialog was cancelled.
std::optional<std::string> RunFileDialog(QFileDialog& fileDialog)
{
    // Nothing when the dialog is cancelled or returns no selected file.
    if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fileDialog.selectedFiles().first().toStdString();
}

} // namespace

std::optional<std::string> CQtPlatform::AskOpenFileName(const FILE_DIALOG& dialog)
{
    QFileDialog fileDialog(Owner(), QString::fromStdString(dialog.title), QString::fromStdString(dialog.initialFolder),
                           QString::fromStdString(dialog.filter));
    fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
    fileDialog.setFileMode(QFileDialog::ExistingFile);
    PrepareFileDialog(fileDialog, LangText(T_OPEN_BUTTON));
    const std::optional<std::string> path = RunFileDialog(fileDialog);
    // A chosen path that does not exist is returned as nothing, the same as a cancel.
    return path && QFileInfo(QString::fromStdString(*path)).exists() ? path : std::nullopt;
}

std::optional<std::string> CQtPlatform::AskSaveFileName(const FILE_DIALOG& dialog)
{
    QFileDialog fileDialog(Owner(), QString::fromStdString(dialog.title), QString::fromStdString(dialog.initialFolder),
                           QString::fromStdString(dialog.filter));
    fileDialog.setAcceptMode(QFileDialog::AcceptSave);
    fileDialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix when the typed name has none, for example "orders" becomes "orders.csv".
    fileDialog.setDefaultSuffix(QString::fromStdString(dialog.defaultExtension));
    PrepareFileDialog(fileDialog, LangText(T_SAVE_BUTTON));
    return RunFileDialog(fileDialog);
}

void CQtPlatform::SetMainWindowTitle(const std::string& title)
{
    if (m_mainWindow != nullptr) {
        m_mainWindow->setWindowTitle(QString::fromStdString(title));
    }
}

bool CQtPlatform::OpenWithShell(const std::string& path)
{
    // Returns Qt's success flag; OpenWithDesktopOrSayWhere shows the path when it is false.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

std::tm CQtPlatform::LocalTime() { return SystemLocalTime(); }
