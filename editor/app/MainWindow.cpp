// Construction of the main window, its caption and modified state, the About command,
// the deferred refresh, the title editor, activation and closing.
#include "MainWindow.h"

#include "AboutBox.h"
#include "AutoRotation.h"
#include "Clock.h"
#include "PaintBox.h"
#include "StatusBar.h"
#include "WindowPlacement.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Canvas.h"
#include "platform/Encoding.h"
#include "platform/Fonts.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Client size at start: the main view is then 624 x 456 pixels.
constexpr int StartWidth = 814;
constexpr int StartHeight = 515;
constexpr int PaneColumnWidth = 185;
constexpr int SplitterWidth = 5;

// The deferred refresh request, posted to the window itself.
class TDeferredRefreshEvent : public QEvent {
public:
    // Param selects the kind of request, and only 1 is acted on; DueTime is the tick count from
    // which the request is due.
    TDeferredRefreshEvent(int param, int32_t dueTime)
        : QEvent(EventType()), Param(param), DueTime(dueTime) {}
    static QEvent::Type EventType() {
        // Registered once, on first use, so every request shares one event type.
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType(QEvent::User));
        return type;
    }
    int Param;
    int32_t DueTime;
};

QFrame* MakePanePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

} // namespace

TFormTevanoChemistry::TFormTevanoChemistry(const TWindowSetup& setup, QWidget* parent)
    : QMainWindow(parent), Molekula(std::make_unique<TMolekula>()), Paths(setup.Paths) {
    setObjectName("FormTevanoChemistry");
    Molekula->SetBackColor(0);
    // The controls and toolbar exist before the input filters are installed on them, and before
    // any text or file touches them.
    CreateControls();
    CreateToolbar();
    InstallInputHandlers();

    InteractionMode() = TInteractionMode::Rotate;
    StatusBar->SetPanelText(1, "");
    // Element definitions come from the file beside the program with the extension .def.
    Molekula->LoadElements(platform::ChangeFileExt(platform::ProgramFilePath(), ".def"));
    Molekula->SetShowWires(true);

    // The folder is created only when one was given.
    if (!setup.DocumentsFolder.empty())
        platform::ForceDirectories(setup.DocumentsFolder);
    OpenFolder = setup.DocumentsFolder;

    resize(StartWidth, StartHeight);
    CentreOnScreen(*this);
    // The views get their sizes, and are drawn, when the window is first shown.
    OpenFile(setup.FileName);
    // Called after the file is opened, so a fresh start is not marked modified.
    SetModified(false);
    setAcceptDrops(true);
    // The menu comes first, as it decides whether the language button is shown; ApplyTexts then
    // sets every caption and hint in the current language.
    BuildLanguageMenu();
    ApplyTexts();
}

TFormTevanoChemistry::~TFormTevanoChemistry() = default;

