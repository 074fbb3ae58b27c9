// The installer's wizard window: named pages shown one at a time in one fixed-size window
// (480 x 300), with Next, Back, Abort and Help in the bottom bar beside four colour
// strips. The install state lives in Session; the window shows it, takes the user's
// choices into it and moves between the pages.
//
// The window's work is spread over files by concern: WizardWindow.cpp builds the controls
// and runs start-up and language changes, WizardAppearance.cpp applies texts, pictures and
// colours from the setup files, WizardNavigation.cpp moves between pages and checks the
// destination, WizardPageControls.cpp handles the controls on the pages.
//
// Pages, in this order (the order decides which moves check the destination): START,
// EULA, PLACE, MODULES, DOCUMENTS, ASSOC, ABORT, PROCESS, READY. "CLOSE" closes the window.
#pragma once

#include "installer/wizard/InstallSession.h"

#include <QColor>
#include <QDialog>
#include <QTimer>

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace wizard {

class TGauge;

class TFormTevanoInstall : public QDialog {
    Q_OBJECT

public:
    // Builds the window for the installer file (its package and the loose files beside it)
    // and shows the start page. Throws package::PackageError when the package is damaged.
    explicit TFormTevanoInstall(const std::string& installerFile, QWidget* parent = nullptr);
    ~TFormTevanoInstall() override;

    InstallSession Session;

    // The name of the page shown.
    const std::string& CurrentPage() const { return Current; }
    // True once the progress page has expanded the whole job script into the job list.
    bool JobListBuilt() const { return JobListDone; }

    // Language, texts and pages.
    void SetLanguage(const std::string& code);
    void LoadPageTexts(const std::string& section);
    void ShowPage(std::string name);

    // Handlers, named after their control and event.
    void btnNextClick();
    void btnPrevClick();
    void btnAbortClick();
    void btnHelpClick();
    void btnBrowseClick();
    void coLanguagesClick();
    void cbLicenceClick();
    void clbModulesClick();
    void clbModulesClickCheck();
    void lblDocProgramClick();
    void lblDocDocumentsClick();
    void lblDocSharedClick();

    // Page area and bottom bar.
    QStackedWidget* nb;
    QWidget* Notebook2;
    std::array<QFrame*, 4> shStrip;
    QPushButton* btnNext;
    QPushButton* btnPrev;
    QPushButton* btnHelp;
    QPushButton* btnAbort;
    QComboBox* coLanguages;

    QGroupBox* gbStart;
    QLabel* ImgStart;

    QGroupBox* gbEULA;
    QPlainTextEdit* MemoEULA;
    QCheckBox* cbLicence;

    QGroupBox* gbPlace;
    QLabel* ImgPlace;
    QPlainTextEdit* MemoPlace;
    QLineEdit* ePath;
    QPushButton* btnBrowse;

    QGroupBox* gbModules;
    QLabel* ImgModules;
    QPlainTextEdit* MemoModules;
    QListWidget* clbModules;
    QPlainTextEdit* MemoModuleDesc;

    QGroupBox* gbDocuments;
    QLabel* imgDocuments;
    QPlainTextEdit* memoDocuments;
    QRadioButton* rbDocProgram;
    QRadioButton* rbDocDocuments;
    QRadioButton* rbDocShared;
    QLabel* lblDocProgram;
    QLabel* lblDocDocuments;
    QLabel* lblDocShared;

    QGroupBox* gbAssoc;
    QLabel* imgAssoc;
    QPlainTextEdit* MemoAssoc;
    std::array<QCheckBox*, 4> cbAssoc;
    std::array<QLabel*, 4> lblAssoc;

    QGroupBox* gbAbort;
    QLabel* ImgAbort;
    QPlainTextEdit* MemoAbort;
    QLabel* lblRemove;
    TGauge* GaugeRemove;

    QGroupBox* gbProcess;
    QLabel* ImgProcess;
    QPlainTextEdit* MemoProcess;
    QLabel* lblCopy;
    TGauge* GaugeCopy;

    QGroupBox* gbReady;
    QLabel* ImgReady;
    QPlainTextEdit* MemoReady;

    // Texts held for the pages and the job engine (8-bit, as the language file has them).
    std::string QuestionCaption, CopyLabel, FolderLabel, RegistryLabel, UnpackLabel, RemoveLabel,
        VacantLabel, FinishCaption;

protected:
    // Esc presses Abort where it is shown and Help on the start page.
    void reject() override;
    // The window's close box closes the installer at once, on any page.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Page {
        std::string Name;
        QWidget* Sheet = nullptr;
        QGroupBox* Frame = nullptr;
        QLabel* Picture = nullptr;
        QPlainTextEdit* Memo = nullptr;
        bool TextsLoaded = false;
    };

    // Construction (WizardWindow.cpp).
    void CreateControls();
    Page& AddPage(const char* name, const char* frameName);
    QLabel* AddPicture(Page& page, const char* name);
    QPlainTextEdit* AddMemo(Page& page, const char* name, int height);
    void CreatePages();
    void CreateBottomBar();
    void FormCreate(const std::string& installerFile);
    // The window's share of a language change, after the session's.
    void ApplyLanguage();
    void RebuildModuleList();

    // Appearance (WizardAppearance.cpp).
    void ApplyGeneralAppearance();
    void LoadStartPicture();
    // Loads a picture of the package into the label; a missing or damaged entry leaves
    // the label's picture as it was.
    static void LoadPicture(const std::string& name, QLabel* label);
    void ApplyColors();
    void LoadPageOwnTexts(const std::string& name, const std::string& section);
    void LoadAssocRows();

    // Navigation (WizardNavigation.cpp).
    Page* FindPage(const std::string& name);
    static int PageRank(const std::string& name);
    bool DestinationAccepted();
    void ShowSheet(const std::string& name);
    void PlaceAbortLeftOfBack();
    void SetUpProcess();
    void SetUpReady();
    void SetUpAbort();
    // Posts a step of the job engine behind the events waiting, so the window stays
    // responsive and Abort works between any two steps.
    void PostStep(InstallStep kind);
    void WMInstallStep(InstallStep kind);
    void ShowStepProgress();
    void AbortWaitDone();
    void SetBusyCursor(bool busy);
    std::string PageAfterPlace() const;
    std::string PageAfterModules() const;

    std::vector<Page> Pages;
    std::string Current;
    bool JobListDone = false;
    bool Busy = false;
    QTimer AbortWait;

    // The colours until the setup names others, and where a value is not a number.
    QColor PageColor{255, 255, 255};
    std::array<QColor, 4> StripColors{QColor(0x80, 0x80, 0xFF), QColor(0xA6, 0xA6, 0xFF),
                                      QColor(0xC1, 0xC1, 0xFF), QColor(0xDF, 0xDF, 0xFF)};
    QColor GaugeBack{255, 255, 255};
    QColor GaugeFore{0xC1, 0xC1, 0xFF};
};

} // namespace wizard
