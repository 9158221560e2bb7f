#pragma once

#include <QString>
#include <QStringList>

// A per-user key of the programs' settings, addressed the way the Windows registry addresses
// it ("\SOFTWARE\KALVO\Velmorant\info"). Key paths and value names ignore letter case, as the
// registry does: "\SOFTWARE\Kalvo\velmorant\info" and "curserver" name the same key and value as
// "\SOFTWARE\KALVO\Velmorant\info" and "curServer". A value is stored under the spelling of its
// first writer.
//
// Keys below "\SOFTWARE\KALVO\Velmorant" live as groups of $XDG_CONFIG_HOME/KALVO/Velmorant.conf;
// any other key as a group named by its full path in the same file.
class RegistryKey {
public:
    // Opens the key. It comes into being with its first value; nothing needs creating before,
    // and a missing key reads like an empty one.
    explicit RegistryKey(const QString& keyPath);

    QString readString(const QString& name) const; // "" when the value is missing
    void writeString(const QString& name, const QString& value);
    bool valueExists(const QString& name) const;
    void deleteValue(const QString& name);
    QStringList valueNames() const;
    QStringList subKeyNames() const;
    void deleteKey(); // the key, its values and sub-keys

    const QString& group() const { return m_group; }

    // The file that holds every key.
    static QString storeFileName();

    static constexpr const char* InfoKey = "\\SOFTWARE\\KALVO\\Velmorant\\info";
    // The installation's own key: server, home folder, version, last login.
    static RegistryKey info() { return RegistryKey(QString::fromLatin1(InfoKey)); }
    static constexpr const char* MyMenuKey = "\\SOFTWARE\\KALVO\\Velmorant\\MyMenu";

private:
    QString storedName(const QString& name) const;
    QString m_group;
};

// Settings of the installation itself, beside the per-user keys: the same for every user.
namespace AppSettings {
// The data server's service login; the build's default (ServiceLogin.h) unless set.
QString dataServerUser();
QString dataServerPassword(); // never logged or shown
int dataServerPort();         // default 2001
// "http://" + host + ":" + port + "/Velmorant/" + service
QString dataServerUri(const QString& host, const QString& service);
// Scheme and host of the outside address search service, value "AddressServiceUrl" of the
// services key; "" when none is configured, and then no search can be sent.
QString addressServiceUrl();
// The web folder the sample order workbook is downloaded from, ending in "/download/"; value
// "DownloadBaseUrl" of the services key. "" when none is configured, and then nothing is opened.
QString downloadBaseUrl();
// Scheme and host of the server the label printers' driver files are downloaded from (its path
// "/download/"); value "DownloadServerUrl" of the services key, "" when none is configured.
QString downloadServerUrl();
// Scheme and host of the forwarder's web API that stages marketplace orders, value
// "MarketplaceApiUrl" of the services key; "" when none is configured, and then every request
// to it fails.
QString marketplaceApiUrl();
// How long one request to the web API or a marketplace may take, in milliseconds: value
// "MarketplaceTimeoutMs" of the services key, 30000 unless set.
int marketplaceTimeoutMs();
// Scheme and host of the carrier's order-send service that numbers Sagawa parcels and makes
// their label PDF, value "OrderSendUrl" of the services key; "" when none is configured, and
// then every request to it fails.
QString orderSendUrl();
// How long one request to the order-send service, or one label download, may take, in
// milliseconds: value "OrderSendTimeoutMs" of the services key, 30000 unless set.
int orderSendTimeoutMs();
// How long one file upload to, or download from, the data server's file paths may take, in
// milliseconds: value "FileTimeoutMs" of the services key, 60000 unless set.
int fileTimeoutMs();
// A fixed text the export documents print (a firm name, an address, a partner code), value
// `name` of the documents key; `fallback` unless set.
QString documentText(const QString& name, const QString& fallback = {});
// The business address a new customer starts with (the company's own), values "PostalCode"
// (five digits), "Street", "Detail" and "City" of the key "NewCustomerAddress"; empty texts
// unless set.
struct Address {
    QString postalCode;
    QString street;
    QString detail;
    QString city;
};
Address newCustomerAddress();
} // namespace AppSettings
