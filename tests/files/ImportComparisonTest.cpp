// The importers give the document and the molecule that the tree-building importers gave,
// for the generated hostile inputs and the fixtures, apart from the escaped header texts.
#include "HostileInputs.h"
#include "editor/core/Molekula.h"
#include "editor/files/ChemReader.h"
#include "editor/files/MarkupText.h"
#include "editor/files/MolConverter.h"
#include "editor/files/PdbConverter.h"
#include "platform/Numbers.h"
#include "reference/ReferenceConverters.h"
#include "reference/ReferenceNumbers.h"
#include "support/TempDir.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Everything of a molecule that the user can see or save.
std::string Describe(const TMolekula& m) {
    // Coordinates are written as bit patterns, so -0 against 0 or a change in the last bit counts
    // as a difference. Empty slots print "-" so a shifted slot index shows.
    std::string out = "title " + m.Title + " ball " + std::to_string(m.BallFactor) + "\n";
    for (size_t slot = 0; slot < m.Atoms.size(); ++slot) {
        const TAtom* a = m.Atoms[slot].get();
        if (!a) {
            out += "-\n";
            continue;
        }
        out += std::to_string(slot) + " " + a->Ball.Symbol + " " +
               std::to_string(std::bit_cast<uint64_t>(a->X)) + " " +
               std::to_string(std::bit_cast<uint64_t>(a->Y)) + " " +
               std::to_string(std::bit_cast<uint64_t>(a->Z)) + "\n";
    }
    for (const auto& w : m.Wires)
        out += std::to_string(w->Id1) + "-" + std::to_string(w->Id2) + ":" +
               std::to_string(w->Typ) + "\n";
    return out;
}

bool EndsWith(const std::string& s, const char* suffix) {
    return s.size() >= std::strlen(suffix) && s.ends_with(suffix);
}

// Loaded, Document and Molecule are only filled when Converted is true.
struct Outcome {
    bool Converted = false, Loaded = false;
    std::string Reason;
    platform::Lines Document;
    std::string Molecule;
};

// The old path: a converter writes document lines, then LoadFromStrings reads those lines into a
// molecule.
Outcome Reference(const std::string& name, const std::string& bytes) {
    Outcome o;
    const platform::Lines lines = platform::SplitLines(bytes);
    // Any name not ending in .mol is read as PDB.
    o.Converted = EndsWith(name, ".mol") ? ReferenceConvertMol(lines, o.Document, o.Reason)
                                         : ReferenceConvertPdb(lines, o.Document, o.Reason);
    if (o.Converted) {
        TMolekula m;
        o.Loaded = LoadFromStrings(m, o.Document, &o.Reason);
        o.Molecule = Describe(m);
    }
    return o;
}

// The new path loads the molecule straight from the TImportDocument; ToLines is taken only so the
// documents can be compared.
Outcome Current(const std::string& name, const std::string& bytes) {
    Outcome o;
    TImportDocument doc;
    o.Converted =
        EndsWith(name, ".mol") ? ImportMol(bytes, doc, o.Reason) : ImportPdb(bytes, doc, o.Reason);
    if (o.Converted) {
        o.Document = doc.ToLines();
        TMolekula m;
        o.Loaded = LoadFromImport(m, doc, &o.Reason);
        o.Molecule = Describe(m);
    }
    return o;
}

void Compare(const std::string& name, const std::string& bytes) {
    const Outcome old = Reference(name, bytes), now = Current(name, bytes);
    // ASSERT_EQ leaves Compare at the first mismatch, so the documents are compared only when both
    // paths agree on converting.
    ASSERT_EQ(now.Converted, old.Converted) << name;
    EXPECT_EQ(now.Reason, old.Reason) << name;
    // Only header texts holding markup differ: decoded they are the old ones.
    ASSERT_EQ(now.Document.size(), old.Document.size()) << name;
    // Only the new lines are decoded: a new line that escapes a '<' as &lt; still matches an old
    // line that holds '<'.
    for (size_t i = 0; i < now.Document.size(); ++i)
        EXPECT_EQ(DecodeMarkup(now.Document[i]), old.Document[i]) << name;
    if (name.find("markup") != std::string::npos)
        return; // the old document may have taken the markup for atoms or a title
    // Only names holding "pdb/", the PDB fixtures, skip the exact document check; the generated
    // "pdb_" names do not.
    if (name.find("pdb/") == std::string::npos) {
        EXPECT_EQ(now.Document, old.Document) << name;
    }
    EXPECT_EQ(now.Loaded, old.Loaded) << name;
    EXPECT_EQ(now.Molecule, old.Molecule) << name;
}

