/*
 * Constant texts of the windows: the program name, main menu and toolbar, panel titles, the about,
 * settings, launch, import and report dialogs, list columns, form labels and warnings, and the
 * standard buttons of message boxes and file dialogs. Most texts are char arrays with English in
 * row 0 and Romanian in row 1. The inner width must hold the longer row and its terminating zero,
 * or the header does not compile. Plain const char* texts have no Romanian row and read the same
 * in both languages. kCategoryTexts groups the four texts of each category dialog into one struct
 * per kind.
 */
#pragma once

#include "core/language.h"

// Program name, start-up.
inline constexpr const char* kProgramName = "Kalomax";
// 64 bytes a row: the English row has 57 characters and the Romanian 56, so either can grow by six
// before the width must.
inline constexpr char T_ALREADY_RUNNING[2][64] = {"There is already an instance of this application running!",
                                                  "Exista deja o instanta a acestei aplicatii care ruleaza!"};

// Main menu. "&Backup", "&Language", "&English" and "&Romana" are the same in both languages;
// the access keys of an entry are not used by another entry of its menu in either language.
inline constexpr char T_MENU_COMMANDS[2][32] = {"&Commands", "&Comenzi"};
// The ampersand marks the access key, the letter after it; that is O in both rows here.
inline constexpr char T_MENU_OPTIONS[2][32] = {"&Options", "&Optiuni"};
inline constexpr char T_MENU_HELP[2][32] = {"&Help", "&Ajutor"};
// Single const char* texts with no Romanian row; whatever shows them uses this text in either
// language.
inline constexpr const char* kMenuBackup = "&Backup";
inline constexpr const char* kMenuLanguage = "&Language";
inline constexpr const char* kMenuEnglish = "&English";
// Written without diacritics, like every Romanian row in this header.
inline constexpr const char* kMenuRomanian = "&Romana";
inline constexpr char T_MENU_OPEN_JOB[2][32] = {"&Open job", "&Deschidere proiect"};
inline constexpr char T_MENU_NEW_JOB[2][32] = {"&New job", "&Proiect nou"};
// 50 bytes a row; the Romanian row, "Adaugare / Stergere tipuri de bare", has 34 characters.
inline constexpr char T_MENU_TYPES_OF_BARS[2][50] = {"&Add / Remove type of bar", "&Adaugare / Stergere tipuri de bare"};
inline constexpr char T_MENU_MANAGE_INVENTORY[2][32] = {"&Manage inventory", "&Gestionare stocuri"};
// 32 bytes a row hold 31 characters; "&Generate inventory report..." has 29 with its ampersand.
// The Romanian "Generare &raport stocuri..." puts its access key on r, not on the first letter.
inline constexpr char T_MENU_INVENTORY_REPORT[2][32] = {"&Generate inventory report...",
                                                        "Generare &raport stocuri..."};
inline constexpr char T_MENU_PROFILE_CODES[2][32] = {"&Profile codes...", "Coduri &profile..."};
inline constexpr char T_MENU_MATERIALS[2][32] = {"&Materials...", "&Materiale..."};
// The Romanian access keys of this entry and the next sit on the second letter, u in "C&ulori..."
// and o in "C&onfigurare...", while the English keys are C and S.
inline constexpr char T_MENU_COLORS[2][32] = {"&Colors...", "C&ulori..."};
inline constexpr char T_MENU_SETTINGS[2][32] = {"&Settings...", "C&onfigurare..."};
inline constexpr char T_MENU_SAVE_INVENTORY[2][32] = {"&Save inventory...", "&Salvare stocuri..."};
inline constexpr char T_MENU_RESTORE_INVENTORY[2][32] = {"&Restore inventory", "&Restaurare stocuri"};
// The same word as the Help menu itself, with "..." added; both take A as their Romanian access
// key.
inline constexpr char T_MENU_HELP_ITEM[2][32] = {"&Help...", "&Ajutor..."};
inline constexpr char T_MENU_ABOUT[2][32] = {"&About...", "&Despre..."};

// Toolbar (the texts begin with a space).
inline constexpr char T_TOOLBAR_JOB[2][32] = {" JOB", " PROIECT"};
inline constexpr char T_TOOLBAR_INVENTORY[2][32] = {" INVENTORY", " STOCURI"};
inline constexpr char T_TOOLBAR_TYPES_OF_BARS[2][32] = {" TYPES OF BARS", " TIPURI DE BARE"};

