// The routines of the order load and its row checks: country names, text pieces, whole numbers,
// the hex form of texts, header texts without special characters and the declared goods of an
// item, each through a table of cases, and hostile texts that must not break any of them.

#include "intake/OrderRoutines.h"
#include "intake/IntakeOptions.h"
#include "shell/rules/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QList<CountryRow>& countries() {
    static const QList<CountryRow> rows = {
        {q("KR"), q("대한민국"), q("KOREA, REPUBLIC OF"), q("KOREA,SOUTH KOREA,한국")},
        {q("US"), q("미국"), q("UNITED STATES"), q("USA,UNITED STATES,U.S.A")},
        {q("GB"), q("영국"), q("UNITED KINGDOM"), q("UK, GREAT BRITAIN ,england")},
        {q("CI"), q("코트디부아르"), q("COTE D'IVOIRE"), q("COTE D'IVOIRE,IVORY COAST")},
        // An empty alias between two commas and a name shared with the row below.
        {q("TW"), q("대만"), q("TAIWAN"), q("TAIWAN,,CHINA TAIPEI,CHINA")},
        {q("CN"), q("중국"), q("CHINA"), q("CHINA,PRC")},
        {q("XX"), q("미국"), q("NOWHERE"), q("")},
    };
    return rows;
}

TEST(OrderRoutines, CountryOfAName) {
    struct Case {
        const char* name;
        const char* code; // nullptr: no match
    };
    const Case cases[] = {
        {"대한민국", "KR"},
        {"미국", "US"},              // the first of two rows with this Korean name
        {"대한 민국", nullptr},      // Hangul names are compared exactly
        {"대한민국 ", nullptr},      // trailing blank included
        {"한국", nullptr},           // an alias, but Hangul names only meet the Korean name
        {"korea", "KR"},             // aliases without regard to case
        {"South Korea", "KR"},       // nor to blanks
        {"u s a", "US"},             // blanks inside the name go too
        {"U.S.A", "US"},             // dots stay
        {"USA.", nullptr},           // an alias must equal the whole name
        {"England", "GB"},           // blanks around a stored alias go
        {"greatbritain", "GB"},      // the alias loses its inner blank as well
        {"UNITED KINGDOM", nullptr}, // the English name is not an alias
        {"cote d'ivoire", "CI"},
        {"china", "TW"}, // the first row in table order wins
        {"PRC", "CN"},
        {"", nullptr},
        {"   ", nullptr},       // must not meet the empty alias of TW
        {" 대한민국", nullptr}, // a blank first: not a Hangul name, and no alias
        {"ㄱ", nullptr},        // a jamo is no syllable
    };
    for (const Case& c : cases) {
        QString code = q("--");
        const bool found = wf_find_GUKGAA(countries(), q(c.name), code);
        EXPECT_EQ(found, c.code != nullptr) << c.name;
        EXPECT_EQ(code, c.code ? q(c.code) : q("--")) << c.name;
    }
    QString code = q("--");
    EXPECT_FALSE(wf_find_GUKGAA({}, q("대한민국"), code));
    EXPECT_EQ(code, q("--"));
}

