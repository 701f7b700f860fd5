// A generated job written as a data folder of the program, so that kalomax-cli
// runs it the way a workshop would: one type of bar in `bfm`, its stock file,
// and the job in orders/large.odr.
#ifndef KALOMAX_BENCH_LARGE_DATA_FOLDER_H
#define KALOMAX_BENCH_LARGE_DATA_FOLDER_H

#include "general_jobs.h"

#include <string>

namespace kalomax::bench {

// The job file's path inside a data folder written by WriteDataFolder.
std::string JobFileOf(const std::string& folder);

// Creates `folder` (and its orders, report and backup folders) and writes the
// job into it; false, with the cause on the standard error, when a file could
// not be written.
bool WriteDataFolder(const GeneralJob& job, const std::string& folder);

} // namespace kalomax::bench

#endif
