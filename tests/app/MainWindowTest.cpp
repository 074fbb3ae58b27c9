// The main window's own state and views: caption and modified mark, toolbar layout,
// status bar panels, the deferred refresh, redraw flags and the angle readout, the
// panes when the splitter hides them, auto-rotation, restoring the reference angles and
// the title editor.
#include "WindowFixture.h"

#include "editor/app/Clock.h"
#include "editor/app/PaintBox.h"
#include "editor/app/StatusBar.h"

#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

using MainWindowTest = WindowFixture;

int CountNonBlack(const TBitmap& bitmap) {
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            count += bitmap.Pixel(x, y) != 0;
    return count;
}

TEST_F(MainWindowTest, FreshStartWithoutAFile) {
    TFormTevanoChemistry& w = Start();
    EXPECT_EQ(w.windowTitle(), " Tevano Chemistry");
    EXPECT_FALSE(w.btnSave->isEnabled());
    EXPECT_EQ(w.StatusBar->PanelText(1), "");
    EXPECT_FALSE(w.btnSelect->isChecked());
    EXPECT_FALSE(w.btnMove->isChecked());
    EXPECT_EQ(InteractionMode(), TInteractionMode::Rotate);
    EXPECT_TRUE(w.btnShowAtoms->isChecked());
    EXPECT_TRUE(w.btnShowWires->isChecked());
    // No atoms, but the default molecule's title stays and is drawn in the corner.
    EXPECT_EQ(w.Molecule().AtomCount(), 0);
    EXPECT_EQ(w.Molecule().Title, "Tevano Chemistry");
    EXPECT_EQ(w.pb->size(), QSize(624, 456));
    EXPECT_GT(CountNonBlack(w.Molecule().View), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindowTest, CaptionAndModifiedMark) {
    const std::string path = Copy("chem/thiamine.chem", "a.chem");
    TFormTevanoChemistry& w = Start(path);
    EXPECT_EQ(w.windowTitle().toStdString(), " " + path + " - Tevano Chemistry");
    EXPECT_FALSE(w.Modified);

    w.SetModified(true);
    EXPECT_TRUE(w.btnSave->isEnabled());
    EXPECT_EQ(w.StatusBar->PanelText(1), "modified");
    w.SetModified(false);
    EXPECT_FALSE(w.btnSave->isEnabled());
    EXPECT_EQ(w.StatusBar->PanelText(1), "");

    // Turning the view is no change of the document.
    w.btnPlay->setChecked(true);
    w.TimerPlayTimer();
    EXPECT_FALSE(w.Modified);
}

TEST_F(MainWindowTest, ToolbarLayout) {
    TFormTevanoChemistry& w = Start();
    const std::pair<QWidget*, int> positions[] = {
        {w.btnNew, 0},         {w.btnOpen, 40},          {w.btnSave, 80},
        {w.btnSaveAs, 120},    {w.btnBatchConvert, 160}, {w.btnPicGen, 200},
        {w.bevelBtn1, 245},    {w.btnSelect, 250},       {w.btnMove, 290},
        {w.btnAddAtom, 330},   {w.btnAddWire, 370},      {w.btnNormalize, 410},
        {w.btnDelete, 450},    {w.bevelBtn2, 490},       {w.btnShowAtoms, 495},
        {w.btnShowWires, 535}, {w.btnGoOrig, 575},       {w.btnPlay, 615},
        {w.bevelBtn3, 655},    {w.btnLanguage, 660},     {w.btnAbout, 754},
    };
    for (const auto& [control, x] : positions)
        EXPECT_EQ(control->x(), x) << control->objectName().toStdString();
    EXPECT_EQ(w.btnNew->size(), QSize(40, 37));
    EXPECT_EQ(w.btnAbout->geometry(), QRect(754, 2, 55, 37));
    EXPECT_EQ(w.Panel1->width(), 814);
    // The about button keeps to the right edge.
    w.resize(1000, 600);
    EXPECT_EQ(w.btnAbout->x(), 1000 - 60);
    EXPECT_EQ(w.btnOpen->toolTip(), "Load molecule from file");
    EXPECT_EQ(w.findChild<QToolButton*>("btnPlay"), w.btnPlay);
}

TEST_F(MainWindowTest, StatusBarPanelUnderAPress) {
    const std::pair<int, int> cases[] = {{0, 0},   {49, 0},  {50, 1},   {60, 1},  {104, 1},
                                         {105, 2}, {269, 2}, {270, -1}, {300, -1}};
    for (const auto& [x, panel] : cases)
        EXPECT_EQ(TStatusBar::PanelAt(x), panel) << x;

    TFormTevanoChemistry& w = Start();
    QTest::mouseClick(w.StatusBar, Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(w.StatusBar->PressedPanel(), 2);
}

TEST_F(MainWindowTest, DeferredRefreshActsOnceDue) {
    uint32_t now = 1000;
    SetTickSource([&now] { return now; });
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));

    w.PostDeferredRefresh(now + 100);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.Modified); // re-posted while not yet due
    now += 100;
    QTRY_VERIFY(w.Modified);

    // A due time that reads negative as a signed number is due at once.
    w.SetModified(false);
    w.PostDeferredRefresh(0x80000000u);
    QTRY_VERIFY(w.Modified);
}

