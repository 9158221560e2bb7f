/*
 * Tests date and text routines with tables of cases and with small helpers that restate a rule
 * step by step. replaceByRule and addMonthsByRule are the step-by-step forms; random texts and
 * whole ranges of months are compared against them. Date routines read eight-character
 * year-month-day text, skip blanks before a part and throw ConvertError, which carries the text it
 * could not use. Text routines delete, replace, pad, split on punctuation and classify the first
 * character. The only state shared across tests is fill; the random generator is seeded inside its
 * own test.
 */
#include "shell/rules/TextRoutines.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>

namespace {

// Building from UTF-16 literals keeps Hangul, full-width and other non-ASCII cases independent of
// how narrow string literals are encoded.
QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Expectations for PadRightFill are built from the same kRangeFillChar that the routine appends,
// so they do not depend on which character that is.
const QString fill = QString(QChar(kRangeFillChar));

// The rule as it reads: find the leftmost occurrence, replace it, search again from the start.
QString replaceByRule(QString s, const QString& oldText, const QString& newText) {
    // An empty search text would match at every position forever, so the text is returned
    // unchanged, just as ReplaceEvery returns "abc" for "".
    if (oldText.isEmpty()) return s;
    for (qsizetype at = s.indexOf(oldText); at >= 0; at = s.indexOf(oldText))
        s.replace(at, oldText.size(), newText);
    return s;
}

// The month rule as it reads: one step at a time, wrapping only on 13 and 0.
QString addMonthsByRule(int year, int month, int n) {
    // Stepping one month at a time wraps only on exactly 13 or 0, so a month already outside 1..12
    // just moves. For example, 14 minus one is 13, 13 plus one is 14, and 0 minus one is -1.
    for (int i = 0; i < n; ++i)
        if (++month == 13) {
            month = 1;
            ++year;
        }
    for (int i = 0; i < -n; ++i)
        if (--month == 0) {
            month = 12;
            --year;
        }
    // The year is printed without padding and ZeroPad leaves "-1" as it is. So year 1 month 1
    // minus one month gives "0" + "12" = "012", and 2024 with month 0 minus one gives "2024-1".
    return QString::number(year) + ZeroPad(QString::number(month), 2);
}

// The length may be drawn as 0, so empty texts occur. The alphabet must not be empty, or the range
// for pick would run from 0 to -1.
QString randomText(std::mt19937& rng, const QString& alphabet, int maxLen) {
    std::uniform_int_distribution<int> len(0, maxLen);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    QString s;
    for (int i = len(rng); i > 0; --i)
        s.append(alphabet[pick(rng)]);
    return s;
}

} // namespace

