// The wizard window's controls, its start-up and its language changes.
//
// The layout is fixed, as the pictures and texts of a setup are made for it: a 480 x 260
// page area over a 40-pixel bottom bar. Each page is a frame of 460 x 240 at (10, 10);
// coordinates of the controls on a page are those inside its frame.
#include "installer/wizard/WizardWindow.h"

#include "installer/package/PackageReader.h"
#include "installer/package/SetupTexts.h"
#include "installer/wizard/Gauge.h"
#include "installer/wizard/WizardTexts.h"
#include "shared/Texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>

namespace wizard {

namespace {

// The page area is 300 - 40 = 260 pixels tall. The text column starts at 190, to the right of the
// 160-pixel picture at 15, and ends at 190 + 255 = 445, which is 15 pixels inside the 460-wide
// frame.
constexpr int ClientWidth = 480, ClientHeight = 300, BarHeight = 40;
constexpr int TextLeft = 190, TextTop = 25, TextWidth = 255;
// The height of one module row. It is used for each item's size hint and for the list itself,
// which shows four rows: 4 * 18 + 4 = 76 pixels.
constexpr int ModuleRowHeight = 18;

// Creates a child of parent with the given object name and geometry. The Qt parent owns the child
// and deletes it, so the returned pointer is only a handle.
template <typename Widget> Widget* Make(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

void Paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Turning auto-default off stops a focused button from taking the Enter key. Enter then goes to
// the single default button, Next.
QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry) {
    auto* button = Make<QPushButton>(parent, name, geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The controls are built before FormCreate, which fills the language box, sets the button texts
// and shows the start page. An exception from FormCreate leaves the constructor, so the destructor
// does not run.
TFormTevanoInstall::TFormTevanoInstall(const std::string& installerFile, QWidget* parent)
    : QDialog(parent) {
    setObjectName("FormTevanoInstall");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString::fromUtf8("Telepítő"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(WizardFont(9));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    CreateControls();
    AbortWait.setSingleShot(true);
    connect(&AbortWait, &QTimer::timeout, this, [this] { AbortWaitDone(); });
    FormCreate(installerFile);
    // Centres the fixed-size window in the screen's available area. Without a screen the window
    // stays where Qt placed it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// Clears the busy cursor before the session tears down its own state.
TFormTevanoInstall::~TFormTevanoInstall() {
    SetBusyCursor(false);
    Session.FormDestroy();
}

void TFormTevanoInstall::CreateControls() {
    // The stack covers the page area above the bar. Each page added later becomes one of its
    // sheets.
    nb = Make<QStackedWidget>(this, "nb", {0, 0, ClientWidth, ClientHeight - BarHeight});
    CreatePages();
    CreateBottomBar();
}

// Returns a reference into Pages, and push_back would move the pages on a reallocation. The sheet
// is named "Page" plus the page name, for example "PageSTART".
TFormTevanoInstall::Page& TFormTevanoInstall::AddPage(const char* name, const char* frameName) {
    Page page;
    page.Name = name;
    page.Sheet = new QWidget(nb);
    page.Sheet->setObjectName(QString("Page") + name);
    page.Sheet->setAutoFillBackground(true);
    nb->addWidget(page.Sheet);
    page.Frame = Make<QGroupBox>(page.Sheet, frameName, {10, 10, 460, 240});
    Pages.push_back(page);
    return Pages.back();
}

QLabel* TFormTevanoInstall::AddPicture(Page& page, const char* name) {
    page.Picture = Make<QLabel>(page.Frame, name, {15, 25, 160, 200});
    page.Picture->setScaledContents(true);
    return page.Picture;
}

// Makes a read-only text that takes no focus and has no border or margin, so its first character
// lines up at TextLeft. Only the height differs between pages.
QPlainTextEdit* TFormTevanoInstall::AddMemo(Page& page, const char* name, int height) {
    page.Memo = Make<QPlainTextEdit>(page.Frame, name, {TextLeft, TextTop, TextWidth, height});
    page.Memo->setReadOnly(true);
    page.Memo->setFrameShape(QFrame::NoFrame);
    page.Memo->setFocusPolicy(Qt::NoFocus);
    page.Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page.Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    page.Memo->document()->setDocumentMargin(0);
    // Borderless texts lie on the page itself, whatever its colour.
    Paint(page.Memo->viewport(), QPalette::Base, Qt::transparent);
    page.Memo->viewport()->setAutoFillBackground(false);
    return page.Memo;
}

void TFormTevanoInstall::CreatePages() {
    // Nine pages are added below. The reservation must cover all of them, or a reallocation would
    // leave the earlier Page references dangling.
    Pages.reserve(9);

    Page& start = AddPage("START", "gbStart");
    gbStart = start.Frame;
    // The start picture spans the frame's width instead of the usual picture slot, yet it is still
    // recorded as the page's Picture.
    ImgStart = Make<QLabel>(gbStart, "ImgStart", {15, 23, 430, 200});
    ImgStart->setScaledContents(true);
    start.Picture = ImgStart;

    Page& eula = AddPage("EULA", "gbEULA");
    gbEULA = eula.Frame;
    MemoEULA = Make<QPlainTextEdit>(gbEULA, "MemoEULA", {15, 25, 430, 180});
    MemoEULA->setReadOnly(true);
    MemoEULA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoEULA->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    eula.Memo = MemoEULA;
    cbLicence = Make<QCheckBox>(gbEULA, "cbLicence", {15, 211, 430, 20});
    // clicked fires only on user clicks, not when code calls setChecked, so Next follows the
    // user's own answer.
    connect(cbLicence, &QCheckBox::clicked, this, [this] { cbLicenceClick(); });

    Page& place = AddPage("PLACE", "gbPlace");
    gbPlace = place.Frame;
    ImgPlace = AddPicture(place, "ImgPlace");
    MemoPlace = AddMemo(place, "MemoPlace", 150);
    // The field is 225 wide. The browse button is 26 wide at 419, so it sits 4 pixels after the
    // field and ends at 445 with the text column.
    ePath = Make<QLineEdit>(gbPlace, "ePath", {TextLeft, 190, TextWidth - 30, 24});
    btnBrowse = MakeButton(gbPlace, "btnBrowse", {TextLeft + TextWidth - 26, 190, 26, 24});
    btnBrowse->setText("...");
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });

    Page& modules = AddPage("MODULES", "gbModules");
    gbModules = modules.Frame;
    ImgModules = AddPicture(modules, "ImgModules");
    MemoModules = AddMemo(modules, "MemoModules", 58);
    // The list runs from 88 to 164. The description text is later moved down to 172, below the
    // list, from the TextTop that AddMemo gave it.
    clbModules = Make<QListWidget>(gbModules, "clbModules",
                                   {TextLeft, 88, TextWidth, 4 * ModuleRowHeight + 4});
    clbModules->setUniformItemSizes(true);
    // Moving the current row shows that module's description. Changing any check box copies all
    // the boxes into Session.
    connect(clbModules, &QListWidget::currentRowChanged, this, [this] { clbModulesClick(); });
    connect(clbModules, &QListWidget::itemChanged, this, [this] { clbModulesClickCheck(); });
    MemoModuleDesc = AddMemo(modules, "MemoModuleDesc", 50);
    MemoModuleDesc->move(TextLeft, 172);
    modules.Memo = MemoModules;

    Page& documents = AddPage("DOCUMENTS", "gbDocuments");
    gbDocuments = documents.Frame;
    imgDocuments = AddPicture(documents, "imgDocuments");
    memoDocuments = AddMemo(documents, "memoDocuments", 78);
    // Each entry ties a radio button and its label to their fields and to the DocChoice the button
    // stands for. The loop writes the created widgets through the field pointers.
    const struct {
        const char* Choice;
        const char* Label;
        QRadioButton** ChoiceField;
        QLabel** LabelField;
        DocChoice Doc;
    } choices[] = {
        {"rbDocProgram", "lblDocProgram", &rbDocProgram, &lblDocProgram, DocChoice::Program},
        {"rbDocDocuments", "lblDocDocuments", &rbDocDocuments, &lblDocDocuments,
         DocChoice::Documents},
        {"rbDocShared", "lblDocShared", &rbDocShared, &lblDocShared, DocChoice::Shared},
    };
    // Rows start at 108, 148 and 188. A label 36 pixels tall holds two wrapped lines within the
    // 40-pixel step.
    int row = 108;
    for (const auto& choice : choices) {
        QRadioButton* button =
            Make<QRadioButton>(gbDocuments, choice.Choice, {TextLeft, row, 18, 18});
        QLabel* label =
            Make<QLabel>(gbDocuments, choice.Label, {TextLeft + 20, row, TextWidth - 20, 36});
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->installEventFilter(this);
        const DocChoice doc = choice.Doc;
        // Only the button being switched on writes Session.Doc; the button switched off reports
        // false and is ignored. The connection is made before the setChecked call below, so the
        // default choice already sets Session.Doc to Program.
        connect(button, &QRadioButton::toggled, this, [this, doc](bool on) {
            if (on)
                Session.Doc = doc;
        });
        *choice.ChoiceField = button;
        *choice.LabelField = label;
        row += 40;
    }
    rbDocProgram->setChecked(true);

    Page& assoc = AddPage("ASSOC", "gbAssoc");
    gbAssoc = assoc.Frame;
    imgAssoc = AddPicture(assoc, "imgAssoc");
    MemoAssoc = AddMemo(assoc, "MemoAssoc", 68);
    for (size_t i = 0; i < 4; ++i) {
        const int top = 100 + int(i) * 32;
        const std::string n = std::to_string(i + 1);
        cbAssoc[i] =
            Make<QCheckBox>(gbAssoc, ("cbAssoc" + n).c_str(), {TextLeft, top, TextWidth, 18});
        // The box is checked before its connection is made, so this first state is not written
        // into Session.AssocChecked.
        cbAssoc[i]->setChecked(true);
        connect(cbAssoc[i], &QCheckBox::toggled, this,
                [this, i](bool on) { Session.AssocChecked[i] = on; });
        lblAssoc[i] = Make<QLabel>(gbAssoc, ("lblAssoc" + n).c_str(),
                                   {TextLeft + 20, top + 16, TextWidth - 20, 15});
    }

    Page& abort = AddPage("ABORT", "gbAbort");
    gbAbort = abort.Frame;
    ImgAbort = AddPicture(abort, "ImgAbort");
    MemoAbort = AddMemo(abort, "MemoAbort", 150);
    lblRemove = Make<QLabel>(gbAbort, "lblRemove", {TextLeft, 184, TextWidth, 17});
    GaugeRemove = Make<TGauge>(gbAbort, "GaugeRemove", {TextLeft, 205, TextWidth, 20});
    GaugeRemove->ShowText = false;

    Page& process = AddPage("PROCESS", "gbProcess");
    gbProcess = process.Frame;
    ImgProcess = AddPicture(process, "ImgProcess");
    MemoProcess = AddMemo(process, "MemoProcess", 150);
    lblCopy = Make<QLabel>(gbProcess, "lblCopy", {TextLeft, 184, TextWidth, 17});
    lblCopy->setFont(WizardFont(8));
    GaugeCopy = Make<TGauge>(gbProcess, "GaugeCopy", {TextLeft, 205, TextWidth, 20});

    Page& ready = AddPage("READY", "gbReady");
    gbReady = ready.Frame;
    ImgReady = AddPicture(ready, "ImgReady");
    MemoReady = AddMemo(ready, "MemoReady", 200);
}

// Strips 40, 45, 50 and 55 pixels wide lie side by side from the left edge and end at 190.
void TFormTevanoInstall::CreateBottomBar() {
    Notebook2 =
        Make<QWidget>(this, "Notebook2", {0, ClientHeight - BarHeight, ClientWidth, BarHeight});
    int left = 0;
    for (size_t i = 0; i < shStrip.size(); ++i) {
        const int width = 40 + 5 * int(i);
        shStrip[i] = Make<QFrame>(Notebook2, ("shStrip" + std::to_string(i + 1)).c_str(),
                                  {left, 0, width, BarHeight});
        shStrip[i]->setAutoFillBackground(true);
        left += width;
    }
    constexpr int top = 6, height = 29;
    // activated fires only on a user's choice. The setCurrentIndex call in FormCreate therefore
    // does not run coLanguagesClick, which is why FormCreate calls ApplyLanguage itself.
    coLanguages = Make<QComboBox>(Notebook2, "coLanguages", {165, 8, 153, 25});
    connect(coLanguages, &QComboBox::activated, this, [this] { coLanguagesClick(); });
    btnHelp = MakeButton(Notebook2, "btnHelp", {325, top, 60, height});
    btnAbort = MakeButton(Notebook2, "btnAbort", {209, top, 90, height});
    btnPrev = MakeButton(Notebook2, "btnPrev", {299, top, 85, height});
    btnNext = MakeButton(Notebook2, "btnNext", {385, top, 85, height});
    btnNext->setDefault(true);
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnAbort, &QPushButton::clicked, this, [this] { btnAbortClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
}

// The session loads the installer file first. The language list, the texts and the module list
// below all come from it.
void TFormTevanoInstall::FormCreate(const std::string& installerFile) {
    Session.FormCreate(installerFile);
    // Field 1 of each language line becomes the item's data, which is the code coLanguagesClick
    // passes to SetLanguage. Field 2 becomes the name shown.
    for (const std::string& line : Session.Languages)
        coLanguages->addItem(DisplayText(GetField(line, 2, '=')),
                             QString::fromStdString(GetField(line, 1, '=')));
    coLanguages->setCurrentIndex(0);
    ApplyLanguage();
    if (!Session.HelpAvailable) {
        btnHelp->hide();
        // Without help, the language box takes Help's place next to Next, at 385 - 153 - 5 = 227.
        coLanguages->move(btnNext->x() - coLanguages->width() - 5, coLanguages->y());
    }
    MemoModuleDesc->clear();
    ShowPage("START");
}

void TFormTevanoInstall::SetLanguage(const std::string& code) {
    Session.SetLanguage(code);
    ApplyLanguage();
}

void TFormTevanoInstall::ApplyLanguage() {
    ApplyGeneralAppearance();
    // With the default pattern "%s", the title is a space followed by the project name.
    setWindowTitle(
        DisplayText(" " + FormatText(package::GetText("1000", "%s"), Session.ProjectName)));
    btnNext->setText(DisplayText(package::GetText("1001", ">>")));
    btnPrev->setText(DisplayText(package::GetText("1002", "<<")));
    btnAbort->setText(DisplayText(package::GetText("1003", "X")));
    btnHelp->setText(DisplayText(package::GetText("1004", "?")));
    LoadStartPicture();
    // Each page reloads its texts in the new language when it is next shown.
    for (Page& page : Pages)
        page.TextsLoaded = false;
    RebuildModuleList();
}

void TFormTevanoInstall::RebuildModuleList() {
    // Blocking the list's signals stops each added item from calling the handlers. The single
    // clbModulesClickCheck call at the end copies the checks into Session and updates the
    // selection.
    const QSignalBlocker quiet(clbModules);
    clbModules->clear();
    for (const ModuleItem& module : Session.Modules) {
        auto* item = new QListWidgetItem(DisplayText(module.Name), clbModules);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(module.Checked ? Qt::Checked : Qt::Unchecked);
        item->setSizeHint({0, ModuleRowHeight});
    }
    clbModulesClickCheck();
}

// Esc never closes the dialog directly. It clicks Abort or Help when one of them is shown, and
// otherwise does nothing.
void TFormTevanoInstall::reject() {
    if (btnAbort->isVisible())
        btnAbort->click();
    else if (btnHelp->isVisible())
        btnHelp->click();
}

void TFormTevanoInstall::closeEvent(QCloseEvent* event) {
    event->accept();
}

bool TFormTevanoInstall::eventFilter(QObject* watched, QEvent* event) {
    // A click on the text beside a documents choice picks the choice.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblDocProgram)
            lblDocProgramClick();
        else if (watched == lblDocDocuments)
            lblDocDocumentsClick();
        else if (watched == lblDocShared)
            lblDocSharedClick();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace wizard