// Panel titles.
inline constexpr char T_PANEL_TYPES_OF_BARS[2][50] = {"Add / remove types of bars", "Adaugare / Stergere tipuri de bare"};
// The same wording as the menu entry, but without the ampersand, so no access key appears in the
// title.
inline constexpr char T_PANEL_MANAGE_INVENTORY[2][50] = {"Manage inventory", "Gestionare stocuri"};

// Help pages.
inline constexpr char T_HELP_FILE[2][32] = {"helpen.html", "helpro.html"};

// Restore inventory.
inline constexpr char T_ASK_RESTORE[2][82] = {
    "By restoring an inventory, the current inventory will be lost. Are you sure?",
    "Prin restaurare, stocurile curente se vor pierde. Sunteti sigur?"};
// 62 bytes a row; "Operatia de restaurare a fost indeplinita cu succes!" has 52 characters.
inline constexpr char T_RESTORE_DONE[2][62] = {"The restoration has been done successfully!",
                                               "Operatia de restaurare a fost indeplinita cu succes!"};
inline constexpr char T_RESTORE_CAPTION[2][32] = {"Restore inventory", "Restaurare stocuri"};
// Untranslated, like the order filter: one text, with *.bkp as the pattern.
inline constexpr const char* kBackupFilesFilter = "Backup Files (*.bkp)";

// Shown with a busy progress bar while long work runs beside the window.
inline constexpr char T_WORK_RESTORING[2][40] = {"Restoring the inventory...", "Restaurare stocuri..."};
// Each busy text fits in 40 bytes a row, and each ends in "...".
inline constexpr char T_WORK_SAVING_INVENTORY[2][40] = {"Saving the inventory...", "Salvare stocuri..."};
inline constexpr char T_WORK_OPENING_JOB[2][40] = {"Opening the job...", "Deschidere proiect..."};
inline constexpr char T_WORK_PREPARING_JOB[2][40] = {"Preparing the job...", "Pregatire proiect..."};
inline constexpr char T_WORK_CREATING_REPORT[2][40] = {"Creating the report...", "Creare raport..."};
inline constexpr char T_WORK_WRITING_PDF[2][40] = {"Writing the PDF file...", "Scriere fisier PDF..."};
inline constexpr char T_WORK_PRINTING[2][40] = {"Printing...", "Tiparire..."};

// Save inventory dialog.
inline constexpr char T_SAVE_INVENTORY_TITLE[2][32] = {"Save inventory", "Salvare stocuri"};
inline constexpr char T_SAVE_INVENTORY_BUTTON[2][32] = {"Save inventory", "Salveaza stocurile"};
inline constexpr char T_BACKUP_PATH_LABEL[2][32] = {"Backup file path:", "Calea fisierului de backup:"};
// 42 bytes a row; the English row has 38 characters.
inline constexpr char T_INVENTORY_SAVED[2][42] = {"Inventory has been saved successfully!",
                                                  "Stocurile au fost salvate cu succes!"};

// About dialog.
inline constexpr char T_ABOUT[2][32] = {"About", "Despre"};
inline constexpr char T_VERSION_LABEL[2][32] = {"Version:", "Versiune:"};
inline constexpr const char* kVersionText = "123";
// Both rows are the same, so this line does not change with the language.
inline constexpr char T_ABOUT_MAKER[2][256] = {"Velmora Workshop Software", "Velmora Workshop Software"};
// Gives the path to the help pages in each language's own menu words, "Help > Help..." and "Ajutor
// > Ajutor...". These match T_MENU_HELP and T_MENU_HELP_ITEM without their ampersands, so renaming
// those menus means changing this text too.
inline constexpr char T_ABOUT_WEB[2][256] = {"User guide: Help > Help...", "Ghidul utilizatorului: Ajutor > Ajutor..."};
inline constexpr char T_ABOUT_SUPPORT[2][256] = {"Support: your Velmora contact person.",
                                                 "Asistenta: persoana de contact Velmora."};
inline constexpr char T_ABOUT_WARNING1[2][256] = {
    "This program is protected by copyright law.",
    "Acest program este protejat de legea drepturilor de autor."};
inline constexpr char T_ABOUT_WARNING2[2][256] = {
    "Check every cutting plan before cutting: the program gives no warranty.",
    "Verificati fiecare plan de taiere inainte de debitare: programul nu ofera nicio garantie."};
