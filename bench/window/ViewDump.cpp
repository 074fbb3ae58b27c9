// Hand-run check of the main window's four views: writes, for a list of molecule files,
// window sizes and angles, a digest of the four views' pixels and of the atoms' screen
// positions after each redraw, one line per case. Two builds' outputs compared with diff
// show whether a change to the drawing altered any pixel.
//   view_dump FILE...            prints the digests
//   view_dump --time FILE [FLAGS [FRAMES]]  times RedrawViews of each view alone and of all
//                                           four, or with the given flags
#include "bench/Measuring.h"
#include "editor/app/MainWindow.h"

#include <QApplication>
#include <QCryptographicHash>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

QByteArray Digest(TFormTevanoChemistry& window) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto add = [&](const TBitmap& b) {
        const int w = b.Width(), h = b.Height();
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&w), sizeof w));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&h), sizeof h));
        for (int y = 0; y < h; ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(b.ScanLine(y)), 3 * w));
    };
    for (int pane = 0; pane < 3; ++pane)
        add(window.PaneBitmap(pane));
    add(window.Molecule().View);
    for (const auto& atom : window.Molecule().Atoms)
        if (atom) {
            const int32_t p[2] = {atom->SX, atom->SY};
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(p), sizeof p));
        }
    return hash.result().toHex().left(16);
}

// The window at its start-up size with the file open, shown and drawn.
std::unique_ptr<TFormTevanoChemistry> OpenWindow(const std::string& file) {
    TWindowSetup setup;
    setup.FileName = file;
    auto window = std::make_unique<TFormTevanoChemistry>(setup);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void Dump(const std::string& file) {
    const auto shown = OpenWindow(file);
    TFormTevanoChemistry& window = *shown;
    TMolekula& m = window.Molecule();
    const std::string name = file.substr(file.find_last_of('/') + 1);
    const auto report = [&](const char* what) {
        std::printf("%-28s %4dx%-4d %-24s %s\n", name.c_str(), window.width(), window.height(),
                    what, Digest(window).constData());
    };
    const QSize sizes[] = {{814, 600}, {1200, 900}, {500, 360}, {330, 260}};
    const double angles[][3] = {{0, 0, 0}, {30, -45, 10}, {175, 90, -120}, {-33.3, 12.7, 250}};
    for (const QSize size : sizes) {
        window.resize(size);
        QCoreApplication::processEvents();
        for (const auto& a : angles) {
            m.SetAngleX(a[0]);
            m.SetAngleY(a[1]);
            m.SetAngleZ(a[2]);
            window.RedrawViews(ViewAll);
            report(
                ("angles " + std::to_string(int(a[0])) + "," + std::to_string(int(a[1]))).c_str());
        }
        // Changes the panes must show at once.
        for (size_t i = 0; i < m.Atoms.size(); i += 7)
            if (m.Atoms[i])
                m.Atoms[i]->Selected = true;
        window.RedrawViews(ViewAll);
        report("some selected");
        m.SetBallFactor(1.7);
        window.RedrawViews(ViewAll);
        report("ball factor 1.7");
        m.MoveSelected(30, -20, 10);
        window.RedrawViews(ViewAll);
        report("moved");
        m.SetShowWires(false);
        window.RedrawViews(ViewAll);
        report("no wires");
        m.SetShowAtoms(false);
        window.RedrawViews(ViewAll);
        report("no atoms");
        m.SetShowWires(true);
        m.SetShowAtoms(true);
        m.SetBackColor(0x604020);
        window.RedrawViews(ViewAll);
        report("back colour");
        if (m.AtomAt(0)) {
            m.AtomAt(0)->X += 500;
            m.SetAtomElement(*m.AtomAt(0), "AU");
        }
        for (const auto& wire : m.Wires)
            wire->Selected = true;
        window.RedrawViews(ViewAll);
        report("atom 0 edited");
        m.DeleteAtom(1);
        window.RedrawViews(ViewAll);
        report("atom 1 deleted");
        m.FitToView();
        window.RedrawViews(ViewAll);
        report("fitted");
        m.UnselectAtoms();
        m.UnselectWires();
        m.SetBallFactor(1);
        m.SetBackColor(0);
        window.RedrawViews(ViewAll);
        report("restored");
    }
}

// Out of line so that a profiler can count only the timed redraws
// (valgrind --tool=callgrind --toggle-collect='*TimedRedraw*').
__attribute__((noinline)) void TimedRedraw(TFormTevanoChemistry& window, uint8_t flags) {
    window.RedrawViews(flags);
}

void Time(const std::string& file, const std::vector<uint8_t>& flagList, int frames) {
    const auto shown = OpenWindow(file);
    TFormTevanoChemistry& window = *shown;
    TMolekula& m = window.Molecule();
    for (int pane = 0; pane < 3; ++pane)
        std::printf("pane %d: %dx%d\n", pane, window.PaneBitmap(pane).Width(),
                    window.PaneBitmap(pane).Height());
    for (const uint8_t flags : flagList) {
        std::vector<double> cpu;
        for (int frame = 0; frame < frames; ++frame) {
            m.SetAngleX(frame * 3.0);
            m.SetAngleY(frame * 5.0);
            const double c = bench::ThreadCpuMs();
            TimedRedraw(window, flags);
            cpu.push_back(bench::ThreadCpuMs() - c);
        }
        std::sort(cpu.begin(), cpu.end());
        std::printf("RedrawViews(%3d): median %.2f ms cpu\n", flags, cpu[cpu.size() / 2]);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc >= 3 && std::string(argv[1]) == "--time") {
        std::vector<uint8_t> flags{1, 2, 4, 8, 255};
        if (argc >= 4)
            flags = {uint8_t(std::stoi(argv[3]))};
        Time(argv[2], flags, argc >= 5 ? std::stoi(argv[4]) : 100);
        return 0;
    }
    for (int i = 1; i < argc; ++i)
        Dump(argv[i]);
    return 0;
}
