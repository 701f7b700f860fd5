#pragma once

#include <string>
#include <vector>

#include "job/cut_list.h"

// The cut list for saw controllers and spreadsheets: a header row, then one row per cut
// (a bar without pieces has one row with the cut fields empty); lengths in millimetres with
// 4 decimals, as in the data files, so that machines read them exactly.
std::string WriteCutListCsv(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list);
