/*
 * Writes a four-atom molecule file, opens it in the main window, and drives the main view with
 * QTest mouse and key events. It then reads the window's molecule back as selected slots, selected
 * wire indices and a text digest. Points come from each atom's SX and SY as set by the latest
 * draw, so they match the main view only after the main view has been drawn last.
 */
#include "CanvasFixture.h"

#include "editor/app/PaintBox.h"

#include <QTest>
#include <sstream>

TFormTevanoChemistry& CanvasFixture::StartSmall() {
    // The lines end in CR LF. The four atoms form a cross with opposite atoms 4 units apart, and
    // each wire type from 1 to 4 appears once.
    const std::string path =
        dir.Write("small.chem", "<tevanochem>\r\n"
                                "<atoms>\r\n"
                                "<item id=\"1\" symbol=\"C\" x=\"-2\" y=\"0\" z=\"0\"/>\r\n"
                                "<item id=\"2\" symbol=\"N\" x=\"2\" y=\"0\" z=\"0\"/>\r\n"
                                "<item id=\"3\" symbol=\"O\" x=\"0\" y=\"2\" z=\"0\"/>\r\n"
                                "<item id=\"4\" symbol=\"S\" x=\"0\" y=\"-2\" z=\"1\"/>\r\n"
                                "</atoms>\r\n"
                                "<wires>\r\n"
                                "<item id1=\"1\" id2=\"2\" typ=\"1\"/>\r\n"
                                "<item id1=\"2\" id2=\"3\" typ=\"2\"/>\r\n"
                                "<item id1=\"3\" id2=\"1\" typ=\"3\"/>\r\n"
                                "<item id1=\"1\" id2=\"4\" typ=\"4\"/>\r\n"
                                "</wires>\r\n"
                                "<title>small</title>\r\n"
                                "</tevanochem>\r\n");
    return Start(path);
}

QPoint CanvasFixture::AtomPoint(int slot) const {
    // Precondition: the slot must hold an atom, because the pointer is used without a check.
    const TAtom* atom = window->Molecule().AtomAt(slot);
    return {atom->SX, atom->SY};
}

QPoint CanvasFixture::WirePoint(int index) const {
    // The wire's Id1 and Id2 are taken as atom slots, and the point is the middle of their screen
    // positions; for example, (10,20) and (30,40) give (20,30).
    const TWire& wire = *window->Molecule().Wires[size_t(index)];
    return (AtomPoint(wire.Id1) + AtomPoint(wire.Id2)) / 2;
}

void CanvasFixture::Click(QPoint point, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(window->pb, Qt::LeftButton, modifiers, point);
}

void CanvasFixture::Drag(Qt::MouseButton button, const std::vector<QPoint>& points) {
    // Presses at the first point, moves through the rest, and releases at the last; with a single
    // point, the press and release share it.
    QTest::mousePress(window->pb, button, {}, points.front());
    for (size_t i = 1; i < points.size(); ++i)
        QTest::mouseMove(window->pb, points[i]);
    QTest::mouseRelease(window->pb, button, {}, points.back());
}

void CanvasFixture::Key(int key, Qt::KeyboardModifiers modifiers) {
    // Keys are sent to the whole window rather than to the view pb.
    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
}

std::vector<int> CanvasFixture::SelectedAtoms() const {
    std::vector<int> found;
    const TMolekula& m = window->Molecule();
    // Slots can be empty, so AtomAt is checked before Selected is read; slot numbers come out in
    // ascending order.
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (m.AtomAt(slot) && m.AtomAt(slot)->Selected)
            found.push_back(slot);
    return found;
}

std::vector<int> CanvasFixture::SelectedWires() const {
    std::vector<int> wires;
    const TMolekula& m = window->Molecule();
    for (size_t i = 0; i < m.Wires.size(); ++i)
        if (m.Wires[i]->Selected)
            wires.push_back(int(i));
    return wires;
}

std::string CanvasFixture::Content() const {
    const TMolekula& m = window->Molecule();
    std::ostringstream out;
    // A header line comes first, then one line per occupied slot and one per wire in list order,
    // so two digests can be compared as plain strings.
    out << m.Title << " factor " << m.BallFactor << " slots " << m.SlotCount() << '\n';
    for (int slot = 0; slot < m.SlotCount(); ++slot)
        if (const TAtom* a = m.AtomAt(slot))
            out << slot << ' ' << a->Ball.Symbol << ' ' << a->X << ' ' << a->Y << ' ' << a->Z
                << '\n';
    for (const auto& w : m.Wires)
        out << "wire " << w->Id1 << '-' << w->Id2 << ' ' << w->Typ << '\n';
    return out.str();
}
