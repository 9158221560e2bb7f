/*
 * Maps registry-style key paths onto groups of one shared QSettings file, matching group and value
 * names without regard to letter case so that every lookup lands on the spelling already stored.
 * canonicalGroup strips the root prefix, or files any other path under "HKCU", then resolves the
 * path one part at a time against the existing child groups. Each RegistryKey method enters its
 * group through GroupScope and leaves it on return. storedName opens its own scope, so callers
 * look the name up before taking theirs, because nested beginGroup calls would stack the group
 * twice. AppSettings reads installation values from sub-keys of the root and falls back to
 * built-in defaults when a value is empty or, for numbers, invalid.
 */
#include "platform/RegistryKey.h"
#include "ServiceLogin.h"

#include <QSettings>

namespace {

const QString kRoot = QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant");

QSettings& store() {
    // One file for all keys: $XDG_CONFIG_HOME/KALVO/Velmorant.conf.
    static QSettings s(QStringLiteral("KALVO"), QStringLiteral("Velmorant"));
    return s;
}

// Finds the spelling an existing child group already has, so that letter case never splits a key.
QString canonicalGroup(const QString& keyPath) {
    // Example: "/SOFTWARE/Kalvo/velmorant/info/" becomes "\SOFTWARE\Kalvo\velmorant\info", matches
    // the root prefix regardless of case, and leaves the single part "info".
    QString rest = keyPath;
    rest.replace('/', '\\');
    while (rest.endsWith('\\'))
        rest.chop(1);
    if (!rest.startsWith('\\')) rest.prepend('\\');
    QStringList parts;
    if (rest.compare(kRoot, Qt::CaseInsensitive) == 0) {
        rest.clear();
    } else if (rest.startsWith(kRoot + '\\', Qt::CaseInsensitive)) {
        rest = rest.mid(kRoot.size() + 1);
    } else {
        // A path outside the root keeps all its parts under "HKCU": "\Software\Other" resolves to
        // the group "HKCU/Software/Other", each part still matched by case.
        parts << QStringLiteral("HKCU");
    }
    parts += rest.split('\\', Qt::SkipEmptyParts);

    QSettings& s = store();
    QStringList resolved;
    for (const QString& part : parts) {
        // resolved holds the parts settled so far, so the first pass lists the file's top-level
        // groups (an empty group name).
        s.beginGroup(resolved.join('/'));
        // With no match the caller's spelling is kept, which makes the first writer's spelling the
        // stored one.
        QString found = part;
        for (const QString& g : s.childGroups())
            if (g.compare(part, Qt::CaseInsensitive) == 0) {
                found = g;
                break;
            }
        s.endGroup();
        resolved << found;
    }
    return resolved.join('/');
}

// Pairs each beginGroup with an endGroup even when a read throws, keeping the shared static
// QSettings at its top level between calls.
struct GroupScope {
    QSettings& s;
    explicit GroupScope(const QString& g) : s(store()) { s.beginGroup(g); }
    ~GroupScope() { s.endGroup(); }
};

} // namespace

RegistryKey::RegistryKey(const QString& keyPath) : m_group(canonicalGroup(keyPath)) {}

QString RegistryKey::storedName(const QString& name) const {
    GroupScope g(m_group);
    for (const QString& k : g.s.childKeys())
        if (k.compare(name, Qt::CaseInsensitive) == 0) return k;
    return {};
}

QString RegistryKey::readString(const QString& name) const {
    const QString stored = storedName(name);
    if (stored.isEmpty()) return {};
    GroupScope g(m_group);
    return g.s.value(stored).toString();
}

void RegistryKey::writeString(const QString& name, const QString& value) {
    const QString stored = storedName(name);
    GroupScope g(m_group);
    // An existing value is overwritten under its stored spelling, so "curserver" never adds a
    // second entry beside "curServer".
    g.s.setValue(stored.isEmpty() ? name : stored, value);
    g.s.sync();
}

bool RegistryKey::valueExists(const QString& name) const {
    return !storedName(name).isEmpty();
}

void RegistryKey::deleteValue(const QString& name) {
    const QString stored = storedName(name);
    if (stored.isEmpty()) return;
    GroupScope g(m_group);
    g.s.remove(stored);
    g.s.sync();
}

QStringList RegistryKey::valueNames() const {
    GroupScope g(m_group);
    return g.s.childKeys();
}

QStringList RegistryKey::subKeyNames() const {
    GroupScope g(m_group);
    return g.s.childGroups();
}

QString RegistryKey::storeFileName() {
    return store().fileName();
}

void RegistryKey::deleteKey() {
    QSettings& s = store();
    if (m_group.isEmpty()) { // the root: its own values only, never the whole file
        for (const QString& k : s.childKeys())
            s.remove(k);
    } else {
        s.remove(m_group);
    }
    s.sync();
}

namespace AppSettings {

namespace {
QString setting(const char* key, const char* name, const char* fallback) {
    const QString v =
        RegistryKey(kRoot + '\\' + QString::fromLatin1(key)).readString(QString::fromLatin1(name));
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

QString setting(const char* name, const char* fallback) {
    return setting("dataserver", name, fallback);
}

// A positive number of milliseconds from the services key, else the fallback.
int serviceMilliseconds(const char* name, int fallback) {
    bool ok = false;
    // An unset value reads as "", which fails toInt; "0" or "-5" parse but are not positive. All
    // three cases give the fallback.
    const int ms = setting("services", name, "").toInt(&ok);
    return ok && ms > 0 ? ms : fallback;
}
} // namespace

QString dataServerUser() {
    return setting("LoginUser", kServiceLoginUser);
}

QString dataServerPassword() {
    return setting("LoginPassword", kServiceLoginPassword);
}

int dataServerPort() {
    bool ok = false;
    const int port = setting("Port", "2001").toInt(&ok);
    // Anything outside 1..65535, such as "70000" or "abc", gives 2001.
    return ok && port > 0 && port < 65536 ? port : 2001;
}

QString dataServerUri(const QString& host, const QString& service) {
    return QStringLiteral("http://%1:%2/Velmorant/%3").arg(host).arg(dataServerPort()).arg(service);
}

QString addressServiceUrl() {
    return setting("services", "AddressServiceUrl", "");
}

QString downloadBaseUrl() {
    return setting("services", "DownloadBaseUrl", "");
}

QString downloadServerUrl() {
    return setting("services", "DownloadServerUrl", "");
}

QString marketplaceApiUrl() {
    return setting("services", "MarketplaceApiUrl", "");
}

int marketplaceTimeoutMs() {
    return serviceMilliseconds("MarketplaceTimeoutMs", 30000);
}

QString orderSendUrl() {
    return setting("services", "OrderSendUrl", "");
}

int orderSendTimeoutMs() {
    return serviceMilliseconds("OrderSendTimeoutMs", 30000);
}

int fileTimeoutMs() {
    return serviceMilliseconds("FileTimeoutMs", 60000);
}

QString documentText(const QString& name, const QString& fallback) {
    // Unlike setting(), the caller's fallback is returned for an empty value, and the name is
    // passed as given rather than converted from Latin-1.
    const QString v = RegistryKey(kRoot + QStringLiteral("\\documents")).readString(name);
    return v.isEmpty() ? fallback : v;
}

Address newCustomerAddress() {
    return {.postalCode = setting("NewCustomerAddress", "PostalCode", ""),
            .street = setting("NewCustomerAddress", "Street", ""),
            .detail = setting("NewCustomerAddress", "Detail", ""),
            .city = setting("NewCustomerAddress", "City", "")};
}

} // namespace AppSettings
