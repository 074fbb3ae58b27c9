// --thumbnails FILE...: writes the 100 x 100 JPEG picture of each file beside it, drawn as
// the editor's thumbnail command draws it. One line per file; the exit code is 0 only when
// every picture was written.
#include "CommandLine.h"
#include "Thumbnail.h"

#include "editor/core/Molekula.h"
#include "editor/files/Document.h"
#include "platform/Paths.h"

#include <QGuiApplication>
#include <iostream>

namespace {

int RunThumbnails(const CommandParameters& parameters) {
    if (parameters.Files.empty()) {
        std::cerr << ProgramName << ": --thumbnails needs at least one file\n";
        return 2;
    }
    const auto application = StartDrawingApplication();
    // One model for the whole run, like the editor's window, with the element
    // definitions beside the program.
    TMolekula molecule;
    molecule.LoadElements(platform::ChangeFileExt(platform::ProgramFilePath(), ".def"));
    TDocument document;
    int failures = 0;
    for (const std::string& file : parameters.Files) {
        TFileError error;
        if (!OpenFile(molecule, document, file, &error)) {
            std::cerr << ProgramName << ": " << error.Describe() << '\n';
            ++failures;
            continue;
        }
        const std::string picture = ThumbnailFileName(file);
        std::string reason;
        if (!SaveThumbnail(DrawThumbnail(molecule), picture, &reason)) {
            std::cerr << ProgramName << ": cannot write " << picture << ": " << reason << '\n';
            ++failures;
            continue;
        }
        std::cout << "thumbnail " << file << " -> " << picture << '\n';
    }
    return failures == 0 ? 0 : 1;
}

const RegisteredCommand command{
    {"--thumbnails", "FILE...", "writes a 100x100 JPEG picture beside each file", RunThumbnails}};

} // namespace