// Both rows read OK, yet it stays a two-row array, unlike kOkText of the settings dialog.
inline constexpr char T_OK[2][32] = {"OK", "OK"};

// Job panel: list columns.
inline constexpr char T_COLUMN_PROFILE_CODE[2][32] = {"Profile code", "Cod profil"};
// These column texts repeat the report's, such as T_REPORT_MATERIAL, word for word, but as
// separate arrays; a change to one leaves the other as it is.
inline constexpr char T_COLUMN_MATERIAL[2][32] = {"Material", "Material"};
inline constexpr char T_COLUMN_COLOR[2][32] = {"Color", "Culoare"};
inline constexpr char T_COLUMN_IDENTIFIER[2][32] = {"Identifier", "Identificator"};
inline constexpr char T_COLUMN_LENGTH[2][32] = {"Lgth.", "Lung."};
inline constexpr char T_COLUMN_QUANTITY[2][32] = {"Qty.", "Cantitate"};
// Types-of-bars list columns.
inline constexpr char T_COLUMN_PRICE[2][32] = {"Price", "Pret"};
// Abbreviations keep these within 31 characters; "Lung. min. refolosita" has 21.
inline constexpr char T_COLUMN_DEFAULT_LENGTH[2][32] = {"Default lgth.", "Lung. implicita"};
inline constexpr char T_COLUMN_MIN_REUSED_LENGTH[2][32] = {"Min. reused lgth.", "Lung. min. refolosita"};
inline constexpr char T_COLUMN_MAX_WASTE_LENGTH[2][32] = {"Max. waste lgth.", "Lung. max. pierduta"};

// Job panel: the order editor.
inline constexpr char T_ORDER_GROUP[2][64] = {"Add / Update / Remove order", "Adaugare / Actualizare / Stergere comanda"};
inline constexpr char T_ORDER_TYPE_LABEL[2][50] = {"Type of bar (profile code - material - molor):",
                                                   "Tip bara (cod profil - material - culoare):"};
inline constexpr char T_ORDER_IDENTIFIER_LABEL[2][32] = {"Identifier:", "Identificator:"};
inline constexpr char T_ORDER_LENGTH_LABEL[2][32] = {"Length:", "Lungime:"};
inline constexpr char T_ORDER_QUANTITY_LABEL[2][32] = {"Quantity:", "Cantitate:"};
inline constexpr char T_ORDER_ADD[2][32] = {"Add", "Adauga"};
inline constexpr char T_ORDER_UPDATE[2][32] = {"Update", "Actualizeaza"};
inline constexpr char T_ORDER_REMOVE[2][32] = {"Remove", "Sterge"};
inline constexpr char T_JOB_NAME_LABEL[2][32] = {"Job name:", "Nume proiect:"};
inline constexpr char T_JOB_DESCRIPTION_LABEL[2][32] = {"Job description:", "Descriere:"};
inline constexpr char T_SAVE_JOB[2][32] = {"Save job", "Salveaza"};
// Lower-case in both rows, unlike the button texts around it.
inline constexpr char T_REUSE_STUBS[2][32] = {"reuse stubs", "refoloseste resturile"};
inline constexpr char T_LAUNCH_JOB[2][32] = {"Launch job", "Lanseaza"};
// 256 bytes a row; the Romanian row, the longer, has 56 characters and the English 50.
inline constexpr char T_INVALID_LENGTH_FIELD[2][256] = {"Please, fill the length field with a valid number!",
                                                        "Va rugam sa completati campul lungime cu un numar valid!"};
inline constexpr char T_INVALID_QUANTITY_FIELD[2][256] = {
    "Please, fill the quantity field with a valid number!",
    "Va rugam sa completati campul cantitate cu un numar valid!"};

