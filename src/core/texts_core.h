#pragma once

#include "core/language.h"

// Captions of the catching places and of questions.
inline constexpr char T_ERROR[2][32] = {"Error", "Eroare"};
inline constexpr char T_APPLICATION_ERROR[2][32] = {"Application error", "Eroare de utilizare"};
inline constexpr char T_QUESTION[2][32] = {"Question", "Intrebare"};

// Shared file helpers.
inline constexpr char T_FILE_CANNOT_BE_OPENED[2][256] = {
    "The file cannot be opened!", "Fisierul nu poate fi deschis!"};

// The lock of the data folder.
inline constexpr char T_DATA_FOLDER_IN_USE[2][256] = {
    "The data folder is in use by another Kalomax program; try again when it has finished:",
    "Dosarul de date este folosit de alt program Kalomax; incercati din nou dupa ce acesta termina:"};
inline constexpr char T_LOCK_FILE_NOT_CREATED[2][256] = {
    "The lock file of the data folder could not be created!",
    "Fisierul de blocare al dosarului de date nu poate fi creat!"};
