/*
 * Constant texts of the inventory side: categories, types of bars, bar stock, backup and restore,
 * CSV import and export of stock, the journal of a change spanning several inventory files, and
 * the data folder made at first start. Each text is a char array with two rows; by their contents,
 * row 0 is English and row 1 Romanian, and the code that shows a text picks one row. The inner
 * width must hold the longer row and its terminating zero. In C++ a literal longer than its array
 * does not compile, so a longer translation means widening that array.
 */
#pragma once

#include "core/language.h"

// Categories.
inline constexpr char T_CATEGORY_FILE_NOT_OPENED[2][256] = {
    "Category file could not be opened!", "Fisierul categorie nu a putut fi deschis!"};
// Shown when a category holds too many items; the limit itself is not part of this text.
inline constexpr char T_TOO_MANY_CATEGORY_ITEMS[2][256] = {
    "There are too many items in a category!", "Categoria contine prea multe elemente!"};
inline constexpr char T_CATEGORY_FILE_NOT_WRITTEN[2][256] = {
    "Category file could not be written!", "Fisierul categorie nu poate fi deschis pentru scriere!"};
inline constexpr char T_CATEGORY_ITEM_EXISTS[2][256] = {
    "The added item already exists in the list!", "Elementul adaugat exista deja in lista!"};
// Refusal text: a category item that a type of bar still names cannot be removed.
inline constexpr char T_CATEGORY_ITEM_USED[2][256] = {
    "Cannot remove an item that is a part of a type of bar!",
    "Elementul nu poate fi sters pentru ca face parte din tipul unei bare!"};

// Types of bars.
inline constexpr char T_BFM_NOT_OPENED[2][256] = {
    "Bar manager file could not be opened!", "Fisierul de gestionare a barelor nu poate fi deschis!"};
inline constexpr char T_BFM_NOT_WRITTEN[2][256] = {
    "Bar manager file could not be written!",
    "Fisierul de gestionare a barelor nu poate fi deschis pentru scriere!"};
inline constexpr char T_TYPE_OF_BAR_EXISTS[2][256] = {
    "The inserted type of bar already exists in the database!",
    "Tipul de bara adaugat exista deja in baza de date!"};
// The function name is plain text inside both rows, so renaming that function leaves this text
// naming the old one; the same holds for every "invalid index" text below.
inline constexpr char T_INVALID_INDEX_UPDATE_TYPE_OF_BAR[2][256] = {
    "Fatal error: invalid index for UpdateTypeOfBar()!",
    "Eroare fatala: index invalid pentru UpdateTypeOfBar()!"};
inline constexpr char T_INVALID_INDEX_GET_TYPE_OF_BAR[2][256] = {
    "Fatal error: invalid index for GetTypeOfBar()!", "Eroare fatala: index invalid pentru GetTypeOfBar()!"};
inline constexpr char T_INVALID_INDEX_REMOVE_TYPE_OF_BAR[2][256] = {
    "Fatal error: invalid index for RemoveTypeOfBar()!",
    "Eroare fatala: index invalid pentru RemoveTypeOfBar()!"};

// Bar stock.
inline constexpr char T_INVALID_INDEX_READ_BAR_STOCK[2][256] = {
    "Fatal error: invalid index for ReadBarStock()!", "Eroare fatala: index invalid pentru ReadBarStock()!"};
inline constexpr char T_INVALID_INDEX_WRITE_BAR_STOCK[2][256] = {
    "Fatal error: invalid index for WriteBarStock()!", "Eroare fatala: index invalid pentru WriteBarStock()!"};
inline constexpr char T_INVALID_INDEX_GET_BAR[2][256] = {
    "Fatal error: invalid index for GetBar()!", "Eroare fatala: index invalid pentru GetBar()!"};
inline constexpr char T_STOCK_FILE_NOT_OPENED[2][256] = {
    "Stock file could not be opened!", "Fisierul de stoc nu poate fi deschis!"};
inline constexpr char T_STOCK_FILE_NOT_WRITTEN[2][256] = {
    "Stock file could not be written!", "Fisierul de stoc nu poate fi deschis pentru scriere!"};

// Backup and restore.
inline constexpr char T_CANNOT_SAVE_INVENTORY[2][256] = {"Cannot save inventory!", "Stocurile nu pot fi salvate!"};
inline constexpr char T_CANNOT_RESTORE_INVENTORY[2][256] = {
    "Cannot restore inventory!", "Restaurarea stocurilor a esuat!"};

// Spreadsheet import and export.
inline constexpr char T_CSV_MISSING_COLUMNS[2][256] = {
    "The file does not name all the needed columns!", "Fisierul nu contine toate coloanele necesare!"};
inline constexpr char T_CSV_FILE_NOT_OPENED[2][256] = {"The file could not be opened!",
                                                       "Fisierul nu poate fi deschis!"};
