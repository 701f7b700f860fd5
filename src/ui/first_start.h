#pragma once

// Makes the data folder ready before the main window reads it: at the first start the folder
// itself and the question about the sample data, at every start the report logo when it is
// missing. False when the folder could not be made; the message has been shown then.
bool PrepareDataFolder();
