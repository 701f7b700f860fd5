#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "job/cut_list.h"

// One label to stick on a piece or on a stub that goes back to the rack: a heading, a few
// lines of text and a Code 128 barcode of printable ASCII.
enum class LabelKind { Piece, Stub };

struct LABEL {
    LabelKind kind = LabelKind::Piece;
    std::string heading;
    std::vector<std::string> lines;
    std::string barcode;
};

// Per bar of the cut list, in its order: a label per piece, then one for the stub when it
// goes to the stock. Lengths in the unit and precision of the settings; the stub's date is
// `today`.
//   piece barcode: JOB-T-B-C: the job name's letters and digits (upper case, at most 10;
//                  "JOB" when it has none), the type's place in the list, bar and cut number;
//   stub barcode:  profile code/material/color/length in millimetres.
std::vector<LABEL> BuildLabels(const std::string& jobName, const std::vector<CUT_LIST_TYPE>& list,
                               const std::tm& today);
