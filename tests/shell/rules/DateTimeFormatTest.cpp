/*
 * Checks the pattern-driven date and time formatter against one fixed moment, and checks how the
 * short date form is written, read back and parsed. Each test is table-driven: every row pairs an
 * input with the output the routine must give.
 */
#include "shell/rules/DateTimeFormat.h"

#include <gtest/gtest.h>

TEST(FormatDateTime, PatternsTheClientUses) {
    // All fields of this moment differ, so each row shows which field a pattern letter picked.
    // Hour 14 also shows the 12-hour form, where it becomes 02 pm.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"YYYYMMDD", "20240305"},
        {"YYYYMM", "202403"},
        {"YYYY-MM-DD", "2024-03-05"},
        {"MM-DD", "03-05"},
        {"hhmm", "1407"}, // m after an hour is minutes
        {"HHNN", "1407"},
        {"HH:MM:SS", "14:07:09"}, // also across a separator
        {"YYYYMMDD HHNN", "20240305 1407"},
        {"YYYYMMDD hhmm", "20240305 1407"},
        {"YYYY-MM-DD HH:MM", "2024-03-05 14:07"},
        {"YYYYMMDDSS", "2024030509"},
        {"yy/m/d", "24-3-5"}, // "/" is the date separator "-"
        {"h:n:s.zzz", "14:7:9.045"},
        {"hh:nn am/pm", "02:07 pm"},
        {"\"Date\" yyyy", "Date 2024"},
        {"'mm' mm", "mm 03"},
    };
    for (const Case& c : cases) {
        // The trace puts the pattern into any failure, because otherwise every row fails at the
        // same loop line.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.pattern), when),
                  QString::fromLatin1(c.expected));
    }
}

TEST(ProcessDateSettings, ShortDateIsYearMonthDayWithDashes) {
    EXPECT_EQ(ProcessDateSettings::FormatShortDate(QDate(2024, 1, 31)),
              QStringLiteral("2024-01-31"));
    EXPECT_EQ(ProcessDateSettings::ParseShortDate(QStringLiteral("2024-01-31")),
              QDate(2024, 1, 31));
    // February 2024 has only 29 days, so the 30th must give an invalid date rather than roll over
    // into March.
    EXPECT_FALSE(ProcessDateSettings::ParseShortDate(QStringLiteral("2024-02-30")).isValid());
}

// The rows show that spaces may stand before each number and separator, and that one trailing
// space or dash is allowed. A tab, a sign, a second trailing dash, a missing day, year 0 or an
// impossible date all give the invalid default QDate.
TEST(ProcessDateSettings, ParsingSkipsBlanksBeforeEachPartAndSeparator) {
    const struct {
        const char* text;
        QDate date; // invalid: no date
    } cases[] = {
        {"2024- 3- 5", QDate(2024, 3, 5)},
        {" 2024 - 03 - 05", QDate(2024, 3, 5)},
        {"2024-3-5", QDate(2024, 3, 5)},
        {"2024-03-05 ", QDate(2024, 3, 5)},
        {"2024-03-05-", QDate(2024, 3, 5)},
        {"0024-03-05", QDate(24, 3, 5)},
        {"2024 03 05", {}}, // blanks are no separator
        {"2024-03", {}},
        {"2024-03-", {}},
        {"2024-+3-05", {}},
        {"2024-03-05x", {}},
        {"2024-03-05--", {}},
        {"0000-01-01", {}},
        {"2023-02-29", {}},
        {"2024-13-01", {}},
        {"\t2024-03-05", {}},
        {"", {}},
    };
    // The text is streamed into the failure message so the failing row is named.
    for (const auto& c : cases)
        EXPECT_EQ(ProcessDateSettings::ParseShortDate(QString::fromLatin1(c.text)), c.date)
            << c.text;
}
