// Builds job lists from scripts of growing length and prints the time each takes, so
// that the growth with the script's length can be read off: each script has N distinct
// MAKEDIR lines of module A, the same N lines of module B, which merge into them, and N
// other lines without modules.
//
//   joblist_bench [N ...]     default: 10000 20000 40000 80000 160000
#include "installer/wizard/JobList.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace wizard;

namespace {

double BuildSeconds(int count, size_t& records) {
    const Lines variables{"%DSTROOT%=/opt/Tevano"};
    const Lines associations;
    const JobContext context{variables, "/nowhere/", associations, {}, "A,B,"};
    Lines script;
    script.reserve(size_t(count) * 3);
    for (const char* suffix : {")->A", ")->B"})
        for (int i = 0; i < count; ++i)
            script.push_back("MAKEDIR(%DSTROOT%\\f" + std::to_string(i) + suffix);
    for (int i = 0; i < count; ++i)
        script.push_back("MAKEDIR(%DSTROOT%\\plain" + std::to_string(i) + ")");
    JobList jobs;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& line : script)
        jobs.ExpandJobLine(line, context);
    records = jobs.Records().size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::stoi(argv[i]));
    if (counts.empty())
        counts = {10000, 20000, 40000, 80000, 160000};
    std::printf("%10s %12s %10s %12s\n", "N", "script", "records", "seconds");
    for (const int count : counts) {
        size_t records = 0;
        double best = 1e9;
        for (int run = 0; run < 3; ++run)
            best = std::min(best, BuildSeconds(count, records));
        std::printf("%10d %12d %10zu %12.3f\n", count, count * 3, records, best);
    }
    return 0;
}
