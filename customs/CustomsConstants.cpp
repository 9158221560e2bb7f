/*
 * Supplies the fixed values the customs papers print. CountryConstantsOf maps a destination
 * country code to its port, currency and flight. DocumentSettings::read fills each field from the
 * AppSettings document text whose key is the field's name with a capital first letter.
 */
#include "customs/CustomsConstants.h"

#include "platform/RegistryKey.h"

CountryConstants CountryConstantsOf(const QString& country) {
    const QString jpFlight = QStringLiteral("JL0094");
    const QString flight = QStringLiteral("JL090");
    if (country == u"US") return {QStringLiteral("SEL/NYC"), QStringLiteral("USD"), flight};
    if (country == u"SG") return {QStringLiteral("SEL/SIN"), QStringLiteral("SGD"), flight};
    if (country == u"MY") return {QStringLiteral("SEL/KUL"), QStringLiteral("MYR"), flight};
    // JP alone gets its own flight text; US, SG and MY share the other.
    if (country == u"JP") return {QStringLiteral("SEL/HND"), QStringLiteral("JPY"), jpFlight};
    // Any other code, the empty one included, gets an empty port and currency but still the shared
    // flight.
    return {QString(), QString(), flight};
}

DocumentSettings DocumentSettings::read() {
    // The fields are read again on every call to read; nothing here caches them.
    auto text = [](const char* name) { return AppSettings::documentText(QLatin1String(name)); };
    DocumentSettings s;
    s.manifestShipperName = text("ManifestShipperName");
    s.manifestShipperNameJP = text("ManifestShipperNameJP");
    s.manifestShipperAddress = text("ManifestShipperAddress");
    s.manifestConsigneeNameUS = text("ManifestConsigneeNameUS");
    s.manifestConsigneeAddressUS = text("ManifestConsigneeAddressUS");
    s.manifestConsigneeNameSG = text("ManifestConsigneeNameSG");
    s.manifestConsigneeAddressSG = text("ManifestConsigneeAddressSG");
    s.manifestConsigneeNameMY = text("ManifestConsigneeNameMY");
    s.manifestConsigneeAddressMY = text("ManifestConsigneeAddressMY");
    s.manifestConsigneeNameJP = text("ManifestConsigneeNameJP");
    s.manifestConsigneeAddressJP = text("ManifestConsigneeAddressJP");
    s.manifestMasterAwbMY = text("ManifestMasterAwbMY");
    s.usEdiSiteId = text("UsEdiSiteId");
    s.usEdiWaybillOriginator = text("UsEdiWaybillOriginator");
    s.usEdiShipperName = text("UsEdiShipperName");
    s.usEdiShipperAddress = text("UsEdiShipperAddress");
    s.usEdiShipperPostalCode = text("UsEdiShipperPostalCode");
    s.usEdiShipperPhone = text("UsEdiShipperPhone");
    s.listDeclShipperName = text("ListDeclShipperName");
    s.listDeclShipperAddress = text("ListDeclShipperAddress");
    return s;
}