// Job launch dialog.
inline constexpr char T_LAUNCH_TITLE[2][32] = {"Job optimization", "Optimizare proiect"};
inline constexpr char T_LAUNCH_OPTIMIZE_GROUP[2][32] = {"Optimize job", "Optimizare proiect"};
inline constexpr char T_CANCEL[2][32] = {"Cancel", "Anuleaza"};
inline constexpr char T_LAUNCH_REPORT_GROUP[2][32] = {"Create report", "Creare raport"};
inline constexpr char T_LAUNCH_REPORT_PATH[2][32] = {"Report path:", "Calea raportului generat:"};
inline constexpr char T_LAUNCH_REPORT_CONTENT[2][42] = {"Set report content:", "Stabileste continutul raportului:"};
// Check-box texts for the content of the report, lower-case and 40 bytes a row.
inline constexpr char T_JR_JOB_INFO[2][40] = {"job information", "informatii despre proiect"};
inline constexpr char T_JR_SETTINGS[2][40] = {"settings", "date de configurare"};
// The longest of these rows, the Romanian "statistici despre modelelul de taiere", has 37
// characters, two short of the 39 that a 40-byte row can hold.
inline constexpr char T_JR_STATISTICS[2][40] = {"cutting layout statistics", "statistici despre modelelul de taiere"};
inline constexpr char T_JR_CUT_LAYOUTS[2][40] = {"cutting layout", "modelul de taiere"};
inline constexpr char T_JR_TOTAL_COSTS[2][40] = {"total costs", "costuri totale"};
inline constexpr char T_JR_BARS_BOUGHT[2][40] = {"bars that have to be bought", "bare care trebuiesc cumparate"};
inline constexpr char T_CREATE_REPORT[2][32] = {"Create report", "Creaza raport"};
inline constexpr char T_LAUNCH_UPDATE_GROUP[2][32] = {"Update inventory", "Actualizare stocuri"};
inline constexpr char T_UPDATE_INVENTORY[2][32] = {"Update inventory", "Actualizeaza stocurile"};
inline constexpr char T_INVENTORY_UPDATED[2][42] = {"Inventory was updated.", "Stocurile au fost actualizate."};
// Another report-content check box, lower-case like the ones above.
inline constexpr char T_JR_CUT_DIAGRAMS[2][40] = {"cutting diagrams", "diagrame de taiere"};
inline constexpr char T_SHOW_DIAGRAMS[2][32] = {"Show diagrams", "Arata diagramele"};
inline constexpr char T_SAVE_REPORT_PDF[2][40] = {"Save report as PDF...", "Salveaza raportul ca PDF..."};
inline constexpr char T_PRINT_REPORT[2][32] = {"Print...", "Tipareste..."};
inline constexpr char T_PDF_FILTER[2][40] = {"PDF files (*.pdf)", "Fisiere PDF (*.pdf)"};
// 64 bytes a row; the Romanian row has 33 characters.
inline constexpr char T_PDF_NOT_WRITTEN[2][64] = {"The PDF file could not be written!",
                                                  "Fisierul PDF nu a putut fi scris!"};
// Uses the numbered placeholders %1 and %2 instead of printf's %d. By the wording, %1 is the page
// number and %2 the page count, in the same order in both rows.
inline constexpr char T_PAGE_OF[2][32] = {"Page %1 of %2", "Pagina %1 din %2"};
inline constexpr char T_PAPER[2][16] = {"Paper:", "Hartie:"};
inline constexpr char T_PORTRAIT[2][16] = {"Portrait", "Portret"};
inline constexpr char T_LANDSCAPE[2][16] = {"Landscape", "Peisaj"};
// Lower-case fragments rather than sentences, like "lower bound" below.
inline constexpr char T_BARS_USED[2][32] = {"bars used", "bare folosite"};
inline constexpr char T_LOWER_BOUND[2][32] = {"lower bound", "limita inferioara"};
inline constexpr char T_PROVEN_OPTIMAL[2][32] = {"Proven optimal", "Optim demonstrat"};

// Cutting-diagram window.
inline constexpr char T_DIAGRAMS_TITLE[2][32] = {"Cutting diagrams", "Diagrame de taiere"};
// The same "waste" text as T_REPORT_DIAGRAM_WASTE, kept as its own array for the diagram window.
inline constexpr char T_DIAGRAM_WASTE[2][32] = {"waste", "deseu"};

// CSV import and export of the orders of the job panel.
inline constexpr char T_IMPORT_ORDERS_CSV[2][40] = {"Import orders from CSV...", "Import comenzi din CSV..."};
inline constexpr char T_EXPORT_ORDERS_CSV[2][40] = {"Export orders to CSV...", "Export comenzi in CSV..."};
// The same content as T_CSV_FILES_FILTER of the inventory texts, in a 40-byte array of its own.
inline constexpr char T_CSV_FILTER[2][40] = {"CSV files (*.csv)", "Fisiere CSV (*.csv)"};
inline constexpr char T_IMPORT_PREVIEW_TITLE[2][40] = {"Import orders", "Import comenzi"};
inline constexpr char T_IMPORT_ROWS_ADDED[2][64] = {"Orders that will be added:", "Comenzi care vor fi adaugate:"};
inline constexpr char T_IMPORT_BAD_ROWS[2][64] = {"Rows that will not be added:", "Randuri care nu vor fi adaugate:"};
inline constexpr char T_IMPORT_LINE[2][32] = {"line", "linia"};

