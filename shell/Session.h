#pragma once

// The session: process-wide values written by the login and the main window's start-up, read by
// every screen. Plain texts, empty when not set; nothing clears them while the program runs.

#include "shell/rules/UserSession.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Identity and scope (the login).
inline QString gUSERID;
inline QString gUSERNM;
inline QString gPASSWD; // the stored credential of L001, never the typed text
inline QString gUserKind;
inline QString gUserSubKind;
inline QString gCUSCDE;
inline QString gCUSNME;
inline QString gDPTCDE;
inline QString gDPTNME;
inline QString gDAESAB;
inline QString gKORNM1;
inline QString gSABUNN;
inline QString gKORNME;
inline QString gGIIGBN;
inline QString gGIINME;
inline QString gLVLCDE;
inline QString gSysDate;
inline QStringList gSabunList;
inline QString gGiigbnList; // the carrier list of the "000" customer; read, set by no login
inline QString gLoginServer;
inline int gLoginState = 0;
inline QString gFIXIPP;
inline QString gLoginFlag1; // the two login flags: "Y" after a login
inline QString gLoginFlag2;

// Company options (J100).
inline QString gPIKPST;
inline QString gDUNPST;
inline QString gDAEUSE;
inline QString gPSTUSE;
inline QString gHANUSE;
inline QString gAIRDOO;
inline QString gDEFTAK;
inline QString gCJJUSE;
inline QString gROOUSE;

// Connection and environment.
inline QString gVersion;
inline QString gCurServerReg;
inline QString gCurServer;
inline QString gServerUri;
inline QString gLockServerUri;
inline QString gHomeDir;
inline QString gWEBURL;
inline QString gGAECHK;
inline bool gReconnectOn = false;
inline QPointer<QWidget> gMainForm;

// The command line as the program received it: ParamStr(0) is the program, 1.. the words.
void SetCommandLine(const QStringList& args);
QString ParamStr(int index); // "" beyond the last word
int ParamCount();

// Shows a status text and repaints the main window at once (the visible effect callers rely on
// before long work).
void ShowStatusMsg(const QString& text, bool busy);

// The logged-in user and the company options as the rules take them, from the values above.
UserSession CurrentUserSession();
