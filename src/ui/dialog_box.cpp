/*
 * Implements the dialog base and the panel form base. OnInit, OnOK, OnCancel and OnClose all run
 * through GuardedCall, so an error they raise is shown instead of escaping a Qt event handler. Run
 * and Open both initialize first and differ only in using exec or show. The dialog is centred only
 * on its first show.
 */
#include "ui/dialog_box.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "ui/artwork.h"
#include "ui/guarded_call.h"

// Only the first 127 bytes of the title are kept.
CDialogBox::CDialogBox(QWidget* parent, const std::string& title) : QDialog(parent), m_title(title.substr(0, 127))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CDialogBox::Initialize()
{
    GuardedCall(ErrorCaptions::Dialog, [this] { OnInit(); });
    // Set after OnInit, so this caption wins over one set there.
    setWindowTitle(QString::fromStdString(m_title));
    setWindowIcon(ProgramIcon());
}

void CDialogBox::Run()
{
    Initialize();
    exec();
}

void CDialogBox::Open()
{
    Initialize();
    show();
}

void CDialogBox::EndDialog() { done(0); }

void CDialogBox::accept()
{
    GuardedCall(ErrorCaptions::Dialog, [this] { OnOK(); });
}

void CDialogBox::reject()
{
    GuardedCall(ErrorCaptions::Dialog, [this] { OnCancel(); });
}

void CDialogBox::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    // If OnClose raises, mayClose stays false and the dialog stays open.
    GuardedCall(ErrorCaptions::Dialog, [this, &mayClose] { mayClose = OnClose(); });
    if (mayClose) {
        event->accept();
        EndDialog();
    } else {
        event->ignore();
    }
}

void CDialogBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centring happens only on the first show, so later shows keep wherever the user moved the
    // dialog.
    if (m_centred) {
        return;
    }
    m_centred = true;
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

CPanelForm::CPanelForm(QWidget* parent) : QWidget(parent) {}

void CPanelForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting the key stops it from reaching the main window.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
