// File types for the desktop: the shared MIME package that tells file managers what a
// .chem, .mol or .pdb file is, and the refresh of the databases that desktops read the
// types and the programs that open them from.
//
// Installing a package and refreshing adds files to the data folder ($XDG_DATA_HOME, by
// default ~/.local/share): the package in mime/packages/ and the caches the refresh
// generates in mime/ and applications/. All of them are listed in WrittenPaths, so an
// uninstall that removes what a step listed (in reverse order) and then calls
// RefreshDesktopDatabases with RefreshWhen::CachesExist leaves the folder as it was: the
// caches that were there before are rebuilt without the product's types, and those the
// installation created are gone.
#pragma once

#include "platform/WrittenPaths.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

struct MimeType {
    std::string Type; // "media/subtype"
    std::string Comment;
    std::map<std::string, std::string> LocalizedComments; // by locale ("hu")
    std::vector<std::string> Globs;                       // "*.mol"
    std::string SubClassOf;  // a broader type the files also are, or empty
    std::string RootXmlName; // for an XML format: the local name of its root element
};

// The package name of the product's types (the file mime/packages/<name>.xml).
inline constexpr const char* ProductMimePackage = "tevanochem";
// The type of the editor's own documents.
inline constexpr const char* ChemDocumentType = "application/x-tevanochem";

// The types of the files the editor opens: its own documents, MDL molfiles and Protein
// Data Bank files (the last two under the names chemistry programs commonly use).
std::vector<MimeType> ProductMimeTypes();

// The package's XML text (UTF-8). Texts are escaped for XML; the globs outweigh the
// common ones, since *.pdb also names other formats and the user chose the product for it.
std::string FormatMimePackage(const std::vector<MimeType>& types);

// Writes DATA/mime/packages/<packageName>.xml through FileWriter, creating the folders
// that are missing, and lists what it created or replaced. False with the reason in error.
bool InstallMimePackage(const std::string& dataFolder, const std::string& packageName,
                        const std::vector<MimeType>& types, WrittenPaths& written,
                        std::string& error);

enum class RefreshWhen {
    // After installing: refresh each database whose source folder exists.
    Always,
    // After removing: refresh only a database whose cache is still there (one that existed
    // before the installation), so that no cache is created for nothing.
    CachesExist,
};

struct RefreshReport {
    bool MimeDatabase = false;    // update-mime-database ran and succeeded
    bool DesktopDatabase = false; // update-desktop-database ran and succeeded
    // What went wrong with a tool that was found (its exit status and output, or that it
    // did not finish in time); empty when nothing did. A missing tool is not a problem.
    std::string Problems;
};

// Refreshes DATA/mime (update-mime-database) and DATA/applications
// (update-desktop-database) with the tools found on PATH; a tool that is not installed is
// skipped. The tools run without input and are stopped after timeoutMs. The files and
// folders they create or replace are added to written when it is given.
RefreshReport RefreshDesktopDatabases(const std::string& dataFolder, RefreshWhen when,
                                      WrittenPaths* written = nullptr, int timeoutMs = 30000);

} // namespace platform