TEST(DateTexts, IsValidYmdNeedsARealDateOfEightDigits) {
    // Every "-" is dropped before the eight characters are judged, so "2024-0-3-05" and
    // "--20240305--" pass. The year 0000 fails, as do 29 February 1900 and 2100, while 29 February
    // 2000 passes, so century years are leap years only when divisible by 400. A sign or
    // full-width digits are not digits.
    const struct {
        QString text;
        bool valid;
    } cases[] = {
        {"20240229", true},
        {"20230229", false},
        {"2024-02-30", false},
        {"2024/02/28", false},
        {"", false},
        {"00000101", false},
        {"2024-03-05", true},
        {"20240305", true},
        {"00010101", true},
        {"99991231", true},
        {"20000229", true},
        {"21000229", false},
        {"19000229", false},
        {"20241301", false},
        {"20240001", false},
        {"20240100", false},
        {"20240431", false},
        {"2024030", false},
        {"202403051", false},
        {"2024-0-3-05", true},
        {"--20240305--", true},
        // Blanks before a part are skipped, as the date conversion does: a date edit's text
        // with blanks for digits not typed is still a date.
        {"2024 305", true},
        {"2024 3 5", true},
        {"20243 5 ", true},
        {"2024  05", false},   // a month of blanks only
        {"2024 03 05", false}, // ten characters once the dashes are gone
        {"2024\t305", false},  // only blanks are skipped
        {"2024ab05", false},
        {"+2024305", false},
        {u(u"２０２４０３０５"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsValidYmd(c.text), c.valid);
    }
}

// What a rule stores of a typed date: nothing, or a whole day of the calendar.
TEST(DateTexts, AStoredDateIsNoneOrAWholeDayOfTheCalendar) {
    // IsStorableYmd is stricter than IsValidYmd: it accepts only the empty text or exactly eight
    // digits that form a real date. Dashes and blanks that IsValidYmd tolerates are refused here.
    const struct {
        QString text;
        bool storable;
    } cases[] = {
        {"", true},
        {"20240229", true},
        {"30005000", false}, // month 50, day 0
        {"20230229", false},
        {"2024", false},    // a part date as a date edit gives it
        {"20241", false},   // 2024-1_-__
        {"2026120", false}, // 2026-12-0_
        {"3000500", false}, // 3000-50-0_
        {"202403", false},
        {"2024 305", false}, // blanks where digits were not typed
        {"2024-03-05", false},
        {"202403051", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(IsStorableYmd(c.text), c.storable);
        // TypedDateRefusal is empty exactly when the text is storable; otherwise it builds a
        // message from the field name. The second check shows the particle after the name changing
        // with the name's last syllable.
        EXPECT_EQ(TypedDateRefusal(c.text, QStringLiteral("입사일자")),
                  c.storable ? QString() : QStringLiteral("입사일자를 바르게 입력하여 주세요."));
    }
    EXPECT_EQ(TypedDateRefusal(QStringLiteral("2024"), QStringLiteral("서비스 개시일")),
              QStringLiteral("서비스 개시일을 바르게 입력하여 주세요."));
}

TEST(DateTexts, AddDaysYmdCountsAcrossMonthsYearsAndLeapDays) {
    // The result is always eight digits with a four-digit year: 0999-12-31 plus one day gives
    // "10000101". 366 days from 2024-01-01 reach 2025-01-01 because 2024 has 29 February.
    const struct {
        QString ymd;
        int days;
        QString expected;
    } cases[] = {
        {"20240228", 1, "20240229"},    {"20240301", -1, "20240229"},
        {"20231231", 1, "20240101"},    {"20240131", 0, "20240131"},
        {"20230228", 1, "20230301"},    {"19000228", 1, "19000301"},
        {"20240101", 366, "20250101"},  {"20240101", -1, "20231231"},
        {"00010101", 0, "00010101"},    {"09991231", 1, "10000101"},
        {"99991230", 1, "99991231"},    {"20240305", 36500, "21240210"},
        {"20240305xyz", 1, "20240306"}, // only characters 1 to 8 are read
        {"2024035", 1, "20240306"},     // a short day part still reads as a day
        {"2024 3 5", 1, "20240306"},    // blanks before a part are skipped
        {"2024 305", 0, "20240305"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.ymd).arg(c.days).toStdString());
        EXPECT_EQ(AddDaysYmd(c.ymd, c.days), c.expected);
    }
}

TEST(DateTexts, AddDaysYmdRaisesForNoDateOrAResultOutsideTheYears) {
    // When the date cannot be read, the text in the error is the input re-cut into characters 1–4,
    // 5–6 and 7–8 joined by "-". So "2024-03-05" becomes "2024" + "-0" + "3-" = "2024--0-3-", and
    // "" becomes "--". When the date reads but the result falls outside the years 0001 to 9999,
    // the input is kept as typed. INT_MIN days is reported in this way, as a text error, not as an
    // overflow.
    const struct {
        QString ymd;
        int days;
        QString named; // the text the message has to name
    } cases[] = {
        {"20240230", 1, "2024-02-30"},
        {"2024-03-05", 1, "2024--0-3-"},
        {"", 0, "--"},
        {"202403", 1, "2024-03-"},
        {"00000101", 1, "0000-01-01"},
        {"2024  05", 1, "2024-  -05"},
        {"99991231", 1, "99991231"},
        {"00010101", -1, "00010101"},
        {"20240101", INT_MIN, "20240101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.ymd).arg(c.days).toStdString());
        try {
            AddDaysYmd(c.ymd, c.days);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), c.named);
            // what() must contain the same text, so a message shown to a user names what was
            // typed.
            EXPECT_NE(std::string(e.what()).find(c.named.toStdString()), std::string::npos)
                << e.what();
        }
    }
}

