// The two commands that work through many files: batch conversion to .chem files and
// thumbnail pictures. Both open every chosen file with the window's own open operation,
// show their progress in the last status panel, skip every redraw while they run, can be
// stopped between two files, and show the earlier document again at the end.
#include "MainWindow.h"

#include "BatchProgress.h"
#include "FileDialogs.h"
#include "StatusBar.h"
#include "Thumbnail.h"

#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"
#include "platform/Paths.h"

#include <QCoreApplication>

void TFormTevanoChemistry::RunBatch(const std::vector<std::string>& files, const std::string& label,
                                    const std::function<void(const std::string&)>& step) {
    const std::string earlier = Document.FileName;
    StopRequested = false;
    BatchRunning = true;
    for (size_t i = 0; i < files.size(); ++i) {
        StatusBar->SetPanelText(
            3, BatchProgressText(label, i + 1, files.size(), platform::ExtractFileName(files[i])));
        StatusBar->repaint();
        step(files[i]);
        QCoreApplication::processEvents();
        if (StopRequested)
            break;
    }
    BatchRunning = false;
    StatusBar->SetPanelText(3, "");
    OpenFile(earlier);
}

void TFormTevanoChemistry::btnBatchConvertClick() {
    if (AskSaveChanges() == TSaveAnswer::Cancel)
        return;
    if (OpenFolder.empty())
        OpenFolder = Paths.ProgramFolder;
    TFileDialogRequest request;
    request.InitialFolder = OpenFolder;
    request.Filter = LanguageFilter(ImportFilter);
    request.Multiple = true;
    const std::vector<std::string> files = AskFileNames(this, request);
    if (files.empty())
        return;
    // A file that cannot be opened or saved has been reported; the run goes on.
    RunBatch(files, GetText("1024", "Converting "), [this](const std::string& file) {
        if (OpenFile(file))
            SaveFile(file);
    });
}

void TFormTevanoChemistry::btnPicGenClick() {
    if (AskSaveChanges() == TSaveAnswer::Cancel)
        return;
    TFileDialogRequest request;
    request.InitialFolder = OpenFolder;
    request.Filter = LanguageFilter(DocumentFilter);
    request.Multiple = true;
    const std::vector<std::string> files = AskFileNames(this, request);
    if (files.empty())
        return;
    RunBatch(files, GetText("1025", "Generating thumbnail:"), [this](const std::string& file) {
        if (!OpenFile(file))
            return;
        // A picture that cannot be written is reported like a failed save, and the run
        // goes on with the next file.
        if (!SaveThumbnail(DrawThumbnail(*Molekula), ThumbnailFileName(file), nullptr))
            FileMessage(GetText("123", "File saving failed."), "103", "Error",
                        MsgOk | MsgIconError);
    });
}
