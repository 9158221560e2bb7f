#pragma once

// The running client the launcher may end: only the current user's processes of the client
// file in the launcher's own folder, never a program of the same name elsewhere or another
// user's.

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <vector>

// The current user's live processes whose executable is exeFile (after resolving links; a
// file replaced or deleted since the start still counts), lowest id first.
std::vector<pid_t> FindClientProcesses(const QString& exeFile);
// The first of them; 0 when there is none.
pid_t FindProcessId(const QString& exeFile);

// Ends them: SIGTERM, up to graceMs for them to go, then SIGKILL and up to killWaitMs more.
// True when none is left, so that the files may be replaced.
bool EndClientProcesses(const QString& exeFile, int graceMs = 3000, int killWaitMs = 2000);

// Starts program with its arguments as a list (no shell), detached; false when it cannot run.
using ClientStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
bool StartDetachedClient(const QString& program, const QStringList& arguments);
