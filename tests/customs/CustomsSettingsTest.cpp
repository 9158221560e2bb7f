// The per-country constants of the EDI list and the documents' fixed texts, read from the
// installation's documents key.

#include "customs/CustomsConstants.h"
#include "platform/RegistryKey.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the per-country constants of the EDI list and that DocumentSettings reads each document
// role from its own value under the installation's documents key. CountryConstantsOf gives port,
// currency and flight for US, SG, MY and JP; an unknown or empty code gives empty port and
// currency with flight JL090. The settings test writes values into a fresh configuration directory
// and reads them back.
TEST(CustomsConstants, PortsCurrenciesAndFlightsPerCountry) {
    const struct {
        const char *country, *port, *currency, *flight;
    } cases[] = {
        {"US", "SEL/NYC", "USD", "JL090"}, {"SG", "SEL/SIN", "SGD", "JL090"},
        {"MY", "SEL/KUL", "MYR", "JL090"}, {"JP", "SEL/HND", "JPY", "JL0094"},
        {"TH", "", "", "JL090"},           {"", "", "", "JL090"},
    };
    for (const auto& c : cases) {
        const CountryConstants k = CountryConstantsOf(QString::fromLatin1(c.country));
        EXPECT_EQ(k.port, QString::fromLatin1(c.port)) << c.country;
        EXPECT_EQ(k.currency, QString::fromLatin1(c.currency)) << c.country;
        EXPECT_EQ(k.flight, QString::fromLatin1(c.flight)) << c.country;
    }
}

TEST(DocumentSettings, EachRoleIsAValueOfTheDocumentsKey) {
    QTemporaryDir dir;
    // Pointing XDG_CONFIG_HOME at an empty temporary directory makes read start with nothing
    // stored, so an unset role reads as an empty string.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(DocumentSettings::read().manifestMasterAwbMY, QString());
    RegistryKey key(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\documents"));
    key.writeString(QStringLiteral("ManifestShipperName"), QStringLiteral("KALVO LOGISTICS"));
    key.writeString(QStringLiteral("ManifestMasterAwbMY"), QStringLiteral("18012345675"));
    key.writeString(QStringLiteral("UsEdiSiteId"), QStringLiteral("0421"));
    key.writeString(QStringLiteral("ListDeclShipperAddress"),
                    QStringLiteral("서울 강서구 공항대로 247"));
    // The values are read back after writing, including non-Latin text, which must keep its
    // characters.
    const DocumentSettings s = DocumentSettings::read();
    EXPECT_EQ(s.manifestShipperName, QStringLiteral("KALVO LOGISTICS"));
    EXPECT_EQ(s.manifestMasterAwbMY, QStringLiteral("18012345675"));
    EXPECT_EQ(s.usEdiSiteId, QStringLiteral("0421"));
    EXPECT_EQ(s.listDeclShipperAddress, QStringLiteral("서울 강서구 공항대로 247"));
    // A role with no value written stays empty, even after other values under the key are set.
    EXPECT_EQ(s.usEdiWaybillOriginator, QString());
}

} // namespace
