// The automatic header matching's name lists and their finders, on their own.

#include "intake/HeaderMatching.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

using F = HeaderFinder;

// Collects the names of every synonym whose finder matches, in the order headerSynonyms() holds
// them, so value(0) is the first listed name and a name listed twice comes back twice.
QStringList namesOf(HeaderFinder finder) {
    QStringList names;
    for (const HeaderSynonym& s : headerSynonyms())
        if (s.finder == finder) names << QString::fromUtf16(s.name);
    return names;
}

// ---- the lists ----

// Sizes, and the first and last name of each list, so a list cut short, shifted or swapped
// with its neighbour shows.
TEST(HeaderSynonyms, EachListHasItsNamesInOrder) {
    struct Case {
        HeaderFinder finder;
        const char* title;
        int size;
        const char* first;
        const char* last;
    };
    // The title is the field title that headerFinderFor must map to the finder; size, first and
    // last pin the list's length and both ends.
    const Case cases[] = {
        {F::sndnme, "수화인명", 40, "수령자", "담당자"},
        {F::sndzip, "수화인우편번호", 29, "우편번호", "구매자우편번호"},
        {F::sndad1, "수화인주소1", 45, "주소", "기본주소"},
        {F::sndad2, "수화인주소2", 13, "수취인주소2", "기타주소"},
        {F::deliver, "배송메모", 86, "배송시요구사항", "전하는말"},
        {F::owntel, "수화인전화번호", 46, "전화번호", "집전화"},
        {F::modtel, "수화인핸드폰번호", 60, "핸드폰", "수하인핸드폰"},
        {F::itmcde, "상품명", 36, "상품명", "옵션(특징포함)"},
        {F::itmopt, "상품옵션", 25, "옵션", "추가주문"},
        {F::itmqty, "상품수량", 16, "수량", "상품수"},
        {F::ordcde, "주문번호", 37, "주문번호", "쇼핑몰주문번호"},
        {F::wipgbn, "정산구분", 65, "배송비형태", "배송비종류"},
        {F::ordnme, "주문처명", 23, "주문처정보", "주문업체"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QStringList names = namesOf(c.finder);
        EXPECT_EQ(names.size(), c.size);
        EXPECT_EQ(names.value(0), QString::fromUtf8(c.first));
        // QStringList::value gives an empty string out of range, so an empty list fails here
        // instead of crashing.
        EXPECT_EQ(names.value(names.size() - 1), QString::fromUtf8(c.last));
        EXPECT_EQ(headerFinderFor(QString::fromUtf8(c.title)), c.finder);
    }
    // The thirteen sizes above sum to 40+29+45+13+86+46+60+36+25+16+37+65+23 = 521, so this total
    // shows that no synonym belongs to a finder outside the table.
    EXPECT_EQ(headerSynonyms().size(), 521u);
    // Titles with no finder, among them a known title with a trailing blank: the title lookup is
    // exact too.
    for (const char* other : {"픽업구분", "EMS송장번호", "국가코드", "주코드", "수화인명 "})
        EXPECT_FALSE(headerFinderFor(QString::fromUtf8(other))) << other;
}

// Blanks are part of a name, and a name listed twice stays twice.
TEST(HeaderSynonyms, NamesKeepTheirBlanksAndRepeats) {
    EXPECT_TRUE(namesOf(F::deliver).contains(QStringLiteral("비    고")));
    EXPECT_TRUE(namesOf(F::deliver).contains(QStringLiteral("비 고")));
    // The payment list holds the name with its trailing blank, and not the name without it.
    EXPECT_TRUE(namesOf(F::wipgbn).contains(QStringLiteral("선/착불 ")));
    EXPECT_FALSE(namesOf(F::wipgbn).contains(QStringLiteral("선/착불")));
    EXPECT_TRUE(namesOf(F::sndad1).contains(QStringLiteral("수하인 주소1")));
    EXPECT_EQ(namesOf(F::owntel).count(QStringLiteral("일반전화")), 2);
    EXPECT_EQ(namesOf(F::itmcde).count(QStringLiteral("추가구성상품")), 2);
    EXPECT_EQ(namesOf(F::modtel).count(QStringLiteral("받는분전화번호")), 1);
}

// findHeader gives the index of the matching header, or -1; the synonym list's order decides, so
// in the first case "수령자" at position 2 wins because it comes earlier in the list.
TEST(HeaderFinders, CompareWholeTextsExactly) {
    struct Case {
        const char* what;
        HeaderFinder finder;
        QStringList headers;
        int expected;
    };
    const Case cases[] = {
        {"earlier name wins over position", F::sndnme, {"수취인", "x", "수령자"}, 2},
        {"leftmost of equal headers", F::itmqty, {"a", "수량", "수량"}, 1},
        {"lower case only", F::sndnme, {"Name", "NAME"}, -1},
        {"exact lower case", F::sndnme, {"Name", "name"}, 1},
        {"a leading blank", F::sndnme, {" 수취인"}, -1},
        {"inner blanks count", F::deliver, {"비  고", "비    고"}, 1},
        {"the trailing blank counts", F::wipgbn, {"선/착불"}, -1},
        {"with its trailing blank", F::wipgbn, {"선/착불", "선/착불 "}, 1},
        {"no header at all", F::ordcde, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findHeader(c.finder, c.headers), c.expected);
    }
}

// matchHeaders gives one column per title, or -1; address 2 is matched only when address 1 was
// matched by a split name such as "주소1" or "기본주소".
TEST(HeaderFinders, AddressTwoOnlyAfterASplitAddressOne) {
    const QStringList titles{QStringLiteral("수화인주소1"), QStringLiteral("수화인주소2")};
    struct Case {
        QStringList headers;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{"주소", "상세주소"}, {0, -1}},
        {{"주소1", "주소2"}, {0, 1}},
        {{"기본주소", "x", "상세주소"}, {0, 2}},
        // "주소" comes first in the address-1 list and is no split name.
        {{"주소 앞부분", "주소"}, {1, -1}},
        {{"상세주소"}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.join(',').toStdString());
        EXPECT_EQ(matchHeaders(titles, c.headers), c.expected);
    }
    // Without a row above, address 2 stays unmatched.
    EXPECT_EQ(matchHeaders({QStringLiteral("수화인주소2")}, {QStringLiteral("주소2")}),
              std::vector<int>{-1});
    // Of two headers holding "송장", the leftmost (index 1) is taken.
    EXPECT_EQ(waybillHeader(
                  {QStringLiteral("a"), QStringLiteral("택배송장"), QStringLiteral("송장번호")}),
              1);
    // A header without "송장" is not taken for the waybill, even if it names a transport number.
    EXPECT_EQ(waybillHeader({QStringLiteral("운송번호")}), -1);
}

} // namespace
