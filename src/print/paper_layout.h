#pragma once

#include <QPageLayout>

// The paper that reports and cut lists are printed on and saved as PDF: one of the offered
// sizes and the orientation, kept in the settings for the next time.
struct PAPER_SETUP {
    int size = 0; // index into the offered sizes; 0 is A4
    bool landscape = false;
};

inline constexpr int kPaperSizeCount = 5;
// "A4", "A3", "A5", "Letter", "Legal".
const char* PaperSizeName(int size);

// The page layout of the setup, with the margins of the report pages.
QPageLayout PageLayoutOf(const PAPER_SETUP& paper);

// The stored setup; a size outside the offered ones reads as A4.
PAPER_SETUP ReadPaperSetup();
void WritePaperSetup(const PAPER_SETUP& paper);
