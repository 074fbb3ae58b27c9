// The editor's main window: the toolbar, the main view with its three projection panes,
// the status bar, and the document state behind the file commands.
//
// The window holds controls and handlers. Each handler changes the model through its own
// operations (or the window's state), then redraws with RedrawViews and marks the
// document modified when the molecule changed. The handlers live in files named after
// what they serve: Toolbar.cpp (building the bar and its enabled states), LanguageMenu.cpp
// (the language button and its menu), Views.cpp (redraw, panes, resizing, auto-rotation),
// FileCommands.cpp (open, save, new, drop), BatchCommands.cpp (batch conversion and
// thumbnails), EditCommands.cpp (the editing dialogs), CanvasInput.cpp (mouse on the main
// view and the panes), KeyCommands.cpp (the window's keys), DeleteCommand.cpp,
// HistoryCommands.cpp (undo and redo), InputEvents.cpp (routing the toolkit's mouse and key
// events to those handlers) and MainWindow.cpp (construction, caption, modified state,
// deferred refresh, closing).
#pragma once

#include "InteractionMode.h"
#include "StartUp.h"

#include "editor/core/DrawInputs.h"
#include "editor/core/EditHistory.h"
#include "editor/core/Molekula.h"
#include "editor/files/Document.h"
#include "editor/texts/LanguageList.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFrame;
class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QSplitter;
class QTimer;
class QToolButton;
class TPaintBox;
class TStatusBar;

// What AskSaveChanges returns.
enum class TSaveAnswer { NotModified, Saved, Discarded, Cancel };

// Redraw flags of RedrawViews.
enum TViewFlag : uint8_t {
    ViewMain = 1,
    ViewFront = 2,
    ViewSide = 4,
    ViewBottom = 8,
    ViewAll = 255
};

// Everything the window needs from start-up.
struct TWindowSetup {
    TEditorPaths Paths;
    std::string DocumentsFolder; // from the store; may be empty
    std::string FileName;        // document to open; empty for a new one
};

