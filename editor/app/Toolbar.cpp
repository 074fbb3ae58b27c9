// The toolbar: flat buttons with glyphs at fixed positions, three separator lines, and
// the one place where the buttons' enabled and pressed states follow the window's state.
//
// Glyphs come from the resource built from dist/glyphs: <button>.png (30 x 30) with a
// <button>@2x.png for dense screens, and <button>_disabled.png where a button has its own
// disabled picture. A button whose glyph is missing shows none.
#include "MainWindow.h"

#include "PaintBox.h"

#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QToolButton>

namespace {

constexpr int ButtonHeight = 37;
constexpr int GlyphSize = 30;
constexpr int AboutWidth = 55;
constexpr int AboutRightMargin = 60; // btnAbout's left edge, from the bar's right edge

QIcon Glyph(const char* name) {
    QIcon icon;
    const QString base = QString(":/glyphs/") + name;
    if (QFile::exists(base + ".png"))
        icon.addFile(base + ".png");
    if (QFile::exists(base + "_disabled.png"))
        icon.addFile(base + "_disabled.png", QSize(), QIcon::Disabled);
    return icon;
}

} // namespace

QToolButton* TFormTevanoChemistry::AddButton(const char* name, int x, int width, int y) {
    auto* button = new QToolButton(Panel1);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(x, y, width, ButtonHeight);
    button->setIcon(Glyph(name));
    button->setIconSize(QSize(GlyphSize, GlyphSize));
    return button;
}

QFrame* TFormTevanoChemistry::AddBevel(const char* name, int x) {
    auto* bevel = new QFrame(Panel1);
    bevel->setObjectName(name);
    bevel->setGeometry(x, 2, 3, 34);
    bevel->setStyleSheet("QFrame { border: none; border-left: 1px solid #808080; }");
    return bevel;
}

void TFormTevanoChemistry::CreateToolbar() {
    // Each group follows the previous one; the separators sit 40 pixels after the last
    // button of their group, and the next group starts 5 pixels after them.
    btnNew = AddButton("btnNew", 0);
    btnOpen = AddButton("btnOpen", 40);
    btnSave = AddButton("btnSave", 80);
    btnSaveAs = AddButton("btnSaveAs", 120);
    btnBatchConvert = AddButton("btnBatchConvert", 160);
    btnPicGen = AddButton("btnPicGen", 200);
    bevelBtn1 = AddBevel("bevelBtn1", 245);
    btnSelect = AddButton("btnSelect", 250);
    btnMove = AddButton("btnMove", 290);
    btnAddAtom = AddButton("btnAddAtom", 330);
    btnAddWire = AddButton("btnAddWire", 370);
    btnNormalize = AddButton("btnNormalize", 410);
    btnDelete = AddButton("btnDelete", 450);
    bevelBtn2 = AddBevel("bevelBtn2", 490);
    btnShowAtoms = AddButton("btnShowAtoms", 495);
    btnShowWires = AddButton("btnShowWires", 535);
    btnGoOrig = AddButton("btnGoOrig", 575);
    btnPlay = AddButton("btnPlay", 615);
    bevelBtn3 = AddBevel("bevelBtn3", 655);
    btnLanguage = AddButton("btnLanguage", 660);
    btnAbout = AddButton("btnAbout", 0, AboutWidth, 2);

    // The two mode buttons release each other; at start neither is pressed.
    for (QToolButton* toggle : {btnSelect, btnMove, btnShowAtoms, btnShowWires, btnPlay})
        toggle->setCheckable(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(btnSelect);
    modes->addButton(btnMove);
    btnShowAtoms->setChecked(true);
    btnShowWires->setChecked(true);

    connect(btnNew, &QToolButton::clicked, this, &TFormTevanoChemistry::btnNewClick);
    connect(btnOpen, &QToolButton::clicked, this, &TFormTevanoChemistry::btnOpenClick);
    connect(btnSave, &QToolButton::clicked, this, &TFormTevanoChemistry::btnSaveClick);
    connect(btnSaveAs, &QToolButton::clicked, this, &TFormTevanoChemistry::btnSaveAsClick);
    connect(btnBatchConvert, &QToolButton::clicked, this,
            &TFormTevanoChemistry::btnBatchConvertClick);
    connect(btnPicGen, &QToolButton::clicked, this, &TFormTevanoChemistry::btnPicGenClick);
    connect(btnSelect, &QToolButton::clicked, this, &TFormTevanoChemistry::btnSelectClick);
    connect(btnMove, &QToolButton::clicked, this, &TFormTevanoChemistry::btnMoveClick);
    connect(btnAddAtom, &QToolButton::clicked, this, &TFormTevanoChemistry::btnAddAtomClick);
    connect(btnAddWire, &QToolButton::clicked, this, &TFormTevanoChemistry::btnAddWireClick);
    connect(btnNormalize, &QToolButton::clicked, this, &TFormTevanoChemistry::btnNormalizeClick);
    connect(btnDelete, &QToolButton::clicked, this, &TFormTevanoChemistry::btnDeleteClick);
    connect(btnShowAtoms, &QToolButton::clicked, this, &TFormTevanoChemistry::btnShowAtomsClick);
    connect(btnShowWires, &QToolButton::clicked, this, &TFormTevanoChemistry::btnShowWiresClick);
    connect(btnGoOrig, &QToolButton::clicked, this, &TFormTevanoChemistry::btnGoOrigClick);
    connect(btnLanguage, &QToolButton::clicked, this, &TFormTevanoChemistry::btnLanguageClick);
    connect(btnAbout, &QToolButton::clicked, this, &TFormTevanoChemistry::btnAboutClick);
    LayOutToolbar();
}

void TFormTevanoChemistry::LayOutToolbar() {
    btnAbout->move(Panel1->width() - AboutRightMargin, btnAbout->y());
}

void TFormTevanoChemistry::UpdateActions() {
    btnSave->setEnabled(Modified);
    btnDelete->setEnabled(DeleteEnabled);
}

void TFormTevanoChemistry::btnSelectClick() {
    InteractionMode() = TInteractionMode::Select;
    btnSelect->setChecked(true);
    pb->setCursor(Qt::PointingHandCursor);
}

void TFormTevanoChemistry::btnMoveClick() {
    InteractionMode() = TInteractionMode::Rotate;
    btnMove->setChecked(true);
    pb->setCursor(Qt::SizeAllCursor);
}
