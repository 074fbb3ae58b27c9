// Drives the real main window offscreen at its start-up size with 2btv (49,061 atoms):
//   - a click in select mode that selects one atom: the press and release events on the
//     main view, that is the hit test and the redraw of all four views that follows;
//   - a nudge-key press that moves 1,000 selected atoms: the key event, the undo step it
//     records, the move and the redraw;
//   - the heap that 100 undo steps of single-atom nudges hold (glibc's count of bytes in
//     use, before and after), beside the heap of the molecule itself.
// Times are medians of many runs, as processor time of the thread and as wall time.
#include "bench/Measuring.h"
#include "editor/app/MainWindow.h"
#include "editor/app/PaintBox.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 60;

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct Timing {
    std::vector<double> Cpu, Wall;
    template <typename F> void Measure(F&& f) {
        const auto wall = Clock::now();
        const double cpu = bench::ThreadCpuMs();
        f();
        Cpu.push_back(bench::ThreadCpuMs() - cpu);
        Wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - wall).count());
    }
    static double Median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void Print(const char* what) const {
        std::printf("%-44s median %6.2f ms cpu, %6.2f ms wall (%zu runs)\n", what, Median(Cpu),
                    Median(Wall), Cpu.size());
    }
};

void Send(QWidget* target, QEvent::Type type, QPoint p, Qt::KeyboardModifiers modifiers = {}) {
    QMouseEvent event(type, p, target->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
    QCoreApplication::sendEvent(target, &event);
}

void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

// Points where a press hits an atom: the screen positions of atoms spread over the slot
// list, inside the view and below the legend. The hit test selects the first atom in slot
// order whose square holds the point, in a protein often another one than the atom
// whose centre it is.
std::vector<QPoint> AtomPoints(const TMolekula& m, int width, int height, size_t wanted) {
    std::vector<QPoint> found;
    for (int slot = 0; slot < m.SlotCount() && found.size() < wanted; slot += 397)
        if (const TAtom* atom = m.AtomAt(slot); atom && atom->SX >= 20 && atom->SY >= 120 &&
                                                atom->SX < width - 20 && atom->SY < height - 20)
            found.push_back({atom->SX, atom->SY});
    return found;
}

void Bench(const std::string& path) {
    const size_t heapBefore = HeapInUse();
    TWindowSetup setup;
    setup.FileName = path;
    TFormTevanoChemistry window(setup);
    window.show();
    QCoreApplication::processEvents();
    TMolekula& m = window.Molecule();
    const size_t heapWithMolecule = HeapInUse();
    std::printf("%s: %d atoms, %zu wires, view %dx%d; heap of the window with it %.1f MB\n",
                QFileInfo(QString::fromStdString(path)).fileName().toUtf8().constData(),
                m.AtomCount(), m.Wires.size(), m.ViewWidth(), m.ViewHeight(),
                (heapWithMolecule - heapBefore) / 1e6);

    window.btnSelectClick();
    window.RedrawViews(ViewAll);
    const std::vector<QPoint> points = AtomPoints(m, m.ViewWidth(), m.ViewHeight(), Runs);
    Timing click;
    for (const QPoint p : points) {
        click.Measure([&] {
            Send(window.pb, QEvent::MouseButtonPress, p);
            Send(window.pb, QEvent::MouseButtonRelease, p);
        });
        if (m.SelectedAtomCount() != 1) {
            std::printf("  a click at %d, %d did not select one atom\n", p.x(), p.y());
            return;
        }
    }
    click.Print("click selecting one atom (hit test + redraw)");

    m.UnselectAtoms();
    for (int slot = 0, chosen = 0; slot < m.SlotCount() && chosen < 1000; slot += 7)
        if (TAtom* atom = m.AtomAt(slot)) {
            atom->Selected = true;
            ++chosen;
        }
    window.RedrawViews(ViewAll);
    Timing nudge;
    for (int run = 0; run < Runs; ++run)
        nudge.Measure([&] { PressKey(&window, run % 2 ? Qt::Key_Left : Qt::Key_Right); });
    nudge.Print("nudge key moving 1,000 selected atoms");

    // Undo steps of one atom each; a few nudges first, so that whatever the first moves
    // allocate for good is not counted.
    m.UnselectAtoms();
    m.AtomAt(0)->Selected = true;
    for (int run = 0; run < 5; ++run)
        PressKey(&window, Qt::Key_Up);
    window.History.Clear();
    const size_t heapStart = HeapInUse();
    for (int run = 0; run < 100; ++run)
        PressKey(&window, Qt::Key_Up);
    const size_t heapEnd = HeapInUse();
    std::printf("100 undo steps of single-atom moves: %zu steps, heap +%.1f KB "
                "(the steps' own estimate %.1f KB)\n",
                window.History.StepCount(), (double(heapEnd) - double(heapStart)) / 1e3,
                window.History.Bytes() / 1e3);
    window.SetModified(false);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string path = bench::CorpusFile("pdb", "2btv_large.pdb");
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        std::printf("skipped: %s is not there\n", path.c_str());
        return 0;
    }
    // Wall times count the time other programs ran; the load says how busy the machine was.
    if (QFile load("/proc/loadavg"); load.open(QIODevice::ReadOnly))
        std::printf("load average %s", load.readLine().constData());
    Bench(path);
    return 0;
}