// Forms of the types-of-bars and inventory panels.
inline constexpr char T_TOB_ADD_GROUP[2][50] = {"Add a new type of bar", "Adaugare tip bara"};
inline constexpr char T_TOB_REMOVE_GROUP[2][50] = {"Remove selected type of bar", "Stergere tip bara"};
inline constexpr char T_TOB_SELECTED_GROUP[2][50] = {"Selected type of bar", "Tipul de bara selectat"};
inline constexpr char T_TOB_UPDATE_GROUP[2][50] = {"Update selected type of bar", "Actualizare tip de bara selectat"};
inline constexpr char T_STOCK_GROUP[2][50] = {"Manage stock", "Gestionare stoc"};
// The same as the report's field labels for profile code, material and color, but in separate
// arrays.
inline constexpr char T_TOB_PROFILE_CODE_LABEL[2][32] = {"Profile code:", "Cod profil:"};
inline constexpr char T_TOB_MATERIAL_LABEL[2][32] = {"Material:", "Material:"};
inline constexpr char T_TOB_COLOR_LABEL[2][32] = {"Color:", "Culoare:"};
// By its wording, the field takes a price for a length; T_INVALID_PRICE_LENGTH below is the error
// for that field.
inline constexpr char T_TOB_PRICE_LABEL[2][32] = {"Price / length:", "Pret / lungime:"};
inline constexpr char T_TOB_MIN_REUSED_LABEL[2][32] = {"Min. reused lgth.:", "Lung. min. refolosita:"};
inline constexpr char T_TOB_MAX_WASTE_LABEL[2][32] = {"Max. waste lgth.:", "Lung. max. pierduta:"};
inline constexpr char T_TOB_DEFAULT_LENGTH_LABEL[2][32] = {"Default length:", "Lungimea implicita:"};
inline constexpr char T_STOCK_LENGTH_LABEL[2][32] = {"Length:", "Lungime:"};
inline constexpr char T_STOCK_QUANTITY_LABEL[2][32] = {"Quantity:", "Cantitate:"};
inline constexpr char T_BUTTON_ADD[2][32] = {"Add", "Adauga"};
inline constexpr char T_BUTTON_UPDATE[2][32] = {"Update", "Actualizeaza"};
inline constexpr char T_BUTTON_REMOVE[2][32] = {"Remove", "Sterge"};
// Three messages, one for each category whose list is empty, in the order profile codes,
// materials, colors, the same as kCategoryTexts.
inline constexpr char T_NO_PROFILE_CODES[2][256] = {
    "There is no profile code in the database! Add a profile code!",
    "In baza de date nu exista nici un cod profil! Adaugati un cod profil!"};
inline constexpr char T_NO_MATERIALS[2][256] = {
    "There is no material type in the database! Add a material type!",
    "In baza de date nu exista nici un tip de material! Adaugati un tip de material!"};
inline constexpr char T_NO_COLORS[2][256] = {"There is no color type in the database! Add a color type!",
                                             "In baza de date nu exista nici o culoare! Adaugati o culoare!"};
inline constexpr char T_INVALID_PRICE_LENGTH[2][256] = {
    "In the price / length field, the length has to be a valid number!",
    "In campul pret / lungime, lungimea trebuie sa fie un numar valid!"};
inline constexpr char T_INVALID_DEFAULT_LENGTH[2][256] = {
    "In the default length field, the length has to be a valid number!",
    "In campul lungime implicita, lungimea trebuie sa fie un numar valid!"};
// These two messages state the order the form requires: the maximum waste length is no greater
// than the minimum reused length, which in turn is no greater than the default length.
inline constexpr char T_DEFAULT_BELOW_MIN_REUSED[2][256] = {
    "The default length cannot be less than the minimum reused length!",
    "Lungimea implicita nu poate fi mai mica decat lungimea minima refolosita!"};
inline constexpr char T_MAX_WASTE_ABOVE_MIN_REUSED[2][256] = {
    "The maximum waste length cannot be greater than the minimum reused length!",
    "Lungimea maxima pierduta nu poate fi mai mare decat lungimea minima refolosita!"};
