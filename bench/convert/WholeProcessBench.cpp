// Times whole processes side by side: `TevanoChem --convert` of the largest PDB entry of
// the corpus against `gemmi convert` of the same file to PDB (wall clock, processor time
// and peak memory of each run, medians), the editor's own open path for that file (import,
// load, fit; no drawing) inside this process, and one `--convert` run over the whole
// molfile collection, beside the same run of an earlier build when one is named.
//
// Usage: bench_whole_process [corpus folder] [--reference OLD_TEVANOCHEM]
// gemmi is not needed to build or test the project; without it (Debian package `gemmi`)
// its side is skipped with a note.
#include "editor/core/Molekula.h"
#include "editor/files/Document.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// The children get this process's environment unchanged, through posix_spawn.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Figures of one child process; when the spawn fails, the times stay 0 and ExitCode stays -1, so
// Summarise counts the run as failed.
struct Run {
    double WallMs = 0, CpuMs = 0, PeakMb = 0;
    int ExitCode = -1;
};

// Starts the program in the folder with its output discarded and waits for it.
Run Spawn(const std::vector<std::string>& arguments, const std::string& folder) {
    // The pointers point into the strings of arguments, which must outlive the spawn; posix_spawn
    // needs the closing nullptr.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 1 (standard output) goes to /dev/null in the child; standard error stays shared
    // with this process.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The child changes into the folder before it starts, so relative file names among the
    // arguments resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    Run run;
    pid_t pid = 0;
    const auto start = Clock::now();
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    int status = 0;
    rusage usage{};
    // wait4 blocks until the child ends and fills in that child's own resource use.
    wait4(pid, &status, 0, &usage);
    run.WallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // Processor time is user plus system time of the child.
    run.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    run.PeakMb = usage.ru_maxrss / 1024.0;
    // A child ended by a signal has no exit code and is recorded as -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// For an even count this takes the upper of the two middle values: sorted {1, 2, 3, 4} gives index
// 2, that is 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Summary {
    double Wall, Cpu, Peak;
    int Failures;
};

// Wall and processor times are medians; peak memory is the largest of all runs; Failures counts
// runs whose exit code is not 0.
Summary Summarise(const std::vector<Run>& runs) {
    std::vector<double> wall, cpu, peak;
    int failures = 0;
    for (const Run& r : runs) {
        wall.push_back(r.WallMs);
        cpu.push_back(r.CpuMs);
        peak.push_back(r.PeakMb);
        failures += r.ExitCode != 0;
    }
    return {Median(wall), Median(cpu), *std::max_element(peak.begin(), peak.end()), failures};
}

void PrintSummary(const char* what, const Summary& s) {
    std::printf("  %-34s wall %6.1f ms  processor %6.1f ms  peak %5.1f MB%s\n", what, s.Wall, s.Cpu,
                s.Peak, s.Failures ? "  (some runs failed)" : "");
}

