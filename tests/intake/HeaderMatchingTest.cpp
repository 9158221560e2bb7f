// The automatic header matching, F7 on the matching master against the real data server, with a
// failure injected into the rewrite (the name lists and their finders: HeaderMatchingRulesTest).

#include "intake/HeaderMatching.h"
#include "tests/intake/LayoutScreenFixture.h"
#include "tests/support/ClientEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// ---- F7 on the matching master ----

class AutoMatching : public LayoutScreenTest {
protected:
    // Runs F7 and answers its question with Yes; the messages it showed.
    QStringList pressF7(int answer = mrYes) {
        ScopedMsgDlgAnswers answers({answer});
        QTest::keyClick(screen.get(), Qt::Key_F7);
        QStringList texts;
        for (const MsgDlgCall& c : answers.calls())
            texts << c.text;
        return texts;
    }

    // The matched rows as the matching grid shows them, in the form of matches().
    QStringList shownMatches() const {
        TktGrid* g = screen->grd1;
        const auto text = [&](const char* field, int row) {
            return g->GetCellOfTextArray(g->FindCi(QString::fromLatin1(field)), row).toString();
        };
        QStringList shown;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (!text("EXLCDE", r).isEmpty())
                shown << QStringList{text("MATCDE", r), text("EXLCDE", r), text("EXLNME", r),
                                     text("DELCDE", r)}
                             .join('|');
        return shown;
    }
};

const QString kQuestion = QStringLiteral(
    " 자동일괄 매칭은 발주서 첫행의 타이틀을 분석하여 매칭 하기 때문에       \r 사용자의 확인이 "
    "필요합니다. 기존 매칭 데이터를 삭제하고 진행하시겠습니까?  ");

TEST_F(AutoMatching, MatchesTheFieldsTheListsKnow) {
    struct Case {
        const char* what;
        QStringList headers;
        QStringList expected; // J118 rows: field, column, header, text to remove
    };
    const Case cases[] = {
        {"priority over position",
         {"수취인", "비고", "수령자"},
         {"10-03|C|수령자|", "10-06|B|비고|", "10-22|B|비고|"}},
        {"the leftmost of equal headers", {"수량", "수량"}, {"11-03|A|수량|"}},
        {"exact case and blanks", {"Name", " 수취인", "주문 번호"}, {}},
        {"address 2 not after 주소", {"주소", "상세주소"}, {"10-12|A|주소|"}},
        {"address 2 after 주소1", {"주소1", "주소2"}, {"10-12|A|주소1|", "10-13|B|주소2|"}},
        {"one header feeding two fields", {"주문자"}, {"10-03|A|주문자|", "10-07|A|주문자|"}},
        {"옵션 only", {"옵션"}, {"11-01|A|옵션|", "11-02|A|옵션|"}},
        {"every known field",
         {"받는분", "우편번호", "배송지주소1", "배송지주소2", "배송메시지", "전화번호", "핸드폰",
          "품명", "옵션명", "주문수량", "주문번호", "선/착불 ", "쇼핑몰명", "국가", "송장번호"},
         {"10-02|K|주문번호|", "10-03|A|받는분|", "10-04|F|전화번호|", "10-05|G|핸드폰|",
          "10-06|E|배송메시지|", "10-07|M|쇼핑몰명|", "10-11|B|우편번호|", "10-12|C|배송지주소1|",
          "10-13|D|배송지주소2|", "10-22|L|선/착불 |", "11-01|H|품명|", "11-02|I|옵션명|",
          "11-03|J|주문수량|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showHeaders(c.headers);
        EXPECT_EQ(pressF7(), QStringList{kQuestion});
        EXPECT_EQ(matches(), c.expected);
        // The grid shows what was stored, and the header list is the same as before.
        EXPECT_EQ(shownMatches(), c.expected);
        EXPECT_EQ(headerList().size(), c.headers.size());
        EXPECT_EQ(screen->grd->GetRecordCount(), c.headers.size());
    }
}

// The waybill column is the first header holding "송장"; without one it keeps its old value.
TEST_F(AutoMatching, SetsTheWaybillColumnFromTheHeaders) {
    showHeaders({"a", "b", "c", "d", "e", "송장번호", "운송장"});
    pressF7();
    EXPECT_EQ(waybillColumn(), QStringLiteral("F"));
    EXPECT_EQ(screen->SONOUT_MR->text(), QStringLiteral("F"));
    showHeaders({"수량", "운송번호"});
    pressF7();
    EXPECT_EQ(waybillColumn(), QStringLiteral("F"));
    EXPECT_EQ(matches(), QStringList{QStringLiteral("11-03|A|수량|")});
}

// The old matching goes whole, texts to remove included; the header list is written again.
TEST_F(AutoMatching, ReplacesTheOldMatchingAndKeepsTheHeaderList) {
    showHeaders({"수령자", "메모"});
    exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, DELCDE) values "
                        "(?, 1, '10-03', 'A', '수령자', '님'), (?, 1, '36-2', 'B', '메모', '-')"),
         {kCus, kCus});
    const QStringList before = headerList();
    pressF7();
    EXPECT_EQ(matches(),
              (QStringList{QStringLiteral("10-03|A|수령자|"), QStringLiteral("10-06|B|메모|")}));
    EXPECT_EQ(headerList(), before);
}

