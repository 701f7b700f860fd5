/*
 * Maps the stored paper setup to Qt page layouts. The size index picks an entry of the table of
 * offered sizes, the orientation picks portrait or landscape, and every layout gets the report
 * margins; two settings keep the index and the orientation.
 */
#include "print/paper_layout.h"

#include <array>

#include "core/settings.h"

namespace {

struct PAPER_SIZE {
    QPageSize::PageSizeId id;
    const char* name;
};

// The position in this table is the index stored in the settings; the array's size ties it to
// kPaperSizeCount.
const std::array<PAPER_SIZE, kPaperSizeCount> kPaperSizes = {{{QPageSize::A4, "A4"},
                                                              {QPageSize::A3, "A3"},
                                                              {QPageSize::A5, "A5"},
                                                              {QPageSize::Letter, "Letter"},
                                                              {QPageSize::Legal, "Legal"}}};

// Left, top, right and bottom.
const QMarginsF kReportMargins(15, 15, 15, 12); // millimetres

// Any index outside the table becomes 0, A4: 7 and -1 both give A4.
int OfferedSize(int size) { return size >= 0 && size < kPaperSizeCount ? size : 0; }

} // namespace

const char* PaperSizeName(int size) { return kPaperSizes[OfferedSize(size)].name; }

QPageLayout PageLayoutOf(const PAPER_SETUP& paper)
{
    return QPageLayout(QPageSize(kPaperSizes[OfferedSize(paper.size)].id),
                       paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, kReportMargins,
                       QPageLayout::Millimeter);
}

PAPER_SETUP ReadPaperSetup()
{
    PAPER_SETUP paper;
    paper.size = OfferedSize(ReadIntSetting(kSettingPaperSize));
    paper.landscape = ReadFlagSetting(kSettingPaperLandscape);
    return paper;
}

void WritePaperSetup(const PAPER_SETUP& paper)
{
    // Stored as given; an unknown size reads back as A4.
    WriteIntSetting(kSettingPaperSize, paper.size);
    WriteFlagSetting(kSettingPaperLandscape, paper.landscape);
}
