// The open and save dialogs of the editor, behind one small seam.
//
// Filters are given as the language files write them, "Description|*.a;*.b|...". Tests
// queue the names the next dialogs return (SetNextFileName) and read what was asked
// (LastFileDialog), so no dialog is shown and nothing waits.
#pragma once

#include <string>
#include <vector>

class QWidget;

struct TFileDialogRequest {
    bool Save = false;
    std::string InitialFolder;
    std::string Filter;           // "Description|patterns|Description|patterns..."
    std::string DefaultExtension; // without a dot; for save dialogs
    bool Multiple = false;        // an open dialog that lets the user choose several files
};

// A dialog's filter as a language text: its text id and English default.
struct TFilterText {
    const char* Key;
    const char* English;
};
inline constexpr TFilterText DocumentFilter{
    "1030", "Supported formats (*.chem;*.mol;*.pdb)|*.chem;*.mol;*.pdb|"
            "Tevano Molecules (*.chem)|*.chem"};
inline constexpr TFilterText ImportFilter{"1031", "Supported formats (*.mol;*.pdb)|*.mol;*.pdb"};

// The filter in the current language, with its bars (which the lookup turns into line
// breaks) restored.
std::string LanguageFilter(const TFilterText& filter);

// Shows the dialog and returns the chosen file's full path, or an empty text when the
// user cancelled.
std::string AskFileName(QWidget* owner, const TFileDialogRequest& request);
// The same for an open dialog with multiple selection: the chosen files in the dialog's
// order, none when the user cancelled.
std::vector<std::string> AskFileNames(QWidget* owner, const TFileDialogRequest& request);

// The filter in the toolkit's form: "Description (*.a *.b *.A *.B);;...".
std::string ToolkitFilter(const std::string& filter);

// Test seam: the next dialog returns name without being shown (an empty name cancels).
// Names queue up in order; with none queued the dialog is shown.
void SetNextFileName(const std::string& name);
// The same for a dialog with multiple selection (no names cancel).
void SetNextFileNames(const std::vector<std::string>& names);
// The request of the last dialog asked for, shown or answered.
const TFileDialogRequest& LastFileDialog();
// Forgets queued names and the last request.
void ResetFileDialogs();
