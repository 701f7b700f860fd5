/*
 * Constant texts of the job report and the inventory report, the cut list and the piece labels:
 * titles, headings, field labels, cost lines and the names of label stocks. Each is a char array
 * with English in row 0 and Romanian in row 1. The inner width must hold the longer row and its
 * terminating zero, or the header does not compile.
 */
#pragma once

#include "core/language.h"

// Both reports: page titles, section headings and field labels.
inline constexpr char T_REPORT_TITLE[2][32] = {"Report", "Raport"};
// Texts that end in a colon are field labels, and those without one are column or section
// headings. A few exist in both forms, such as T_REPORT_PROFILE_CODE and
// T_REPORT_PROFILE_CODE_LABEL.
inline constexpr char T_REPORT_JOB_NAME[2][32] = {"Job name:", "Numele proiectului:"};
inline constexpr char T_REPORT_JOB_DATE[2][32] = {"Job date:", "Data proiectului:"};
inline constexpr char T_REPORT_JOB_DESCRIPTION[2][32] = {"Job description:", "Descrierea proiectului:"};
inline constexpr char T_REPORT_PROFILE_CODE[2][32] = {"Profile code", "Cod profil"};
inline constexpr char T_REPORT_MATERIAL[2][32] = {"Material", "Material"};
inline constexpr char T_REPORT_COLOR[2][32] = {"Color", "Culoare"};
inline constexpr char T_REPORT_IDENTIFIER[2][32] = {"Identifier", "Identificator"};
inline constexpr char T_REPORT_LENGTH[2][32] = {"Lgth.", "Lung."};
// The English row is abbreviated, while the Romanian row is the full word.
inline constexpr char T_REPORT_QUANTITY[2][32] = {"Qty.", "Cantitate"};
inline constexpr char T_REPORT_PRICE[2][32] = {"Price", "Pret"};
inline constexpr char T_REPORT_SETTINGS[2][32] = {"Settings", "Configurare"};
inline constexpr char T_REPORT_SAW_THICKNESS[2][32] = {"Saw thickness:", "Dimensiunea taieturii:"};
inline constexpr char T_REPORT_CUTTING_LAYOUTS[2][32] = {"Cutting layouts", "Moduri de taiere"};
inline constexpr char T_REPORT_CUTTING_DIAGRAMS[2][32] = {"Cutting diagrams", "Diagrame de taiere"};
// Lower-case, unlike the headings around it.
inline constexpr char T_REPORT_DIAGRAM_WASTE[2][32] = {"waste", "deseu"};
inline constexpr char T_REPORT_PROFILE_CODE_LABEL[2][32] = {"Profile code:", "Cod profil:"};
inline constexpr char T_REPORT_MATERIAL_LABEL[2][32] = {"Material:", "Material:"};
inline constexpr char T_REPORT_COLOR_LABEL[2][32] = {"Color:", "Culoare:"};
inline constexpr char T_REPORT_USED_ITEMS[2][32] = {"Used items", "Nr. de bucati taiate"};
inline constexpr char T_REPORT_UNUSED_ITEMS[2][32] = {"Unused items", "Nr. de bucati ramase netaiate"};
inline constexpr char T_REPORT_COST_OF_BAR[2][32] = {"Cost of bar:", "Costul unei bare:"};
inline constexpr char T_REPORT_TOTAL_LENGTH[2][32] = {"Total length", "Lungime totala"};
inline constexpr char T_REPORT_USED_LENGTH[2][32] = {"Used length", "Lungime folosita"};
inline constexpr char T_REPORT_REUSED_LENGTH[2][32] = {"Reused length", "Lungime refolosita"};
inline constexpr char T_REPORT_WASTE_LENGTH[2][32] = {"Waste length", "Lungime pierduta"};
inline constexpr char T_REPORT_BAR_LENGTH[2][32] = {"Bar length:", "Lungimea barei:"};
inline constexpr char T_REPORT_USED_BARS[2][32] = {"Used bars:", "Nr. barelor folosite:"};
inline constexpr char T_REPORT_TOTAL_COSTS[2][32] = {"Total costs", "Costuri totale"};
// The four total-cost lines widen to 50 bytes; the longest row, "Costul total al lungimii
// refolosite", has 35 characters.
inline constexpr char T_REPORT_TOTAL_COST_TOTAL[2][50] = {"Total cost of total length",
                                                          "Costul total al lungimii totale"};
inline constexpr char T_REPORT_TOTAL_COST_USED[2][50] = {"Total cost of used length",
                                                         "Costul total al lungimii folosite"};
inline constexpr char T_REPORT_TOTAL_COST_REUSED[2][50] = {"Total cost of reused length",
                                                           "Costul total al lungimii refolosite"};
inline constexpr char T_REPORT_TOTAL_COST_WASTE[2][50] = {"Total cost of waste length",
                                                          "Costul total al lungimii pierdute"};
// 55 bytes hold the Romanian row, "Bare care trebuiesc cumparate pentru acest proiect": 50
// characters plus its terminating zero.
inline constexpr char T_REPORT_BARS_TO_BUY_FOR_JOB[2][55] = {
    "Bars that have to be bought for this job", "Bare care trebuiesc cumparate pentru acest proiect"};