// A yes-or-no question for a type of bar that has stock; 256 bytes a row hold the Romanian row,
// the longer of the two.
inline constexpr char T_ASK_REMOVE_STOCKED_TYPE[2][256] = {
    "The type of bar you want to remove has a stock of bars. Do you want to remove it?",
    "Tipul de bara pe care doriti sa-l stergeti are asociat un stoc de bare. Vreti sa stergeti tipul de bara?"};
// English only: a const char* with no Romanian row, unlike the other error texts.
inline constexpr const char* kCannotInitializeTypesOfBarsPanel = "Cannot initialize 'add type of bar' panel!";

// Category dialogs, one row per kind: profile codes, materials, colors.
struct CATEGORY_TEXTS {
    // Each field holds the two language rows of 50 bytes, as in the separate arrays.
    char caption[2][50];
    char addGroup[2][50];
    char viewGroup[2][50];
    char removeButton[2][50];
};
// Row 0 is profile codes, 1 materials and 2 colors, so any index used to pick a row must keep that
// order.
inline constexpr CATEGORY_TEXTS kCategoryTexts[3] = {
    {{"Profile codes", "Coduri profile"},
     {"Add profile code", "Adaugare cod profil"},
     {"View existing profile codes", "Vizualizare coduri profile existente"},
     {"Remove selected profile code", "Sterge cod profil selectat"}},
    {{"Materials", "Materiale"},
     {"Add material", "Adaugare material"},
     {"View existing materials", "Vizualizare materiale existente"},
     {"Remove selected material", "Sterge material selectat"}},
    {{"Colors", "Culori"},
     {"Add color", "Adaugare culoare"},
     {"View existing colors", "Vizualizare culori existente"},
     {"Remove selected color", "Sterge culoare selectata"}},
};

// Settings dialog.
inline constexpr char T_SETTINGS_TITLE[2][32] = {"Settings", "Configurare"};
inline constexpr char T_CURRENCY_LABEL[2][32] = {"Currency:", "Valuta:"};
inline constexpr char T_LENGTH_UNIT_LABEL[2][32] = {"Length unit:", "Unitatea de lungime:"};
inline constexpr char T_PRECISION_LABEL[2][32] = {"Precision:", "Precizie:"};
// The same text as T_REPORT_SAW_THICKNESS, in its own array.
inline constexpr char T_SAW_THICKNESS_LABEL[2][32] = {"Saw thickness:", "Dimensiunea taieturii:"};
// Single-language const char*: both buttons of the settings dialog read the same in English and
// Romanian, unlike T_CANCEL of the launch dialog.
inline constexpr const char* kOkText = "OK";
inline constexpr const char* kCancelText = "Cancel";

// Inventory report dialog ("Report path:", "Set report content:", "bars that have to be
// bought" and "Create report" are the launch dialog's texts).
inline constexpr char T_INVENTORY_REPORT_TITLE[2][32] = {"Inventory report", "Raport stocuri"};
// Lower-case check-box texts for the content of the inventory report, 40 bytes a row.
inline constexpr char T_SR_STOCK_INFO[2][40] = {"stock info", "informatii stoc"};
inline constexpr char T_SR_STOCK_DETAILS[2][40] = {"stock details", "detalii stoc"};
inline constexpr char T_SR_TOTAL_COST[2][40] = {"total cost of stocks", "costul total al stocurilor"};

// Job panel: an order that no bar of its type can hold is taken, with a warning.
inline constexpr char T_WARNING[2][32] = {"Warning", "Avertisment"};
// The compiler joins two adjacent literals into each row, and it is the joined text, not either
// part, that must fit in the 256 bytes.
inline constexpr char T_ORDER_LONGER_THAN_EVERY_BAR[2][256] = {
    "The length is longer than the default length and every stock bar of this type of bar: the "
    "optimizer cannot cut it.",
    "Lungimea este mai mare decat lungimea implicita si decat orice bara din stocul acestui tip de bara: "
    "optimizatorul nu o poate taia."};

// A written file the desktop could not open, and a report saved as PDF: where the file is.
inline constexpr char T_INFORMATION[2][32] = {"Information", "Informatie"};
// %1 is filled with the file path, after a line break written as \n inside both rows.
inline constexpr char T_DESKTOP_CANNOT_OPEN[2][128] = {"The file could not be opened with the desktop. It is here:\n%1",
                                                       "Fisierul nu a putut fi deschis de sistem. Se afla aici:\n%1"};
