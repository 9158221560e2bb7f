// The code-search popups and their openers on real widgets against the real data server: the
// popup statement's format, searches by code and by name, the re-search condition, the row cap
// and a pop edit taking the chosen code and name.

#include "framework/popups/CodePopup.h"
#include "framework/Navigator.h"
#include "framework/SuperForm.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/ColumnKit.h"
#include "framework/kit/FieldKit.h"
#include "framework/popups/PopupOpeners.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Registers the client environment once for the whole test binary; gtest takes ownership of it,
// and the pointer is kept only so that registration happens during static initialization.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Flattens statement parameters to their text so they can be compared as a QStringList.
QStringList texts(const QList<SqlValue>& params) {
    QStringList out;
    for (const SqlValue& v : params)
        out << v.text();
    return out;
}

// The list's code and name cells, one "code|name" per data row.
QStringList listed(const TfPopCode& popup) {
    QStringList out;
    // A popup holding no rows gives an empty list, which lets a search with no matches compare
    // equal to {}.
    if (!popup.HoldsRows()) return out;
    // Row 0 is the header, so data rows start at 1. Cell columns follow ColIndex, which add
    // numbers from one: 1 is the row-number column, 2 the code and 3 the name.
    for (int row = 1; row < popup.grd->RowCount(); ++row)
        out << popup.grd->Cell(2, row) + QLatin1Char('|') + popup.grd->Cell(3, row);
    return out;
}

// Two 80-pixel columns whose field names become the aliases of the first two selected expressions,
// as the TRRCDE and TRRNME fields in the list test show.
TkcGridColAttrs codeColumns(const QString& code, const QString& name) {
    TkcGridColAttrs cols;
    cols.add(gridColumn(QStringLiteral("코드"), code, 80));
    cols.add(gridColumn(QStringLiteral("코드명"), name, 80));
    return cols;
}

// Runs act on the default popup once it shows modally, while the watch lives.
ModalWatch whenShown(const std::function<void(TfPopDefault_xe*)>& act) {
    return ModalWatch::on<TfPopDefault_xe>(act);
}

// The bracketed words are column titles. The statement selects a third titled column beyond code
// and name, and the popup shows it too.
const QString kCarriers = QStringLiteral(
    "select CDEKEY [코드],CDENME [코드명], REMAR2[구분] from J104 WHERE JOBCDE = 'C-025'");

TEST(CodePopupText, Helpers) {
    EXPECT_EQ(ReplaceCharOf(QStringLiteral("a\"b\""), u'"', u'\''), QStringLiteral("a'b'"));
    // A text made only of double quotes comes back unchanged, while quotes inside other text are
    // replaced.
    EXPECT_EQ(ReplaceCharOf(QStringLiteral("\"\""), u'"', u'\''), QStringLiteral("\"\""));
    EXPECT_EQ(CountCharOf(QStringLiteral("A*[x]*[y]"), u'*'), 2);
    EXPECT_EQ(
        PopupTitleList(kCarriers),
        (QStringList{QStringLiteral("코드"), QStringLiteral("코드명"), QStringLiteral("구분")}));
    EXPECT_EQ(CommaItem(QStringLiteral("a,b,c"), 1), QStringLiteral("b"));
    // An index past the end gives the last item, while a negative index or an empty text gives an
    // empty string.
    EXPECT_EQ(CommaItem(QStringLiteral("a,b,c"), 7), QStringLiteral("c"));
    EXPECT_EQ(CommaItem(QStringLiteral("a,b,c"), -1), QString());
    EXPECT_EQ(CommaItem(QString(), 0), QString());
}