TEST(DateTexts, AddMonthsYmWrapsTheYear) {
    // The month arithmetic does not overflow. INT_MAX months is 178,956,970 years and 7 months, so
    // 2024-01 becomes year 178,958,994, month 08. INT_MIN months is 8 months more backwards, so
    // month 1 reaches -7, wraps to 5 and takes one more year off the year.
    const struct {
        QString ym;
        int months;
        QString expected;
    } cases[] = {
        {"202412", 1, "202501"},
        {"202401", -1, "202312"},
        {"202403", 0, "202403"},
        {"202405", -17, "202212"},
        {"202405", 20, "202601"},
        {"202412", 12, "202512"},
        {"202401", -12, "202301"},
        {"202401", -13, "202212"},
        {"000101", -1, "012"},
        {"099912", 1, "100001"},
        {"20240301", 1, "202404"}, // characters beyond 6 are not read
        {"2024 3", 1, "202404"},   // StrToInt takes a leading blank
        {"202413", 0, "202413"},   // a month out of range is left as it is
        {"202413", 1, "202414"},
        {"202414", -1, "202413"},
        {"202413", -1, "202412"},
        {"202400", 1, "202401"},
        {"202400", -1, "2024-1"},
        {"202400", 0, "202400"},
        {"2024-1", 2, "202401"},
        {"202401", INT_MAX, "17895899408"},
        {"202401", INT_MIN, "-17895494705"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.ym).arg(c.months).toStdString());
        EXPECT_EQ(AddMonthsYm(c.ym, c.months), c.expected);
    }
}

TEST(DateTexts, AddMonthsYmStepsAsTheOneMonthRule) {
    for (int month = -9; month <= 27; ++month) { // what two characters can hold
        for (int n = -40; n <= 40; ++n) {
            // ZeroPad turns 5 into "05" and leaves "-5" alone, so every month gives exactly six
            // characters. ASSERT stops at the first mismatch instead of reporting thousands.
            const QString ym = QString::number(2024) + ZeroPad(QString::number(month), 2);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(ym).arg(n).toStdString());
            ASSERT_EQ(AddMonthsYm(ym, n), addMonthsByRule(2024, month, n));
        }
    }
}

TEST(DateTexts, AddMonthsYmRaisesForANumberThatIsNone) {
    const struct {
        QString ym;
        QString named;
    } cases[] = {
        {"", ""},         {"2024", ""},     {"20x403", "20x4"},
        {"2024a1", "a1"}, {"20241 ", "1 "}, {"2024-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ym.toStdString());
        try {
            AddMonthsYm(c.ym, 1);
            ADD_FAILURE() << "no ConvertError";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.text(), c.named);
        }
    }
}

TEST(DateTexts, DateWithinDaysComparesWithTheBoundAsText) {
    // The bound is D2 minus days, computed as a date. D1 is within when it sorts at or after the
    // bound as text, with no upper limit. With days -1 the bound is the day after D2, so D2 itself
    // falls outside. D1 is never parsed, so "202402" passes, because its sixth character '2' sorts
    // after the bound's '1'. A D2 that is not a date throws.
    const struct {
        QString d1, d2;
        int days;
        bool within;
    } cases[] = {
        {"20240201", "20240301", 31, true}, // the bound is 20240130
        {"20240129", "20240301", 31, false},   {"20240130", "20240301", 31, true},
        {"20240301", "20240301", 0, true},     {"20240229", "20240301", 0, false},
        {"20240401", "20240301", 31, true}, // later than D2 is within too
        {"20240302", "20240301", -1, true},    {"20240301", "20240301", -1, false},
        {"2024-02-01", "20240301", 31, false}, // "-" sorts before the digits
        {"202402", "20240301", 31, true},      // a shorter text compares as text too
        {"", "20240301", 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.d1, c.d2).arg(c.days).toStdString());
        EXPECT_EQ(DateWithinDays(c.d1, c.d2, c.days), c.within);
    }
    EXPECT_THROW(DateWithinDays("20240201", "2024030", 31), ConvertError);
    EXPECT_THROW(DateWithinDays("20240201", "20240230", 31), ConvertError);
}

