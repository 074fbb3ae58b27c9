// Times loading and saving generated .chem files of 10,000 and 100,000 atoms.
//
// Load is reading the file's text and LoadFromText; save is BuildText over the file's kept
// text and its layout and the atomic write, as the editor does when it opens a file and
// saves it. Each figure
// is the best of a few runs. The targets: the 100,000-atom figures grow at most 12 times
// over the 10,000-atom ones, and load plus save of 100,000 atoms stays under 80 ms. The
// exit code is 1 when a target is missed.
#include "editor/core/Molekula.h"
#include "editor/files/ChemReader.h"
#include "editor/files/ChemWriter.h"
#include "platform/Numbers.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of this process, which other programs running at the same time do not
// inflate the way they inflate the wall-clock time.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A molecule of n atoms in a random cloud: each atom is joined to the one before it, and
// every third also to the one two before it.
platform::Lines GenerateDocument(int n) {
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return double(state >> 11) / double(1ull << 53);
    };
    const char* const symbols[] = {"C", "H", "N", "O", "S", "CL"};
    platform::Lines lines = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                             "<tevanochem>",
                             "<title>",
                             "  Generated",
                             "</title>",
                             "\t<settings MinFactor=\"0.20\" MaxFactor=\"2.50\" "
                             "BallFactor=\"1.00\"/>",
                             "\t<atoms>"};
    for (int i = 1; i <= n; ++i) {
        std::string line = "\t\t<item id=\"" + std::to_string(i) + "\" symbol=\"" +
                           symbols[int(next() * 6)] + "\"";
        for (const char* axis : {" x=\"", " y=\"", " z=\""})
            line += axis + platform::FormatGeneral((next() - 0.5) * 200, ',') + "\"";
        lines.push_back(line + "/>");
    }
    lines.emplace_back("\t</atoms>");
    lines.emplace_back("\t<wires>");
    for (int i = 2; i <= n; ++i) {
        lines.push_back("\t\t<item id1=\"" + std::to_string(i - 1) + "\" id2=\"" +
                        std::to_string(i) + "\" typ=\"1\"/>");
        if (i % 3 == 0)
            lines.push_back("\t\t<item id1=\"" + std::to_string(i - 2) + "\" id2=\"" +
                            std::to_string(i) + "\" typ=\"2\"/>");
    }
    lines.emplace_back("\t</wires>");
    lines.emplace_back("</tevanochem>");
    return lines;
}

// A moment in both clocks.
struct Stamp {
    Clock::time_point wall = Clock::now();
    double cpu = CpuSeconds();
};

struct Span {
    double wall = 1e9, cpu = 1e9;
};

Span Between(const Stamp& a, const Stamp& b) {
    return {std::chrono::duration<double>(b.wall - a.wall).count(), b.cpu - a.cpu};
}

// The best of several runs of each step, by wall-clock time.
struct Figures {
    Span read, parse, build, write;
    Span Load() const { return {read.wall + parse.wall, read.cpu + parse.cpu}; }
    Span Save() const { return {build.wall + write.wall, build.cpu + write.cpu}; }
};

void KeepBest(Span& best, const Span& s) {
    if (s.wall < best.wall)
        best = s;
}

Figures Measure(const std::string& folder, int atoms) {
    const std::string path = folder + "/bench" + std::to_string(atoms) + ".chem";
    if (!platform::WriteFileLines(path, GenerateDocument(atoms))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    Figures best;
    TMolekula molecule;
    for (int run = 0; run < 7; ++run) {
        const Stamp t0;
        std::string kept;
        platform::ReadFileText(path, kept);
        const Stamp t1;
        TChemLayout layout;
        LoadFromText(molecule, kept, nullptr, &layout);
        const Stamp t2;
        const std::string text = BuildText(molecule, kept, &layout);
        const Stamp t3;
        platform::WriteFileBytes(path, text);
        const Stamp t4;
        KeepBest(best.read, Between(t0, t1));
        KeepBest(best.parse, Between(t1, t2));
        KeepBest(best.build, Between(t2, t3));
        KeepBest(best.write, Between(t3, t4));
    }
    if (molecule.AtomCount() != atoms) {
        std::fprintf(stderr, "read %d atoms of %d\n", molecule.AtomCount(), atoms);
        std::exit(1);
    }
    std::printf("%6d atoms, %6zu wires: load %6.1f ms (read %5.1f + parse %5.1f), "
                "save %6.1f ms (build %5.1f + write %5.1f); processor time load %6.1f ms, "
                "save %6.1f ms\n",
                atoms, molecule.Wires.size(), best.Load().wall * 1000, best.read.wall * 1000,
                best.parse.wall * 1000, best.Save().wall * 1000, best.build.wall * 1000,
                best.write.wall * 1000, best.Load().cpu * 1000, best.Save().cpu * 1000);
    return best;
}

} // namespace

int main() {
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    const std::string folder = dir.path().toStdString();
    const Figures small = Measure(folder, 10000);
    const Figures large = Measure(folder, 100000);
    // Growth is judged on processor time, which other programs sharing the machine do not
    // distort; the wall-clock ratios are shown beside it.
    const double loadRatio = large.Load().cpu / small.Load().cpu;
    const double saveRatio = large.Save().cpu / small.Save().cpu;
    const double total = large.Load().wall + large.Save().wall;
    const bool linear = loadRatio <= 12 && saveRatio <= 12;
    const bool fast = total < 0.08;
    std::printf("growth 10k -> 100k in processor time: load x%.1f, save x%.1f (wall clock x%.1f, "
                "x%.1f; target <= 12): %s\n",
                loadRatio, saveRatio, large.Load().wall / small.Load().wall,
                large.Save().wall / small.Save().wall, linear ? "ok" : "MISSED");
    std::printf("load + save of 100k atoms: %.0f ms, processor time %.0f ms (target < 80 ms): "
                "%s\n",
                total * 1000, (large.Load().cpu + large.Save().cpu) * 1000, fast ? "ok" : "MISSED");
    return linear && fast ? 0 : 1;
}