// 64 bytes a row bound only the template; once %1 holds a path, the shown text can be far longer.
inline constexpr char T_PDF_SAVED_HERE[2][64] = {"The PDF file was saved here:\n%1",
                                                 "Fisierul PDF a fost salvat aici:\n%1"};

// Import of orders: the unit of the lengths in the spreadsheet.
inline constexpr char T_IMPORT_FILE_UNIT[2][64] = {"Unit of the lengths in the file:", "Unitatea lungimilor din fisier:"};

// The cut list and labels of the launch dialog, and bar numbers in the diagrams window.
inline constexpr char T_CUT_LIST_BUTTON[2][32] = {"Cut list...", "Lista de taiere..."};
inline constexpr char T_LABELS_BUTTON[2][32] = {"Labels...", "Etichete..."};
inline constexpr char T_LABELS_TITLE[2][32] = {"Labels", "Etichete"};
inline constexpr char T_SAVE_AS_PDF[2][32] = {"Save as PDF...", "Salveaza ca PDF..."};
inline constexpr char T_SAVE_AS_CSV[2][32] = {"Save as CSV...", "Salveaza ca CSV..."};
inline constexpr char T_CLOSE[2][16] = {"Close", "Inchide"};
// By the wording, %1 is the count of bars and %2 the count of pieces, in the same order in both
// rows.
inline constexpr char T_CUT_LIST_BARS[2][48] = {"%1 bars to cut, %2 pieces", "%1 bare de taiat, %2 bucati"};
inline constexpr char T_LABEL_STOCK_LABEL[2][32] = {"Label stock:", "Coli de etichete:"};
inline constexpr char T_FIRST_LABEL_LABEL[2][32] = {"First free label:", "Prima eticheta libera:"};
// Three numbered placeholders: the total first, then the labels for pieces, then those for stubs
// to stock; 64 bytes a row.
inline constexpr char T_LABEL_COUNT[2][64] = {"%1 labels: %2 for pieces, %3 for stubs to stock",
                                              "%1 etichete: %2 pentru bucati, %3 pentru resturi"};
// T_DIAGRAM_BAR names one bar, and T_DIAGRAM_BARS a run of bars, with %1 the first and %2 the
// last.
inline constexpr char T_DIAGRAM_BAR[2][16] = {"Bar %1", "Bara %1"};
inline constexpr char T_DIAGRAM_BARS[2][16] = {"Bars %1-%2", "Barele %1-%2"};

// Launch dialog: the plan of a type against the least bar length any plan consumes.
inline constexpr char T_CONSUMED[2][32] = {"consumed", "consumat"};
inline constexpr char T_AT_LEAST[2][32] = {"at least", "cel putin"};
inline constexpr char T_WITHIN[2][32] = {"within", "in limita a"};

// Menu entries of the order spreadsheet commands, with their access keys.
inline constexpr char T_MENU_IMPORT_ORDERS_CSV[2][40] = {"&Import orders from CSV...", "&Import comenzi din CSV..."};
// The Romanian entry puts its access key on x, in "E&xport", while the English keeps E.
inline constexpr char T_MENU_EXPORT_ORDERS_CSV[2][40] = {"&Export orders to CSV...", "E&xport comenzi in CSV..."};

// Standard buttons and labels of message boxes and file dialogs, which Qt does not
// translate into Romanian.
inline constexpr char T_YES[2][16] = {"&Yes", "&Da"};
// Yes and No carry access keys in both languages: Y and N in English, D and N in Romanian.
inline constexpr char T_NO[2][16] = {"&No", "&Nu"};
inline constexpr char T_OPEN_BUTTON[2][16] = {"&Open", "&Deschide"};
inline constexpr char T_SAVE_BUTTON[2][16] = {"&Save", "&Salveaza"};
inline constexpr char T_LOOK_IN[2][16] = {"Look in:", "Cauta in:"};
// The English key is n, not the first letter F; the Romanian key is N.
inline constexpr char T_FILE_NAME[2][16] = {"File &name:", "&Nume fisier:"};
// 24 bytes a row, against 16 for the texts above; "Files of type:" has 14 characters.
inline constexpr char T_FILES_OF_TYPE[2][24] = {"Files of type:", "Tip fisiere:"};
