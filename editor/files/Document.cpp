/*
 * Opens and saves molecule documents. OpenFile chooses the .chem reader or an importer by
 * extension and reads into local buffers. It assigns the document's fields only after reading and
 * loading have succeeded. SaveFile builds the text from KeptText, using KeptLayout when present,
 * writes it, and only then records the path and the written text. Fail and its wrapper fill the
 * optional TFileError and return false, so each failure path can end with a single return.
 */
#include "Document.h"

#include "ChemReader.h"
#include "ChemWriter.h"
#include "Importers.h"
#include "editor/core/Molekula.h"
#include "platform/Paths.h"
#include "shared/Texts.h"

#include <exception>

namespace {

// Writes the error only when the caller passed one and always returns false, so callers can write
// "return Fail(...)".
bool Fail(TFileError* error, int textId, const char* text, const std::string& fileName,
          const std::string& reason) {
    if (error)
        *error = TFileError{textId, text, fileName, reason};
    return false;
}

bool LoadingError(TFileError* error, const std::string& fileName, const std::string& reason) {
    return Fail(error, TextLoadingError, "Loading error", fileName, reason);
}

// Resets everything to an untitled, empty state; clearing KeptText and KeptLayout makes the next
// save start a new document instead of building into old lines.
void StartNewDocument(TMolekula& m, TDocument& doc) {
    m.ClearAtoms();
    m.ClearWires();
    m.SetAngleX(0);
    m.SetAngleY(0);
    m.SetAngleZ(0);
    m.Imported = false;
    doc.ReadOnlyFile = false;
    doc.FileName.clear();
    doc.KeptText.clear();
    doc.KeptLayout.reset();
}

} // namespace

// Empty parts are left out along with their separator: Text "Loading error", FileName "a.chem" and
// an empty Reason give "Loading error: a.chem".
std::string TFileError::Describe() const {
    std::string out = Text;
    if (!FileName.empty())
        out += ": " + FileName;
    if (!Reason.empty())
        out += ": " + Reason;
    return out;
}

bool OpenFile(TMolekula& m, TDocument& doc, const std::string& name, TFileError* error) {
    if (name.empty()) {
        StartNewDocument(m, doc);
        return true;
    }
    const std::string ext = platform::ExtractFileExt(name);
    // Compared ignoring letter case, so "x.CHEM" is also read directly; no importer is looked up
    // for it.
    const bool chem = SameTextAscii(ext, ".chem");
    const ImportFormat* importer = chem ? nullptr : FindImportFormat(ext);
    if (!chem && !importer)
        return LoadingError(error, name,
                            ext.empty() ? "the file has no extension"
                                        : "files of type " + ext + " cannot be opened");

    // Nothing of the document or the molecule changes until the file has been read and
    // accepted, so a failed open leaves everything as it was.
    std::string reason;
    try {
        if (importer) {
            // Read into memory rather than mapped: a file that another program shortens
            // while it is imported must give an error, never a crash.
            std::string bytes;
            if (!platform::ReadFileBytes(name, bytes, &reason))
                return LoadingError(error, name, reason);
            TImportDocument imported;
            const bool converted = importer->Import(bytes, imported, reason);
            // Swapping with an empty string releases the buffer's capacity, which clear() would
            // keep.
            std::string().swap(bytes); // the file is no longer needed while the model fills
            if (!converted || !LoadFromImport(m, imported, &reason))
                return LoadingError(error, name, reason);
            // An imported file keeps no text, so saving it writes a new .chem document rather than
            // building into the foreign file's lines.
            doc.KeptText.clear();
            doc.KeptLayout.reset();
        } else {
            std::string text;
            if (!platform::ReadFileText(name, text, &reason))
                return LoadingError(error, name, reason);
            TChemLayout layout;
            if (!LoadFromText(m, text, &reason, &layout))
                return LoadingError(error, name, reason);
            // Moved in only after LoadFromText accepted the text; the layout spares the first save
            // from parsing it again.
            doc.KeptText = std::move(text);
            doc.KeptLayout = std::move(layout);
        }
    } catch (const std::exception& e) {
        return LoadingError(error, name, e.what());
    }
    m.Imported = importer != nullptr;
    // Writability is checked once, at open time.
    doc.ReadOnlyFile = !platform::IsFileWritable(name);
    doc.FileName = name;
    // A molecule still without a title takes the bare file name: "/data/benzene.mol" gives
    // "benzene".
    if (m.Title.empty())
        m.SetTitle(platform::ChangeFileExt(platform::ExtractFileName(name), ""));
    return true;
}

bool SaveFile(const TMolekula& m, TDocument& doc, const std::string& name, TFileError* error) {
    // Any extension is replaced: saving "a.mol" writes "a.chem".
    const std::string path = platform::ChangeFileExt(name, ".chem");
    // Only an existing read-only file is refused here; a path that does not exist yet goes on to
    // the write.
    if (platform::FileExists(path) && !platform::IsFileWritable(path))
        return Fail(error, TextWriteProtected, "The given file is write-protected.", path,
                    "the file is read-only");
    std::string text;
    std::string reason;
    try {
        text = BuildText(m, doc.KeptText, doc.KeptLayout ? &*doc.KeptLayout : nullptr);
    } catch (const std::exception& e) {
        return Fail(error, TextSavingFailed, "File saving failed.", path, e.what());
    }
    // The document fields are assigned only after this, so a failed write leaves the document as
    // it was.
    if (!platform::WriteFileBytes(path, text, &reason))
        return Fail(error, TextSavingFailed, "File saving failed.", path, reason);
    doc.FileName = path;
    doc.KeptText = std::move(text);
    // The kept layout described the previous text and its offsets no longer fit, so the next save
    // parses KeptText again.
    doc.KeptLayout.reset();
    return true;
}
