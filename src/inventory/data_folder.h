#pragma once

#include <string>

// Where the data files of a run live. Portable mode: the executable's own folder holds a bar
// manager file and may be written, so it is the data folder (the build's program folder, a
// folder install on Windows). Installed mode: the user's data folder, made at the first start.

bool IsPortableDataFolder(const std::string& folder);

// The executable's folder in portable mode, else the user's data folder.
std::string ChooseDataFolder(const std::string& executableFolder, const std::string& userDataFolder);

// The data folder as the user is shown it: without a trailing separator.
std::string ShownDataFolder();

// The first start in the data folder (ProgramFolder): it holds no bar manager file yet.
bool IsNewDataFolder();

// Makes the data folder ready at its first start: the folders orders, report and backup; then,
// when `sampleFolder` holds a sample inventory, the question whether to add it and its job;
// then an empty inventory and empty category lists for whatever is still missing. A file that
// exists is never replaced, and the bar manager file comes last, so a start cut short is
// a first start again. Raises naming the folder or file that could not be made.
void SetUpNewDataFolder(const std::string& sampleFolder);
