// Each panel at the main window's minimum size, in English and in Romanian: every label,
// button and field is shown whole, none squeezed below what its content needs nor cut off
// by the edge of the panel.
#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "ui/main_window.h"
#include "ui_fixture.h"

namespace {

// Labels and buttons cut their text below their size hint; a field may scroll its text but
// keeps the width it was given for a whole number.
int NeededWidth(const QWidget& widget)
{
    if (qobject_cast<const QLineEdit*>(&widget) != nullptr) {
        return std::max(widget.minimumSizeHint().width(), widget.minimumWidth());
    }
    return std::max(widget.sizeHint().width(), widget.minimumWidth());
}

QStringList SqueezedWidgets(QWidget& panel)
{
    QStringList faults;
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        const bool checked = qobject_cast<QLabel*>(widget) != nullptr ||
                             qobject_cast<QPushButton*>(widget) != nullptr ||
                             qobject_cast<QLineEdit*>(widget) != nullptr;
        if (!checked || !widget->isVisible()) {
            continue;
        }
        const QRect shown(widget->mapTo(&panel, QPoint(0, 0)), widget->size());
        if (widget->width() < NeededWidth(*widget) || !panel.rect().contains(shown)) {
            faults << QStringLiteral("%1 '%2': %3 px wide at x %4, needs %5")
                          .arg(widget->objectName(), widget->property("text").toString())
                          .arg(widget->width())
                          .arg(shown.x())
                          .arg(NeededWidth(*widget));
        }
    }
    return faults;
}

} // namespace

class CMinimumSizeTest : public QObject {
    Q_OBJECT
private slots:
    void panelsShowEverythingWhole_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("command");
        for (const int language : {0, 1}) {
            const char* name = language == 0 ? "en" : "ro";
            QTest::addRow("%s job", name) << language << int(kCmdOpenJob);
            QTest::addRow("%s types of bars", name) << language << int(kCmdTypesOfBars);
            QTest::addRow("%s inventory", name) << language << int(kCmdManageInventory);
        }
    }

    void panelsShowEverythingWhole()
    {
        QFETCH(int, language);
        QFETCH(int, command);
        CUiFixture fixture;
        fixture.folder.settings.values["language"] = std::to_string(language);
        CMainWindow window(fixture.data);
        window.show();
        fixture.platform.openPaths.push_back(fixture.SampleJobPath());
        window.Action(command)->trigger();
        QVERIFY(window.CurrentPanel() != nullptr);
        // The inventory panel's form shows the selected type, its longest texts.
        if (auto* types = window.CurrentPanel()->findChild<QTableView*>("typesOfBarsList")) {
            types->selectRow(0);
        }
        window.resize(window.minimumSize());
        QApplication::processEvents();
        QVERIFY(window.minimumSize().width() >= CMainWindow::kMinimumWidth);
        QVERIFY(window.minimumSize().height() >= CMainWindow::kMinimumHeight);
        const QStringList faults = SqueezedWidgets(*window.CurrentPanel());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // The narrow stock list beside the types shows its two columns without scrolling.
        if (auto* stock = window.CurrentPanel()->findChild<QTableView*>("stockList")) {
            QCOMPARE(stock->horizontalScrollBar()->maximum(), 0);
        }
        fixture.platform.answers.push_back(MessageAnswer::No);
        window.close();
    }
};

QTEST_MAIN(CMinimumSizeTest)
#include "minimum_size_test.moc"
