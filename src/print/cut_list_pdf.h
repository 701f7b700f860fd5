#pragma once

#include <string>
#include <vector>

#include "job/cut_list.h"

class QPageLayout;
class QPagedPaintDevice;

// The cut list on paper: per type a heading, per bar its number, length and source, then its
// cuts with a box to tick, and what remains of it; a bar that fits on a page is not split.
// The job name and "Page N of M" at the foot of every page. Texts in the language, unit
// and precision of the settings.
void PrintCutList(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list, QPagedPaintDevice& device);

// The cut list as a PDF file on pages of `layout`; false when it could not be written.
bool WriteCutListPdf(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list, const QPageLayout& layout,
                     const std::string& path);
