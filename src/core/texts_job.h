/*
 * Constant texts of the job, its order file, the cutting plan, the optimizer and the pieces a plan
 * leaves uncut. Each is a two-row char array, with English in row 0 and Romanian in row 1. The
 * inner width holds the longer row and its terminating zero.
 */
#pragma once

#include "core/language.h"

// The job and its file.
inline constexpr char T_JOB_NOT_SAVED[2][256] = {"Job file could not be saved!", "Proiectul nu poate fi salvat!"};
inline constexpr char T_JOB_NOT_OPENED[2][256] = {"Job file could not be opened!",
                                                  "Fisierul proiectul nu poate fi deschis!"};
// Names GetOrder() as plain text, so a rename of that function does not reach this string.
inline constexpr char T_INVALID_INDEX_GET_ORDER[2][256] = {"Fatal error: invalid index for GetOrder()!",
                                                           "Eroare fatala: index invalid pentru GetOrder()!"};
inline constexpr char T_JOB_LABEL[2][32] = {"Job", "Proiect"};
inline constexpr char T_ASK_SAVE_JOB[2][256] = {"The current job is not saved. Do you want to save it?",
                                                "Proiectul curent nu este salvat. Doriti sa-l salvati?"};
// A single untranslated filter: one text serves both languages, with *.odr as the pattern.
inline constexpr const char* kOrderFilesFilter = "Order Files (*.odr)";

// The cutting plan.
inline constexpr char T_STOCK_INVALID[2][32] = {"Stock is invalid!", "Stocul este invalid"};
inline constexpr char T_PLAN_INVALID[2][256] = {
    "The optimizer returned an invalid cutting plan!", "Optimizatorul a returnat un plan de taiere invalid!"};

// The optimizer.
inline constexpr char T_CANNOT_OPTIMIZE[2][42] = {"Cannot optimize!", "Optimizarea nu poate fi aplicata!"};
// Shares the 42-byte width of the text above, so a row holds at most 41 characters; "Proiectul nu
// poate fi lansat!" has 29 and "Optimizarea nu poate fi aplicata!" has 33.
inline constexpr char T_JOB_NOT_LAUNCHED[2][42] = {"Job could not be launched!", "Proiectul nu poate fi lansat!"};

// Pieces a plan leaves uncut, and why.
inline constexpr char T_UNCUT_PIECES[2][32] = {"Not cut", "Netaiate"};
// Lower-case reason fragments, 64 bytes a row, one for each way a piece stays uncut.
inline constexpr char T_UNCUT_LONGER_THAN_EVERY_BAR[2][64] = {"longer than every usable bar",
                                                              "mai lunga decat orice bara utilizabila"};
inline constexpr char T_UNCUT_STOCK_RAN_OUT[2][64] = {"the stock ran out", "stocul s-a epuizat"};
inline constexpr char T_UNCUT_NOT_PLACED[2][64] = {"not placed by the optimizer", "neplasata de optimizator"};

// The cut list of a plan.
inline constexpr char T_CUT_LIST_TOO_LARGE[2][80] = {"The plan has too many bars and pieces for a cut list!",
                                                     "Planul are prea multe bare si bucati pentru o lista de taiere!"};

// The plan handed back did not fit into the memory left.
inline constexpr char T_PLAN_TOO_LARGE[2][256] = {
    "The cutting plan is too large for the memory available!",
    "Planul de taiere este prea mare pentru memoria disponibila!"};
