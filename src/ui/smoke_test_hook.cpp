/*
 * Drives the unattended run from a timer that polls every 100 ms. Each tick first looks for a
 * visible modal message box, reports it and answers it. Otherwise it looks for a visible main
 * window with no modal widget open, reports it and quits the application. Report writes one line
 * per event to standard output, and SaveScreenshot saves a numbered PNG image when a folder is
 * given.
 */
#include "ui/smoke_test_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kPollMilliseconds = 100;

void Report(const QString& what, const QString& caption, const QString& text)
{
    QString line = what + QStringLiteral(": ") + caption;
    if (!text.isEmpty()) {
        // Line breaks in the text become spaces, so each event stays on one output line.
        line += QStringLiteral(": ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    std::printf("%s\n", line.toLocal8Bit().constData());
    // Flushed at once, so a reading process sees each line even if the program stops right after.
    std::fflush(stdout);
}

void SaveScreenshot(QWidget* widget, int number)
{
    const QString folder = qEnvironmentVariable("KALOMAX_SMOKE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        // Images are numbered in event order (screen-1.png, screen-2.png and so on); a failed save
        // is not reported.
        widget->grab().save(QDir(folder).filePath(QStringLiteral("screen-%1.png").arg(number)));
    }
}

QMainWindow* ShownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

void InstallSmokeTestHook()
{
    const QString answer = qEnvironmentVariable("KALOMAX_SMOKE_TEST");
    if (answer.isEmpty()) {
        return;
    }
    // Any value other than exactly "yes", such as "no" or "Yes", answers No.
    const QMessageBox::StandardButton button = answer == QStringLiteral("yes") ? QMessageBox::Yes : QMessageBox::No;
    auto* timer = new QTimer(qApp);
    timer->setInterval(kPollMilliseconds);
    // screens lives in the lambda and counts across both branches, so the message boxes and the
    // main window share one numbering.
    QObject::connect(timer, &QTimer::timeout, [button, screens = 0]() mutable {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
            Report(QStringLiteral("message box"), box->windowTitle(), box->text());
            SaveScreenshot(box, ++screens);
            // A box that lacks the chosen button, for example one with only OK when answering Yes,
            // is rejected instead.
            if (QAbstractButton* choice = box->button(button); choice != nullptr) {
                choice->click();
            } else {
                box->reject();
            }
        } else if (QMainWindow* window = ShownMainWindow(); window != nullptr && QApplication::activeModalWidget() == nullptr) {
            Report(QStringLiteral("main window"), window->windowTitle(), QString());
            SaveScreenshot(window, ++screens);
            QCoreApplication::quit();
        }
    });
    timer->start();
}
