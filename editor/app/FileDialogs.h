// The open and save dialogs of the editor, behind one small seam.
//
// Filters are given as the language files write them, "Description|*.a;*.b|...". Tests
// queue the names the next dialogs return (SetNextFileName) and read what was asked
// (LastFileDialog), so no dialog is shown and nothing waits.
#pragma once

#include <string>

class QWidget;

struct TFileDialogRequest {
    bool Save = false;
    std::string InitialFolder;
    std::string Filter;           // "Description|patterns|Description|patterns..."
    std::string DefaultExtension; // without a dot; for save dialogs
};

// Shows the dialog and returns the chosen file's full path, or an empty text when the
// user cancelled.
std::string AskFileName(QWidget* owner, const TFileDialogRequest& request);

// The filter in the toolkit's form: "Description (*.a *.b *.A *.B);;...".
std::string ToolkitFilter(const std::string& filter);

// Test seam: the next dialog returns name without being shown (an empty name cancels).
// Names queue up in order; with none queued the dialog is shown.
void SetNextFileName(const std::string& name);
// The request of the last dialog asked for, shown or answered.
const TFileDialogRequest& LastFileDialog();
// Forgets queued names and the last request.
void ResetFileDialogs();
