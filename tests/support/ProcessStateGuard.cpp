#include "support/ProcessStateGuard.h"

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
}

} // namespace

ProcessStateGuard::ProcessStateGuard() {
    ResetProcessState();
}

ProcessStateGuard::~ProcessStateGuard() {
    ResetProcessState();
}