void TFormTevanoChemistry::CreateControls() {
    auto* central = new QWidget(this);
    central->setObjectName("ClientArea");
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(40);
    // Resize events of this panel and the other filtered panels arrive in eventFilter, which lays
    // out the toolbar, the views and the panes.
    Panel1->installEventFilter(this);
    column->addWidget(Panel1);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    pLeft = new QWidget(central);
    pLeft->setObjectName("pLeft");
    // Zero width: the left strip takes no room.
    pLeft->setFixedWidth(0);
    middle->addWidget(pLeft);

    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setStyleSheet("QSplitter::handle { background: #a0a0a0; }");
    Splitter1->setOpaqueResize(true);

    PanelWork = new QWidget(Splitter1);
    PanelWork->setObjectName("PanelWork");
    PanelWork->installEventFilter(this);
    pb = new TPaintBox(PanelWork, "pb");
    // The main view shows the model's own View bitmap.
    pb->SetBitmap(&Molekula->View);
    EditTitle = new QLineEdit(PanelWork);
    EditTitle->setObjectName("EditTitle");
    EditTitle->resize(121, 21);
    EditTitle->hide();
    // Through eventFilter, the editor's Return, Enter and Escape keys and its loss of focus end
    // editing.
    EditTitle->installEventFilter(this);

    ppView = new QWidget(Splitter1);
    ppView->setObjectName("ppView");
    ppView->installEventFilter(this);
    ppTop = MakePanePanel(ppView, "ppTop");
    ppClient = MakePanePanel(ppView, "ppClient");
    ppBottom = MakePanePanel(ppView, "ppBottom");
    pbFront = new TPaintBox(ppTop, "pbFront");
    pbSide = new TPaintBox(ppClient, "pbSide");
    pbBottom = new TPaintBox(ppBottom, "pbBottom");
    const std::array<TPaintBox*, 3> paneBoxes{pbFront, pbSide, pbBottom};
    for (size_t i = 0; i < paneBoxes.size(); ++i) {
        // Pane i draws PaneBitmaps[i] in the order front, side, bottom, the same order in which
        // PaneResize takes its index.
        paneBoxes[i]->SetBitmap(&PaneBitmaps[i]);
        paneBoxes[i]->setCursor(Qt::PointingHandCursor);
        // The filter sits on the pane's panel, so a resize of ppTop, ppClient or ppBottom reaches
        // PaneResize with 0, 1 or 2.
        paneBoxes[i]->parentWidget()->installEventFilter(this);
    }

    Splitter1->addWidget(PanelWork);
    Splitter1->addWidget(ppView);
    // The main view cannot be collapsed and takes all extra width; the pane column keeps its width
    // when the window grows.
    Splitter1->setCollapsible(0, false);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // The main view gets 814 - 185 - 5 = 624 pixels and the pane column 185.
    Splitter1->setSizes({StartWidth - PaneColumnWidth - SplitterWidth, PaneColumnWidth});
    middle->addWidget(Splitter1, 1);
    column->addLayout(middle, 1);

    StatusBar = new TStatusBar(central);
    StatusBar->OnDrawPanel = [this](QPainter& painter, int panel, const QRect& rect) {
        StatusBarDrawPanel(painter, panel, rect);
    };
    StatusBar->OnDblClick = [this] { StatusBarDblClick(); };
    column->addWidget(StatusBar);
    setCentralWidget(central);

    TimerPlay = new QTimer(this);
    TimerPlay->setObjectName("TimerPlay");
    TimerPlay->setInterval(AutoRotateInterval);
    connect(TimerPlay, &QTimer::timeout, this, &TFormTevanoChemistry::TimerPlayTimer);
    // The timer runs from the start, calling TimerPlayTimer every AutoRotateInterval.
    TimerPlay->start();

    pmLanguages = new QMenu(this);
    pmLanguages->setObjectName("pmLanguages");
}

void TFormTevanoChemistry::SetModified(bool value) {
    Modified = value;
    // Status panel 1 shows the modified text, or is emptied.
    StatusBar->SetPanelText(1, value ? GetText("105", "modified") : std::string());
    UpdateActions();
}

void TFormTevanoChemistry::UpdateCaption() {
    const QString title =
        platform::DecodeText(GetText("1000", "Tevano Chemistry"), platform::DisplayCharset());
    // Without a file name the caption is only the program title; otherwise it is the name in local
    // 8-bit encoding, then " - " and the title.
    if (Document.FileName.empty())
        setWindowTitle(" " + title);
    else
        setWindowTitle(" " + QString::fromLocal8Bit(Document.FileName) + " - " + title);
}

void TFormTevanoChemistry::ApplyTexts() {
    // Set first, since the caption and hints below are decoded with it. The language's CharSet
    // text defaults to 1, and atoi gives 0 for a text that is not a number.
    platform::SetDisplayCharset(std::atoi(GetText("CharSet", "1").c_str()));
    UpdateCaption();
    SetModified(Modified); // the status text in the new language
    const struct {
        QToolButton* button;
        const char* key;
        const char* text;
    } hints[] = {
        {btnNew, "1001", "Create new molecule"},
        {btnOpen, "1002", "Load molecule from file"},
        {btnSave, "1003", "Save molecule to file"},
        {btnSaveAs, "1004", "Save molecule as ..."},
        {btnBatchConvert, "1005", "Batch convert"},
        {btnPicGen, "1006", "Create thumb pictures"},
        {btnSelect, "1007", "Select items"},
        {btnMove, "1008", "Drag and rotate mode"},
        {btnAddAtom, "1009", "Add new atom to molecule"},
        {btnAddWire, "1010", "Add new wire to atom"},
        {btnNormalize, "1011", "Normalize"},
        {btnDelete, "1012", "Delete selected atom or wire"},
        {btnShowAtoms, "1013", "Show atoms"},
        {btnShowWires, "1014", "Show wires"},
        {btnGoOrig, "1015", "Resore default angles"},
        {btnPlay, "1016", "Auto rotate molecule"},
        {btnAbout, "1017", "Show about dialog"},
        {btnLanguage, "17", "Set language"},
    };
    for (const auto& hint : hints)
        hint.button->setToolTip(
            platform::DecodeText(GetText(hint.key, hint.text), platform::DisplayCharset()));
    // The suffix for counts comes from the current language too.
    Molekula->CountSuffix = GetText("1032", "pc");
}

