#pragma once
#include <QString>
#include <QStringList>

// Starting other programs: always a program file and a list of arguments, never a command line for
// a shell, so no argument is ever interpreted. Programs start detached (no wait), in the program
// folder.
namespace os
{

struct StartResult {
    enum Status { Started, NotFound, Failed } status = Failed;
    QString error; // a message for the operator or the log; empty when started
    qint64 pid = 0;
    bool ok() const { return status == Started; }
};

// A sibling program of the program folder (see siblingProgram: "Lavrin", "Lavrin.exe", ...).
// Missing: NotFound with "Programa não encontrado: <name>".
StartResult startProgram(const QString &name, const QStringList &arguments = {});

// A script of the program folder, found as `name`, then `name` + ".sh" (the batch file "zuk.bat"
// becomes "zuk" or "zuk.sh"; a trailing ".bat" is ignored). It must be executable and start with
// its interpreter line. Missing: NotFound, which callers that expect no script may ignore.
StartResult startScript(const QString &name, const QStringList &arguments = {});

// The calculator: "calc" beside the programs, else a calculator of the desktop found in the absolute
// folders of PATH (gnome-calculator, galculator, kcalc, mate-calc, qalculate-gtk, xcalc).
// None: NotFound with "Calculadora não encontrada".
StartResult openCalculator();

// Starts a program file by its path.
StartResult startDetached(const QString &programPath, const QStringList &arguments = {});

} // namespace os
