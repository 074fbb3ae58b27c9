// The file commands of the main window: open (also by dropping a file and from the
// command line), save, save as, new, and the question about unsaved changes.
//
// Reading, importing and the atomic write are the document layer's (Document.h); this
// file adds what belongs to the window: the dialogs, the messages, the caption, the
// modified mark, the reference angles and the redraw.
#include "MainWindow.h"

#include "FileDialogs.h"

#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"
#include "platform/Paths.h"
#include "shared/Texts.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr const char* SaveFilter = "Tevano Molekula (*.chem)|*.chem";

// A looked-up text used as a format with one string argument.
std::string FormatWithName(std::string format, const std::string& name) {
    if (const size_t at = format.find("%s"); at != std::string::npos)
        format.replace(at, 2, name);
    return format;
}

bool IsDocumentExtension(const std::string& name) {
    const std::string ext = LowerAscii(platform::ExtractFileExt(name));
    return ext == ".chem" || ext == ".mol" || ext == ".pdb";
}

} // namespace

int TFormTevanoChemistry::FileMessage(const std::string& text, const char* captionKey,
                                      const char* caption, int flags, const char* buttonsKey,
                                      const char* buttons) {
    return ShowMsgDialog(this, text, GetText(captionKey, caption), flags, 0,
                         Language().DialogCharset, GetText(buttonsKey, buttons));
}

bool TFormTevanoChemistry::OpenFile(const std::string& name) {
    btnPlay->setChecked(false);
    if (name.empty()) {
        ::OpenFile(*Molekula, Document, name);
        History.Clear();
        UpdateCaption();
        RedrawViews(ViewAll);
        return true;
    }
    TFileError error;
    if (!::OpenFile(*Molekula, Document, name, &error)) {
        FileMessage(GetText("122", "Loading error"), "103", "Error", MsgOk | MsgIconWarning);
        return false;
    }
    History.Clear();
    btnMoveClick();
    RedrawViews(ViewAll);
    ReferenceAngles = {Molekula->AngleX, Molekula->AngleY, Molekula->AngleZ};
    SetModified(false);
    UpdateCaption();
    return true;
}

bool TFormTevanoChemistry::SaveFile(const std::string& name) {
    std::string target = name;
    if (target.empty()) {
        TFileDialogRequest request;
        request.Save = true;
        if (SaveFolder.empty())
            SaveFolder = OpenFolder;
        request.InitialFolder = SaveFolder;
        request.Filter = SaveFilter;
        request.DefaultExtension = "chem";
        target = AskFileName(this, request);
        if (target.empty())
            return false;
    }
    TFileError error;
    const bool saved = ::SaveFile(*Molekula, Document, target, &error);
    if (!saved && error.TextId == TextWriteProtected) {
        FileMessage(
            FormatWithName(GetText("120", "The given file is write-protected."), error.FileName),
            "103", "Error", MsgOk | MsgIconWarning);
        return false;
    }
    if (saved) {
        History.MarkSaved();
        UpdateCaption();
    } else {
        FileMessage(GetText("123", "File saving failed."), "103", "Error", MsgOk | MsgIconError);
    }
    ReferenceAngles = {Molekula->AngleX, Molekula->AngleY, Molekula->AngleZ};
    if (saved)
        SetModified(false);
    return saved;
}

TSaveAnswer TFormTevanoChemistry::AskSaveChanges() {
    if (!Modified)
        return TSaveAnswer::NotModified;
    switch (FileMessage(GetText("117", "Do you want to save changes?"), "101", "Figyelem",
                        MsgYesNoCancel | MsgIconQuestion, "MB_YESNOCANCEL", "&Yes|&No|&Cancel")) {
    case idYes:
        // A save that was cancelled or failed stops the caller like Cancel: going on
        // would throw away the changes the user just asked to keep.
        return SaveFile(Document.FileName) ? TSaveAnswer::Saved : TSaveAnswer::Cancel;
    case idNo:
        SetModified(false);
        return TSaveAnswer::Discarded;
    default:
        return TSaveAnswer::Cancel;
    }
}

void TFormTevanoChemistry::btnNewClick() {
    if (AskSaveChanges() != TSaveAnswer::Cancel)
        OpenFile("");
}

void TFormTevanoChemistry::btnOpenClick() {
    if (OpenFolder.empty())
        OpenFolder = Paths.ProgramFolder;
    TFileDialogRequest request;
    request.InitialFolder = OpenFolder;
    request.Filter = LanguageFilter(DocumentFilter);
    const std::string name = AskFileName(this, request);
    if (!name.empty())
        OpenFile(name);
}

void TFormTevanoChemistry::btnSaveClick() {
    if (Document.ReadOnlyFile) {
        FileMessage(GetText("120", "The file is write-protected."), "103", "Warning",
                    MsgOk | MsgIconWarning);
        SaveFile("");
    } else if (Molekula->Imported) {
        FileMessage(GetText("1023", "The file is not Tevano-format!"), "101", "Warning",
                    MsgOk | MsgIconWarning);
        SaveFile("");
    } else {
        SaveFile(Document.FileName);
    }
}

void TFormTevanoChemistry::btnSaveAsClick() {
    SaveFile("");
}

void TFormTevanoChemistry::DropFiles(const QStringList& files) {
    if (files.isEmpty())
        return;
    const std::string first = files.first().toLocal8Bit().toStdString();
    if (IsDocumentExtension(first))
        OpenFile(first);
}

void TFormTevanoChemistry::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormTevanoChemistry::dropEvent(QDropEvent* event) {
    // Only the first dropped item counts; one that is not a local file opens nothing.
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << (url.isLocalFile() ? url.toLocalFile() : QString());
    DropFiles(files);
    event->acceptProposedAction();
}
