/*
 * Shows a label and two combo boxes, for paper size and orientation. Any change in either box
 * writes the whole setup to the settings at once. Load blocks both boxes' signals while it sets
 * the texts and the stored values, so loading writes nothing back.
 */
#include "ui/paper_setup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

#include "core/settings.h"
#include "core/texts.h"
#include "ui/controls.h"

CPaperChoice::CPaperChoice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paperChoice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    row->addWidget(m_label);
    m_size = Named(new QComboBox(this), "paperSizeCombo");
    for (int size = 0; size < kPaperSizeCount; ++size) {
        m_size->addItem(QString::fromLatin1(PaperSizeName(size)));
    }
    row->addWidget(m_size);
    m_orientation = Named(new QComboBox(this), "paperOrientationCombo");
    // Two empty items, index 0 for portrait and 1 for landscape; Load gives them their texts.
    m_orientation->addItem(QString());
    m_orientation->addItem(QString());
    row->addWidget(m_orientation);
    const auto store = [this] { WritePaperSetup(Setup()); };
    connect(m_size, &QComboBox::currentIndexChanged, this, store);
    connect(m_orientation, &QComboBox::currentIndexChanged, this, store);
}

void CPaperChoice::Load()
{
    const QSignalBlocker sizeBlocker(m_size);
    const QSignalBlocker orientationBlocker(m_orientation);
    m_label->setText(UiText(LangText(T_PAPER)));
    m_orientation->setItemText(0, UiText(LangText(T_PORTRAIT)));
    m_orientation->setItemText(1, UiText(LangText(T_LANDSCAPE)));
    const PAPER_SETUP paper = ReadPaperSetup();
    m_size->setCurrentIndex(paper.size);
    m_orientation->setCurrentIndex(paper.landscape ? 1 : 0);
}

PAPER_SETUP CPaperChoice::Setup() const
{
    // currentIndex is -1 when nothing is selected; max turns that into size 0.
    return {std::max(0, m_size->currentIndex()), m_orientation->currentIndex() == 1};
}
