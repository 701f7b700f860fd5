#pragma once

#include <string>

// The program's own files (executables, the optimizer library, help pages, the report logo,
// the sample data) live apart from the data folder. A portable folder (the build's program
// folder, a folder install on Windows) holds them beside the executable; an installed program
// keeps its library in lib/kalomax/ and the rest in share/kalomax/, both found from the
// executable's folder so that a moved install still works.

// Set once by main from the running executable; tests set a temporary folder.
void SetExecutableFolder(const std::string& folder);
const std::string& ExecutableFolder();

// A library of the program: beside the executable, else in ../lib/kalomax/ of the install.
std::string InstalledLibraryPath(const std::string& fileName);

// A file of the program's resources ("help", "report/logo.png", "sample"), addressed like
// ProgramFilePath: in the executable's own folder when it holds "help", else in
// ../share/kalomax/ of the install.
std::string ProgramResourcePath(const std::string& subFolder, const std::string& fileName);

// Copies the report logo from the program's resources into the "report" folder of the data
// folder when that folder exists and lacks it; reports link it from there. False when the
// copy was needed and failed (a report then shows no logo, nothing more).
bool CopyReportLogoWhenMissing();