TEST(CodePopupText, StatementFormat) {
    // Positions 1 and 2 get the code and name aliases, and any later column j gets XEA_j; the
    // third column in the second case becomes XEA_3.
    const auto alias = [](int j) {
        return j <= 2 ? QStringList{QStringLiteral("TRRCDE"), QStringLiteral("TRRNME")}[j - 1]
                      : QStringLiteral("XEA_%1").arg(j);
    };
    struct Case {
        QString text;
        QString run;
        QString base;
    };
    const Case cases[] = {
        {QStringLiteral("Select DPTCDE[코드], DPTNME[코드명] from I102"),
         QStringLiteral("Select DPTCDE AS TRRCDE /*코드*/, DPTNME AS TRRNME /*코드명*/ from I102 "
                        "ORDER BY 1 "),
         QStringLiteral("Select DPTCDE AS TRRCDE /*코드*/, DPTNME AS TRRNME /*코드명*/ from I102 "
                        "ORDER BY 1 ")},
        {QStringLiteral("select A [x],B [y], C[z] from T WHERE K = \"Q\" ORDER BY 3^ limit 1000 "),
         QStringLiteral("select A  AS TRRCDE /*x*/,B  AS TRRNME /*y*/, C AS XEA_3 /*z*/ from T "
                        "WHERE K = 'Q' ORDER BY 3 limit 1000 "),
         QStringLiteral("select A  AS TRRCDE /*x*/,B  AS TRRNME /*y*/, C AS XEA_3 /*z*/ from T "
                        "WHERE K = 'Q' ORDER BY 3")},
        {QStringLiteral("select A[x], B[y] from T GROUP BY A, B^ limit 1000 "),
         QStringLiteral("select A AS TRRCDE /*x*/, B AS TRRNME /*y*/ from T GROUP BY A, B limit "
                        "1000 "),
         QStringLiteral("select A AS TRRCDE /*x*/, B AS TRRNME /*y*/ from T GROUP BY A, B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const PopupStatement st = PreparePopupStatement(PopupQuery(c.text), alias, false);
        EXPECT_EQ(st.run.text(), c.run);
        EXPECT_EQ(st.base.text(), c.base);
    }
    // With the last flag set, a * before a title marks its expression; expressions still lists
    // every selected expression in order, marked or not.
    const PopupStatement marked = PreparePopupStatement(
        PopupQuery(QStringLiteral("select A*[x], B*[y], C[z] from T WHERE K = ? ^ limit ?"),
                   {SqlValue(QStringLiteral("k")), SqlValue(QStringLiteral("5"))}),
        alias, true);
    EXPECT_EQ(marked.expressions,
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_FALSE(marked.run.text().contains(QStringLiteral("*[")));
    // Both ? marks stay in the run text, so both values travel with it.
    EXPECT_EQ(marked.run.params().size(), 2);
    // The base leaves out the part after the caret, and the value of its mark.
    EXPECT_EQ(texts(marked.base.params()), QStringList{QStringLiteral("k")});
}

TEST(CodePopupText, ReSearchCondition) {
    struct Case {
        const char* name;
        QString base;
        QStringList params;
        bool byCode;
        QString text;
        QString expected;
        QStringList expectedParams;
    };
    const QString ord = QStringLiteral(" ORDER BY 1 ");
    // The new condition goes first after WHERE as expr LIKE ?, and the old condition is wrapped in
    // parentheses so an OR cannot escape it. Without a WHERE, one is inserted before ORDER BY or
    // GROUP BY. By code the text becomes a prefix pattern (2%); by name it becomes a substring
    // pattern (%EMS%).
    const Case cases[] = {
        {"where",
         QStringLiteral("SELECT A FROM J104 WHERE JOBCDE = 'W-001'") + ord,
         {},
         false,
         QStringLiteral("EMS"),
         QStringLiteral(
             "SELECT A FROM J104 WHERE CDENME LIKE ? AND (JOBCDE = 'W-001') ORDER BY 1 "),
         {QStringLiteral("%EMS%")}},
        {"no where",
         QStringLiteral("SELECT A FROM I102") + ord,
         {},
         true,
         QStringLiteral("2"),
         QStringLiteral("SELECT A FROM I102  WHERE DPTCDE LIKE ? ORDER BY 1 "),
         {QStringLiteral("2%")}},
        {"or kept together",
         QStringLiteral("SELECT A FROM T WHERE K = 'a' OR K = 'b' ORDER BY 2"),
         {},
         true,
         QStringLiteral("x"),
         QStringLiteral("SELECT A FROM T WHERE DPTCDE LIKE ? AND (K = 'a' OR K = 'b') ORDER BY 2"),
         {QStringLiteral("x%")}},
        {"group by without where",
         QStringLiteral("SELECT A, MAX(B) FROM T GROUP BY A"),
         {},
         true,
         QStringLiteral("x"),
         QStringLiteral("SELECT A, MAX(B) FROM T  WHERE DPTCDE LIKE ? GROUP BY A"),
         {QStringLiteral("x%")}},
        {"group by after where",
         QStringLiteral("SELECT A FROM T WHERE K = ? GROUP BY A HAVING COUNT(*) > ?"),
         {QStringLiteral("Kx"), QStringLiteral("1")},
         false,
         QStringLiteral("é"),
         QStringLiteral(
             "SELECT A FROM T WHERE CDENME LIKE ? AND (K = ?) GROUP BY A HAVING COUNT(*) > ?"),
         {QStringLiteral("%é%"), QStringLiteral("Kx"), QStringLiteral("1")}},
        {"marks before the where",
         QStringLiteral("SELECT IF(A = ?, 'x?', B) AS A FROM (SELECT * FROM T WHERE Z = ?) S WHERE "
                        "K = ? OR L = ?"),
         {QStringLiteral("a"), QStringLiteral("z"), QStringLiteral("k"), QStringLiteral("l")},
         true,
         QStringLiteral("mixedCase"),
         QStringLiteral("SELECT IF(A = ?, 'x?', B) AS A FROM (SELECT * FROM T WHERE CDENME LIKE ? "
                        "AND (Z = ?) ) S WHERE K = ? OR L = ?"),
         {QStringLiteral("a"), QStringLiteral("mixedCase%"), QStringLiteral("z"),
          QStringLiteral("k"), QStringLiteral("l")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<SqlValue> params;
        for (const QString& p : c.params)
            params << SqlValue(p);
        const QString expr = QString::fromLatin1(c.byCode ? "DPTCDE" : "CDENME");
        // The last case searches by code but passes the CDENME expression, so the inserted
        // expression and the pattern style come from different arguments. Its condition lands in
        // the first WHERE, inside the subquery, and its value is placed after the one mark that
        // comes before it.
        const PopupQuery out =
            ReSearchStatement(PopupQuery(c.base, params),
                              QString::fromLatin1(c.name) == QLatin1String("marks before the where")
                                  ? QStringLiteral("CDENME")
                                  : expr,
                              c.byCode, c.text);
        EXPECT_EQ(out.text(), c.expected);
        EXPECT_EQ(texts(out.params()), c.expectedParams);
        // Every ? in the output needs a parameter, except the one inside the quoted 'x?' literal,
        // which is text and not a mark.
        EXPECT_EQ(out.text().count(QLatin1Char('?')) -
                      (out.text().contains(QStringLiteral("'x?'")) ? 1 : 0),
                  out.params().size());
    }
}

class CodePopupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The table gets 1005 rows, more than the 1000-row first-load limit, so the cap test can
        // tell the two loads apart. DELETE first makes every run start from the same rows.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZPOP_CAP (CDE VARCHAR(10) NOT NULL, NME "
                            "VARCHAR(20) NOT NULL, PRIMARY KEY (CDE)) DEFAULT CHARSET=utf8mb4"));
        exec(QStringLiteral("DELETE FROM ZPOP_CAP"));
        QStringList values;
        for (int i = 1; i <= 1005; ++i)
            values << QStringLiteral("('%1', 'Name %1')").arg(i, 4, 10, QLatin1Char('0'));
        exec(QStringLiteral("INSERT INTO ZPOP_CAP (CDE, NME) VALUES ") + values.join(u','));
    }
    static void TearDownTestSuite() { exec(QStringLiteral("DROP TABLE IF EXISTS ZPOP_CAP")); }
};

TEST_F(CodePopupTest, ListShowsTitlesAndShownColumns) {
    // Built with no parent and given the database directly, so wf_search_MG runs without a form or
    // a modal loop.
    TfPopDefault_xe popup(nullptr);
    popup.PopDB = &fKDM->db;
    popup.CDENME_SA->setText(QStringLiteral("EMS"));
    popup.wf_search_MG(PopupQuery(kCarriers.toUpper()), 1,
                       codeColumns(QStringLiteral("TRRCDE"), QStringLiteral("TRRNME")));
    const TkcGridColAttrs& cols = popup.grd->GridColAttrs();
    // Four columns: the row-number column, the two given code and name columns, and the query's
    // third column with its own title and the alias XEA_3.
    ASSERT_EQ(cols.count(), 4);
    EXPECT_EQ(cols.itemAt(0)->Title, QStringLiteral("행번"));
    EXPECT_EQ(cols.itemAt(1)->FieldName, QStringLiteral("TRRCDE"));
    EXPECT_EQ(cols.itemAt(2)->FieldName, QStringLiteral("TRRNME"));
    EXPECT_EQ(cols.itemAt(3)->Title, QStringLiteral("구분"));
    EXPECT_EQ(cols.itemAt(3)->FieldName, QStringLiteral("XEA_3"));
    EXPECT_TRUE(popup.LastStatement().text().contains(QStringLiteral("REMAR2 AS XEA_3 /*구분*/")));
    const QStringList rows = listed(popup);
    EXPECT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.value(0), QStringLiteral("01|사가와"));
    EXPECT_EQ(popup.grd->Cell(4, 1), QStringLiteral("T"));
    // The row whose name equals the search text is the current one.
    EXPECT_EQ(popup.CurrentCell(1), QStringLiteral("04"));
}

