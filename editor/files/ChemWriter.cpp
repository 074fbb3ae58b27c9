#include "ChemWriter.h"

#include "ChemLayout.h"
#include "FlatXml.h"
#include "editor/core/Molekula.h"
#include "platform/Numbers.h"
#include "shared/Texts.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

void AppendInt(std::string& out, int64_t value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// Writers into a line buffer: each atom and wire line is appended in few pieces, since a
// document holds one line per atom and per wire.
template <size_t N> char* Put(char* p, const char (&text)[N]) {
    return std::copy_n(text, N - 1, p);
}

char* PutInt(char* p, int64_t value) {
    return std::to_chars(p, p + 20, value).ptr; // 20 characters hold any 64-bit value
}

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

std::string SettingsLine(const TMolekula& m) {
    // Whatever the locale, the factors are written with a point.
    return ReplaceChar("\t<settings MinFactor=\"" + platform::FormatFixed(m.MinFactor, 2) +
                           "\" MaxFactor=\"" + platform::FormatFixed(m.MaxFactor, 2) +
                           "\" BallFactor=\"" + platform::FormatFixed(m.BallFactor, 2) + "\"/>",
                       ',', '.');
}

void AppendBlocks(const TMolekula& m, std::string& out) {
    const char separator = platform::LocaleDecimalSeparator();
    AppendLine(out, SettingsLine(m));
    AppendLine(out, "\t<atoms>");
    for (size_t slot = 0; slot < m.Atoms.size(); ++slot) {
        const TAtom* atom = m.Atoms[slot].get();
        if (!atom)
            continue;
        out += "\t\t<item id=\"";
        AppendInt(out, int64_t(slot) + 1);
        out += "\" symbol=\"";
        out += atom->Ball.Symbol;
        char coordinates[3 * (platform::GeneralLength + 5) + 6];
        char* p = Put(coordinates, "\" x=\"");
        p = platform::WriteGeneral(p, atom->X / 100, separator);
        p = Put(p, "\" y=\"");
        p = platform::WriteGeneral(p, atom->Y / 100, separator);
        p = Put(p, "\" z=\"");
        p = platform::WriteGeneral(p, atom->Z / 100, separator);
        p = Put(p, "\"/>\r\n");
        out.append(coordinates, p);
    }
    AppendLine(out, "\t</atoms>");
    AppendLine(out, "\t<wires>");
    for (const auto& wire : m.Wires) {
        char line[3 * (20 + 8) + 8];
        char* p = Put(line, "\t\t<item id1=\"");
        p = PutInt(p, int64_t(wire->Id1) + 1);
        p = Put(p, "\" id2=\"");
        p = PutInt(p, int64_t(wire->Id2) + 1);
        p = Put(p, "\" typ=\"");
        p = PutInt(p, wire->Typ);
        p = Put(p, "\"/>\r\n");
        out.append(line, p);
    }
    AppendLine(out, "\t</wires>");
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

// Copies the kept text into out, leaving out the stretches the reader reads (they are
// rebuilt) and putting the new blocks just after the root start tag. A line is copied as
// it was unless a stretch or the insertion point falls into it; what then remains of it
// becomes a line of its own on each side of the insertion point, and is dropped when
// only white space remains (the indentation of a removed settings line, for example).
// The line being copied is the end of out, from lineStart on.
class TKeptCopy {
public:
    TKeptCopy(std::string_view text, std::string& out) : text(text), out(out) {}

    void CopyUpTo(size_t to) {
        while (pos < to) {
            const size_t lineEnd = text.find("\r\n", pos);
            if (lineEnd == std::string_view::npos || lineEnd >= to) {
                Append(text.substr(pos, to - pos));
                pos = to;
                return;
            }
            Append(text.substr(pos, lineEnd - pos));
            EndLine();
            pos = lineEnd + 2;
        }
    }
    void Skip(size_t to) {
        touched = true;
        pos = to;
    }
    void EndLine() {
        if (!open)
            lineStart = out.size();
        if (touched && IsBlank(std::string_view(out).substr(lineStart)))
            out.resize(lineStart);
        else
            out += "\r\n";
        open = false;
        touched = false;
    }
    // Copies the rest; a stretch left out up to the very end leaves a last line open.
    void Finish() {
        CopyUpTo(text.size());
        if ((open && out.size() > lineStart) || touched)
            EndLine();
    }
    void Split() {
        touched = true;
        EndLine();
        touched = true;
    }

private:
    void Append(std::string_view piece) {
        if (!open) {
            lineStart = out.size();
            open = true;
        }
        out += piece;
    }

    std::string_view text;
    std::string& out;
    bool open = false;    // a line has been started at lineStart
    size_t lineStart = 0; // where the line being copied starts in out
    bool touched = false; // part of the line was left out or moved
    size_t pos = 0;
};

// The lines of a built text: it is split at its CR LF pairs only, the way it was joined.
platform::Lines SplitBuiltText(std::string_view text) {
    platform::Lines lines;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = std::min(text.find("\r\n", pos), text.size());
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

} // namespace

std::string BuildText(const TMolekula& m, std::string_view kept, const TChemLayout* keptLayout) {
    std::string out;
    // About the length of the lines written for each atom and each wire.
    out.reserve(kept.size() + m.Atoms.size() * 80 + m.Wires.size() * 48 + 256);
    if (kept.empty()) {
        AppendLine(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        AppendLine(out, "<tevanochem>");
        AppendBlocks(m, out);
        AppendLine(out, "</tevanochem>");
        return out;
    }

    TChemLayout parsed;
    if (!keptLayout) {
        fxml::TXML xml;
        xml.LoadFromText(kept);
        parsed = ChemLayout(xml);
    }
    const TChemLayout& layout = keptLayout ? *keptLayout : parsed;
    TKeptCopy copy(kept, out);
    if (layout.RootEnd == std::string::npos) {
        // Without a root start tag the reader would skip the new blocks; wrap them in a
        // root of their own after everything that was kept.
        copy.Finish();
        if (EndsInsideTag(kept))
            AppendLine(out, ">");
        AppendLine(out, "<tevanochem>");
        AppendBlocks(m, out);
        AppendLine(out, "</tevanochem>");
        return out;
    }
    // Stretches the reader reads all lie after the root start tag.
    copy.CopyUpTo(layout.RootEnd);
    copy.Split();
    if (EndsInsideTag(kept.substr(0, layout.RootEnd)))
        AppendLine(out, ">"); // a root start tag left open at the very end
    AppendBlocks(m, out);
    for (const TChemSpan& span : layout.Read) {
        copy.CopyUpTo(span.Begin);
        copy.Skip(span.End);
    }
    copy.Finish();
    return out;
}

platform::Lines BuildDocument(const TMolekula& m, const platform::Lines& kept) {
    return SplitBuiltText(BuildText(m, platform::JoinLines(kept)));
}