TEST(TextEditing, RemoveBlanksTakesOnlyTheBlank) {
    // Only U+0020 is removed; tab, ideographic space and no-break space are all kept.
    EXPECT_EQ(RemoveBlanks(u(u" a b\tc\u3000d\u00a0 ")), u(u"ab\tc\u3000d\u00a0"));
    EXPECT_EQ(RemoveBlanks("   "), "");
    EXPECT_EQ(RemoveBlanks(""), "");
}

TEST(TextEditing, DeleteAllOfDeletesAlsoWhatADeletionForms) {
    // Deleting is repeated until no match remains, so "aabb" loses "ab" to become "ab", then "".
    // "aaa" keeps one "a" because nothing is left to pair with it.
    const struct {
        QString s, sub, expected;
    } cases[] = {
        {"02-123-4567", "-", "021234567"},
        {"aabb", "ab", ""},
        {"xaabbby", "ab", "xby"},
        {"aaa", "aa", "a"},
        {"aaaa", "aa", ""},
        {"abcabc", "", "abcabc"},
        {"", "ab", ""},
        {"ab", "abc", "ab"},
        {"AbaB", "ab", "AbaB"}, // case matters
        {"a-b--c", "--", "a-bc"},
        {"abcabcab", "abc", "ab"},
        {"aabcbc", "abc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.s + " / " + c.sub).toStdString());
        EXPECT_EQ(DeleteAllOf(c.s, c.sub), c.expected);
    }
}

TEST(TextEditing, ReplaceEveryReplacesAgainFromTheStart) {
    const struct {
        QString s, oldText, newText, expected;
    } cases[] = {
        {"a[b]c", "[", "/*", "a/*b]c"},
        {"a[b]c", "]", "*/", "a[b*/c"},
        {"say \"hi\"", "\"", u(u"＂"), u(u"say ＂hi＂")},
        {"say \"hi\"", "\"", "'", "say 'hi'"},
        {"1.2.3", ".", "", "123"},
        {"abb", "ab", "a", "a"}, // the replacement forms the next occurrence
        {"aab", "ab", "b", "b"}, // ... also with what stands before it
        {"aab", "ab", "ba", "baa"},
        {"bba", "ba", "aab", "aaaabb"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.s + " / " + c.oldText + " / " + c.newText).toStdString());
        EXPECT_EQ(ReplaceEvery(c.s, c.oldText, c.newText), c.expected);
    }
}

TEST(TextEditing, ReplaceEveryRefusesAReplacementThatContainsTheSearchedText) {
    // If the replacement contains the searched text, the restart rule could never finish, so such
    // a pair throws std::invalid_argument on any text.
    const struct {
        QString oldText, newText;
    } cases[] = {{"a", "aa"}, {"ab", "ab"}, {"ab", "xaby"}, {"-", "--"}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.oldText + " / " + c.newText).toStdString());
        EXPECT_THROW(ReplaceEvery("xaby-", c.oldText, c.newText), std::invalid_argument);
        // refused even where nothing would be replaced: the pair itself is wrong
        EXPECT_THROW(ReplaceEvery("xyz", c.oldText, c.newText), std::invalid_argument);
    }
}

TEST(TextEditing, DeleteAndReplaceAgreeWithTheRuleOnRandomTexts) {
    // The fixed seed gives the same 400 texts per pair on every run. Short texts over "abc" make
    // overlapping and newly formed matches common. DeleteAllOf is checked only against empty
    // replacements, since it is replacement with "".
    const struct {
        QString oldText, newText;
    } pairs[] = {
        {"ab", ""},    {"a", ""},    {"aa", ""},    {"aba", ""},  {"ab", "a"},
        {"ab", "b"},   {"ab", "ba"}, {"aa", "a"},   {"aba", "b"}, {"abc", "c"},
        {"ba", "aab"}, {"a", "bb"},  {"aab", "ba"}, {"ca", "ac"}, {"abab", "bb"},
    };
    std::mt19937 rng(20240305);
    for (const auto& p : pairs) {
        for (int i = 0; i < 400; ++i) {
            const QString s = randomText(rng, "abc", 10);
            SCOPED_TRACE((s + " / " + p.oldText + " / " + p.newText).toStdString());
            const QString expected = replaceByRule(s, p.oldText, p.newText);
            ASSERT_EQ(ReplaceEvery(s, p.oldText, p.newText), expected);
            if (p.newText.isEmpty()) {
                ASSERT_EQ(DeleteAllOf(s, p.oldText), expected);
            }
        }
    }
}

