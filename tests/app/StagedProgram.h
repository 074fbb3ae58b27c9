// Runs the staged editor program for end-to-end tests of its command line.
#pragma once

#include <QStringList>
#include <string>

struct ProgramRun {
    int exitCode = -1; // -1 when it did not finish normally
    std::string out, err;
};

// Runs the staged program (or the given one) in the C locale, with the extra environment
// variables ("NAME=value"), and waits for it.
ProgramRun RunProgram(const QStringList& arguments, const QStringList& environment = {},
                      const QString& program = TEVANO_STAGE_DIR "/TevanoChem");
