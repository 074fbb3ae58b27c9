// The file loop of the headless commands that handle many files (--convert, --thumbnails):
// the files are spread over worker threads, and each file's lines are printed in the
// order the files were given, so the output is the same however many threads run.
//
// Each file is handled on its own: the work for one file must use nothing another file's
// work changes (each file gets a model of its own), and a file that fails, even by an
// exception, does not stop the others.
#pragma once

#include "CommandLine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FileJobs {
    std::vector<std::string> Files;
    unsigned Jobs = 1; // worker threads: --jobs N, else the number of cores
};

// The files and the --jobs value (--jobs N or --jobs=N, N from 1 to MaxJobs) of a command;
// nothing, after a usage error on stderr, when the value is bad or there are no files.
std::optional<FileJobs> ReadFileJobs(const CommandParameters& parameters, const char* command);

constexpr unsigned MaxJobs = 256;

// What one file's work printed, and whether it succeeded.
struct FileReport {
    bool Ok = false;
    std::string Out; // for stdout
    std::string Err; // for stderr
};

// Runs work for every file, jobs at a time, writes each report's text in file order as
// soon as it and those before it are done, and returns the exit code: 0 only when every
// file succeeded, else 1.
int RunFileJobs(const FileJobs& jobs, const std::function<FileReport(const std::string&)>& work);
