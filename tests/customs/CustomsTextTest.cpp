/*
 * Tests the customs text helpers against tables of inputs and expected results: splitting on a
 * delimiter, taking the first item of a semicolon list, the allowed-character check, the round
 * trip between wide text and hex, and the locale-aware number patterns. Each table-driven loop
 * streams the input into the failure message, so a failing case names itself.
 */
#include "customs/CustomsText.h"
#include "intake/OrderRoutines.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomsText, SplitByDelimiter) {
    const struct {
        const char* text;
        QStringList parts;
    } cases[] = {
        {"a;b", {"a", "b"}},
        {"a;", {"a", ""}},
        {"", {""}},
        {"a;;b", {"a", "", "b"}},
    };
    // An empty text still splits into one empty part, and a trailing or doubled delimiter keeps
    // its empty parts, so the part count is always the delimiter count plus one, for example
    // "a;;b" gives three parts.
    for (const auto& c : cases)
        EXPECT_EQ(SplitByDelimiter(QString::fromUtf8(c.text), QStringLiteral(";")), c.parts)
            << c.text;
}

TEST(CustomsText, FirstListItem) {
    EXPECT_EQ(FirstListItem(QStringLiteral("8471.30;8528.72")), QStringLiteral("8471.30"));
    EXPECT_EQ(FirstListItem(QStringLiteral("6109.10")), QStringLiteral("6109.10"));
    // A text with no semicolon comes back whole, and a null text gives a null text rather than
    // failing.
    EXPECT_EQ(FirstListItem(QString()), QString());
}

TEST(CustomsText, AllowedCharacters) {
    const struct {
        const char* text;
        bool allowed;
    } cases[] = {
        {"", true},    {"가Ab9@[ ]", true}, {"`", true},   {"#", false},  {"!", false},
        {"&", false},  {"=", false},        {"+", false},  {"/", false},  {"'", false},
        {"\"", false}, {"é", false},        {"a,b", true}, {"x{", false},
    };
    // am_remove_SpecialChr is expected to return true when the text holds only allowed characters;
    // an empty text counts as allowed, and one bad character anywhere makes the whole text fail,
    // as "x{" shows.
    for (const auto& c : cases)
        EXPECT_EQ(am_remove_SpecialChr(QString::fromUtf8(c.text)), c.allowed) << c.text;
}

TEST(CustomsText, HexTexts) {
    EXPECT_EQ(WideStringtoHex(QStringLiteral("가A")), QStringLiteral("AC000041"));
    EXPECT_EQ(HextoWideString(QStringLiteral("AC000041")), QStringLiteral("가A"));
    // Each character takes four hex digits: a text of three digits holds no whole group and yields
    // nothing, while seven digits keep the one whole group and drop the trailing digit.
    EXPECT_EQ(HextoWideString(QStringLiteral("AC0")), QString());
    EXPECT_EQ(HextoWideString(QStringLiteral("AC00004")), QStringLiteral("가"));
}

TEST(CustomsText, NumberTexts) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct {
        QString pattern;
        const char* value;
        const QLocale* locale;
        const char* text;
    } cases[] = {
        {NumberText::Amount, "0.125", &english, "0.13"},
        {NumberText::Count, "0", &english, "0"},
        {NumberText::Amount, "2", &english, "2.00"},
        {NumberText::Value, "1234.5", &english, "1,234.5"},
        {NumberText::Value, "12", &english, "12"},
        {NumberText::Count, "1234567", &english, "1,234,567"},
        {NumberText::Value, "1234.5", &german, "1.234,5"},
        {NumberText::Amount, "1234.567", &german, "1.234,57"},
        {NumberText::Amount, "", &english, "0.00"},
    };
    // Amount rounds to two places, so 0.125 becomes 0.13 in English; Value and Count show no
    // trailing zeros; grouping and decimal marks follow the locale passed in, and an empty value
    // formats as zero.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::format(c.pattern, QString::fromUtf8(c.value), *c.locale),
                  QString::fromUtf8(c.text))
            << c.value;
}

} // namespace
