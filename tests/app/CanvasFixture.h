// A main window showing a small molecule whose atoms and wires lie well apart on the
// screen, so that tests can press on each of them; with helpers that press, drag and
// type on the window as a user does, and a digest of the molecule's content.
#pragma once

#include "WindowFixture.h"

#include <QPoint>
#include <string>
#include <vector>

class CanvasFixture : public WindowFixture {
protected:
    // Opens small.chem: C(-2,0,0) N(2,0,0) O(0,2,0) S(0,-2,1), wires C-N (type 1),
    // N-O (2), O-C (3), C-S (4), titled "small".
    TFormTevanoChemistry& StartSmall();
    // Screen position of an atom or of a wire's middle in the main view.
    QPoint AtomPoint(int slot) const;
    QPoint WirePoint(int index) const;
    // A press and release on the main view (select mode selects there).
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {});
    // A drag on the main view with one button, through the given points.
    void Drag(Qt::MouseButton button, const std::vector<QPoint>& points);
    void Key(int key, Qt::KeyboardModifiers modifiers = {});
    std::vector<int> SelectedAtoms() const;
    std::vector<int> SelectedWires() const;
    // Everything a file keeps of the molecule: slots, atoms, wires, title, ball factor.
    std::string Content() const;
};