TEST_F(CodePopupTest, SearchesByCodeAndByName) {
    struct Case {
        const char* name;
        int option;
        QString text;
        QStringList rows;
    };
    // Option 1 matches the name as a substring, and option 0 matches the code as a prefix; ZZ
    // starts no code, so that search lists nothing.
    const Case cases[] = {
        {"by name",
         1,
         QStringLiteral("EMS"),
         {QStringLiteral("04|EMS"), QStringLiteral("05|EMS 프리미엄")}},
        {"by code",
         0,
         QStringLiteral("1"),
         {QStringLiteral("11|인천공항터미널"), QStringLiteral("12|김포화물터미널"),
          QStringLiteral("13|부산집하지점")}},
        {"nothing", 0, QStringLiteral("ZZ"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfPopDefault_xe popup(nullptr);
        popup.PopDB = &fKDM->db;
        popup.SetOptIndex(c.option);
        popup.wf_search_MG(PopupQuery(kCarriers.toUpper()), 1,
                           codeColumns(QStringLiteral("C1"), QStringLiteral("C2")));
        popup.CDENME_SA->setText(c.text);
        popup.wf_ReSearch();
        EXPECT_EQ(listed(popup), c.rows);
    }
}

TEST_F(CodePopupTest, ParametersKeepTheirCaseAndPlace) {
    TfPopDefault_xe popup(nullptr);
    popup.PopDB = &fKDM->db;
    // Three positional values fill the three ? marks; the LIMIT after the caret is what a
    // re-search leaves out.
    popup.wf_search_MG(
        PopupQuery(QStringLiteral("SELECT CDEKEY[코드], CDENME[코드명] FROM J104 WHERE JOBCDE = ? "
                                  "AND CDENME = ? OR JOBCDE = ? ^ LIMIT 1000 "),
                   {SqlValue(QStringLiteral("C-025")), SqlValue(QStringLiteral("K-Packet")),
                    SqlValue(QStringLiteral("C-016"))}),
        1, codeColumns(QStringLiteral("C1"), QStringLiteral("C2")));
    EXPECT_EQ(listed(popup),
              (QStringList{QStringLiteral("01|5123"), QStringLiteral("06|K-Packet")}));
    popup.SetOptIndex(0);
    popup.CDENME_SA->setText(QStringLiteral("0"));
    popup.wf_ReSearch();
    // The re-search value comes first because the new condition sits right after WHERE, ahead of
    // the original marks. Those values keep their order and their case.
    EXPECT_EQ(texts(popup.LastStatement().params()),
              (QStringList{QStringLiteral("0%"), QStringLiteral("C-025"),
                           QStringLiteral("K-Packet"), QStringLiteral("C-016")}));
    // The OR stays inside the parentheses, so the category of 5123 does not leak past the code.
    EXPECT_EQ(listed(popup),
              (QStringList{QStringLiteral("01|5123"), QStringLiteral("06|K-Packet")}));
    popup.CDENME_SA->setText(QStringLiteral("06"));
    popup.wf_ReSearch();
    EXPECT_EQ(listed(popup), QStringList{QStringLiteral("06|K-Packet")});
}

// A screen with a pop edit for a code and a text edit for its name.
class TfZP0001 : public TSuperForm {
public:
    // The panel's area takes the navigator, and the pop edit takes the name edit, so the navigator
    // is made before the panel and the name edit before the pop edit. The J104 join table and the
    // C-025 category are what the F1 test sees joined in the popup caption.
    explicit TfZP0001(const PopupQuery& query) {
        setObjectName(QStringLiteral("fZP0001"));
        resize(500, 200);
        CA = new TkcNavigator(this);
        CA->move(0, 160);
        kcNavi = CA;
        CA->SetDataSource(&fKDM->db);
        SA = new TkcPanel(this);
        SA->setGeometry(0, 0, 500, 100);
        TkcAreaAttr area;
        area.AreaMode = amSA;
        area.Navigator = CA;
        SA->init(area);
        NAME = textEdit(SA, QStringLiteral("CDENME"), QString(),
                        {.name = QStringLiteral("NAME"), .at = {200, 10, 150, 21}, .length = 20});
        CODE = popEdit(SA, QStringLiteral("CDEKEY"), QString(),
                       {.query = query,
                        .joinTable = QStringLiteral("J104"),
                        .category = QStringLiteral("C-025"),
                        .nameEdit = NAME},
                       {.name = QStringLiteral("CODE"),
                        .at = {10, 10, 80, 21},
                        .validate = false,
                        .length = 10});
    }
    TkcNavigator* CA;
    TkcPanel* SA;
    TkcPopEdit* CODE;
    TkcEdit* NAME;
};

TEST_F(CodePopupTest, PopEditF1TakesTheChosenCodeAndName) {
    struct Case {
        const char* name;
        QString search; // typed into the popup's search edit, then Enter twice
        bool cancel;
        QString code;
        QString nameText;
    };
    // Each case starts from code 01 and name old. Escape leaves both; a search that lists nothing
    // keeps the code but empties the name.
    const Case cases[] = {
        {"choose by name", QStringLiteral("프리미엄"), false, QStringLiteral("05"),
         QStringLiteral("EMS 프리미엄")},
        {"escape changes nothing", QString(), true, QStringLiteral("01"), QStringLiteral("old")},
        {"empty list keeps the code", QStringLiteral("없는이름"), false, QStringLiteral("01"),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMsgDlgAnswers answers;
        TfZP0001 form(PopupQuery(QStringLiteral(
            "select CDEKEY [코드],CDENME [코드명] from J104 WHERE JOBCDE = \"C-025\"")));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.CODE->SetText(QStringLiteral("01"));
        form.NAME->SetText(QStringLiteral("old"));
        form.CODE->setFocus();
        QString caption;
        int shownRows = -1;
        // The watch must exist before F1 is pressed, because the popup runs modally inside that
        // key click and only the watch can act on it.
        const ModalWatch watch = whenShown([&](TfPopDefault_xe* popup) {
            caption = popup->Caption();
            // RowCount minus the header row gives the number of data rows in the first load.
            shownRows = popup->grd->RowCount() - 1;
            popup->CDENME_SA->setFocus();
            if (c.cancel) {
                QTest::keyClick(popup->CDENME_SA, Qt::Key_Escape);
                return;
            }
            popup->CDENME_SA->setText(c.search);
            // Both Enters are queued before the search runs, as a scanner types them: the second
            // one must pick from the list the search brought.
            typeAhead(popup, {Qt::Key_Return, Qt::Key_Return});
        });
        QTest::keyClick(form.CODE, Qt::Key_F1);
        EXPECT_EQ(caption, QStringLiteral("J104-C-025"));
        EXPECT_EQ(shownRows, 10);
        EXPECT_EQ(form.CODE->Text(), c.code);
        EXPECT_EQ(form.NAME->Text(), c.nameText);
    }
}

// The first load stops at 1000 of the 1005 rows; a re-search by name returns all 1005.
TEST_F(CodePopupTest, FirstLoadIsCappedAndReSearchIsNot) {
    TfZP0001 form(PopupQuery(QStringLiteral("select CDE[코드], NME[코드명] from ZPOP_CAP")));
    form.show();
    int firstLoad = -1;
    int reSearch = -1;
    const ModalWatch watch = whenShown([&](TfPopDefault_xe* popup) {
        firstLoad = popup->grd->RowCount() - 1;
        popup->SetOptIndex(1);
        popup->CDENME_SA->setText(QStringLiteral("NAME"));
        popup->wf_ReSearch();
        reSearch = popup->grd->RowCount() - 1;
        // Cancelling ends the modal loop, so EditDefaultPopup returns and the two counts can be
        // checked.
        popup->SetModalResult(mrCancel);
    });
    // Calls the opener directly instead of pressing F1, so the form needs no focus or activation
    // here.
    EditDefaultPopup(&fKDM->db, form.CODE->Attribute()->Query, form.CODE, form.NAME,
                     QStringLiteral("ZPOP_CAP"));
    EXPECT_EQ(firstLoad, 1000);
    EXPECT_EQ(reSearch, 1005);
}

TEST_F(CodePopupTest, TheScopedCustomerPopupPicksFromItsFirstLoad) {
    // A branch user sees the agency's own customers: the agency travels as a parameter.
    const QString dpt = gDPTCDE, daesab = gDAESAB;
    gDPTCDE = kBranchDepartment;
    gDAESAB = QStringLiteral("30100011");
    // The globals are read while the query is built and are restored right after, so only this
    // form gets the branch scope.
    TfZP0001 form(fKDM->gm_cuscdeauthority_make(QString()));
    gDPTCDE = dpt;
    gDAESAB = daesab;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.CODE->setFocus();
    QStringList shown;
    const ModalWatch watch = whenShown([&](TfPopDefault_xe* popup) {
        shown = listed(*popup);
        popup->grd->setFocus();
        // Enter on the grid picks the current row of the first load, with no search typed.
        QTest::keyClick(popup->grd, Qt::Key_Return);
    });
    QTest::keyClick(form.CODE, Qt::Key_F1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("QX00003|누리패션")});
    EXPECT_EQ(form.CODE->Text(), QStringLiteral("QX00003"));
    EXPECT_EQ(form.NAME->Text(), QStringLiteral("누리패션"));
}

} // namespace
