#pragma once

// What the customs papers print that no table holds: per destination country the port, the
// currency and the flight of the EDI list, and the installation's fixed texts of the other
// documents (firm names, addresses, partner codes), read once through AppSettings.

#include <QString>

struct CountryConstants {
    QString port;     // "SEL/NYC"; empty for a country without one
    QString currency; // "USD"
    QString flight;   // the EDI list's flight number
};
CountryConstants CountryConstantsOf(const QString& country);

struct DocumentSettings {
    // cargo manifests
    QString manifestShipperName;
    QString manifestShipperNameJP;
    QString manifestShipperAddress;
    QString manifestConsigneeNameUS, manifestConsigneeAddressUS;
    QString manifestConsigneeNameSG, manifestConsigneeAddressSG;
    QString manifestConsigneeNameMY, manifestConsigneeAddressMY;
    QString manifestConsigneeNameJP, manifestConsigneeAddressJP;
    QString manifestMasterAwbMY;
    // US importer EDI
    QString usEdiSiteId;
    QString usEdiWaybillOriginator;
    QString usEdiShipperName;
    QString usEdiShipperAddress;
    QString usEdiShipperPostalCode;
    QString usEdiShipperPhone;
    // list declaration
    QString listDeclShipperName;
    QString listDeclShipperAddress;

    static DocumentSettings read();
};