inline constexpr char T_CSV_FILE_NOT_WRITTEN[2][256] = {"The file could not be written!",
                                                        "Fisierul nu poate fi scris!"};
// Reasons for a skipped CSV row, written lower-case as fragments rather than sentences; 64 bytes a
// row leave room for 63 characters.
inline constexpr char T_CSV_UNKNOWN_TYPE[2][64] = {"unknown type of bar", "tip de bara necunoscut"};
inline constexpr char T_CSV_BAD_LENGTH[2][64] = {"unreadable length", "lungime invalida"};
inline constexpr char T_CSV_BAD_QUANTITY[2][64] = {"unreadable quantity", "cantitate invalida"};
// A quantity that reads as zero gets its own reason, apart from one that cannot be read at all.
inline constexpr char T_CSV_ZERO_QUANTITY[2][64] = {"zero quantity", "cantitate zero"};
inline constexpr char T_CSV_MISSING_FIELDS[2][64] = {"missing fields", "campuri lipsa"};
// Only the description in front of the parentheses is translated; the pattern *.csv is the same in
// both rows.
inline constexpr char T_CSV_FILES_FILTER[2][64] = {"CSV files (*.csv)", "Fisiere CSV (*.csv)"};
inline constexpr char T_IMPORT_STOCK_CSV[2][64] = {"Import stock from CSV...", "Import stoc din CSV..."};
inline constexpr char T_EXPORT_STOCK_CSV[2][64] = {"Export stock to CSV...", "Export stoc in CSV..."};
// printf-style template: %d takes one int, the count of stock entries. The 128-byte width bounds
// the template, not the formatted text.
inline constexpr char T_CSV_STOCK_ENTRIES[2][128] = {"Stock entries to add: %d.", "Intrari de stoc de adaugat: %d."};
inline constexpr char T_CSV_ROWS_LEFT_OUT[2][128] = {"Rows left out:", "Randuri omise:"};
inline constexpr char T_CSV_ADD_QUESTION[2][128] = {"Do you want to add them?", "Doriti sa le adaugati?"};
inline constexpr char T_CSV_NOTHING_TO_ADD[2][128] = {"The file holds nothing to add.", "Fisierul nu contine nimic de adaugat."};

// The journal of a change of several inventory files.
inline constexpr char T_INVENTORY_CHANGE_COMPLETED[2][256] = {
    "An inventory change that was interrupted has been completed.",
    "O modificare a stocurilor care a fost intrerupta a fost finalizata."};
// Tells the user that a damaged journal record was removed and the inventory files left as they
// were, unlike the completed case above.
inline constexpr char T_INVENTORY_JOURNAL_DAMAGED[2][256] = {
    "The record of an interrupted inventory change is damaged; it was removed and nothing was changed.",
    "Inregistrarea unei modificari intrerupte a stocurilor este deteriorata; a fost stearsa si nu s-a schimbat nimic."};
// Tells the user the change is tried again at the next start; the 256-byte width holds the
// Romanian row, the longer of the two.
inline constexpr char T_INVENTORY_CHANGE_NOT_COMPLETED[2][256] = {
    "An inventory change that was interrupted could not be completed yet; it is tried again at the next start.",
    "O modificare a stocurilor care a fost intrerupta nu a putut fi finalizata inca; se incearca din nou la urmatoarea pornire."};

// A data file changed on disk by another program since it was read.
inline constexpr char T_FILE_CHANGED_ON_DISK[2][256] = {
    "The file was changed by another program and has been read again; make your change once more:",
    "Fisierul a fost modificat de alt program si a fost citit din nou; repetati modificarea:"};

// The data folder of an installed program, made at its first start.
inline constexpr char T_DATA_FOLDER_MADE[2][128] = {"Kalomax has made its data folder, with an empty inventory:",
                                                    "Kalomax si-a creat dosarul de date, cu stocuri goale:"};
// Yes-or-no question that goes with the folder-made text above it.
inline constexpr char T_ADD_SAMPLE_DATA[2][128] = {"Do you want to add the sample inventory and job to it?",
                                                   "Doriti sa adaugati stocurile si proiectul de exemplu?"};
inline constexpr char T_DATA_FOLDER_NOT_MADE[2][128] = {"The data folder could not be made:",
                                                        "Dosarul de date nu poate fi creat:"};
inline constexpr char T_SAMPLE_DATA_NOT_COPIED[2][128] = {"The sample data could not be copied:",
                                                          "Datele de exemplu nu pot fi copiate:"};
// Both rows spell out the --data option, so renaming that option needs both rows changed.
inline constexpr char T_DATA_FOLDER_NOT_SET_UP[2][128] = {
    "The data folder holds no inventory yet; start Kalomax once, or name one with --data:",
    "Dosarul de date nu contine inca stocuri; porniti Kalomax o data sau indicati unul cu --data:"};