TEST(TextEditing, DeleteAllOfEndsWhenDeletionsKeepFormingNewOccurrences) {
    // Deleting the leftmost "ab" and searching again from the start would take n² steps here;
    // bench/TextBench.cpp measures how the time grows with the text.
    const qsizetype n = 200000;
    const QString s = QString(n, u'a') + QString(n, u'b');
    EXPECT_EQ(DeleteAllOf(s, "ab"), "");
    // Replacing "ab" with "b" takes one "a" per step: a^n b^n becomes a^(n-1) b^n, and so on until
    // only the n "b"s remain.
    EXPECT_EQ(ReplaceEvery(s, "ab", "b"), QString(n, u'b'));
}

TEST(TextEditing, ZeroPadAndPadRightFillPadButNeverCut) {
    // ZeroPad pads on the left with '0' and PadRightFill on the right with fill, both up to len
    // characters. A text already that long, or a len of zero or less, comes back unchanged. A sign
    // gets no special place, so "-5" pads to "0-5".
    const struct {
        QString s;
        int len;
        QString zero, fillRight;
    } cases[] = {
        {"7", 3, "007", "7" + fill + fill},
        {"1234", 3, "1234", "1234"},
        {"", 2, "00", fill + fill},
        {"12", 2, "12", "12"},
        {"12", 0, "12", "12"},
        {"12", -5, "12", "12"},
        {"", 0, "", ""},
        {"-5", 3, "0-5", "-5" + fill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.s).arg(c.len).toStdString());
        EXPECT_EQ(ZeroPad(c.s, c.len), c.zero);
        EXPECT_EQ(PadRightFill(c.s, c.len), c.fillRight);
    }
}

TEST(TextEditing, PadRightFillClosesAPrefixRangeOverTheWholeMonth) {
    // Padding "202401" with fill gives an upper bound that sorts after every text of that month,
    // even "20240199", and before "20240201". So fill sorts above '9', and a prefix range can be
    // closed with a plain text compare.
    const QString upper = PadRightFill("202401", 8);
    EXPECT_EQ(upper.size(), 8);
    for (const char* day : {"20240101", "20240131", "20240199"})
        EXPECT_LT(QString(day).compare(upper), 0) << day;
    EXPECT_GT(QString("20240201").compare(upper), 0);
}

