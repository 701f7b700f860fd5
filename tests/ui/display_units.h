#pragma once

#include <QString>
#include <QtTest>

// The display units that edit tests go through, as the columns "unit" and "precision":
// whole millimetres, decimal inches, feet with sixteenths and feet with decimal inches.
inline void AddDisplayUnitRows()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("precision");
    QTest::newRow("mm, 0 decimals") << 0 << 0;
    QTest::newRow("inches, 2 decimals") << 3 << 2;
    QTest::newRow("feet and 1/16 inches") << 16 << 0;
    QTest::newRow("feet and decimal inches") << 5 << 2;
}

// Doubles compared to the last bit (QCOMPARE compares them fuzzily), with both shown in full.
#define KX_COMPARE_EXACT(actual, expected)                                                                \
    QVERIFY2((actual) == (expected), qPrintable(QString("%1 != %2").arg(actual, 0, 'g', 17).arg(expected, 0, 'g', 17)))
