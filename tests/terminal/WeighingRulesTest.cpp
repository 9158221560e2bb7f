// The weighing rules that need no database: weights and volume weights as exact decimals, the
// edits' texts, the local-number forms, the characters the US postal service takes, the scan's
// normal form and the moment told before a re-registration.

#include "terminal/TerminalWeighing.h"
#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the case text as an exact decimal, so the expected values below are never routed through a
// binary double.
Decimal dec(const char* text) {
    return Decimal::fromText(QString::fromLatin1(text));
}

} // namespace

TEST(WeighingRules, VolumeWeightIsRoundedHalfUpThenRaisedByOneGram) {
    struct Case {
        const char* width;
        const char* length;
        const char* height;
        const char* expected;
    };
    // Every expected value equals width × length × height / 6000, rounded half up to three places,
    // plus 0.001. For example, 41 × 27 × 13 = 14391, and 14391 / 6000 = 2.3985, which rounds to
    // 2.399 and then becomes 2.400. Likewise 12.5 × 10 × 4.8 = 600 gives exactly 0.1 and then
    // 0.101.
    const std::vector<Case> cases = {
        {"30", "20", "10", "1.001"},    {"60", "40", "50", "20.001"},
        {"41", "27", "13", "2.400"},    // 2.3985 rounds up to 2.399, then + 0.001
        {"10", "10", "10", "0.168"},    // 0.16666.. rounds to 0.167
        {"12.5", "10", "4.8", "0.101"}, // exactly 0.1
    };
    for (const Case& c : cases) {
        // Names the failing case by its expected text, since the loop runs all cases under one
        // test.
        SCOPED_TRACE(c.expected);
        const Decimal v =
            TerminalWeighing::volumeWeight(dec(c.width), dec(c.length), dec(c.height));
        // The comparison is on text, so the three-place scale is checked as well: "2.400", not
        // "2.4".
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.expected));
    }
}

TEST(WeighingRules, WeightsAreCutAfterTheThirdDecimalAndEditsReadAsDecimals) {
    // The weight is cut, not rounded: 1.2349 stays 1.234 and does not become 1.235.
    EXPECT_EQ(TerminalWeighing::cutWeight(dec("1.2349")).toString(), QStringLiteral("1.234"));
    EXPECT_EQ(TerminalWeighing::cutWeight(dec("12.3456")).toString(), QStringLiteral("12.345"));
    // Even a whole weight comes back with three places, so the result carries a fixed scale.
    EXPECT_EQ(TerminalWeighing::cutWeight(dec("2")).toString(), QStringLiteral("2.000"));
    struct Case {
        const char* text;
        // No value means readNumber must refuse the text.
        std::optional<const char*> value;
    };
    // Thousands commas are dropped. An empty text, a lone sign or a lone point each read as zero.
    // Surrounding spaces are trimmed. A second decimal point makes the text unreadable.
    const std::vector<Case> cases = {
        {"1,234.5", "1234.5"}, {"", "0"}, {"-", "0"}, {".", "0"}, {" 0.1 ", "0.1"}, {"1.2.3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Decimal> d = TerminalWeighing::readNumber(QString::fromLatin1(c.text));
        // This is an ASSERT so that a case which was wrongly refused stops before the optional is
        // dereferenced.
        ASSERT_EQ(d.has_value(), c.value.has_value());
        if (d) {
            EXPECT_EQ(*d, dec(*c.value));
        }
    }
}

TEST(WeighingRules, LocalNumbersFitTheirService) {
    struct Case {
        const char* service;
        const char* number;
        bool fits;
    };
    // The cases show each service's form. Service "04" takes EG, EX, ED or MG with nine digits and
    // "KR". Service "05" takes UP. Service "06" takes LP, LI or LK. Service "01" takes twelve
    // digits beginning with 3. Any other service, and an empty one, fits no number.
    const std::vector<Case> cases = {
        {"04", "EG123456789KR", true}, {"04", "EX123456789KR", true},
        {"04", "ED123456789KR", true}, {"04", "MG123456789KR", true},
        {"04", "EG12345678KR", false}, {"04", "UP123456789KR", false},
        {"05", "UP123456789KR", true}, {"05", "EG123456789KR", false},
        {"06", "LP123456789KR", true}, {"06", "LI123456789KR", true},
        {"06", "LK123456789KR", true}, {"06", "LX123456789KR", false},
        {"01", "312345678901", true},  {"01", "212345678901", false},
        {"01", "31234567890", false},  {"07", "312345678901", false},
        {"", "EG123456789KR", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.service) + " " + c.number);
        EXPECT_EQ(TerminalWeighing::wf_IsLocalNumberValid(QString::fromLatin1(c.service),
                                                          QString::fromLatin1(c.number)),
                  c.fits);
    }
}

TEST(WeighingRules, UsTextsTakeLatinLettersDigitsAndAFewSigns) {
    struct Case {
        QString text;
        bool allowed;
    };
    // An empty text passes. The apostrophe, "%", a tab and every non-ASCII letter fail, full-width
    // Latin letters included.
    const std::vector<Case> cases = {
        {QString(), true},
        {QStringLiteral("Jane Doe"), true},
        {QStringLiteral("1458 Maple Ave, Apt #3B (rear) <b> a@b.c ~ x:y; p&q / r-s_t."), true},
        {QStringLiteral("O'Neil"), false},
        {QStringLiteral("홍길동"), false},
        {QStringLiteral("Müller"), false},
        {QStringLiteral("Ｊａｎｅ"), false}, // full-width letters are no ASCII letters
        {QStringLiteral("50%"), false},
        {QStringLiteral("tab\there"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TerminalWeighing::ems_SpecialChr_chk(c.text), c.allowed);
    }
}

TEST(WeighingRules, ScansAreUpperCasedAndLongRoutingCodesShortened) {
    // The number is padded with '0' to 26 characters, so with the 8-character prefix the scan is
    // 34 characters.
    const QString number = QStringLiteral("zwg34").leftJustified(26, u'0');
    // A 34-character scan beginning "42" loses its first 8 characters and is upper-cased.
    EXPECT_EQ(TerminalWeighing::normalizedScan(QStringLiteral("42123456") + number),
              number.toUpper());
    EXPECT_EQ(TerminalWeighing::normalizedScan(QStringLiteral("eg123456789kr")),
              QStringLiteral("EG123456789KR"));
    // 34 characters not beginning "42" stay whole.
    EXPECT_EQ(TerminalWeighing::normalizedScan(QStringLiteral("43123456") + number).size(), 34);
}

TEST(WeighingRules, TheEarlierRegistrationIsToldWithDateAndTime) {
    // The moment joins the YYYYMMDD date with the first four digits of the HHMMSS time. The
    // seconds are dropped.
    ReceiptState s;
    s.receiptDate = QStringLiteral("20261201");
    s.pickedUpTime = QStringLiteral("091530");
    EXPECT_EQ(s.registrationMoment(), QStringLiteral("2026-12-01 09:15"));
    EXPECT_TRUE(s.received());
    // A date of only spaces counts as not received.
    s.receiptDate = QStringLiteral(" ");
    EXPECT_FALSE(s.received());
}