TEST(Fields, GetNthTokenWalksThePunctuationSeparators) {
    const struct {
        QString s;
        int n;
        QString expected;
    } cases[] = {
        {"10+20,30", 1, "20"},
        {"10+20,30", 0, "10"},
        {"10+20,30", 2, "30"},
        {"10+20,30", -1, ""},
        {"abc", 0, "abc"},
        {"a,,b", 1, ""},
        {"a,b,c", 5, "c"}, // past the end the last field answers
        {"a,", 1, ""},
        {"a,", 7, ""},
        {",a", 0, ""},
        {"", 0, ""},
        {"a+b,c-d.e:f;g", 6, "g"},
        {"a+b,c-d.e:f;g", 3, "d"},
        {"a/b c", 0, "a/b c"}, // "/" and blanks stay inside a field
        {"1 2 : 3", 1, " 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.s).arg(c.n).toStdString());
        EXPECT_EQ(GetNthToken(c.s, c.n), c.expected);
    }
}

TEST(Fields, TokenCountIsTheSeparatorsPlusOne) {
    const struct {
        QString s;
        int count;
    } cases[] = {
        {"", 0},  {"M01", 1},    {"a-b.c", 3}, {"a,b", 2}, {"a,", 2},
        {",", 2}, {"+,-.:;", 7}, {"a/b c", 1}, {" ", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(TokenCount(c.s), c.count);
    }
}

TEST(CharacterClasses, IsAllDigitsAndHasDigitOrDotLookAtTheTrimmedLengthOfTheRawText) {
    const struct {
        QString s;
        bool allDigits, digitOrDot;
    } cases[] = {
        {"", false, false},    {"   ", false, false},      {"0123", true, true},
        {"12a", false, true},  {"12 ", true, true},        {" 12", false, true},
        {" 1", false, false},  {"1 2", false, true},       {"12\t\r\n", true, true},
        {"\t12", false, true}, {"abc", false, false},      {"a.b", false, true},
        {".", false, true},    {u(u"１２"), false, false}, {"12 a", false, true},
        {"ab 1", false, true}, {"ab \x01", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(IsAllDigits(c.s), c.allDigits);
        EXPECT_EQ(HasDigitOrDot(c.s), c.digitOrDot);
    }
}

TEST(CharacterClasses, EachClassTestLooksAtTheFirstCharacter) {
    const struct {
        QString c;
        bool hangul, letter, symbol;
    } cases[] = {
        {"", false, false, false},           {u(u"\uAC00"), true, false, false},
        {u(u"\uD7A3"), true, false, false},  {u(u"\uABFF"), false, false, false},
        {u(u"\uD7A4"), false, false, false}, {u(u"ㄱ"), false, false, false}, // compatibility jamo
        {"A", false, true, false},           {"z", false, true, false},
        {"@", false, false, true},           {" ", false, false, true},
        {"#", false, false, false},          {u(u"가a"), true, false, false},
        {"a#", false, true, false},          {"#a", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.toStdString());
        EXPECT_EQ(IsHangulChar(c.c), c.hangul);
        EXPECT_EQ(IsAsciiLetter(c.c), c.letter);
        EXPECT_EQ(IsAllowedSymbol(c.c), c.symbol);
    }
}

TEST(CharacterClasses, TheClassesHoldExactlyTheirCharacters) {
    const QString symbols = QStringLiteral("@~%^*$()-_\\|[];:?.<>, ");
    ASSERT_EQ(symbols.size(), 22);
    // Every UTF-16 code unit is tried, lone surrogates included. The doubled character checks that
    // FilterInputText keeps or drops each occurrence and not only the first.
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const QChar ch{char16_t(code)};
        const QString c(ch);
        SCOPED_TRACE(int(code));
        ASSERT_EQ(IsHangulChar(c), code >= 0xAC00 && code <= 0xD7A3);
        ASSERT_EQ(IsAsciiLetter(c), (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
        ASSERT_EQ(IsAllowedSymbol(c), symbols.contains(ch));
        const bool kept = IsHangulChar(c) || IsAsciiLetter(c) || IsAllowedSymbol(c) ||
                          (code >= '0' && code <= '9');
        ASSERT_EQ(FilterInputText(c + c), kept ? c + c : QString());
    }
}

TEST(InputCleaning, FilterInputTextDropsWhatTheDatabaseShouldNotReceive) {
    const struct {
        QString s, expected;
    } cases[] = {
        {u(u"서울#1-2 (A동)"), u(u"서울1-2 (A동)")},  {"a&b!c/d+e=f\"g'h`i", "abcdefghi"},
        {"line1\r\nline2\tend", "line1line2end"},     {u(u"ㄱㅏ한ＡＢ中文x"), u(u"한x")},
        {"3.5kg [box]; <ok>?", "3.5kg [box]; <ok>?"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(FilterInputText(c.s), c.expected);
    }
}

TEST(InputCleaning, RemoveBracketGroupBlanksTheFirstGroupWhereverItRecurs) {
    const struct {
        QString s, expected;
    } cases[] = {
        {"A (x) B (x)", "A   B  "},
        {"A) (B", "A) (B"},
        {"A (x) B (y)", "A   B (y)"},
        {"A [x] B (y)", "A [x] B  "},   // round brackets come first
        {"A) (B [c] [c]", "A) (B    "}, // ... and square ones when round do not qualify
        {"A] [B", "A] [B"},
        {"((x)y)", " y)"}, // from the first "(" to the first ")"
        {"()", " "},
        {"A (x", "A (x"},
        {"A [x] (y", "A   (y"},
        {"(a b)(a(a b)b)", " (a b)"}, // one pass: a group formed by the replacing stays
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s.toStdString());
        EXPECT_EQ(RemoveBracketGroup(c.s), c.expected);
    }
}
