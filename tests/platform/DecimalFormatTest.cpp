// Decimals in display patterns: grouping, least and most decimals, halves away from zero, signs,
// patterns without integer zero, and values beyond what a double holds exactly.

#include "platform/DecimalFormat.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* pattern;
    const char* value;
    const char* shown;
};

const Case kCases[] = {
    // the export workbooks' patterns
    {"#,##0.##", "1234.5", "1,234.5"},
    {"#,##0.##", "1234", "1,234"},
    {"#,##0.##", "1234.50", "1,234.5"},
    {"#,##0.##", "98.00", "98"},
    {"#,##0.##", "2.1", "2.1"},
    {"#,##0.##", "12598.00", "12,598"},
    {"#,##0.##", "0", "0"},
    {"#,##0.##", "0.004", "0"},
    {"#,##0.##", "0.005", "0.01"},
    {"#,##0.##", "-0.004", "0"},
    {"#,##0.##", "-1234.567", "-1,234.57"},
    {"#,##0", "1234", "1,234"},
    {"#,##0", "1234.5", "1,235"},
    {"#,##0", "-1234.5", "-1,235"},
    {"#,##0", "999999.5", "1,000,000"},
    {"#,##0", "12", "12"},
    {"#,##0.00", "1234.5", "1,234.50"},
    {"#,##0.00", "1234.565", "1,234.57"},
    {"#,##0.00", "0.5", "0.50"},
    {"#,##0.00", "-0.001", "0.00"},
    // the outbound list's columns
    {"#,#", "1", "1"},
    {"#,#", "1234", "1,234"},
    {"#,#", "0", ""},
    {"#,0.000", "0.45", "0.450"},
    {"#,0.000", "1234.5678", "1,234.568"},
    {"#,#0", "24750", "24,750"},
    {"#,#0", "0", "0"},
    // no integer zero, no grouping, more digits than a double keeps
    {"#.##", "0.5", ".5"},
    {"0000", "42", "0042"},
    {"#,##0.##", "12345678901234567890123.455", "12,345,678,901,234,567,890,123.46"},
    {"", "12.500", "12.5"},
};

} // namespace

TEST(DecimalFormat, PatternsShowValuesExactly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.value);
        EXPECT_EQ(FormatDecimal(QString::fromLatin1(c.pattern),
                                Decimal::fromText(QString::fromLatin1(c.value)))
                      .toStdString(),
                  c.shown);
    }
}