TEST(ImportComparisonTest, HostileInputsGiveTheSameDocumentAndMolecule) {
    const std::vector<THostileInput> inputs = HostileInputs();
    // HostileInputs builds 366 inputs; this bound checks that the list was actually built.
    ASSERT_GT(inputs.size(), 300u);
    for (const THostileInput& input : inputs)
        Compare(input.Name, input.Bytes);
}

TEST(ImportComparisonTest, FixturesGiveTheSameDocumentAndMolecule) {
    for (const char* name : {"mol/cyclohexane.mol", "mol/github360.mol",
                             "mol/Issue3432136_2.v3k.mol", "pdb/1crn.pdb", "pdb/1dwd_ligand.pdb"}) {
        std::string bytes;
        ASSERT_TRUE(platform::ReadFileBytes(TestData(name), bytes)) << name;
        Compare(name, bytes);
    }
}

// The fast number paths against the library-based ones they replace.
TEST(ImportComparisonTest, NumberTextsReadAndWriteAsBefore) {
    const char* texts[] = {"1,5",
                           "-0,0934",
                           "1E+300",
                           "1e309",
                           "1e-320",
                           "0",
                           "-0",
                           "+3.25",
                           ".5",
                           "5.",
                           "1.2.3",
                           "- 3.0",
                           "abc",
                           "",
                           "  12",
                           "0.1",
                           "0.3",
                           "123456789012345",
                           "1234567890123456",
                           "0.000000000000000000001",
                           "99999999999999999999.5",
                           "-100.000"};
    for (const char* text : texts) {
        // Both values start at 7, so whatever a parser leaves in its output on failure must match
        // between the two.
        double a = 7, b = 7;
        EXPECT_EQ(platform::ParseNumber(text, a), refconv::ParseNumber(text, b)) << text;
        // Comparing bit patterns tells -0 from 0 and compares NaN exactly, where == would not.
        EXPECT_EQ(std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)) << text;
    }
    uint64_t state = 1;
    // A separate 64-bit linear congruential step keeps these values apart from the hostile inputs'
    // generator.
    auto next = [&] { return state = state * 6364136223846793005ull + 1442695040888963407ull; };
    std::vector<double> values = {0.03125, -0.03125, 0.00005, 1e15, 9.9999999999999995,
                                  0.00015, 1e-5,     123.45,  -0.0, 2.5e-324};
    for (int i = 0; i < 20000; ++i) {
        // The top 44 bits, centred on zero and divided by 1e4, give values up to about ±8.8e8 with
        // four decimals.
        const double v = double(int64_t(next() >> 20) - (int64_t(1) << 43)) / 1e4;
        values.push_back(v);
        values.push_back(v / 100 - 3.0 / 7);
        // The mask keeps the sign clear and the exponent below all ones, so every value is a
        // finite non-negative double.
        values.push_back(std::bit_cast<double>(next() & 0x7FEFFFFFFFFFFFFFull));
    }
    for (double v : values) {
        std::string general, before;
        // Each value is written both ways, in general form with '.' and with four fixed decimals,
        // and the texts must match exactly.
        platform::AppendGeneral(general, v, '.');
        refconv::AppendGeneral(before, v, '.');
        EXPECT_EQ(general, before) << v;
        std::string fixed;
        platform::AppendFixedPoint(fixed, v, 4);
        EXPECT_EQ(fixed, refconv::FormatCoordinate(v)) << v;
    }
}

} // namespace
