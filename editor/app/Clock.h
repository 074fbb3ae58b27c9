// The editor's millisecond clock, and the one place where its own dialogs are run
// modally: both are seams that tests replace so that nothing waits.
#pragma once

#include <cstdint>
#include <functional>

class QDialog;

// Milliseconds of a monotonic clock, wrapping like the system tick count.
uint32_t TickCount();
// Replaces the clock (tests move time by hand); an empty function restores the real one.
void SetTickSource(std::function<uint32_t()> source);

// Runs a dialog modally and returns its result. Every modal dialog of the editor's own
// goes through here.
int RunModal(QDialog& dialog);
// Answers modal dialogs instead of the user: called with the dialog, returns its result.
// An empty responder (the default) shows the dialog.
void SetModalResponder(std::function<int(QDialog&)> responder);
