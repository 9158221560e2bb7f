#include "shell/Session.h"

namespace {
QStringList& commandLine() {
    static QStringList args;
    return args;
}
} // namespace

void SetCommandLine(const QStringList& args) {
    commandLine() = args;
}

QString ParamStr(int index) {
    const QStringList& args = commandLine();
    return index >= 0 && index < args.size() ? args[index] : QString();
}

int ParamCount() {
    return int(commandLine().size()) - 1 > 0 ? int(commandLine().size()) - 1 : 0;
}

void ShowStatusMsg(const QString& text, bool busy) {
    Q_UNUSED(text);
    Q_UNUSED(busy);
    // Nothing assigns a status panel or busy animation to this routine; what remains is the
    // immediate repaint of the main window.
    if (gMainForm) gMainForm->repaint();
}

UserSession CurrentUserSession() {
    UserSession s;
    s.userId = gUSERID;
    s.kind = gUserKind;
    s.subKind = gUserSubKind;
    s.customer = gCUSCDE;
    s.department = gDPTCDE;
    s.agency = gDAESAB;
    s.level = gLVLCDE;
    s.carrierGroup = gGIIGBN;
    s.carrierList = gGiigbnList;
    s.defaultCarrier = gDEFTAK;
    s.pickupPostal = gPIKPST;
    s.postalUse = gPSTUSE;
    return s;
}
