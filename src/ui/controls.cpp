/*
 * Wraps a Qt combo box and a Qt progress bar in small controls, and builds the named buttons,
 * labels and number fields of the forms. Each control raises an error when Attach is called a
 * second time, or when it is used before Attach where it checks for that. CComboBoxCtrl keeps its
 * own count of the entries added since the last Clear, and Select checks indexes against that
 * count. CProgressBar records the total in Start, then maps counts of work done onto a fixed
 * 0..kRange bar.
 */
#include "ui/controls.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/exception.h"
#include "job/optimization_run.h"
#include "qtcore/windows1252.h"

void CComboBoxCtrl::Attach(QComboBox* combo)
{
    if (m_combo != nullptr) {
        // Attach works once; a second call raises rather than switching to another widget.
        KX_RAISE("The control is already initialized.");
    }
    m_combo = combo;
}

void CComboBoxCtrl::CheckAttached() const
{
    if (m_combo == nullptr) {
        KX_RAISE("The list is not initialized.");
    }
}

void CComboBoxCtrl::AddString(const std::string& text, std::uint32_t itemData)
{
    CheckAttached();
    m_combo->addItem(FromWindows1252(text), QVariant::fromValue(itemData));
    // Only entries added here are counted, so Select rejects indexes of entries added to the
    // widget directly.
    ++m_count;
}

void CComboBoxCtrl::Clear()
{
    if (m_combo != nullptr) {
        m_combo->clear();
    }
    // Also works before Attach, where it only resets the count.
    m_count = 0;
}

void CComboBoxCtrl::Select(int index)
{
    CheckAttached();
    if (index >= m_count) {
        KX_RAISE("Index is too big.");
    }
    // Any negative index becomes -1, Qt's "no current item", so -5 clears the selection just as -1
    // does.
    m_combo->setCurrentIndex(index < 0 ? -1 : index);
}

std::optional<std::uint32_t> CComboBoxCtrl::GetSelectedData() const
{
    CheckAttached();
    if (m_combo->currentIndex() < 0) {
        return std::nullopt;
    }
    // The data was stored as a QVariant of std::uint32_t in AddString.
    return m_combo->currentData().value<std::uint32_t>();
}

void CProgressBar::Attach(QProgressBar* bar)
{
    if (m_bar != nullptr) {
        KX_RAISE("The control is already initialized.");
    }
    m_bar = bar;
}

void CProgressBar::Start(long long total)
{
    if (m_bar == nullptr) {
        KX_RAISE("The progress bar is not initialized.");
    }
    // Until Start runs, m_total stays 0 and SetPos does nothing.
    m_total = total;
    m_bar->setRange(0, kRange);
    m_bar->setValue(0);
}

void CProgressBar::SetPos(long long done)
{
    if (m_total == 0) {
        return;
    }
    SetPosition(ProgressPosition(done, m_total));
}

void CProgressBar::SetPosition(int position)
{
    if (m_bar != nullptr) {
        // Out-of-range positions are pinned to the bar: 2500 shows as 2000 and -3 as 0. Without an
        // attached bar this does nothing, unlike Start, which raises.
        m_bar->setValue(std::clamp(position, 0, kRange));
    }
}

void CProgressBar::Fill() { SetPosition(kRange); }

QString UiText(const char* text) { return QString::fromLatin1(text); }

QPushButton* NewFormButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = Named(new QPushButton(UiText(text), parent), name);
    // An auto-default button in a QDialog becomes the default while it has focus, so Enter would
    // press it.
    button->setAutoDefault(false);
    return button;
}

QLabel* NewFormLabel(QWidget* parent, const char* text, const char* name)
{
    auto* label = new QLabel(UiText(text), parent);
    // With no name, the label keeps an empty object name.
    return name == nullptr ? label : Named(label, name);
}

QLineEdit* NewFormEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    edit->setAlignment(Qt::AlignRight);
    FitNumberField(edit);
    return edit;
}

void FitNumberField(QLineEdit* edit)
{
    // Nine digits and the frame and text margins of the edit around them.
    const int text = edit->fontMetrics().horizontalAdvance(QStringLiteral("000000000"));
    // The larger width wins, so a style whose own minimum is wider is never cut down.
    edit->setMinimumWidth(std::max(edit->minimumSizeHint().width(), text + 12));
}