class TFormTevanoChemistry : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormTevanoChemistry(const TWindowSetup& setup, QWidget* parent = nullptr);
    ~TFormTevanoChemistry() override;

    // --- Document state -----------------------------------------------------------------
    TMolekula& Molecule() { return *Molekula; }
    TDocument Document; // FileName, ReadOnlyFile and the kept text of the open document
    bool Modified = false;
    std::array<double, 3> ReferenceAngles{0, 0, 0};
    bool BatchRunning = false;
    bool StopRequested = false; // a running batch stops after its current file

    // --- Operations ----------------------------------------------------------------------
    void SetModified(bool value);
    void UpdateCaption();
    // Draws the views named by the flags (a set of TViewFlag bits) and shows them.
    void RedrawViews(uint8_t flags);
    // Opens a document (an empty name starts a new one); reports a failure itself.
    bool OpenFile(const std::string& name);
    // Saves as .chem under name, or under a name asked for when name is empty.
    bool SaveFile(const std::string& name);
    // Asks whether to save unsaved changes; Cancel when the user cancels, or when the
    // save asked for did not happen.
    TSaveAnswer AskSaveChanges();
    // Asks for a deferred refresh that marks the document modified and redraws all views
    // once the tick count reaches dueTime.
    void PostDeferredRefresh(uint32_t dueTime);
    // Puts the current language's texts on the window.
    void ApplyTexts();
    // Fills pmLanguages from the language files present; with fewer than two the
    // language button and its separator are hidden.
    void BuildLanguageMenu();

    // --- Handlers ------------------------------------------------------------------------
    void btnNewClick();
    void btnOpenClick();
    void btnSaveClick();
    void btnSaveAsClick();
    void btnBatchConvertClick();
    void btnPicGenClick();
    void btnSelectClick();
    void btnMoveClick();
    void btnNormalizeClick();
    void btnShowAtomsClick();
    void btnShowWiresClick();
    void btnGoOrigClick();
    void TimerPlayTimer();
    void btnLanguageClick();
    // Shows the About box as a modal dialog.
    void btnAboutClick();
    // A language picked from pmLanguages: loaded, shown at once and kept for next time.
    void ChooseLanguage(QAction* item);
    void DropFiles(const QStringList& files);
    void EditTitleKeyPress(int key);
    void EditTitleExit();
    // Opens the title editor over the title in the bottom-left corner of the main view.
    void ShowTitleEditor();

    // --- Editing dialogs (EditCommands.cpp) -----------------------------------------------
    // Each command changes the molecule for good in one place, its dialog's OK branch.
    void btnAddAtomClick();
    void btnAddWireClick();
    // The atom dialog on an atom of the molecule.
    void ModifyAtom(TAtom& atom);
    // The wire type dialog on a wire of the molecule.
    void ChangeWireType(TWire& wire);
    // The rotation angles dialog, from a double-click on the angles panel.
    void StatusBarDblClick();
    // A double-click on the main view or a pane: in select mode, the dialog of the single
    // selected atom or wire.
    void pbDblClick();

    // --- Canvas, keys, delete, undo ------------------------------------------------------
    // What a drag on the main view does.
    enum class TDragKind { None, Rotate, Spin, BallSize };
    TDragKind DragKind = TDragKind::None;
    TPoint DownPoint, ClickPoint, DragPoint; // presses and drag position on the main view
    bool SpaceRotate = false;                // rotate mode lasts while the space bar is held
    TEditHistory History;                    // the molecule's changes since it was opened
    void pbMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void pbMouseMove(int x, int y);
    void pbMouseUp();
    void pbClick();
    void pbFrontMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    void pbSideMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    void pbBottomMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void FormKeyUp(int key);
    void btnDeleteClick();
    void Undo();
    void Redo();
    // Keeps a change in the undo history; the step was made before the change.
    void RecordChange(TEditStep step);

    // --- Controls (object names as below) ------------------------------------------------
    QWidget* Panel1;
    TStatusBar* StatusBar;
    QSplitter* Splitter1;
    QWidget* PanelWork;
    QWidget* pLeft;
    TPaintBox* pb;
    QLineEdit* EditTitle;
    QWidget* ppView;
    QFrame* ppTop;
    QFrame* ppClient;
    QFrame* ppBottom;
    TPaintBox* pbFront;
    TPaintBox* pbSide;
    TPaintBox* pbBottom;
    QTimer* TimerPlay;
    QMenu* pmLanguages;
    QToolButton *btnNew, *btnOpen, *btnSave, *btnSaveAs, *btnBatchConvert, *btnPicGen, *btnSelect,
        *btnMove, *btnAddAtom, *btnAddWire, *btnNormalize, *btnDelete, *btnShowAtoms, *btnShowWires,
        *btnGoOrig, *btnPlay, *btnLanguage, *btnAbout;
    QFrame *bevelBtn1, *bevelBtn2, *bevelBtn3;

    // The bitmap of a projection pane (0 front, 1 side, 2 bottom).
    const TBitmap& PaneBitmap(int pane) const { return PaneBitmaps[pane]; }
    // The three auto-rotation phases.
    const std::array<double, 3>& RotationPhases() const { return Phases; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void CreateToolbar();
    void LayOutToolbar();
    // Sets every button's enabled and pressed state from the window's state.
    void UpdateActions();
    QToolButton* AddButton(const char* name, int x, int width = 40, int y = 1);
    QFrame* AddBevel(const char* name, int x);
    // Shows a message of the window's commands; the caption and the buttons are text ids
    // with their English defaults.
    int FileMessage(const std::string& text, const char* captionKey, const char* caption, int flags,
                    const char* buttonsKey = "MB_OK", const char* buttons = "&Ok");
    // Runs step on every file with the progress in status panel 3, letting queued input
    // through between files and stopping there when asked; then reopens the document
    // that was open before.
    void RunBatch(const std::vector<std::string>& files, const std::string& label,
                  const std::function<void(const std::string&)>& step);

    void PanelWorkResize();
    void ppViewResize();
    void PaneResize(int pane);
    void DrawPaneLabels(int pane, const std::string& caption);
    void UpdateAngleReadout();
    void StatusBarDrawPanel(QPainter& painter, int panel, const QRect& rect);

    // Routes mouse events of the four views and the window's keys to their handlers.
    void InstallInputHandlers();
    // Selects what lies under a point of the last projection (keep: Ctrl held).
    void SelectAt(int x, int y, bool keep);
    // Projects the atoms for a pane, so that hit tests work on its positions.
    void ProjectPane(int pane);
    void PaneMouseDown(int pane, Qt::KeyboardModifiers shift, int x, int y);
    // Moves the selected atoms by steps of a tenth of a stored unit, as one change.
    void Nudge(double dx, double dy, double dz);
    // The title's size in its font as the main view draws it.
    QSize TitleSize() const;
    // After undo or redo: the views, the modified mark and the delete button.
    void ShowHistoryMove();
    std::optional<TEditStep> SliderStep; // the ball-size drag under way

    std::unique_ptr<TMolekula> Molekula;
    std::array<TBitmap, 3> PaneBitmaps;
    // What the panes were last drawn from: a pane's angles never change, so while the
    // model's inputs, its bitmap and its caption are the same its picture still stands.
    struct TPaneDrawn {
        bool Valid = false;
        int64_t Picture = 0; // the pane bitmap's contents key after drawing
        std::string Caption;
    };
    TDrawInputs PaneInputs;
    std::array<TPaneDrawn, 3> PanesDrawn;
    std::array<double, 3> Phases{0, 0, 0};
    std::vector<TLanguageEntry> Languages; // the entries of pmLanguages, by their tag
    TEditorPaths Paths;
    std::string OpenFolder; // initial folder of the open dialog
    std::string SaveFolder; // initial folder of the save dialog
    bool DeleteEnabled = true;
};