inline constexpr char T_REPORT_TOTAL_PRICE[2][32] = {"Total price", "Pret total"};

// The inventory report.
inline constexpr char T_REPORT_INVENTORY_TITLE[2][32] = {"Inventory report", "Raport stocuri"};
inline constexpr char T_REPORT_INVENTORY[2][32] = {"Inventory", "Stocuri"};
inline constexpr char T_REPORT_MIN_REUSED_LENGTH[2][32] = {"Minimum reused length:", "Lungimea minima refolosita:"};
inline constexpr char T_REPORT_MAX_WASTE_LENGTH[2][32] = {"Maximum waste length:", "Lungimea maxima pierduta:"};
inline constexpr char T_REPORT_DEFAULT_LENGTH[2][32] = {"Default length:", "Lungime implicita:"};
inline constexpr char T_REPORT_COST_OF_STOCK_LABEL[2][32] = {"Cost of stock:", "Costul stocului:"};
inline constexpr char T_REPORT_COST_OF_STOCK[2][32] = {"Cost of stock", "Costul stocului"};
// 42 bytes, against 32 for most texts near it; the Romanian row has 26 characters.
inline constexpr char T_REPORT_TOTAL_COST_OF_STOCKS[2][42] = {"Total cost of stocks", "Costul total al stocurilor"};
// 45 bytes; the inventory form of the job heading about bars to buy, without "for this job".
inline constexpr char T_REPORT_BARS_TO_BUY[2][45] = {"Bars that have to be bought", "Bare care trebuiesc cumparate"};

// Errors of both reports ("Stock is invalid!" is T_STOCK_INVALID of the cutting plan).
inline constexpr char T_CANNOT_CREATE_REPORT[2][32] = {"Cannot create report!", "Raportul nu poate fi creat!"};

// The banner link and the footer line of every report page.
inline constexpr char T_REPORT_MAKER_ADDRESS[2][64] = {"http://kalomax.example/en/", "http://kalomax.example/ro/"};
// One footer line per language, with each row naming the site of its own language.
inline constexpr char T_REPORT_MAKER_NOTICE[2][128] = {
    "Kalomax - cutting bars with less waste - http://kalomax.example/en/ - support@kalomax.example",
    "Kalomax - taierea barelor cu pierderi mai mici - http://kalomax.example/ro/ - support@kalomax.example"};

// The cut list and the labels of a finished run.
inline constexpr char T_CUT_LIST_TITLE[2][32] = {"Cut list", "Lista de taiere"};
// Bar and Cut have 16-byte rows, so each row holds at most 15 characters; "Taietura" has 8.
inline constexpr char T_CUT_LIST_BAR[2][16] = {"Bar", "Bara"};
// These two texts tell apart a bar taken from the inventory and one that has to be bought.
inline constexpr char T_CUT_LIST_FROM_STOCK[2][32] = {"from stock", "din stoc"};
inline constexpr char T_CUT_LIST_NEW_BAR[2][32] = {"new bar to buy", "bara noua de cumparat"};
inline constexpr char T_CUT_LIST_CUT[2][16] = {"Cut", "Taietura"};
inline constexpr char T_CUT_LIST_PIECE[2][32] = {"Piece length", "Lungimea bucatii"};
inline constexpr char T_CUT_LIST_POSITION[2][32] = {"Position", "Pozitie"};
// Ends in a colon as a label; the two texts after it are the two ways a remainder can end: to
// stock or waste.
inline constexpr char T_CUT_LIST_REMAINDER[2][32] = {"Remainder:", "Rest:"};
inline constexpr char T_CUT_LIST_TO_STOCK[2][32] = {"to stock", "in stoc"};
inline constexpr char T_CUT_LIST_WASTE[2][32] = {"waste", "deseu"};
// printf-style template with two %d conversions, the bar number and then the cut number. The 32
// bytes bound the template only, not the text after formatting.
inline constexpr char T_LABEL_BAR_CUT[2][32] = {"Bar %d, cut %d", "Bara %d, taietura %d"};
inline constexpr char T_LABEL_STUB[2][32] = {"Stub to stock", "Rest pentru stoc"};
// Indexed first by label stock, four of them, and then by language. Each row has 48 bytes; the
// longest, "Letter, 3 x 10 etichete de 66.7 x 25.4 mm", has 41 characters. Adding a stock means
// growing the first dimension.
inline constexpr char T_LABEL_STOCKS[4][2][48] = {
    {"A4, 3 x 8 labels of 70 x 37 mm", "A4, 3 x 8 etichete de 70 x 37 mm"},
    {"A4, 2 x 7 labels of 99.1 x 38.1 mm", "A4, 2 x 7 etichete de 99.1 x 38.1 mm"},
    {"Letter, 3 x 10 labels of 66.7 x 25.4 mm", "Letter, 3 x 10 etichete de 66.7 x 25.4 mm"},
    {"Roll of 62 x 29 mm labels", "Rola de etichete de 62 x 29 mm"}};
