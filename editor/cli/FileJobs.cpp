/*
 * Reads the --jobs setting and file list of a file command, then runs a per-file function on
 * several threads. RunFileJobs hands out file indexes through an atomic counter, so each file is
 * worked on exactly once. Reports are stored under a mutex and printed strictly in file order, and
 * the exit code is 0 only if every report succeeded.
 */
#include "FileJobs.h"

#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iostream>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

bool UsageError(const char* command, const std::string& message) {
    std::cerr << ProgramName << ": " << command << ": " << message << '\n';
    return false;
}

bool ParseJobs(const char* command, const std::string& text, unsigned& jobs) {
    int32_t value = 0;
    // Text that does not parse, zero, negatives and values above MaxJobs are all rejected; "0"
    // gives the usage message.
    if (!platform::ParseInt(text, value) || value < 1 || unsigned(value) > MaxJobs)
        return UsageError(command, "--jobs wants a number of threads from 1 to " +
                                       std::to_string(MaxJobs) + ", not \"" + text + "\"");
    jobs = unsigned(value);
    return true;
}

FileReport Guarded(const std::function<FileReport(const std::string&)>& work,
                   const std::string& file) {
    try {
        // An exception derived from std::exception becomes a failed report for that file, so the
        // other files still run.
        return work(file);
    } catch (const std::exception& e) {
        return {false, {}, std::string(ProgramName) + ": " + file + ": " + e.what() + '\n'};
    }
}

void Print(const FileReport& report) {
    std::cout << report.Out;
    std::cerr << report.Err;
}

} // namespace

std::optional<FileJobs> ReadFileJobs(const CommandParameters& parameters, const char* command) {
    FileJobs result;
    // hardware_concurrency may report 0, hence at least one thread.
    result.Jobs = std::max(1u, std::thread::hardware_concurrency());
    const std::vector<std::string>& ordered = parameters.Ordered;
    for (size_t i = 0; i < ordered.size(); ++i) {
        const std::string& p = ordered[i];
        if (SameTextAscii(p, "--jobs")) {
            if (i + 1 >= ordered.size())
                return UsageError(command, "--jobs needs a value"), std::nullopt;
            if (!ParseJobs(command, ordered[++i], result.Jobs))
                return std::nullopt;
        } else if (p.size() > 7 && SameTextAscii(p.substr(0, 7), "--jobs=")) {
            if (!ParseJobs(command, p.substr(7), result.Jobs))
                return std::nullopt;
        } else if (!IsSwitchParameter(p)) {
            result.Files.push_back(p);
        }
    }
    if (result.Files.empty()) {
        std::cerr << ProgramName << ": " << command << " needs at least one file\n";
        return std::nullopt;
    }
    return result;
}

int RunFileJobs(const FileJobs& jobs, const std::function<FileReport(const std::string&)>& work) {
    const std::vector<std::string>& files = jobs.Files;
    std::vector<FileReport> reports(files.size());
    std::vector<char> done(files.size(), 0);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    size_t printed = 0; // reports before this one are printed
    bool allOk = true;
    // Whichever thread finishes a file prints the reports that are now complete from the
    // first unprinted one on, under the lock, so lines come out in file order.
    const auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            FileReport report = Guarded(work, files[i]);
            const std::lock_guard lock(mutex);
            reports[i] = std::move(report);
            done[i] = 1;
            // Example: if files 0 and 2 are done but 1 is not, printing stops at 1; the thread
            // that finishes 1 then prints both 1 and 2.
            for (; printed < files.size() && done[printed]; ++printed) {
                Print(reports[printed]);
                allOk = allOk && reports[printed].Ok;
                // Emptying a printed report frees its texts early.
                reports[printed] = {};
            }
        }
    };

    // This thread is one of the workers.
    std::vector<std::jthread> helpers;
    // No more threads than files: with 3 files and 8 jobs, two helpers run beside this thread;
    // with one file, none.
    const size_t wanted = std::min<size_t>(jobs.Jobs, files.size());
    try {
        while (helpers.size() + 1 < wanted)
            helpers.emplace_back(worker);
    } catch (const std::system_error&) {
        // Fewer threads than asked for only make the run slower.
    }
    worker();
    // allOk is read only after every helper has joined, so all reports have been counted.
    helpers.clear(); // joins them
    return allOk ? 0 : 1;
}
