// The rotation angles dialog: opened by a double-click on the angles panel only, the
// fields applied live as whole degrees, the step keys wrapping into 0..359, typed values
// taken as they are, red invalid fields, and the angles set back unless confirmed.
#include "WindowFixture.h"

#include "editor/app/FormInputCoord.h"
#include "editor/app/StatusBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using FormInputCoordTest = WindowFixture;

std::array<double, 3> Angles(const TMolekula& m) {
    return {m.AngleX, m.AngleY, m.AngleZ};
}

TEST_F(FormInputCoordTest, OpensOnlyFromTheAnglesPanel) {
    TFormTevanoChemistry& w = Start();
    AnswerDialogs<TFormInputCoord>([](TFormInputCoord& d) { return d.result(); });
    // Panels 0, 1 and 2 end at 50, 105 and 270; the last one never counts.
    const std::pair<int, int> presses[] = {{10, 0}, {60, 0}, {110, 1}, {269, 2}, {300, 2}};
    for (const auto& [x, opened] : presses) {
        DoubleClick(w.StatusBar, QPoint(x, 5));
        EXPECT_EQ(dialogsAnswered, opened) << x;
    }
}

TEST_F(FormInputCoordTest, FieldsTurnTheViewLive) {
    TFormTevanoChemistry& w = Start();
    TMolekula& m = w.Molecule();
    m.SetAngleX(12.6);
    m.SetAngleY(-40);
    m.SetAngleZ(0);
    AnswerDialogs<TFormInputCoord>([&](TFormInputCoord& d) {
        EXPECT_EQ(d.windowTitle(), " Data input");
        EXPECT_EQ(d.eX->text(), "13");
        EXPECT_EQ(d.eY->text(), "-40");
        EXPECT_EQ(d.eZ->text(), "0");
        EXPECT_EQ(d.focusWidget(), d.eX);
        struct Step {
            QLineEdit* field;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
        };
        const Step steps[] = {
            {d.eZ, Qt::Key_Down, {}, "359"},
            {d.eZ, Qt::Key_Up, {}, "0"},
            {d.eZ, Qt::Key_Up, Qt::ShiftModifier, "10"},
            {d.eY, Qt::Key_Up, {}, "321"}, // -39 brought into 0..359
            {d.eY, Qt::Key_Down, Qt::ShiftModifier, "311"},
        };
        for (const Step& step : steps) {
            QTest::keyClick(step.field, step.key, step.modifiers);
            EXPECT_EQ(step.field->text().toStdString(), step.text);
        }
        EXPECT_EQ(Angles(m), (std::array<double, 3>{13, 311, 10}));
        // Stepping past the largest integer still lands in 0..359: 2^31 mod 360 is 128.
        TypeInto(*d.eZ, "2147483647");
        QTest::keyClick(d.eZ, Qt::Key_Up);
        EXPECT_EQ(d.eZ->text(), "128");
        TypeInto(*d.eZ, "10");
        // Typed values are taken unchanged; text that is no integer is red and ignored,
        // also by the step keys.
        TypeInto(*d.eX, "400");
        EXPECT_EQ(m.AngleX, 400);
        TypeInto(*d.eX, "x");
        EXPECT_EQ(d.eX->palette().color(QPalette::Text), QColor(Qt::red));
        QTest::keyClick(d.eX, Qt::Key_Up);
        EXPECT_EQ(d.eX->text(), "x");
        EXPECT_EQ(m.AngleX, 400);
        TypeInto(*d.eX, "-5");
        EXPECT_NE(d.eX->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(m.AngleX, -5);
        // The readout follows the view.
        EXPECT_EQ(w.StatusBar->PanelText(2), "X:-5  Y:311  Z:10");
        d.btnOK->click();
        return d.result();
    });
    w.StatusBarDblClick(); // no press recorded: nothing
    EXPECT_EQ(dialogsAnswered, 0);
    DoubleClick(w.StatusBar, QPoint(200, 5));
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_EQ(Angles(m), (std::array<double, 3>{-5, 311, 10}));
    EXPECT_TRUE(w.Modified);
}

TEST_F(FormInputCoordTest, WithoutOkTheAnglesComeBack) {
    TFormTevanoChemistry& w = Start();
    TMolekula& m = w.Molecule();
    m.SetAngleX(12.6);
    m.SetAngleY(-40);
    for (const bool escape : {true, false}) {
        AnswerDialogs<TFormInputCoord>([&](TFormInputCoord& d) {
            TypeInto(*d.eX, "90");
            QTest::keyClick(d.eZ, Qt::Key_Down);
            EXPECT_EQ(Angles(m), (std::array<double, 3>{90, -40, 359}));
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            return d.result();
        });
        DoubleClick(w.StatusBar, QPoint(200, 5));
        EXPECT_EQ(Angles(m), (std::array<double, 3>{12.6, -40, 0}));
        EXPECT_EQ(w.StatusBar->PanelText(2), "X:13  Y:-40  Z:0");
        EXPECT_FALSE(w.Modified);
    }
}

TEST_F(FormInputCoordTest, OkWithoutChangeStillMarksTheDocumentModified) {
    TFormTevanoChemistry& w = Start();
    w.Molecule().SetAngleY(12.6);
    AnswerDialogs<TFormInputCoord>([](TFormInputCoord& d) {
        QTest::keyClick(&d, Qt::Key_Return);
        return d.result();
    });
    DoubleClick(w.StatusBar, QPoint(200, 5));
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_EQ(w.Molecule().AngleY, 12.6); // the field's rounded text was never applied
    EXPECT_TRUE(w.Modified);
}

} // namespace
