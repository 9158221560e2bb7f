// The user's printer settings without a window or a server: how an entry of the label settings
// reads (printer names with separators come back whole), which form and printer a print takes by
// mode and service, and the four settings as stored.

#include "platform/RegistryKey.h"
#include "tests/support/RulesEnvironment.h"
#include "waybill/PrintFormSettings.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

struct EntryCase {
    const char* entry;
    const char* service;
    const char* form;
    const char* printer;
};

TEST(LabelEntry, ServiceAndFormAreTheFirstTwoFieldsAndThePrinterTheRest) {
    const EntryCase cases[] = {
        {"04:LR5370:Zebra ZT410", "04", "LR5370", "Zebra ZT410"},
        // Names with the old separators come back whole.
        {"04:LR5370:HP.LaserJet 4", "04", "LR5370", "HP.LaserJet 4"},
        {"06:LR5375:a+b;c:d.e", "06", "LR5375", "a+b;c:d.e"},
        {"04:LR5370:\\\\srv\\Label.1", "04", "LR5370", "\\\\srv\\Label.1"},
        // Entries written with any separator read alike.
        {"04+LR5370.Zebra", "04", "LR5370", "Zebra"},
        {"04;LR5370;Zebra", "04", "LR5370", "Zebra"},
        {"04:LR5370:", "04", "LR5370", ""},
        // Fewer fields: the last one stands in for the missing ones.
        {"04:LR5370", "04", "LR5370", "LR5370"},
        {"04", "04", "04", "04"},
        {"", "", "", ""},
    };
    for (const EntryCase& c : cases) {
        const LabelEntry e = LabelEntry::parse(QString::fromUtf8(c.entry));
        EXPECT_EQ(e.service, QString::fromUtf8(c.service)) << c.entry;
        EXPECT_EQ(e.formCode, QString::fromUtf8(c.form)) << c.entry;
        EXPECT_EQ(e.printer, QString::fromUtf8(c.printer)) << c.entry;
    }
    const QString stored = LabelEntry::compose("04", "LR5370", "HP.LaserJet+2");
    EXPECT_EQ(stored, "04:LR5370:HP.LaserJet+2");
    EXPECT_EQ(LabelEntry::parse(stored).printer, "HP.LaserJet+2");
    EXPECT_EQ(LabelEntry::parse(stored).className(), "TfLR5370");
}

struct ChoiceCase {
    const char* mode;
    const char* prngbn;
    const char* orderPrinter;
    const char* dajunprn;
    const char* service;
    const char* className;
    const char* printer;
};

TEST(PrintFormSettings, ClassAndPrinterByModeAndService) {
    const char* labels = "04:LR5370:Zebra,06:LR5375:Office.2F";
    const ChoiceCase cases[] = {
        // Order sheet: the stored class and printer, whatever the service and the labels.
        {"1", "TfLR5369", "Office", labels, "04", "TfLR5369", "Office"},
        {"1", "TfLR5369", "Office", "", "", "TfLR5369", "Office"},
        {"1", "tflr5369", "Office", "", "06", "tflr5369", "Office"},
        {"1", "", "", labels, "04", "", ""},
        // Labels per service, in mode "2", empty or anything else.
        {"2", "", "", labels, "04", "TfLR5370", "Zebra"},
        {"", "", "", labels, "06", "TfLR5375", "Office.2F"},
        {"9", "TfLR5369", "Office", labels, "06", "TfLR5375", "Office.2F"},
        // "05" goes through the "04" entry; with only an "04" entry too.
        {"2", "", "", "04:LR5371:A4 Laser", "05", "TfLR5371", "A4 Laser"},
        // An "05" entry is never consulted.
        {"2", "", "", "05:LR5372:Other,04:LR5370:Zebra", "05", "TfLR5370", "Zebra"},
        {"2", "", "", "05:LR5372:Other", "05", "", ""},
        // The first entry of a service wins.
        {"2", "", "", "04:LR5370:First,04:LR5372:Second", "04", "TfLR5370", "First"},
        // A one-digit service is its two-digit code.
        {"2", "", "", labels, "4", "TfLR5370", "Zebra"},
        {"2", "", "", labels, "5", "TfLR5370", "Zebra"},
        // No entry for the service, no service, no entries.
        {"2", "", "", labels, "01", "", ""},
        {"2", "", "", labels, "", "", ""},
        {"2", "", "", "", "04", "", ""},
        // Blank entries are no entries.
        {"2", "", "", ", ,06:LR5375:K", "06", "TfLR5375", "K"},
    };
    for (const ChoiceCase& c : cases) {
        const PrintFormSettings s{QString::fromUtf8(c.prngbn), QString::fromUtf8(c.orderPrinter),
                                  QString::fromUtf8(c.dajunprn), QString::fromUtf8(c.mode)};
        const PrintFormChoice choice = s.choose(QString::fromUtf8(c.service));
        EXPECT_EQ(choice.className, QString::fromUtf8(c.className))
            << c.mode << " / " << c.dajunprn << " / " << c.service;
        EXPECT_EQ(choice.printer, QString::fromUtf8(c.printer))
            << c.mode << " / " << c.dajunprn << " / " << c.service;
    }
}

TEST(PrintFormSettings, TheFourValuesOfTheInfoKey) {
    RegistryKey::info().deleteKey();
    PrintFormSettings empty = PrintFormSettings::read();
    EXPECT_TRUE(empty.prngbn.isEmpty() && empty.CurPrintName.isEmpty() &&
                empty.dajunprn.isEmpty() && empty.chlrukgbn.isEmpty());
    EXPECT_TRUE(empty.labelEntries().isEmpty());

    PrintFormSettings::writeOrderSheet("TfLR5369", "Office.2F");
    PrintFormSettings::writeLabelEntries({"04:LR5370:HP.Laser;1", "06:LR5375:Zebra"});
    PrintFormSettings::writePrintMode("2");
    const RegistryKey key = RegistryKey::info();
    EXPECT_EQ(key.readString("prngbn"), "TfLR5369");
    EXPECT_EQ(key.readString("CurPrintName"), "Office.2F");
    // The stored format is the one the other programs read.
    EXPECT_EQ(key.readString("dajunprn"), "04:LR5370:HP.Laser;1,06:LR5375:Zebra");
    EXPECT_EQ(key.readString("chlrukgbn"), "2");

    const PrintFormSettings s = PrintFormSettings::read();
    EXPECT_EQ(s.labelEntryTexts(), QStringList({"04:LR5370:HP.Laser;1", "06:LR5375:Zebra"}));
    ASSERT_EQ(s.labelEntries().size(), 2);
    EXPECT_EQ(s.labelEntries().front().printer, "HP.Laser;1");
    EXPECT_FALSE(s.orderSheetMode());

    PrintFormSettings::writeLabelEntries({});
    EXPECT_TRUE(key.valueExists("dajunprn"));
    EXPECT_EQ(key.readString("dajunprn"), "");
    RegistryKey::info().deleteKey();
}

} // namespace