TEST_F(MainWindowTest, RedrawFlagsAndAngleReadout) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));
    TMolekula& m = w.Molecule();
    m.SetAngleX(12.5);
    m.SetAngleY(-0.4);
    m.SetAngleZ(179.5);
    // Front and side panes only: the readout stays.
    w.RedrawViews(ViewFront | ViewSide);
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:0  Y:0  Z:0");
    w.RedrawViews(ViewMain);
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:12  Y:0  Z:180");

    // Nothing is drawn while a batch runs.
    w.BatchRunning = true;
    m.SetAngleX(40);
    w.RedrawViews(ViewAll);
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:12  Y:0  Z:180");
}

TEST_F(MainWindowTest, PanesWhenTheSplitterHidesThemAndBack) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));
    for (int pane = 0; pane < 3; ++pane) {
        EXPECT_EQ(w.PaneBitmap(pane).Width(), 185) << pane;
        EXPECT_GT(CountNonBlack(w.PaneBitmap(pane)), 0) << pane;
    }
    // Thirds of the column: top and bottom take the height div 3, the middle the rest.
    const int height = w.ppView->height();
    EXPECT_EQ(w.ppTop->height(), height / 3);
    EXPECT_EQ(w.ppBottom->height(), height / 3);
    EXPECT_EQ(w.ppClient->height(), height - 2 * (height / 3));
    EXPECT_EQ(w.pbFront->geometry(), QRect(1, 1, 183, height / 3 - 2));

    // Dragged to the right edge, the column collapses to zero width.
    QWidget* handle = w.Splitter1->handle(1);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(handle, QPoint(2 + 400, 50));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2 + 400, 50));
    ASSERT_EQ(w.ppView->width(), 0);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(w.PaneBitmap(pane).Width(), 0) << pane;
    EXPECT_EQ(w.pb->width(), 814 - 5);
    w.Molecule().SetAngleY(90);
    w.RedrawViews(ViewAll);
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:0  Y:90  Z:0");
    EXPECT_EQ(w.Molecule().ViewWidth(), 814 - 5);

    w.Splitter1->setSizes({624, 185});
    for (int pane = 0; pane < 3; ++pane) {
        EXPECT_EQ(w.PaneBitmap(pane).Width(), 185) << pane;
        EXPECT_GT(CountNonBlack(w.PaneBitmap(pane)), 0) << pane;
    }
    EXPECT_EQ(w.Molecule().ViewWidth(), 624);
}

// The molecule part of a pane: the rows between the caption and the bottom letter.
bool SameMolecule(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 20; y < a.Height() - 20; ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

TEST_F(MainWindowTest, PanesKeepTheirPictureOnlyWhileNothingTheyShowChanged) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));
    TMolekula& m = w.Molecule();
    const double paneAngles[3][3] = {{0, 0, 0}, {0, 270, 0}, {90, 180, 180}};
    const auto drawnAfresh = [&](int pane) {
        TBitmap bitmap(w.PaneBitmap(pane).Width(), w.PaneBitmap(pane).Height());
        const double* a = paneAngles[pane];
        m.Draw(bitmap, 2, a[0], a[1], a[2]);
        return bitmap;
    };
    const std::array<TBitmap, 3> before{w.PaneBitmap(0), w.PaneBitmap(1), w.PaneBitmap(2)};

    m.SetAngleX(40);
    m.SetAngleY(-20);
    w.RedrawViews(ViewAll);
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_EQ(w.PaneBitmap(pane).Picture(), before[pane].Picture()) << pane;

    // Written straight into the fields, as the dialogs and the mouse handling do.
    m.AtomAt(0)->Selected = true;
    m.AtomAt(1)->X += 100;
    m.Wires[0]->Typ = 3;
    w.RedrawViews(ViewAll);
    for (int pane = 0; pane < 3; ++pane) {
        EXPECT_FALSE(SameMolecule(w.PaneBitmap(pane), before[pane])) << pane;
        EXPECT_TRUE(SameMolecule(w.PaneBitmap(pane), drawnAfresh(pane))) << pane;
    }
}