TEST_F(AutoMatching, RefusesBeforeWritingAnything) {
    struct Case {
        const char* what;
        QString customer, number, name;
        bool headers;
        int answer;
        QStringList messages;
    };
    const Case cases[] = {
        {"no customer",
         QString(),
         QStringLiteral("1"),
         QStringLiteral("시험"),
         true,
         mrYes,
         {QStringLiteral("거래처 코드를 입력하여 주세요.")}},
        {"no layout number",
         kCus,
         QString(),
         QStringLiteral("시험"),
         true,
         mrYes,
         {QStringLiteral("레이아웃타입을 입력하여 주세요..")}},
        {"no layout name",
         kCus,
         QStringLiteral("1"),
         QString(),
         true,
         mrYes,
         {QStringLiteral("레이아웃타입을 입력하여 주세요..")}},
        {"no header list",
         kCus,
         QStringLiteral("1"),
         QStringLiteral("시험"),
         false,
         mrYes,
         {QStringLiteral("발주 리스트를 불러와 주세요..")}},
        {"no number",
         kCus,
         QStringLiteral("1 or 1=1"),
         QStringLiteral("시험"),
         true,
         mrYes,
         {QStringLiteral("레이아웃 번호는 숫자로 입력하여 주세요.")}},
        {"answered No", kCus, QStringLiteral("1"), QStringLiteral("시험"), true, mrNo, {kQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showHeaders(c.headers ? QStringList{QStringLiteral("수령자")} : QStringList());
        exec(QStringLiteral("delete from J118 where CUSCDE = ?"), {kCus});
        exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, DELCDE) "
                            "values (?, 1, '10-02', 'A', '수령자', '-')"),
             {kCus});
        const QStringList before = matches() + headerList();
        screen->CUSCDE_SA->setText(c.customer);
        screen->CUSSLN_SA->setText(c.number);
        screen->CUSSLNDSC_SA->setText(c.name);
        EXPECT_EQ(pressF7(c.answer), c.messages);
        EXPECT_EQ(matches() + headerList(), before);
        EXPECT_EQ(waybillColumn(), QStringLiteral("Q"));
    }
}

// The last insert of the rewrite fails: the layout keeps its old matching, header list and
// waybill column, and the user sees the database's refusal.
TEST_F(AutoMatching, AFailedRewriteLeavesTheOldMatching) {
    showHeaders({"수령자", "송장", "수량"});
    exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, DELCDE) values "
                        "(?, 1, '10-02', 'C', '수량', '-')"),
         {kCus});
    const QStringList before = matches() + headerList();
    exec(QStringLiteral("CREATE TRIGGER ZIM_J119_REFUSE BEFORE INSERT ON J119 FOR EACH ROW "
                        "IF NEW.CUSCDE LIKE 'ZIM%' AND NEW.EXLSER = 3 THEN SIGNAL SQLSTATE '45000' "
                        "SET MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers({mrYes});
    QTest::keyClick(screen.get(), Qt::Key_F7);
    exec(QStringLiteral("DROP TRIGGER ZIM_J119_REFUSE"));
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].kind, mkError);
    EXPECT_TRUE(answers.calls()[1].text.contains(QStringLiteral("refused")));
    EXPECT_EQ(matches() + headerList(), before);
    EXPECT_EQ(waybillColumn(), QStringLiteral("Q"));
    EXPECT_EQ(screen->SONOUT_MR->text(), QStringLiteral("Q"));
}

} // namespace
