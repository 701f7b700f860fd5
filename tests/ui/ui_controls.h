#pragma once

#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

// The control of that object name below `parent`; a test without it cannot go on.
template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        qFatal("no control %s", name);
    }
    return child;
}

inline void SetText(QWidget* parent, const char* name, const QString& text)
{
    Child<QLineEdit>(parent, name)->setText(text);
}

inline void Click(QWidget* parent, const char* name) { Child<QPushButton>(parent, name)->click(); }

// The entry at `index` chosen as the user chooses it, which a change by the program is not.
inline void Choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Runs `open`, a command that shows a Dialog modally, and `answer` on that dialog once it is
// up; a dialog the answer leaves open is closed after it, so that `open` returns. True when
// the dialog came.
template <class Dialog>
bool WithModal(const std::function<void()>& open, const std::function<void(Dialog&)>& answer)
{
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        poll.stop();
        seen = true;
        answer(*dialog);
        if (dialog->isVisible()) {
            dialog->close();
        }
    });
    poll.start(20);
    open();
    return seen;
}