// Converts to the local 8-bit file name encoding that the POSIX calls expect.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The PDB is copied into the temporary folder, and the children are given only its bare name, so
// every output they write lands there.
void BenchLargePdb(const QString& corpus, const QString& temp, const std::string& program) {
    const QString source = corpus + "/pdb/2btv_large.pdb";
    if (!QFile::copy(source, temp + "/2btv_large.pdb")) {
        std::printf("%s not found: the large PDB figures are skipped\n", Local(source).c_str());
        return;
    }
    const std::string folder = Local(temp);
    const QString gemmi = QStandardPaths::findExecutable("gemmi");
    constexpr int Runs = 21;
    std::vector<Run> ours, theirs;
    for (int i = 0; i < Runs; ++i) { // interleaved, so both see the same machine
        ours.push_back(Spawn({program, "--convert", "2btv_large.pdb"}, folder));
        if (!gemmi.isEmpty())
            theirs.push_back(
                Spawn({Local(gemmi), "convert", "2btv_large.pdb", "gemmi-out.pdb"}, folder));
    }
    std::printf("2btv_large.pdb, whole processes, medians of %d runs (peak: the largest):\n", Runs);
    const Summary a = Summarise(ours);
    PrintSummary("TevanoChem --convert", a);
    if (gemmi.isEmpty()) {
        std::printf("  gemmi not found: install the Debian package gemmi to compare "
                    "(it is used by this benchmark only)\n");
    } else {
        const Summary b = Summarise(theirs);
        PrintSummary("gemmi convert (to PDB)", b);
        // Only the wall clock is judged: 30 ms against gemmi's 70 ms is 0.43, which is ok; the
        // processor ratio is only printed.
        std::printf("  ratio TevanoChem / gemmi: wall %.2f, processor %.2f (target <= 0.50): %s\n",
                    a.Wall / b.Wall, a.Cpu / b.Cpu, a.Wall <= 0.5 * b.Wall ? "ok" : "MISSED");
    }
    std::printf("  peak memory of --convert: %.1f MB (target <= 25 MB): %s\n", a.Peak,
                a.Peak <= 25 ? "ok" : "MISSED");

    // The editor's open path in this process: import, load, fit to the view.
    std::vector<double> open;
    // The same molecule is passed to every open; each run gets a fresh document.
    TMolekula molecule;
    for (int i = 0; i < Runs; ++i) {
        TDocument document;
        const auto start = Clock::now();
        // A failed open ends the benchmark without printing the open figure.
        if (!OpenFile(molecule, document, folder + "/2btv_large.pdb"))
            return;
        open.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("  open in the editor (import, load, fit; %d atoms): %.1f ms median "
                "(target <= 40 ms): %s\n",
                molecule.AtomCount(), Median(open), Median(open) <= 40 ? "ok" : "MISSED");
}

// Subfolders are flattened into one folder: "a/b.mol" becomes "a__b.mol", so one run can be given
// every file by its bare name.
void BenchCollection(const QString& corpus, const QString& temp, const std::string& program,
                     const std::string& reference) {
    QStringList files;
    for (QDirIterator it(corpus + "/mol/collection", {"*.mol"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString source = it.next();
        QString name = QDir(corpus + "/mol/collection").relativeFilePath(source);
        name.replace('/', "__");
        QFile::copy(source, temp + "/" + name);
        files << name;
    }
    if (files.isEmpty())
        return;
    // Sorted, so both builds get the files in the same order on every run.
    files.sort();
    constexpr int Runs = 7;
    std::vector<Run> ours, old;
    for (int i = 0; i < Runs; ++i) {
        std::vector<std::string> ourArguments = {program, "--convert"};
        for (const QString& f : files)
            ourArguments.push_back(Local(f));
        ours.push_back(Spawn(ourArguments, Local(temp)));
        if (!reference.empty()) {
            // The same argument list is reused; only the program differs.
            ourArguments[0] = reference;
            old.push_back(Spawn(ourArguments, Local(temp)));
        }
    }
    std::printf("molfile collection (%lld files) in one --convert run, medians of %d runs:\n",
                static_cast<long long>(files.size()), Runs);
    const Summary a = Summarise(ours);
    PrintSummary("this build", a);
    if (!old.empty()) {
        const Summary b = Summarise(old);
        PrintSummary("reference build", b);
        // A 5% margin is allowed: against a reference of 200 ms, up to 210 ms is ok.
        std::printf("  no slower than the reference (processor time): %s\n",
                    a.Cpu <= b.Cpu * 1.05 ? "ok" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString corpus = QString(TEVANO_SOURCE_DIR "/../shared/corpus");
    std::string reference;
    // "--reference" takes the next argument as the old program; any other argument replaces the
    // corpus folder, so the last one wins, and a "--reference" with nothing after it is taken as
    // the corpus.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--reference" && i + 1 < argc)
            reference = argv[++i];
        else
            corpus = QString::fromLocal8Bit(argv[i]);
    }
    const std::string program = TEVANO_STAGE_DIR "/TevanoChem";
    // A missing program or corpus exits with 0, so the benchmark counts as skipped rather than
    // failed.
    if (!QFile::exists(QString::fromStdString(program)) || !QDir(corpus).exists()) {
        std::printf("TevanoChem not built or corpus %s not found: nothing to measure\n",
                    Local(corpus).c_str());
        return 0;
    }
    // Each benchmark gets its own temporary folder, removed when main returns.
    QTemporaryDir pdb, collection;
    BenchLargePdb(corpus, pdb.path(), program);
    BenchCollection(corpus, collection.path(), program, reference);
    return 0;
}