TEST_F(MainWindowTest, AutoRotationContinuesFromItsPhases) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));
    TMolekula& m = w.Molecule();
    w.TimerPlayTimer(); // released: nothing happens
    EXPECT_EQ(m.AngleX, 0);

    w.btnPlay->setChecked(true);
    w.TimerPlayTimer();
    // sin(0.03) * 180 = 5.4; sin(0.02 + pi/4) * 180 = 129.8; cos(0.004) * 180 = 180.
    EXPECT_EQ(m.AngleX, 5);
    EXPECT_EQ(m.AngleY, 130);
    EXPECT_EQ(m.AngleZ, 180);
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:5  Y:130  Z:180");
    w.TimerPlayTimer();
    EXPECT_EQ(m.AngleX, 11); // sin(0.06) * 180 = 10.8

    w.btnPlay->setChecked(false);
    w.TimerPlayTimer();
    w.btnPlay->setChecked(true);
    w.TimerPlayTimer();
    EXPECT_EQ(m.AngleX, 16); // sin(0.09) * 180 = 16.2: the third step, not the first
    EXPECT_NEAR(w.RotationPhases()[0], 0.09, 1e-12);
}

using Angles3 = std::array<double, 3>;
Angles3 Angles(const TMolekula& m) {
    return {m.AngleX, m.AngleY, m.AngleZ};
}

TEST_F(MainWindowTest, RestoreReferenceAngles) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "a.chem"));
    TMolekula& m = w.Molecule();
    m.SetAngleX(30);
    m.SetAngleY(40);
    w.btnGoOrig->click();
    EXPECT_EQ(Angles(m), (Angles3{0, 0, 0}));

    // A save takes the angles of that moment.
    m.SetAngleX(10);
    m.SetAngleZ(20);
    w.SetModified(true);
    ASSERT_TRUE(w.SaveFile(w.Document.FileName));
    m.SetAngleX(-70);
    w.btnGoOrig->click();
    EXPECT_EQ(Angles(m), (Angles3{10, 0, 20}));
    EXPECT_EQ(w.StatusBar->PanelText(2), "X:10  Y:0  Z:20");
}

TEST_F(MainWindowTest, TitleEditor) {
    TFormTevanoChemistry& w = Start(Copy("chem/thiamine.chem", "thiamine.chem"));
    w.ShowTitleEditor();
    ASSERT_TRUE(w.EditTitle->isVisible());
    EXPECT_EQ(w.EditTitle->text(), "thiamine");
    EXPECT_EQ(w.EditTitle->y(), w.pb->y() + w.pb->height() - 21 - 2);

    // Escape leaves the title as it was; the window's keys see it first and, as for
    // every Esc, mark the document modified.
    w.EditTitle->setText("other");
    QTest::keyClick(w.EditTitle, Qt::Key_Escape);
    EXPECT_FALSE(w.EditTitle->isVisible());
    EXPECT_EQ(w.Molecule().Title, "thiamine");
    EXPECT_TRUE(w.Modified);
    w.SetModified(false);

    // Enter stores it and marks the document, also when nothing changed.
    w.ShowTitleEditor();
    QTest::keyClick(w.EditTitle, Qt::Key_Return);
    EXPECT_FALSE(w.EditTitle->isVisible());
    EXPECT_TRUE(w.Modified);
    w.ShowTitleEditor();
    w.EditTitle->setText(QString::fromUtf8("Tiamin ő"));
    QTest::keyClick(w.EditTitle, Qt::Key_Enter);
    EXPECT_EQ(w.Molecule().Title, "Tiamin ?"); // the Western code page lacks o-double-acute
}

} // namespace
