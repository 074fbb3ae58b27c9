// Drives the editor's main window offscreen at its start-up size: one full redraw of the
// four views (RedrawViews 255) of a corpus protein, then 200 redraws with the angles
// changing as the auto-rotation changes them, of the main view alone (what every timer
// tick draws) and of all four views; median and worst of each. Then starts the staged
// program with 4hhb on its command line and times process start to the first painted
// main view (best and median of five runs).
#include "bench/Measuring.h"
#include "editor/app/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// Two hundred frames also make the median element 100 of the sorted times.
constexpr int Frames = 200;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats {
    double Median, Worst;
};

// Takes the vector by value and sorts that copy; the median is element size/2, which is the upper
// middle for an even count (100 of 200), and the worst is the largest. It needs at least one time.
Stats Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void BenchRedraws(const std::string& name) {
    const std::string path = bench::CorpusFile("pdb", name);
    // A corpus file that is not there prints one skipped line, and the run goes on with the next
    // name.
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        std::printf("%-16s skipped: %s is not there\n", name.c_str(), path.c_str());
        return;
    }
    TWindowSetup setup;
    setup.FileName = path;
    TFormTevanoChemistry window(setup);
    window.show();
    // Pending events from the show are handled before any timing starts.
    QCoreApplication::processEvents();
    TMolekula& m = window.Molecule();

    // Both clocks are read around one RedrawViews(ViewAll); the load and show above are not timed.
    const auto start = Clock::now();
    const double startCpu = bench::ThreadCpuMs();
    window.RedrawViews(ViewAll);
    const double fullCpu = bench::ThreadCpuMs() - startCpu;
    const double full = Ms(Clock::now() - start);
    std::printf("%-16s %6d atoms, view %dx%d: one full redraw %.1f ms cpu, %.1f ms wall\n",
                name.c_str(), m.AtomCount(), m.ViewWidth(), m.ViewHeight(), fullCpu, full);

    // ViewMain alone, then all four views, each over the same 200 sets of angles.
    for (uint8_t flags : {uint8_t(ViewMain), uint8_t(ViewAll)}) {
        std::vector<double> cpu, wall;
        for (int frame = 0; frame < Frames; ++frame) {
            // Angles are whole degrees: frame 0 gives X 0, Y round(sin 0.785 · 180) = 127 and Z
            // 180.
            m.SetAngleX(std::round(std::sin(frame * 0.03) * 180));
            m.SetAngleY(std::round(std::sin(frame * 0.02 + 0.785) * 180));
            m.SetAngleZ(std::round(std::cos(frame * 0.004) * 180));
            const auto t = Clock::now();
            const double c = bench::ThreadCpuMs();
            window.RedrawViews(flags);
            cpu.push_back(bench::ThreadCpuMs() - c);
            wall.push_back(Ms(Clock::now() - t));
        }
        const Stats byCpu = Summarise(cpu);
        const Stats byWall = Summarise(wall);
        std::printf("%-16s   RedrawViews(%3d) x %d: median %5.1f ms cpu (worst %5.1f), "
                    "median %5.1f ms wall (worst %5.1f)\n",
                    "", flags, Frames, byCpu.Median, byCpu.Worst, byWall.Median, byWall.Worst);
    }
}

void BenchFirstPaint(const std::string& name) {
    const std::string path = bench::CorpusFile("pdb", name);
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        std::printf("start-up         skipped: %s is not there\n", path.c_str());
        return;
    }
    std::vector<double> times;
    // Each run starts a fresh process, so every time includes a full start-up.
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TEVANO_QUIT_AFTER_FIRST_PAINT", "1");
        // Offscreen unless the caller's environment already names a platform.
        if (!env.contains("QT_QPA_PLATFORM"))
            env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        const auto start = Clock::now();
        process.start(TEVANO_STAGE_DIR "/TevanoChem", {"/nosplash", QString::fromStdString(path)});
        // Reads output until a chunk contains "first paint"; after 10 s without output, or once
        // the process ends, the loop stops and the time taken so far is recorded.
        while (process.waitForReadyRead(10000))
            if (process.readAllStandardOutput().contains("first paint"))
                break;
        times.push_back(Ms(Clock::now() - start));
        // Waits up to 10 s for the process to end before the next run begins.
        process.waitForFinished(10000);
    }
    // Of the five sorted times, front is the best and index 2 the median.
    std::sort(times.begin(), times.end());
    std::printf("start-up to first paint with %s: best %.0f ms, median %.0f ms (5 runs)\n",
                name.c_str(), times.front(), times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, because it picks the platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::printf("main window offscreen at its start-up size; %d redraws with changing angles\n",
                Frames);
    for (const char* name : {"4hhb.pdb", "2btv_large.pdb"})
        BenchRedraws(name);
    BenchFirstPaint("4hhb.pdb");
    return 0;
}
