#pragma once

// Printing a file the way the desktop prints it: with the print command registered for its file
// type under HKEY_LOCAL_MACHINE ("software\classes\.pdf" names the type, "software\classes\"
// type "\Shell\Print\Command" holds the command), the file's path put in for "%1". Commands are
// started as a program and its arguments, never through a shell, so no file name is read as
// shell syntax.

#include <QString>

namespace ShellPrint {

// The name a key's default value is stored under, as .reg files write it.
inline constexpr const char* DefaultValue = "@";

// The command of the verb for the extension ("pdf" or ".pdf"); "" when the extension is blank or
// nothing is registered. The verb is upper-cased, "OPEN" when blank.
QString ShellVerbCommand(const QString& extension, const QString& verb);
QString ShellPrintCommand(const QString& extension);

// Registers the type and the verb's command of an extension (the installation, and tests).
void RegisterVerbCommand(const QString& extension, const QString& typeName, const QString& verb,
                         const QString& command);

// Starts the command line: the first word the program, the rest its arguments (quotes group
// words). With wait, the exit code once it ended within timeoutMs (-1 when it did not), else 0
// at once; -1 when it cannot start.
int RunAndWait(const QString& commandLine, bool wait, int timeoutMs);
int RunNoWait(const QString& commandLine);

// The command with every "%1" of its arguments replaced by the path, which stays one argument
// whatever blanks it holds; "" when the command holds no "%1".
QString WithFile(const QString& command, const QString& path);

// Prints the file with its type's print command, without waiting for it. "" when it was started,
// else why not: no such file, no command, a command without "%1", or one that does not start.
QString PrintUsingShell(const QString& fileName);

} // namespace ShellPrint