void TFormTevanoChemistry::btnAboutClick() {
    TFormAbout about(this);
    about.SetDialogMode(true);
    about.SetAboutButton(btnAbout);
    RunModal(about);
}

void TFormTevanoChemistry::PostDeferredRefresh(uint32_t dueTime) {
    // Param 1 is the refresh request; the due time is stored as int32.
    QCoreApplication::postEvent(this, new TDeferredRefreshEvent(1, int32_t(dueTime)));
}

bool TFormTevanoChemistry::event(QEvent* event) {
    if (event->type() != TDeferredRefreshEvent::EventType())
        return QMainWindow::event(event);
    const auto* request = static_cast<TDeferredRefreshEvent*>(event);
    if (request->Param == 1) {
        // Not yet due: back to the end of the queue, behind whatever came meanwhile.
        if (request->DueTime < 0 || int64_t(request->DueTime) <= int64_t(TickCount())) {
            SetModified(true);
            RedrawViews(ViewAll);
        } else {
            PostDeferredRefresh(uint32_t(request->DueTime));
        }
    }
    // Any request is taken as handled, whatever its Param.
    return true;
}

void TFormTevanoChemistry::ShowTitleEditor() {
    platform::TCanvas canvas(Molekula->View);
    canvas.SetFont(Molekula->TitleFont);
    // The width is the title's text width in the title font plus 20 pixels of room, so a title 100
    // pixels wide gives an editor 120 wide.
    const int width = canvas.TextWidth(Molekula->Title) + 20;
    // Placed 2 pixels in from the main view's lower left corner, keeping the editor's own height
    // of 21.
    EditTitle->setGeometry(pb->x() + 2, pb->y() + pb->height() - EditTitle->height() - 2, width,
                           EditTitle->height());
    EditTitle->setText(platform::DecodeText(Molekula->Title, platform::DisplayCharset()));
    EditTitle->show();
    EditTitle->setFocus();
}

void TFormTevanoChemistry::EditTitleKeyPress(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The step is built before SetTitle, so it is taken from the molecule as it stood before
        // the new title; RecordChange then commits it for undo.
        TEditStep step(*Molekula);
        Molekula->SetTitle(platform::EncodeText(EditTitle->text(), platform::DisplayCharset()));
        RecordChange(std::move(step));
        EditTitle->hide();
        RedrawViews(ViewMain);
        SetModified(true);
    } else if (key == Qt::Key_Escape) {
        // Escape drops the typed text, and the title stays as it was.
        EditTitle->hide();
    }
}

void TFormTevanoChemistry::EditTitleExit() {
    // Losing focus also drops what was typed, as Escape does.
    EditTitle->hide();
}

bool TFormTevanoChemistry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == PanelWork)
            PanelWorkResize();
        else if (watched == ppView)
            ppViewResize();
        else if (watched == ppTop)
            PaneResize(0);
        else if (watched == ppClient)
            PaneResize(1);
        else if (watched == ppBottom)
            PaneResize(2);
        else if (watched == Panel1)
            LayOutToolbar();
    } else if (watched == EditTitle) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                EditTitleKeyPress(key);
                // These three keys are eaten here, so the editor itself never gets them; other
                // keys pass on.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            EditTitleExit();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormTevanoChemistry::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, the main view is redrawn.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RedrawViews(ViewMain);
}

void TFormTevanoChemistry::closeEvent(QCloseEvent* event) {
    // The window closes unless the save question is answered with Cancel.
    if (AskSaveChanges() == TSaveAnswer::Cancel)
        event->ignore();
    else
        event->accept();
}