TEST(OrderRoutines, PiecesOfAText) {
    struct Case {
        const char* text;
        const char* separator;
        QStringList pieces;
    };
    const Case cases[] = {
        {"a,b,,c", ",", {q("a"), q("b"), q(""), q("c")}},
        {"a,", ",", {q("a"), q("")}},
        {",a", ",", {q(""), q("a")}},
        {",", ",", {q(""), q("")}},
        {"", ",", {q("")}},
        {"abc", ",", {q("abc")}},
        {"3-5", ",", {q("3-5")}},
        {"3, 5 ", ",", {q("3"), q(" 5 ")}}, // pieces are not trimmed
        {"가:나:다", ":", {q("가"), q("나"), q("다")}},
        {"aXbxc", "x", {q("aXb"), q("c")}}, // the separator's case counts
        {"a,b", "", {q("a,b")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wf_Rtn_StringList(q(c.text), q(c.separator)), c.pieces)
            << c.text << " / " << c.separator;
}

TEST(OrderRoutines, WholeNumbers) {
    struct Case {
        const char* text;
        bool number;
    };
    const Case cases[] = {
        {"3", true},
        {"0", true},
        {"-12", true},
        {"+7", true},
        {" 5", true},
        {"5 ", true},
        {"007", true},
        {"2147483647", true},
        {"-2147483648", true},
        {"2147483648", false},
        {"-2147483649", false},
        {"99999999999999999999", false},
        {"", false},
        {" ", false},
        {"-", false},
        {"+", false},
        {"3.0", false},
        {"1e3", false},
        {"3 5", false},
        {"- 5", false},
        {"abc", false},
        {"$1F", false},
        {"0x1F", false},
        {"３", false}, // full-width digit
        {"٣", false},  // Arabic-Indic digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumStr(q(c.text)), c.number) << c.text;
}

TEST(OrderRoutines, HexFormOfTexts) {
    struct Case {
        QString text;
        const char* hex;
    };
    const Case cases[] = {
        {q(""), ""},
        {q("가"), "AC00"},
        {q("A가"), "0041AC00"},
        {q("Hi!"), "004800690021"},
        {q("😀"), "D83DDE00"}, // a pair of surrogates, one group each
        {QString(QChar(0xD800)), "D800"},
        {QString(QChar(0)), "0000"},
        {q("'\""), "00270022"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideStringtoHex(c.text), q(c.hex)) << c.hex;
        EXPECT_EQ(HextoWideString(q(c.hex)), c.text) << c.hex;
    }

    struct Back {
        const char* hex;
        QString text;
    };
    const Back back[] = {
        {"AC00XYZ", q("가")}, // the three trailing characters are ignored
        {"AC0", q("")},       // fewer than four characters give nothing
        {"A", q("")},
        {"0041ac00", q("A가")}, // lower-case digits read as well
        {"0041AC00D", q("A가")},
        {"00410042 ZZ", q("AB")},
    };
    for (const Back& b : back)
        EXPECT_EQ(HextoWideString(q(b.hex)), b.text) << b.hex;

    for (const char* bad : {"AC0G", "XYZ0", "0041ZZZZ", " 041", "+041", "-041", "가가가가"})
        EXPECT_THROW(HextoWideString(q(bad)), ConvertError) << bad;
}

TEST(OrderRoutines, SpecialCharactersRemoved) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"수화인명", "수화인명"},
        {"수 화 인", "수화인"},
        {"\"Recipient Name\"", "RecipientName"},
        {"A-1/2.3", "A-1/2.3"},
        {"name_1 (x)*", "name1x"},
        {"ㄱㅏ가", "가"},   // jamo are not syllables
        {"ｆｕｌｌ１", ""}, // full-width letters and digits go
        {"Café", "Caf"},
        {"\t이름\r\n", "이름"},
        {"'O''Neil'", "ONeil"},
        {"😀주소", "주소"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rm_remove_SpecialChr(q(c.text)), q(c.kept)) << c.text;
}

TEST(OrderRoutines, DeclaredGoodsOfAnItem) {
    const QList<DeclaredGoodsRow> goods = {
        {q("Cream"), q("FACE CREAM"), q("330499")},
        {q("cream "), q("HAND CREAM"), q("330490")},
        {q("Cream"), q("SHADOWED"), q("000000")},
        {q(""), q("EMPTY ITEM"), q("111111")},
    };
    IntakeOptions options;
    options.itmsin = q("COSMETICS");
    options.hscode = q("3304");

    struct Case {
        const char* mode;
        const char* item;
        const char* name;
        const char* hs;
    };
    const Case cases[] = {
        {"0", "Cream", "COSMETICS", "3304"}, // the customer's default, whatever the item
        {"0", "unknown", "COSMETICS", "3304"},
        {"1", "Cream", "FACE CREAM", "330499"},  // the first row of the item
        {"1", "cream ", "HAND CREAM", "330490"}, // compared exactly, blanks and case included
        {"1", "cream", "", ""},
        {"1", "Cream ", "", ""},
        {"1", "", "EMPTY ITEM", "111111"},
        {"2", "Cream", "OLD", "9999"}, // other modes leave both as they were
        {"", "Cream", "OLD", "9999"},
        {" 1", "Cream", "OLD", "9999"},
    };
    for (const Case& c : cases) {
        options.sinitm = q(c.mode);
        QString name = q("OLD");
        QString hs = q("9999");
        EXPECT_TRUE(wf_find_HS_SIN(options, goods, q(c.item), name, hs));
        EXPECT_EQ(name, q(c.name)) << c.mode << " / " << c.item;
        EXPECT_EQ(hs, q(c.hs)) << c.mode << " / " << c.item;
    }

    options.sinitm = q("1");
    QString name = q("OLD");
    QString hs = q("9999");
    EXPECT_TRUE(wf_find_HS_SIN(options, {}, q("Cream"), name, hs));
    EXPECT_EQ(name, q(""));
    EXPECT_EQ(hs, q(""));
}

// Long texts, control characters, lone surrogates and quotes, as a damaged sheet may hold them.
TEST(OrderRoutines, HostileTextsAreHandled) {
    QString control;
    for (char16_t u = 0; u < 0x20; ++u)
        control += QChar(u);
    const QList<QString> texts = {
        QString(10000, QChar(0xAC00)),
        QString(10000, QLatin1Char('\'')),
        QString(10000, QChar(0xD800)),
        QString(10000, QChar(0xDC00)),
        QString(10000, QLatin1Char(',')),
        QString(10000, QLatin1Char('9')),
        control.repeated(300),
        q("O'Brien'; drop table R001; --"),
        QString(QChar(0xDFFF)) + q("가") + QString(QChar(0xD83D)),
    };
    QList<CountryRow> rows = countries();
    rows.append({q("ZZ"), texts[0], q(""), texts[1] + q(",") + texts[2]});
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());

        QString code;
        const bool found = wf_find_GUKGAA(rows, text, code);
        EXPECT_EQ(found, text == texts[0] || text == texts[1] || text == texts[2]);

        const QStringList pieces = wf_Rtn_StringList(text, q(","));
        EXPECT_EQ(pieces.join(q(",")), text);

        EXPECT_FALSE(IsNumStr(text));

        const QString hex = WideStringtoHex(text);
        EXPECT_EQ(hex.size(), text.size() * 4);
        EXPECT_EQ(HextoWideString(hex), text);
        if (text != texts[5]) { // ten thousand nines are hex digits
            EXPECT_THROW(HextoWideString(text.size() >= 4 ? text : text.repeated(4)), ConvertError);
        }

        const QString kept = rm_remove_SpecialChr(text);
        for (const QChar c : kept)
            EXPECT_TRUE(c.isLetterOrNumber() || QStringLiteral("./-").contains(c));

        IntakeOptions options;
        options.sinitm = q("1");
        QString name, hs;
        EXPECT_TRUE(wf_find_HS_SIN(options, {{text, q("N"), q("H")}}, text, name, hs));
        EXPECT_EQ(name, q("N"));
    }
    EXPECT_EQ(wf_Rtn_StringList(texts[4], q(",")).size(), 10001);
}

} // namespace
