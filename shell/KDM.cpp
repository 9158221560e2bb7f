/*
 * Sets up the data module. The constructor makes a repeating five-second reconnect timer and gives
 * all three connections the server credentials, plus their addresses when the registry names a
 * host. The query helpers run one statement on the shared comqry and close it again before
 * returning. A dropped connection starts the timer when reconnecting is on; its first tick stops
 * the timer and runs the reconnect dialog.
 */
#include "shell/KDM.h"

#include "platform/DataError.h"
#include "platform/LockedSection.h"
#include "platform/RegistryKey.h"
#include "platform/TransactionGuard.h"
#include "shell/Session.h"
#include "shell/rules/RuleQueries.h"

#include <QCoreApplication>

TfKDM* fKDM = nullptr;

TfKDM::TfKDM(QObject* parent) : QObject(parent) {
    Timer1.setInterval(5000);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &TfKDM::Timer1Timer);
    DataModuleCreate();
}

TfKDM::~TfKDM() {
    // The global is cleared only while it still points here, so destroying another module leaves
    // the current one registered.
    if (fKDM == this) fKDM = nullptr;
}

void TfKDM::DataModuleCreate() {
    // The process date settings (separator "-", short format "yyyy-mm-dd") are fixed constants of
    // ProcessDateSettings; nothing to switch here.
    const QString host = RegistryKey::info().readString(QStringLiteral("curServer"));
    for (RemoteConnection* c : {&db, &db_lock, &Transdb}) {
        c->setUserName(AppSettings::dataServerUser());
        c->setPassword(AppSettings::dataServerPassword());
    }
    // Without a host, the connections keep the addresses they already have.
    if (!host.isEmpty()) {
        db.setServerUri(AppSettings::dataServerUri(host, QStringLiteral("Server1")));
        // db and Transdb share the Server1 endpoint; only db_lock goes to LockServer.
        db_lock.setServerUri(AppSettings::dataServerUri(host, QStringLiteral("LockServer")));
        Transdb.setServerUri(AppSettings::dataServerUri(host, QStringLiteral("Server1")));
    }
}

bool TfKDM::openComqry(const QString& strSQL, const QList<SqlValue>& params) {
    try {
        comqry.setSql(strSQL);
        comqry.setParams(params);
        comqry.open();
        return true;
    } catch (const DataError&) {
        comqry.close();
        return false;
    }
}

QString TfKDM::gm_Rtn_SysDateTime(const QString& strFormat) {
    return RuleQueries::serverDateTime(db, strFormat);
}

int TfKDM::gm_Rtn_MaxCount(const QString& strSQL, const QList<SqlValue>& params) {
    if (!openComqry(strSQL, params)) return -1;
    // A result without a column counts like NULL and gives 1.
    if (comqry.fieldCount() == 0) {
        comqry.close();
        return 1;
    }
    const RemoteField f = comqry.field(0);
    const QString text = f.asString().trimmed();
    int result = 1;
    if (!f.isNull() && !text.isEmpty()) {
        bool ok = false;
        // Integer text is tried first, then decimal text truncated toward zero: "12" gives 12,
        // "12.7" gives 12, and "abc" gives -1.
        result = int(text.toLongLong(&ok));
        if (!ok) {
            const double d = text.toDouble(&ok);
            result = ok ? int(d) : -1; // a text that is no number fails like the statement
        }
    }
    comqry.close();
    return result;
}

QString TfKDM::gm_Rtn_ResultString(const QString& strSQL, const QList<SqlValue>& params) {
    if (!openComqry(strSQL, params)) return {};
    const QString result = comqry.fieldCount() > 0 ? comqry.field(0).asString() : QString();
    comqry.close();
    return result;
}

void TfKDM::dbDisconnected() {
    // This only arms the timer; the dialog runs later from Timer1Timer, outside the disconnect
    // notification.
    if (gReconnectOn) Timer1.start();
}

void TfKDM::Timer1Timer() {
    // Stopped first so the repeating timer does not fire again while the modal dialog runs.
    // Without a runner nothing happens; "Close" exits the event loop with 0.
    Timer1.stop();
    if (!m_reconnect) return;
    if (m_reconnect(this) == QLatin1String("Close")) QCoreApplication::exit(0);
}
