#include "FileDialogs.h"

#include "Clock.h"

#include "editor/texts/LanguageTexts.h"
#include "platform/Encoding.h"
#include "shared/Texts.h"

#include <QFileDialog>
#include <deque>

namespace {

struct DialogSeam {
    std::deque<std::vector<std::string>> NextNames;
    TFileDialogRequest Last;
};

DialogSeam& Seam() {
    static DialogSeam seam;
    return seam;
}

} // namespace

std::string LanguageFilter(const TFilterText& filter) {
    return ReplaceChar(GetText(filter.Key, filter.English), '\r', '|');
}

std::string ToolkitFilter(const std::string& filter) {
    std::string result;
    for (int field = 1;; field += 2) {
        std::string description = GetField(filter, field, '|');
        const std::string patterns = GetField(filter, field + 1, '|');
        if (description.empty() && patterns.empty())
            break;
        // The description usually lists its patterns in parentheses already; the
        // toolkit wants them separated by spaces, so they are written anew.
        if (const size_t open = description.rfind('(');
            open != std::string::npos && description.ends_with(')'))
            description.erase(open);
        description = std::string(Trim(description));
        if (!result.empty())
            result += ";;";
        // Patterns match letter case exactly on this host, so files named on systems
        // that ignore it (X.MOL) are offered by an upper-case pattern as well.
        std::string list = ReplaceChar(patterns, ';', ' ');
        if (const std::string upper = UpperAscii(list); upper != list)
            list += ' ' + upper;
        result += description + " (" + list + ")";
    }
    return result;
}

std::string AskFileName(QWidget* owner, const TFileDialogRequest& request) {
    const std::vector<std::string> names = AskFileNames(owner, request);
    return names.empty() ? std::string() : names.front();
}

std::vector<std::string> AskFileNames(QWidget* owner, const TFileDialogRequest& request) {
    DialogSeam& seam = Seam();
    seam.Last = request;
    if (!seam.NextNames.empty()) {
        std::vector<std::string> names = seam.NextNames.front();
        seam.NextNames.pop_front();
        return names;
    }
    QFileDialog dialog(owner);
    dialog.setObjectName(request.Save ? "SD" : "od");
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save       ? QFileDialog::AnyFile
                       : request.Multiple ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
    // Without an initial folder the dialog starts in the current folder.
    if (!request.InitialFolder.empty())
        dialog.setDirectory(QString::fromLocal8Bit(request.InitialFolder));
    // The filter is a language text, written in the language's code page.
    dialog.setNameFilter(
        platform::DecodeText(ToolkitFilter(request.Filter), platform::DisplayCharset()));
    if (!request.DefaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromLocal8Bit(request.DefaultExtension));
    if (RunModal(dialog) != QDialog::Accepted)
        return {};
    std::vector<std::string> names;
    for (const QString& file : dialog.selectedFiles())
        names.push_back(file.toLocal8Bit().toStdString());
    return names;
}

void SetNextFileName(const std::string& name) {
    Seam().NextNames.push_back(name.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{name});
}

void SetNextFileNames(const std::vector<std::string>& names) {
    Seam().NextNames.push_back(names);
}

const TFileDialogRequest& LastFileDialog() {
    return Seam().Last;
}

void ResetFileDialogs() {
    Seam() = DialogSeam{};
}
