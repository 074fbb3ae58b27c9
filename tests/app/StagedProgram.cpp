/*
 * Starts a program as a child process with the system environment plus LC_ALL=C and the given
 * variables, waits up to 30 seconds, and returns its exit code and output.
 */
#include "StagedProgram.h"

#include <QProcess>

ProgramRun RunProgram(const QStringList& arguments, const QStringList& environment,
                      const QString& program) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    for (const QString& variable : environment)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}
