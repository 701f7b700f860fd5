#pragma once

#include <QWidget>

#include "print/paper_layout.h"

class QComboBox;
class QLabel;

// "Paper:", the sizes and the orientation, for the report dialogs. Starts as stored and
// stores every change at once.
class CPaperChoice : public QWidget {
    Q_OBJECT
public:
    explicit CPaperChoice(QWidget* parent);

    // The texts in the language of the settings, and the stored setup.
    void Load();
    PAPER_SETUP Setup() const;

private:
    QLabel* m_label;
    QComboBox* m_size;
    QComboBox* m_orientation;
};
