// --convert [--jobs N] FILE...: opens each file as the editor does and saves it beside
// itself as a .chem file, as the editor's batch conversion does. One line per file; the
// exit code is 0 only when every file was converted.
#include "CommandLine.h"
#include "FileJobs.h"

#include "editor/core/Molekula.h"
#include "editor/files/Document.h"

#include <malloc.h>

namespace {

// Every file starts from a new model, so a file that leaves settings out gets their
// defaults rather than the values of whichever file its thread handled before.
FileReport Convert(const std::string& file) {
    TMolekula molecule;
    TDocument document;
    TFileError error;
    if (!OpenFile(molecule, document, file, &error) || !SaveFile(molecule, document, file, &error))
        return {false, {}, std::string(ProgramName) + ": " + error.Describe() + '\n'};
    return {true, "converted " + file + " -> " + document.FileName + '\n', {}};
}

int RunConvert(const CommandParameters& parameters) {
    const auto jobs = ReadFileJobs(parameters, "--convert");
    if (!jobs)
        return 2;
    // Large blocks come from the heap, which grows in steps of 16 MiB and keeps what is
    // freed: memory one stage of a conversion frees (the importer's document) is reused
    // by the next (the saved lines) instead of being returned to the system and faulted
    // in again page by page.
    // Small blocks freed go straight back into the free lists rather than waiting in the
    // fast bins: a conversion frees many small blocks (the importer's document) before it
    // asks for large ones, and sorting the fast bins out then costs more than it saves.
    mallopt(M_MXFAST, 0);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    return RunFileJobs(*jobs, Convert);
}

const RegisteredCommand command{{"--convert", "[--jobs N] FILE...",
                                 "saves each file as a .chem file beside it, on N threads "
                                 "(default: one per core)",
                                 RunConvert}};

} // namespace
