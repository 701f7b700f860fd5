#pragma once

#include <string>

// The data folder of an installed program for the user who runs it: the application data
// location of "kalomax" (~/.local/share/kalomax on Linux, where XDG_DATA_HOME points;
// %APPDATA%\kalomax on Windows). Both front ends ask here, so both find the same folder.
std::string UserDataFolder();
