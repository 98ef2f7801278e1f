#pragma once
#include <QString>

// Where the programs find their files. On Windows these were C:\Windows (the station settings) and
// the folder of the program file; here both are folders that the environment can move, which the
// tests use.
namespace os
{

// The station settings folder: $TROB_WINDIR, default /etc/trob.
QString stationDir();
// CONF.INI in the station settings folder.
QString confIni();

// The program folder: $TROB_PROGRAM_DIR, default the folder of the running executable. Both
// programs are installed in one writable folder, as they were on Windows.
QString programDir();
QString logsDir();     // "Logs" in the program folder
QString controleIni(); // "CONTROLE.INI" in the program folder
// The program's own INI file, named after its program file ("ZUK" -> "ZUK.ini"); without a name,
// after the running executable.
QString programIni(const QString &programName = {});
QString multiEmpDb(); // "multiemp.db" in the program folder

// A sibling program in the program folder: `name` as given (a trailing ".exe" ignored), then with
// ".exe". The full path of the first that exists as a file, or an empty text.
QString siblingProgram(const QString &name);

} // namespace os
