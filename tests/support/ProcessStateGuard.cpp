#include "support/ProcessStateGuard.h"

#include "editor/texts/LanguageTexts.h"
#include "editor/texts/MsgDialog.h"
#include "installer/package/PackageReader.h"

namespace {

void ResetProcessState() {
    package::ResetReader();
    ResetLanguage();
    SetMsgDialogResponder(nullptr);
}

} // namespace

ProcessStateGuard::ProcessStateGuard() {
    ResetProcessState();
}

ProcessStateGuard::~ProcessStateGuard() {
    ResetProcessState();
}
