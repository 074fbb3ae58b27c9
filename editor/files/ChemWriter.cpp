#include "ChemWriter.h"

#include "ChemLayout.h"
#include "FlatXml.h"
#include "editor/core/Molekula.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <charconv>
#include <string_view>

namespace {

void AppendInt(std::string& out, int64_t value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

std::string SettingsLine(const TMolekula& m) {
    // Whatever the locale, the factors are written with a point.
    return ReplaceChar("\t<settings MinFactor=\"" + platform::FormatFixed(m.MinFactor, 2) +
                           "\" MaxFactor=\"" + platform::FormatFixed(m.MaxFactor, 2) +
                           "\" BallFactor=\"" + platform::FormatFixed(m.BallFactor, 2) + "\"/>",
                       ',', '.');
}

void AppendBlocks(const TMolekula& m, platform::Lines& out) {
    const char separator = platform::LocaleDecimalSeparator();
    out.push_back(SettingsLine(m));
    out.emplace_back("\t<atoms>");
    // Each line is built in one buffer and copied at its own length: a document of many
    // atoms is held at the size it is written.
    std::string line;
    for (size_t slot = 0; slot < m.Atoms.size(); ++slot) {
        const TAtom* atom = m.Atoms[slot].get();
        if (!atom)
            continue;
        line.clear();
        line += "\t\t<item id=\"";
        AppendInt(line, int64_t(slot) + 1);
        line += "\" symbol=\"";
        line += atom->Ball.Symbol;
        line += "\" x=\"";
        platform::AppendGeneral(line, atom->X / 100, separator);
        line += "\" y=\"";
        platform::AppendGeneral(line, atom->Y / 100, separator);
        line += "\" z=\"";
        platform::AppendGeneral(line, atom->Z / 100, separator);
        line += "\"/>";
        out.push_back(line);
    }
    out.emplace_back("\t</atoms>");
    out.emplace_back("\t<wires>");
    for (const auto& wire : m.Wires) {
        line.clear();
        line += "\t\t<item id1=\"";
        AppendInt(line, int64_t(wire->Id1) + 1);
        line += "\" id2=\"";
        AppendInt(line, int64_t(wire->Id2) + 1);
        line += "\" typ=\"";
        AppendInt(line, wire->Typ);
        line += "\"/>";
        out.push_back(line);
    }
    out.emplace_back("\t</wires>");
}

// Whether the text ends inside a tag left open: a '<' after the last '>'. Such a tag
// runs on into whatever follows it, so lines added after it need a '>' to close it first.
bool EndsInsideTag(std::string_view text) {
    const size_t open = text.rfind('<');
    const size_t close = text.rfind('>');
    return open != std::string_view::npos && (close == std::string_view::npos || close < open);
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Copies the kept text into lines, leaving out the stretches the reader reads (they are
// rebuilt) and putting the new blocks just after the root start tag. A line is copied as
// it was unless a stretch or the insertion point falls into it; what then remains of it
// becomes a line of its own on each side of the insertion point, and is dropped when
// only white space remains (the indentation of a removed settings line, for example).
class TKeptCopy {
public:
    TKeptCopy(std::string_view text, platform::Lines& out) : text(text), out(out) {}

    void CopyUpTo(size_t to) {
        while (pos < to) {
            const size_t lineEnd = text.find("\r\n", pos);
            if (lineEnd == std::string_view::npos || lineEnd >= to) {
                line.append(text.substr(pos, to - pos));
                pos = to;
                return;
            }
            line.append(text.substr(pos, lineEnd - pos));
            EndLine();
            pos = lineEnd + 2;
        }
    }
    void Skip(size_t to) {
        touched = true;
        pos = to;
    }
    void EndLine() {
        if (!touched || !IsBlank(line))
            out.push_back(std::move(line));
        line.clear();
        touched = false;
    }
    // Copies the rest; a stretch left out up to the very end leaves a last line open.
    void Finish() {
        CopyUpTo(text.size());
        if (!line.empty() || touched)
            EndLine();
    }
    void Split() {
        touched = true;
        EndLine();
        touched = true;
    }

private:
    std::string_view text;
    platform::Lines& out;
    std::string line;     // the line being copied
    bool touched = false; // part of the line was left out or moved
    size_t pos = 0;
};

} // namespace

platform::Lines BuildDocument(const TMolekula& m, const platform::Lines& kept) {
    platform::Lines out;
    out.reserve(kept.size() + m.Atoms.size() + m.Wires.size() + 8);
    if (kept.empty()) {
        out.emplace_back("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        out.emplace_back("<tevanochem>");
        AppendBlocks(m, out);
        out.emplace_back("</tevanochem>");
        return out;
    }

    fxml::TXML xml;
    xml.LoadFromStrings(kept);
    const TChemLayout layout = ChemLayout(xml);
    TKeptCopy copy(xml.Source(), out);
    if (layout.RootEnd == std::string::npos) {
        // Without a root start tag the reader would skip the new blocks; wrap them in a
        // root of their own after everything that was kept.
        copy.Finish();
        if (EndsInsideTag(xml.Source()))
            out.emplace_back(">");
        out.emplace_back("<tevanochem>");
        AppendBlocks(m, out);
        out.emplace_back("</tevanochem>");
        return out;
    }
    // Stretches the reader reads all lie after the root start tag.
    copy.CopyUpTo(layout.RootEnd);
    copy.Split();
    if (EndsInsideTag(xml.Source().substr(0, layout.RootEnd)))
        out.emplace_back(">"); // a root start tag left open at the very end
    AppendBlocks(m, out);
    for (const TChemSpan& span : layout.Read) {
        copy.CopyUpTo(span.Begin);
        copy.Skip(span.End);
    }
    copy.Finish();
    return out;
}
