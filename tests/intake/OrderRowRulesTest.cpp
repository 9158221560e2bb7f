// The character tests and value tidying of the order-row checks, each through a table of cases.

#include "intake/OrderRowRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Decodes the literal as UTF-8, so the Hangul, full-width and U+3000 inputs reach the rules as the
// characters they are.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct TestCase {
    const char* text;
    bool expected;
};

// Runs one check over every case and keeps going after a mismatch; each failure names the check
// and the input, so a single bad row can be found in a long table.
void runTable(const char* name, const std::function<bool(const QString&)>& test,
              std::initializer_list<TestCase> cases) {
    for (const TestCase& c : cases)
        EXPECT_EQ(test(q(c.text)), c.expected) << name << "(\"" << c.text << "\")";
}

TEST(OrderRowRules, CharacterTests) {
    // The weight cases show that empty and blanks-only text pass, and that a comma decimal, a
    // minus sign, an overflowing exponent and full-width digits fail.
    runTable("wf_chk_weight", wf_chk_weight,
             {{"12", true},
              {"1.5", true},
              {"", true},
              {"   ", true},
              {" 1", false}, // a leading blank takes the window's first place
              {"1 ", true},  // a trailing one falls outside it
              {"1,5", false},
              {"-1", false},
              {"1e309", false},
              {"１", false}}); // full-width digits are no digits
    // The length must be exactly ten: nine or eleven characters fail. Ten letters fail while nine
    // letters and a digit pass, so letters alone are not enough.
    runTable("wf_chk_hscode", wf_chk_hscode,
             {{"3304990000", true},
              {"3304.99000", true},
              {"ABCDEFGHI1", true},
              {"330499000", false},
              {"33049900001", false},
              {"ABCDEFGHIJ", false}});
    // Item names pass from one to 32 characters of the listed punctuation. Empty, blanks-only, a
    // percent sign, a tab or Hangul fail.
    runTable("wf_chk_itmsin", wf_chk_itmsin,
             {{"COSMETIC CREAM", true},
              {"A(1),./-_#~:;&<>@", true},
              {"CREAM 50%", false},
              {"크림", false},
              {"", false},
              {"   ", false},
              {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB", true},   // 32
              {"ABCDEFGHIJABCDEFGHIJABCDEFGHIJABC", false}, // 33
              {"A\tB", false}});
    // Only letters, digits, blanks and parentheses pass; an apostrophe or an accented letter
    // fails, and empty text passes.
    runTable("rm_chk_SpecialChr", rm_chk_SpecialChr,
             {{"", true}, {"Ab 9()", true}, {"a!", false}, {"a'b", false}, {"é", false}});
    runTable("wf_chk_alpha", wf_chk_alpha,
             {{"", true}, {"KR", true}, {"kr", true}, {"K R", false}, {"K1", false}});
    // Unlike wf_chk_alpha, empty text fails here, and exactly two letters of either case are
    // needed.
    runTable(
        "wf_chk_alpha2", wf_chk_alpha2,
        {{"CA", true}, {"ca", true}, {"C", false}, {"CAL", false}, {"C1", false}, {"", false}});
    // A backquote is allowed in names where an apostrophe is not, and so are a comma and a blank.
    // Digits and hyphens fail.
    runTable("rm_chk_engnme", rm_chk_engnme,
             {{"", true},
              {"DOE, JOHN", true},
              {"O`NEIL", true},
              {"O'NEIL", false},
              {"JOHN2", false},
              {"JOHN-DOE", false}});
    // At least one complete syllable is needed: a lone jamo such as ㄱ does not count, and neither
    // does Latin text alone.
    runTable("rm_chk_hangul", rm_chk_hangul,
             {{"Seoul 가", true}, {"힣", true}, {"ㄱ", false}, {"Seoul", false}, {"", false}});
    // One digit anywhere is enough, as "a1" shows; a lone point or empty text fails.
    runTable("wf_isNumeric", wf_isNumeric,
             {{"a1", true}, {"abc", false}, {".", false}, {"", false}});
    // Blanks around the digits are allowed but an inner one is not, and empty or blanks-only text
    // counts as numeric.
    runTable("wf_numeric_bool", wf_numeric_bool,
             {{"123", true},
              {" 123 ", true},
              {"", true},
              {"   ", true},
              {"12a", false},
              {"1 2", false}});
    // Only 1, 4, 5 and 6 are codes here. The cases show a single leading zero on 1, 4 and 6, but
    // "004" fails, and so does any blank around a code.
    runTable("wf_chk_service", wf_chk_service,
             {{"1", true},
              {"01", true},
              {"4", true},
              {"04", true},
              {"5", true},
              {"6", true},
              {"06", true},
              {"2", false},
              {"13", false},
              {"004", false},
              {" 4", false},
              {"4 ", false},
              {"", false},
              {"EMS", false}});
    // Two-letter codes of either case are compared as given; a leading blank or a third letter
    // fails.
    runTable("wf_chk_usterritory", wf_chk_usterritory,
             {{"US", true},
              {"us", true},
              {"MH", true},
              {"MP", true},
              {"PR", true},
              {"PW", true},
              {"VI", true},
              {"WS", true},
              {"gu", true},
              {"CA", false},
              {" US", false},
              {"USA", false}});
}

// With service 4 in any form the cases accept ("04", "4", " 4 "), the number needs an upper-case
// EG, EX, ED or MG, nine digits and KR. Any other service only asks for an upper-case UP at the
// start.
TEST(OrderRowRules, EmsNumberForms) {
    struct Case {
        const char* number;
        const char* service;
        bool ok;
    };
    const Case cases[] = {
        {"EG123456789KR", "04", true},
        {"EX123456789KR", "4", true},
        {"ED123456789KR", " 4 ", true},
        {"MG123456789KR", "04", true},
        {"eg123456789KR", "04", false}, // prefixes are case-sensitive
        {"EG12345678KR", "04", false},
        {"EG1234567890KR", "04", false},
        {"UP123456789KR", "04", false},
        {"UP1", "05", true},
        {"UP", "5", true},
        {"up1", "05", false},
        {"EG123456789KR", "05", false},
        {"", "05", false},
        {"UPX", "01", true}, // any other service wants UP as well
    };
    for (const Case& c : cases)
        EXPECT_EQ(wf_emschk_duncde(q(c.number), q(c.service)), c.ok)
            << c.number << " " << c.service;
}

TEST(OrderRowRules, Normalisations) {
    struct Case {
        const char* name;
        QString (*op)(const QString&);
        const char* in;
        const char* out;
    };
    // Words are trimmed and matched without regard to case, but inner blanks must match exactly,
    // as the double-blank case shows. Codes and unknown text come back unchanged.
    const Case cases[] = {
        {"service", wf_NormalizeServiceCode, "ems", "4"},
        {"service", wf_NormalizeServiceCode, " EMS ", "4"},
        {"service", wf_NormalizeServiceCode, "e", "4"},
        {"service", wf_NormalizeServiceCode, "EMS 프리미엄", "5"},
        {"service", wf_NormalizeServiceCode, "ems 프리미엄", "5"},
        {"service", wf_NormalizeServiceCode, "EMS  프리미엄", "EMS  프리미엄"},
        {"service", wf_NormalizeServiceCode, "p", "5"},
        {"service", wf_NormalizeServiceCode, "KPacket", "6"},
        {"service", wf_NormalizeServiceCode, "K", "6"},
        {"service", wf_NormalizeServiceCode, "sagawa", "1"},
        {"service", wf_NormalizeServiceCode, "G", "1"},
        {"service", wf_NormalizeServiceCode, "04", "04"},
        {"service", wf_NormalizeServiceCode, " 4", " 4"},
        {"service", wf_NormalizeServiceCode, "K-PACKET", "K-PACKET"},
        {"yn", wf_yn_normalize, "y", "Y"},
        {"yn", wf_yn_normalize, " n ", "N"},
        {"yn", wf_yn_normalize, "", "N"},
        {"yn", wf_yn_normalize, "  ", "N"},
        {"yn", wf_yn_normalize, "yes", "yes"},
        {"zero", wf_zero_if_empty, "", "0"},
        {"zero", wf_zero_if_empty, " ", "0"},
        {"zero", wf_zero_if_empty, " 3", " 3"},
        {"itmtyp", wf_itmtyp_normalize, " em ", "EM"},
        {"itmtyp", wf_itmtyp_normalize, "rl", "RL"},
        {"itmtyp", wf_itmtyp_normalize, "ex", "ex"},
        {"itmgbn", wf_itmgbn_normalize, " sample ", "1"},
        {"itmgbn", wf_itmgbn_normalize, "샘플", "1"},
        {"itmgbn", wf_itmgbn_normalize, " 1", "1"},
        {"itmgbn", wf_itmgbn_normalize, "Gift", "2"},
        {"itmgbn", wf_itmgbn_normalize, "선물", "2"},
        {"itmgbn", wf_itmgbn_normalize, "merchandise", "3"},
        {"itmgbn", wf_itmgbn_normalize, "상품", "3"},
        {"itmgbn", wf_itmgbn_normalize, "3", "3"},
        {"itmgbn", wf_itmgbn_normalize, "DOCUMENT", "4"},
        {"itmgbn", wf_itmgbn_normalize, "서류", "4"},
        {"itmgbn", wf_itmgbn_normalize, "5", ""},
        {"itmgbn", wf_itmgbn_normalize, "", ""},
        {"itmgbn", wf_itmgbn_normalize, "01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.op(q(c.in)), q(c.out)) << c.name << "(\"" << c.in << "\")";
}

// The customer's J108 rows in order: the first row with a matching alias wins, and its code
// loses its leading zero.
TEST(OrderRowRules, ServiceAliases) {
    // Each alias list is split on commas and its entries are trimmed, so " fast " matches "FAST".
    // "fast" appears under both 04 and 05, and 04 wins because it comes first.
    const QList<ServiceAliasRow> aliases = {{q("04"), q("EMS1, fast ,")},
                                            {q("05"), q("PREM,FAST")},
                                            {q("01"), q("japan")},
                                            {q("10"), q("TEN")}};
    struct Case {
        const char* text;
        const char* code;
    };
    const Case cases[] = {
        {"ems1", "4"},
        {"FAST", "4"},
        {"fast", "4"},
        {"prem", "5"},
        {"JAPAN", "1"},
        {"ten", "10"},
        {" fast", " fast"}, // the text itself is not
                            // trimmed
        {"PREMIUM", "PREMIUM"},
        {"E MS1", "E MS1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wf_find_service(aliases, q(c.text)), q(c.code)) << c.text;
    // With no alias rows, the text comes back as given.
    EXPECT_EQ(wf_find_service({}, q("EMS1")), q("EMS1"));
}

TEST(OrderRowRules, TrimmingTakesControlCharactersButNotOtherSpaces) {
    // The literal is split so that the \x01 escape cannot take the following "a" as another hex
    // digit. Tab, \x01, CR and LF are stripped from both ends along with blanks.
    EXPECT_EQ(TrimBlanks(q(" \t\x01"
                           "a b\r\n")),
              q("a b"));
    // The ideographic space U+3000 is not a blank here, so it stays.
    EXPECT_EQ(TrimBlanks(q("\u3000a")), q("\u3000a"));
    EXPECT_EQ(TrimBlanks(q("")), q(""));
    EXPECT_EQ(TrimBlanks(q("   ")), q(""));
}

} // namespace
