#pragma once

#include <string>
#include <vector>

#include "report/labels.h"

class QPageLayout;
class QPagedPaintDevice;

// The page of a label stock (kLabelStocks), without margins: labels sit where the stock has
// them.
QPageLayout LabelPageLayout(int stock);

// The labels on sheets of `stock`, the first at place `firstLabel` (1.., row by row) of the
// first sheet so that a partly used sheet is used up. The device's page layout must be the
// stock's.
void PrintLabels(const std::vector<LABEL>& labels, int stock, int firstLabel, QPagedPaintDevice& device);

// The labels as a PDF file; false when it could not be written.
bool WriteLabelsPdf(const std::vector<LABEL>& labels, int stock, int firstLabel, const std::string& path);
