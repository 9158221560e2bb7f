/*
 * Finds, registers and runs the commands that the HKEY_LOCAL_MACHINE classes key holds for file
 * types, and prints a file through them. A lookup goes from the extension key to the type name,
 * then to the verb's Command key. PrintUsingShell chains that lookup with WithFile, which puts the
 * path into the command's words and quotes them back into one line. It then calls RunNoWait, which
 * splits that line again and starts the program detached.
 */
#include "platform/ShellPrint.h"

#include "platform/RegistryKey.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace ShellPrint {

namespace {

const QString kClasses = QStringLiteral("HKEY_LOCAL_MACHINE\\software\\classes\\");

QString dotted(const QString& extension) {
    const QString e = extension.trimmed();
    // Both "pdf" and ".pdf" give ".pdf", so callers may pass either form; QFileInfo::suffix()
    // gives the bare one.
    return e.startsWith(QLatin1Char('.')) ? e : QLatin1Char('.') + e;
}

QString upperVerb(const QString& verb) {
    const QString v = verb.trimmed().toUpper();
    return v.isEmpty() ? QStringLiteral("OPEN") : v;
}

QString commandKey(const QString& typeName, const QString& verb) {
    return kClasses + typeName + QStringLiteral("\\Shell\\") + verb + QStringLiteral("\\Command");
}

// A command line as its words, a quoted path one word; the program is the first.
QStringList words(const QString& commandLine) {
    return QProcess::splitCommand(commandLine);
}

// Words quoted back into one line where they hold blanks or quotes, for RunNoWait's callers.
QString joined(const QStringList& parts) {
    QStringList quoted;
    for (QString p : parts) {
        if (p.isEmpty() || p.contains(QLatin1Char(' ')) || p.contains(QLatin1Char('"')) ||
            p.contains(QLatin1Char('\t'))) {
            // An inner quote becomes three quotes, the form QProcess::splitCommand reads back as
            // one literal quote, so the word comes back unchanged when the line is split again.
            p.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
            p = QLatin1Char('"') + p + QLatin1Char('"');
        }
        quoted << p;
    }
    return quoted.join(QLatin1Char(' '));
}

} // namespace

QString ShellVerbCommand(const QString& extension, const QString& verb) {
    if (extension.trimmed().isEmpty()) return {};
    const QString def = QString::fromLatin1(DefaultValue);
    const QString typeName = RegistryKey(kClasses + dotted(extension)).readString(def).trimmed();
    // A blank type name means no type is registered for the extension, so no command key is looked
    // up.
    if (typeName.isEmpty()) return {};
    return RegistryKey(commandKey(typeName, upperVerb(verb))).readString(def);
}

QString ShellPrintCommand(const QString& extension) {
    return ShellVerbCommand(extension, QStringLiteral("PRINT"));
}

void RegisterVerbCommand(const QString& extension, const QString& typeName, const QString& verb,
                         const QString& command) {
    const QString def = QString::fromLatin1(DefaultValue);
    RegistryKey(kClasses + dotted(extension)).writeString(def, typeName);
    RegistryKey(commandKey(typeName, upperVerb(verb))).writeString(def, command);
}

int RunAndWait(const QString& commandLine, bool wait, int timeoutMs) {
    QStringList args = words(commandLine);
    if (args.isEmpty()) return -1;
    const QString program = args.takeFirst();
    // Detached, the exit code is never known: 0 only says the program started.
    if (!wait) return QProcess::startDetached(program, args) ? 0 : -1;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted()) return -1;
    if (!process.waitForFinished(timeoutMs)) {
        // Not ended in time: stopped here, since a QProcess ends its process when it goes.
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    // A crash gives -1 just as a timeout does, whatever exit code it left.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int RunNoWait(const QString& commandLine) {
    return RunAndWait(commandLine, false, 0);
}

QString WithFile(const QString& command, const QString& path) {
    if (!command.contains(QStringLiteral("%1"))) return {};
    // Splitting before replacing keeps a path with blanks as one word: app.exe /p "%1" with C:\My
    // Docs\a.pdf becomes app.exe /p "C:\My Docs\a.pdf".
    QStringList parts = words(command);
    for (QString& p : parts)
        p.replace(QStringLiteral("%1"), path);
    return joined(parts);
}

QString PrintUsingShell(const QString& fileName) {
    const QFileInfo file(fileName);
    if (!file.isFile()) return QStringLiteral("no file ") + fileName;
    const QString command = ShellPrintCommand(file.suffix());
    if (command.trimmed().isEmpty())
        return QStringLiteral("no print command for .") + file.suffix();
    // The absolute path makes the command independent of its working folder.
    const QString line = WithFile(command, file.absoluteFilePath());
    if (line.isEmpty()) return QStringLiteral("the print command takes no file: ") + command;
    if (RunNoWait(line) != 0) return QStringLiteral("the print command did not start: ") + command;
    return {};
}

} // namespace ShellPrint
