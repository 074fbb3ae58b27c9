// --thumbnails [--jobs N] FILE...: writes the 100 x 100 JPEG picture of each file beside
// it, drawn as the editor's thumbnail command draws it. One line per file; the exit code
// is 0 only when every picture was written.
#include "Thumbnail.h"

#include "editor/cli/CommandLine.h"
#include "editor/cli/FileJobs.h"
#include "editor/core/Molekula.h"
#include "editor/files/Document.h"
#include "platform/Paths.h"

namespace {

using TElementTable = decltype(TMolekula::Elements);

// Every file starts from a new model with the element table read once before the run,
// so a file that leaves settings out gets their defaults rather than the values of
// whichever file its thread handled before.
FileReport Thumbnail(const TElementTable& elements, const std::string& file) {
    TMolekula molecule;
    molecule.Elements = elements;
    TDocument document;
    TFileError error;
    if (!OpenFile(molecule, document, file, &error))
        return {false, {}, std::string(ProgramName) + ": " + error.Describe() + '\n'};
    const std::string picture = ThumbnailFileName(file);
    std::string reason;
    if (!SaveThumbnail(DrawThumbnail(molecule), picture, &reason))
        return {false,
                {},
                std::string(ProgramName) + ": cannot write " + picture + ": " + reason + '\n'};
    return {true, "thumbnail " + file + " -> " + picture + '\n', {}};
}

int RunThumbnails(const CommandParameters& parameters) {
    const auto jobs = ReadFileJobs(parameters, "--thumbnails");
    if (!jobs)
        return 2;
    // No application object: a thumbnail draws no text, so the fonts it would set up (a
    // large share of a short run) are not needed, and picture formats load without one.
    // The element definitions beside the program, as the editor's window reads them.
    TMolekula model;
    model.LoadElements(platform::ChangeFileExt(platform::ProgramFilePath(), ".def"));
    const TElementTable elements = model.Elements;
    return RunFileJobs(*jobs,
                       [&elements](const std::string& file) { return Thumbnail(elements, file); });
}

const RegisteredCommand command{{"--thumbnails", "[--jobs N] FILE...",
                                 "writes a 100x100 JPEG picture beside each file, on N threads "
                                 "(default: one per core)",
                                 RunThumbnails}};

} // namespace
