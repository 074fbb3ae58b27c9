/*
 * Returns every process-wide hook, seam and setting named below to its initial state, both when a
 * guard is made and when it is destroyed.
 */
#include "support/ProcessStateGuard.h"

#include "editor/app/Clock.h"
#include "editor/app/FileDialogs.h"
#include "editor/app/InteractionMode.h"
#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"
#include "installer/package/PackageReader.h"
#include "installer/wizard/ModalSeams.h"

namespace {

void ResetProcessState() {
    package::ResetReader();
    ResetLanguage();
    SetMsgDialogResponder(nullptr);
    wizard::ResetModalSeams();
    ResetFileDialogs();
    SetModalResponder(nullptr);
    SetTickSource(nullptr);
    InteractionMode() = TInteractionMode::Rotate;
}

} // namespace

ProcessStateGuard::ProcessStateGuard() {
    ResetProcessState();
}

// Resetting on destruction undoes what the test set, even when a failed assertion ended the test
// early.
ProcessStateGuard::~ProcessStateGuard() {
    ResetProcessState();
}
