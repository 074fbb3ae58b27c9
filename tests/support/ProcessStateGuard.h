// The one guard over the process-wide state the libraries keep: the installer's package
// reader and its message, modal and desktop hooks, the editor's language texts and the
// message dialog's responder. A test that
// touches any of them holds a guard, so it starts from and leaves the initial state.
#pragma once

class ProcessStateGuard {
public:
    ProcessStateGuard();
    ~ProcessStateGuard();
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;
};
