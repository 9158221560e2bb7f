// The C/S progress inquiries against the real data server: the search as sent, each user
// kind's view, the pages of a long list, and the line save with its claim effects.

#include "app/LM0002.h"
#include "framework/Navigator.h"
#include "framework/ScreenHost.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/MainWindowStart.h"
#include "tests/support/TestDb.h"
#include "tracking/CsLineSave.h"
#include "tracking/GI5128.h"
#include "tracking/LI5126.h"
#include "tracking/LI5128.h"
#include "tracking/TrackingScreens.h"

#include <QApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the newer and older C/S progress screens against a live database. All seeded rows use the
// ZCS, ZCC and ZCA prefixes, so clearRows removes exactly what the tests wrote. SetUp clears those
// rows, inserts the staff and customer master rows, and signs in as a plain staff user. signIn
// rewrites the session globals that a screen reads when it opens, so it must run before open().
// The fixture owns one form at a time: find() fills the search edits and runs the search,
// selectWaybill and saveLine drive the line grid as a user would, and the tests then read the
// stored rows through of().
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Rows under codes no other test uses: waybills "ZCS...", customers "ZCC...", staff "ZCA...",
// dated in March 2019, a month no other data uses.
const QString kCus = QStringLiteral("ZCC01");
const QString kOtherCus = QStringLiteral("ZCC02");
const QString kAgency = QStringLiteral("ZCA01");
const QString kAgencyName = QStringLiteral("시험대리점");
// addWaybill assigns every waybill to this staff member in L222. A search filtered by this code
// therefore finds waybills through the assignment, not through the line's staff.
const QString kOtherAgency = QStringLiteral("ZCA02");
// Entered as CLISAB in the line saves, and expected back as the SABUNN of the claim row.
const QString kBranch = QStringLiteral("ZCA09");
// Serves as both the waybill date and the default line date, so it falls inside every March 2019
// search.
const QString kDay = QStringLiteral("20190310");

// L111 is cleared last, after the rows keyed by the same waybills. Dropping the trigger here means
// a test that stops before its own DROP cannot leave later L118 inserts refused.
void clearRows() {
    for (const char* table : {"L114", "L118", "L131", "G302", "L222", "L111"})
        exec(QStringLiteral("DELETE FROM %1 WHERE DUNCDE LIKE 'ZCS%'").arg(QLatin1String(table)));
    exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE LIKE 'ZCC%'"));
    exec(QStringLiteral("DELETE FROM L101 WHERE SABUNN LIKE 'ZCA%'"));
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZC_L118_REFUSE"));
}

// The order number "O-" plus the waybill is what the blank-row test expects as ORDCDE. The L222
// row assigns the waybill to kOtherAgency, not to the line's staff.
void addWaybill(const QString& duncde, const QString& customer) {
    exec(QStringLiteral("INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT, ORDCDE) VALUES (?, ?, ?, ?)"),
         {duncde, customer, kDay, QStringLiteral("O-") + duncde});
    exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE, SABUNN) VALUES (?, ?, ?)"),
         {kDay, duncde, kOtherAgency});
}

void addLine(const QString& duncde, int slinee, const QString& agency, const QString& day,
             const QString& cssgbn, const QString& csscde, const QString& clisab = {}) {
    exec(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, SABUNN, CSSDAT, CSSTIM, CSSGBN, CSSCDE, "
                        "CLISAB) VALUES (?, ?, ?, ?, '10:00', ?, ?, ?)"),
         {duncde, slinee, agency, day, cssgbn, csscde, clisab});
}

// count waybills ZCSnnnnnn of the customer, each with one line of the agency, by one statement.
void addMany(int count) {
    // N is A + 10B + 100C + 1000E + 10000F + 1, with A to E in 0..9 and F in 0..1, so N runs from
    // 1 to 20000. A count above 20000 yields no more rows. For 12000, LPAD gives ZCS000001 through
    // ZCS012000.
    exec(QStringLiteral(
             "INSERT INTO L111 (DUNCDE, CUSCDE, ADDDAT) SELECT CONCAT('ZCS', LPAD(N, 6, '0')), ?, "
             "? FROM (SELECT A.D + 10 * B.D + 100 * C.D + 1000 * E.D + 10000 * F.D + 1 AS N "
             "FROM (SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION "
             "SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) A, "
             "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION "
             "SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) B, "
             "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION "
             "SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) C, "
             "(SELECT 0 D UNION SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION "
             "SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8 UNION SELECT 9) E, "
             "(SELECT 0 D UNION SELECT 1) F) G WHERE N <= ?"),
         {kCus, kDay, count});
    exec(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, SABUNN, CSSDAT, CSSGBN) SELECT DUNCDE, "
                        "1, ?, ADDDAT, '1' FROM L111 WHERE DUNCDE LIKE 'ZCS%'"),
         {kAgency});
}

// As the expectations show, each returned row is its columns joined by '|', and an empty result is
// an empty list.
QStringList of(const char* sql, const QString& duncde) {
    return rows(QString::fromUtf8(sql), {duncde});
}

class CsProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearRows();
        // The DPTCDE values differ per staff member: 701 for the test agency, 601 for the other
        // agency and 401 for the branch.
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, ?, '701'), "
                            "(?, '다른대리점', '601'), (?, '클레임지사', '401')"),
             {kAgency, kAgencyName, kOtherAgency, kBranch});
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME) VALUES (?, '진행시험'), (?, "
                            "'다른고객')"),
             {kCus, kOtherCus});
        signIn(QStringLiteral("사원"));
    }
    void TearDown() override {
        // The form is destroyed before its rows are deleted and the session is signed out.
        form.reset();
        clearRows();
        signIn(QString());
    }
    // An empty kind clears the session. Any other kind gets the test agency as gDAESAB and
    // gKORNM1, and only the "거래처" kind gets a customer code. gCUSNME is cleared in every case.
    static void signIn(const QString& kind, const QString& subKind = {}) {
        gUserKind = kind;
        gUserSubKind = subKind;
        gDAESAB = kind.isEmpty() ? QString() : kAgency;
        gKORNM1 = kind.isEmpty() ? QString() : kAgencyName;
        gCUSCDE = kind == QStringLiteral("거래처") ? kCus : QString();
        gCUSNME.clear();
    }
    template <typename Form = TfLI5128> Form& open() {
        auto f = std::make_unique<Form>();
        Form& ref = *f;
        // Assigning the new form destroys the one opened before. The returned reference stays
        // valid until the next open() or TearDown.
        form = std::move(f);
        // Showing runs wf_InitForm once, as opening the screen does.
        form->show();
        return ref;
    }
    // A search of March 2019 by the test agency, unless the screen fixes another filter.
    void find(const QString& to = QStringLiteral("201903"), QRadioButton* rb = nullptr,
              const QString& agency = kAgency) {
        form->FRMDAT_SA->SetText(QStringLiteral("20190301"));
        form->TOODAT_SA->SetText(to);
        // Users with a fixed agency filter find this edit disabled and already set from the
        // session, so it is left untouched for them.
        if (form->SABUNN_SA->isEnabled()) form->SABUNN_SA->setText(agency);
        // A null button keeps whichever progress choice the form already has.
        if (rb) rb->setChecked(true);
        form->wf_Find_CA();
    }
    // Reads the DUNCDE cell of each row loaded so far, so with paging it returns RecordCount rows,
    // not the total found.
    QStringList listed() const {
        QStringList out;
        const int c = form->grd->FindCi(QStringLiteral("DUNCDE"));
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            out << TktGrid::SlotText(form->grd->GetCellOfTextArray(c, r));
        return out;
    }
    int lineCol(const char* field) const { return form->grd1->FindCi(QString::fromLatin1(field)); }
    // listed() is 0-based while goCell takes a 1-based row, hence r + 1. wf_Display1 then loads
    // that waybill's lines into grd1. A failed ASSERT returns only from this helper.
    void selectWaybill(const QString& duncde) {
        const int r = listed().indexOf(duncde);
        ASSERT_GE(r, 0) << duncde.toStdString();
        form->grd->setFocus();
        form->grd->goCell(form->grd->FindCi(QStringLiteral("DUNCDE")), r + 1);
        form->wf_Display1();
    }
    // Sets the fields of the line (a new one when dataRow is past the last) and saves it.
    void saveLine(int dataRow, const QList<QPair<const char*, QString>>& fields) {
        TktGrid* g = form->grd1;
        g->setFocus();
        form->CA1->SetCurAreaMode(amMG);
        // dataRow is 1-based: one past RecordCount starts a new record in insert mode. Otherwise
        // the existing row is edited.
        if (dataRow > g->RecordCount()) {
            form->CA1->SetCurStateMode(smInsert);
            ASSERT_TRUE(g->NewRecord());
        } else {
            g->goCell(lineCol("CUSRMK"), dataRow);
            // The row's present cells are copied into CurrentTextArray before edit mode starts, so
            // the grid holds the values as they were before the new fields are written.
            g->CurrentTextArray.clear();
            for (int c = 0; c <= g->ColCountOfTextArray(); ++c)
                g->CurrentTextArray.push_back(g->GetCellOfTextArray(c, dataRow - 1));
            form->CA1->SetCurStateMode(smEdit);
            g->SetCurStateMode(smEdit);
        }
        for (const auto& [field, value] : fields)
            g->SetCellOfTextArray(value, lineCol(field), dataRow - 1);
        form->wf_Save_CA();
    }

    std::unique_ptr<TfLI5128> form;
};

} // namespace

// ---- the search ----

TEST_F(CsProgressTest, DatesAndProgressChooseTheWaybills) {
    addWaybill(QStringLiteral("ZCS01"), kCus);
    addLine(QStringLiteral("ZCS01"), 1, kAgency, QStringLiteral("20190301"), "1", "10");
    addWaybill(QStringLiteral("ZCS02"), kCus);
    addLine(QStringLiteral("ZCS02"), 1, kAgency, QStringLiteral("20190331"), "2", "10");
    addWaybill(QStringLiteral("ZCS03"), kCus);
    addLine(QStringLiteral("ZCS03"), 1, kAgency, QStringLiteral("20190315"), "3", "10");
    addWaybill(QStringLiteral("ZCS04"), kCus);
    // ZCS03, with progress '3', is never expected, and ZCS04, dated April, only appears when the
    // upper date is empty.
    addLine(QStringLiteral("ZCS04"), 1, kAgency, QStringLiteral("20190401"), "1", "10");
    // The waybill's latest line decides: an older completed line does not list it as completed.
    addLine(QStringLiteral("ZCS01"), 0, kAgency, QStringLiteral("20190301"), "2", "10");
    open();
    // Records the message dialogs shown during the test. The no-result check at the end reads the
    // last one.
    ScopedMsgDlgAnswers answers;
    // RB3 takes progress 1 and 2, RB1 only 1 and RB2 only 2. "201903" is padded, so the 31st still
    // counts, while "20190330" drops ZCS02, whose line is dated the 31st.
    const struct {
        const char* to;
        QRadioButton* TfLI5128::*rb;
        QStringList expected;
    } cases[] = {
        {"201903", &TfLI5128::RB3, {"ZCS01", "ZCS02"}},
        {"201903", &TfLI5128::RB1, {"ZCS01"}},
        {"201903", &TfLI5128::RB2, {"ZCS02"}},
        {"20190330", &TfLI5128::RB3, {"ZCS01"}},
        {"", &TfLI5128::RB3, {"ZCS01", "ZCS02", "ZCS04"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        find(QString::fromLatin1(c.to), form.get()->*c.rb);
        EXPECT_EQ(listed(), c.expected);
        // Every case fits on one page, so the total and the current count both equal the rows
        // listed.
        EXPECT_EQ(form->NumTotCount->Value(), c.expected.size());
        EXPECT_EQ(form->NumCurCount->Value(), c.expected.size());
    }
    // Nothing found: said, and the counters stay at 0.
    form->FRMDAT_SA->SetText(QStringLiteral("20190501"));
    form->TOODAT_SA->SetText(QStringLiteral("20190502"));
    form->wf_Find_CA();
    EXPECT_EQ(form->grd->RecordCount(), 0);
    EXPECT_EQ(form->NumCurCount->Value(), 0);
    ASSERT_FALSE(answers.calls().empty());
    EXPECT_EQ(answers.calls().back().text, QStringLiteral("조회된 결과가 없습니다..."));
}

// Fixed filters decide what each user kind sees. The branch user is tied to the agency's lines
// (ZCS11, ZCS12, not ZCS13), and the customer user is tied to its customer (ZCS11, ZCS13, not
// ZCS12).
TEST_F(CsProgressTest, BranchAndCustomerUsersSeeTheirOwn) {
    addWaybill(QStringLiteral("ZCS11"), kCus);
    addLine(QStringLiteral("ZCS11"), 1, kAgency, kDay, "1", "10");
    addWaybill(QStringLiteral("ZCS12"), kOtherCus);
    addLine(QStringLiteral("ZCS12"), 1, kAgency, kDay, "1", "10");
    addWaybill(QStringLiteral("ZCS13"), kCus);
    addLine(QStringLiteral("ZCS13"), 1, kOtherAgency, kDay, "1", "10");

    // The fixed filters hold from the opening on: disabled, showing the session's codes.
    signIn(QStringLiteral("지사"));
    open();
    EXPECT_FALSE(form->SABUNN_SA->isEnabled());
    EXPECT_EQ(form->SABUNN_SA->text(), kAgency);
    EXPECT_TRUE(form->CUSCDE_SA->isEnabled());
    // For the branch user, the line grid opens as an inquiry grid.
    EXPECT_EQ(form->grd1->getGridAttr()->GridType, gtInquiry);
    find();
    EXPECT_FALSE(form->SABUNN_SA->isEnabled());
    EXPECT_EQ(form->SABUNN_SA->text(), kAgency);
    EXPECT_EQ(listed(), (QStringList{"ZCS11", "ZCS12"}));

    signIn(QStringLiteral("거래처"));
    open();
    EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
    EXPECT_EQ(form->CUSCDE_SA->text(), kCus);
    EXPECT_TRUE(form->SABUNN_SA->isEnabled());
    // The customer name column is hidden when the user is the customer.
    EXPECT_FALSE(form->grd->ColVisible(form->grd->FindCi(QStringLiteral("CUSNME"))));
    // The agency edit is enabled here, and find() would fill it, so it is cleared by hand and the
    // search is run directly.
    form->SABUNN_SA->clear();
    form->FRMDAT_SA->SetText(QStringLiteral("20190301"));
    form->TOODAT_SA->SetText(QStringLiteral("201903"));
    form->wf_Find_CA();
    EXPECT_EQ(listed(), (QStringList{"ZCS11", "ZCS13"}));
    EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
    EXPECT_EQ(form->CUSCDE_SA->text(), kCus);
}

// ---- pages ----

TEST_F(CsProgressTest, LongListsArriveAPageAtATime) {
    // 12000 waybills: the first page holds 5000 rows, SpeedButton2 adds another 5000, and the last
    // 2000 arrive when the end is reached.
    addMany(12000);
    open();
    find();
    EXPECT_EQ(form->NumTotCount->Value(), 12000);
    EXPECT_EQ(form->grd->RecordCount(), 5000);
    form->SpeedButton2->click();
    EXPECT_EQ(form->grd->RecordCount(), 10000);
    EXPECT_EQ(form->NumCurCount->Value(), 10000);
    // The last loaded row scrolled into view reads the rest.
    form->grd->scrollToBottom();
    // QTRY_COMPARE retries until the count matches or it times out, because the rest arrives after
    // the scroll, not during it.
    QTRY_COMPARE(form->grd->RecordCount(), 12000);
    EXPECT_FALSE(form->MorePages());
    // Once all rows are loaded, another click and another scroll must add nothing.
    form->SpeedButton2->click();
    form->grd->scrollToBottom();
    EXPECT_EQ(form->grd->RecordCount(), 12000);
    EXPECT_EQ(listed().last(), QStringLiteral("ZCS012000"));
    // Rows 4999 and 5000 (0-based) straddle the first page boundary. ZCS005000 followed by
    // ZCS005001 shows no gap or repeat there.
    EXPECT_EQ(listed().mid(4999, 2), (QStringList{"ZCS005000", "ZCS005001"}));

    // By selecting the last loaded row.
    find();
    form->SpeedButton2->click();
    form->grd->setFocus();
    form->grd->goCell(form->grd->FindCi(QStringLiteral("DUNCDE")), 10000);
    QTRY_COMPARE(form->grd->RecordCount(), 12000);
}

TEST_F(CsProgressTest, AViewWithSeveralRowsPerWaybillStillEnds) {
    addMany(3);
    // This view returns every line twice, once with the customer and once with an empty one, so
    // the search meets several view rows per waybill.
    exec(QStringLiteral("CREATE OR REPLACE VIEW V224 AS SELECT A.DUNCDE, A.SLINEE, A.CSSDAT, "
                        "IFNULL(B.CUSCDE, '') AS CUSCDE FROM L114 A LEFT JOIN L111 B ON "
                        "B.DUNCDE = A.DUNCDE UNION ALL SELECT A.DUNCDE, A.SLINEE, A.CSSDAT, "
                        "'' FROM L114 A"));
    open();
    find();
    // Replaces the view with one row per waybill, its highest-numbered line, for the tests that
    // follow. The checks below still see the search made over the doubled view: three waybills, no
    // further pages.
    exec(QStringLiteral("CREATE OR REPLACE VIEW V224 AS SELECT A.DUNCDE, A.SLINEE, A.CSSDAT, "
                        "IFNULL(B.CUSCDE, '') AS CUSCDE FROM L114 A LEFT JOIN L111 B ON "
                        "B.DUNCDE = A.DUNCDE WHERE A.SLINEE = (SELECT MAX(C.SLINEE) FROM L114 C "
                        "WHERE C.DUNCDE = A.DUNCDE)"));
    EXPECT_EQ(form->grd->RecordCount(), 3);
    EXPECT_EQ(form->NumTotCount->Value(), 3);
    EXPECT_FALSE(form->MorePages());
}

// ---- the line save ----

TEST_F(CsProgressTest, SavingALineKeepsTheClaimStateByThisDesksRules) {
    const QString w = QStringLiteral("ZCS21");
    struct Case {
        const char* what;
        QString prevType; // the stored last line's type; empty: no line yet
        QString prevAgency;
        QString claimEnd; // an L118 row present before: "open", "Y" or "ENDDAT"
        QString penaltyEnd;
        QList<QPair<const char*, QString>> fields;
        QString message;     // the refusal, empty when saved
        QStringList waybill; // BAECDE|CSSGBN|CSSCDE of L111
        QStringList claim;   // CLILST|CLIAMT|SABUNN|CLIEND|ENDDAT
        QStringList penalty; // CLILST|CLIAMT|ENDDAT
    };
    // The suffix that a save appends to the claim and penalty text, naming the session's agency,
    // as the expected CLILST values show.
    const QString mine = QStringLiteral("[상담자:") + kAgencyName + u']';
    const std::vector<Case> cases = {
        {"another branch's progress only",
         "10",
         kOtherAgency,
         {},
         {},
         {{"CSSGBN", "1"}},
         {},
         {"||"},
         {},
         {}},
        {"another branch's type",
         "10",
         kOtherAgency,
         {},
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "11"}},
         "입력사원만 수정 가능합니다.",
         {"||"},
         {},
         {}},
        {"a completed claim without its branch",
         "10",
         kAgency,
         {},
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "12"}},
         "클레임지사를 입력하여 주세요...",
         {"||"},
         {},
         {}},
        {"loss",
         "10",
         kAgency,
         {},
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "12"}, {"CLISAB", kBranch}},
         {},
         {"03|2|12"},
         {"분실 " + mine + "|0.00|" + kBranch + "||"},
         {}},
        {"loss on a confirmed claim",
         "10",
         kAgency,
         "Y",
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "12"}, {"CLISAB", kBranch}},
         {},
         {"03|2|12"},
         {"old|5.00||Y|"},
         {}},
        {"loss undone, open claim",
         "12",
         kAgency,
         "open",
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "10"}},
         {},
         {"|2|10"},
         {},
         {}},
        {"loss undone, claim closed by date",
         "12",
         kAgency,
         "ENDDAT",
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "10"}},
         {},
         {"|2|10"},
         {"old|5.00|||20190320"},
         {}},
        {"penalty 41",
         "10",
         kAgency,
         {},
         {},
         {{"CSSGBN", "2"}, {"CSSCDE", "41"}},
         {},
         {"||"},
         {},
         {"지사 전화 미수신 " + mine + "|20000.00|"}},
        {"closed penalty kept",
         "10",
         kAgency,
         {},
         "ENDDAT",
         {{"CSSGBN", "2"}, {"CSSCDE", "44"}},
         {},
         {"||"},
         {},
         {"old|5.00|20190320"}},
        {"in progress changes nothing",
         "10",
         kAgency,
         {},
         {},
         {{"CSSGBN", "1"}, {"CSSCDE", "12"}, {"CLISAB", kBranch}},
         {},
         {"||"},
         {},
         {}},
    };
    ScopedMsgDlgAnswers answers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from cleared rows. Calling SetUp again re-seeds the master rows and
        // signs in as staff; the previous case's form was already reset at the end of its loop.
        clearRows();
        SetUp();
        addWaybill(w, kCus);
        addLine(w, 1, c.prevAgency, kDay, "2", c.prevType);
        // A stored type 12 puts the waybill in the state a loss save leaves, BAECDE '03' in both
        // L111 and L222, so the undo cases start from it.
        if (c.prevType == QLatin1String("12")) {
            exec(QStringLiteral("UPDATE L111 SET BAECDE = '03', CSSGBN = '2', CSSCDE = '12' "
                                "WHERE DUNCDE = ?"),
                 {w});
            exec(QStringLiteral("UPDATE L222 SET BAECDE = '03' WHERE DUNCDE = ?"), {w});
        }
        // "open" inserts a claim with neither CLIEND nor ENDDAT set, "Y" sets CLIEND and "ENDDAT"
        // sets the end date.
        if (!c.claimEnd.isEmpty())
            exec(QStringLiteral("INSERT INTO L118 (DUNCDE, CLILST, CLIAMT, CLIEND, ENDDAT) "
                                "VALUES (?, 'old', 5, ?, ?)"),
                 {w, c.claimEnd == QLatin1String("Y") ? QStringLiteral("Y") : QString(),
                  c.claimEnd == QLatin1String("ENDDAT") ? QStringLiteral("20190320") : QString()});
        // Any non-empty penaltyEnd inserts a penalty already closed on 20190320.
        if (!c.penaltyEnd.isEmpty())
            exec(QStringLiteral("INSERT INTO G302 (DUNCDE, CLILST, CLIAMT, ENDDAT) VALUES (?, "
                                "'old', 5, '20190320')"),
                 {w});
        open();
        // The search uses the stored line's agency, so a line of the other agency is found too.
        find(QStringLiteral("201903"), form->RB3, c.prevAgency);
        selectWaybill(w);
        ASSERT_EQ(form->grd1->RecordCount(), 1);
        // The dialog count is taken before the save, so a successful save means no new dialog at
        // all.
        const size_t before = answers.calls().size();
        saveLine(1, c.fields);
        if (c.message.isEmpty()) {
            EXPECT_EQ(answers.calls().size(), before);
        } else {
            ASSERT_GT(answers.calls().size(), before);
            EXPECT_EQ(answers.calls().back().text, c.message);
        }
        EXPECT_EQ(of("SELECT BAECDE, CSSGBN, CSSCDE FROM L111 WHERE DUNCDE = ?", w), c.waybill);
        // L222 must carry the same BAECDE as the first field of L111. For "||" that field is
        // empty.
        EXPECT_EQ(of("SELECT BAECDE FROM L222 WHERE DUNCDE = ?", w),
                  QStringList{c.waybill.value(0).section(u'|', 0, 0)});
        EXPECT_EQ(of("SELECT CLILST, CLIAMT, SABUNN, CLIEND, ENDDAT FROM L118 WHERE DUNCDE = ?", w),
                  c.claim);
        EXPECT_EQ(of("SELECT CLILST, CLIAMT, ENDDAT FROM G302 WHERE DUNCDE = ?", w), c.penalty);
        // In no case may the save leave an L131 row for the waybill.
        EXPECT_TRUE(of("SELECT DUNCDE FROM L131 WHERE DUNCDE = ?", w).isEmpty());
        form.reset();
    }
}

TEST_F(CsProgressTest, NewLinesAreNumberedTimedAndRolledBackWhole) {
    const QString w = QStringLiteral("ZCS31");
    addWaybill(w, kCus);
    addLine(w, 1, kAgency, kDay, "1", "10");
    addWaybill(QStringLiteral("ZCS32"), QString());
    addLine(QStringLiteral("ZCS32"), 1, kAgency, kDay, "1", "10");
    // Sets the customer to the empty string after the insert, so the list shows this waybill with
    // no customer.
    exec(QStringLiteral("UPDATE L111 SET CUSCDE = '' WHERE DUNCDE = 'ZCS32'"));
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("201903"), form->RB3);
    selectWaybill(w);
    saveLine(2, {{"CSSGBN", "1"}, {"CSSTIM", "930"}});
    EXPECT_EQ(of("SELECT SLINEE, CSSTIM, CSSCDE FROM L114 WHERE DUNCDE = ? ORDER BY SLINEE", w),
              (QStringList{"1|10:00|10", "2|09:30|10"}));

    // A failing write of the claim row undoes the line with it.
    exec(QStringLiteral("CREATE TRIGGER ZC_L118_REFUSE BEFORE INSERT ON L118 FOR EACH ROW "
                        "BEGIN IF NEW.DUNCDE LIKE 'ZCS%' THEN SIGNAL SQLSTATE '45000'; END IF; "
                        "END"));
    selectWaybill(w);
    saveLine(3, {{"CSSGBN", "2"}, {"CSSCDE", "12"}, {"CLISAB", kBranch}});
    EXPECT_EQ(answers.calls().back().text, QStringLiteral("데이타가 저장이 안되었습니다"));
    // The line count stays at 2 and BAECDE stays empty, so neither the new line nor the waybill
    // update remains. The screen stays out of browse mode, and Cancel is pressed once the trigger
    // is gone.
    EXPECT_EQ(of("SELECT COUNT(*) FROM L114 WHERE DUNCDE = ?", w), QStringList{"2"});
    EXPECT_EQ(of("SELECT BAECDE FROM L111 WHERE DUNCDE = ?", w), QStringList{""});
    EXPECT_NE(form->CA1->GetCurStateMode(), smBrowse);
    exec(QStringLiteral("DROP TRIGGER IF EXISTS ZC_L118_REFUSE"));
    form->wf_Cancel_CA();

    // A claim type on a waybill the list shows without a customer.
    selectWaybill(QStringLiteral("ZCS32"));
    saveLine(1, {{"CSSGBN", "2"}, {"CSSCDE", "20"}, {"CLISAB", kBranch}});
    EXPECT_EQ(
        answers.calls().back().text,
        QStringLiteral("3개월 이전의 클레임 건에 대한 수정은 화물추적 조회에서 수정해 주세요."));
    EXPECT_EQ(of("SELECT CSSCDE FROM L114 WHERE DUNCDE = ?", QStringLiteral("ZCS32")),
              QStringList{"10"});
}

// What the user types into: the cell's editor when one is open, else the grid.
void type(TktGrid* g, const QString& text) {
    // The target is chosen again for each key, because a key can open the cell editor, and later
    // keys must go to it. toLatin1 limits the text to Latin-1 characters, which the digits used
    // here are.
    for (const QChar ch : text) {
        QWidget* target = g->EditorOpen() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch.toLatin1());
    }
}

TEST_F(CsProgressTest, TheBlankLastRowStartsANewLineWithItsDefaults) {
    addWaybill(QStringLiteral("ZCS71"), kCus);
    addLine(QStringLiteral("ZCS71"), 1, kAgency, kDay, "1", "13");
    addWaybill(QStringLiteral("ZCS72"), kCus);
    addLine(QStringLiteral("ZCS72"), 1, kAgency, kDay, "1", "10");
    const struct {
        const char* waybill;
        int lines; // left before the new one
        const char* colcnt;
        const char* type; // copied from the line before
    } cases[] = {
        {"ZCS71", 1, "2", "13"},
        {"ZCS72", 0, "1", ""},
    };
    open();
    form->activateWindow();
    // Waits until the form is the active window before any clicks and key presses are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    find(QStringLiteral("201903"), form->RB3);
    ScopedMsgDlgAnswers answers;
    for (const auto& c : cases) {
        const QString w = QString::fromLatin1(c.waybill);
        SCOPED_TRACE(c.waybill);
        // A waybill whose lines went after the search shows none.
        if (c.lines == 0) exec(QStringLiteral("DELETE FROM L114 WHERE DUNCDE = ?"), {w});
        selectWaybill(w);
        TktGrid* g = form->grd1;
        ASSERT_EQ(g->RecordCount(), c.lines);
        const QString previousTypeName =
            c.lines > 0 ? CsLineText(g, "CSSCDEDSC", c.lines - 1) : QString();
        g->setFocus();
        const QModelIndex blank = g->model()->index(c.lines, lineCol("CUSRMK"));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(blank).center());
        ASSERT_EQ(form->CA1->GetCurStateMode(), smInsert);
        const int r = c.lines;
        EXPECT_EQ(CsLineText(g, "DUNCDE", r), w);
        EXPECT_EQ(CsLineText(g, "ORDCDE", r), QStringLiteral("O-") + w);
        // The line number reads 0 until the save assigns lines + 1, as the stored row checked
        // below shows.
        EXPECT_EQ(CsLineText(g, "SLINEE", r), QStringLiteral("0"));
        EXPECT_EQ(CsLineText(g, "SABUNN", r), kAgency);
        EXPECT_EQ(CsLineText(g, "KORNME", r), kAgencyName);
        EXPECT_EQ(CsLineText(g, "CSSDAT", r), QDate::currentDate().toString("yyyyMMdd"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                        .match(CsLineText(g, "CSSTIM", r))
                        .hasMatch());
        for (const char* empty : {"CUSRMK", "RESRMK", "CSSGBN", "CSSGBNDSC"})
            EXPECT_EQ(CsLineText(g, empty, r), QString()) << empty;
        EXPECT_EQ(CsLineText(g, "COLCNT", r), QString::fromLatin1(c.colcnt));
        EXPECT_EQ(CsLineText(g, "CSSCDE", r), QString::fromLatin1(c.type));
        EXPECT_EQ(CsLineText(g, "CSSCDEDSC", r), previousTypeName);

        // The progress typed in and saved: the line is stored with its defaults.
        g->goCell(lineCol("CSSGBN"), r + 1);
        type(g, QStringLiteral("1"));
        // Moves off the edited cell before Save is pressed, so the typed progress is in the grid
        // when the save runs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        form->CA1->Button(SaveB)->click();
        EXPECT_EQ(form->CA1->GetCurStateMode(), smBrowse);
        const QStringList stored =
            of("SELECT SLINEE, SABUNN, CSSDAT, CSSGBN, CSSCDE FROM L114 WHERE DUNCDE = ? "
               "ORDER BY SLINEE DESC LIMIT 1",
               w);
        EXPECT_EQ(stored, QStringList{QStringLiteral("%1|%2|%3|1|%4")
                                          .arg(c.lines + 1)
                                          .arg(kAgency, QDate::currentDate().toString("yyyyMMdd"),
                                               QString::fromLatin1(c.type))});
    }
    // Any dialog during the loop fails the test, and the first one shown is printed.
    EXPECT_TRUE(answers.calls().empty()) << answers.calls().front().text.toStdString();
}

// ---- the older form ----

TEST_F(CsProgressTest, TheOlderFormOnlyReads) {
    addWaybill(QStringLiteral("ZCS41"), kCus);
    addLine(QStringLiteral("ZCS41"), 1, kAgency, kDay, "1", "10");
    addWaybill(QStringLiteral("ZCS42"), kOtherCus);
    addLine(QStringLiteral("ZCS42"), 1, kAgency, kDay, "1", "10");

    ScopedMsgDlgAnswers answers;
    // A staff user with the "지사사원" subkind gets the agency filter fixed, and the older form hides
    // the line buttons' panel and shows its lines as a list box.
    signIn(QStringLiteral("사원"), QStringLiteral("지사사원"));
    TfGI5128& older = open<TfGI5128>();
    older.wf_Find_CA();
    EXPECT_FALSE(older.SABUNN_SA->isEnabled());
    EXPECT_EQ(older.SABUNN_SA->text(), kAgency);
    EXPECT_FALSE(older.CA1Panel->isVisible());
    EXPECT_EQ(older.grd1->getGridAttr()->GridType, gtListBox);

    // The assignment's staff filters here; the waybills are assigned to another.
    signIn(QStringLiteral("거래처"));
    TfGI5128& mine = open<TfGI5128>();
    mine.SABUNN_SA->setText(kOtherAgency);
    mine.FRMDAT_SA->SetText(QStringLiteral("20190301"));
    mine.TOODAT_SA->SetText(QStringLiteral("201903"));
    mine.wf_Find_CA();
    // The fixed customer filter leaves out ZCS42, and the agency filter matches ZCS41 through its
    // L222 assignment.
    EXPECT_EQ(listed(), QStringList{"ZCS41"});
    EXPECT_EQ(mine.grd1->RecordCount(), 1);
    // The older form's lines are read-only, and a double-click leaves the line area in browse
    // mode.
    EXPECT_FALSE(mine.grd1->CanEditCell(lineCol("CUSRMK")));
    QTest::mouseDClick(mine.grd->viewport(), Qt::LeftButton, {},
                       mine.grd->visualRect(mine.grd->model()->index(0, 2)).center());
    EXPECT_EQ(mine.CA1->GetCurStateMode(), smBrowse);
}

TEST_F(CsProgressTest, TheOlderFormsLineButtonsDoNothingEvenWhenShown) {
    const QString w = QStringLiteral("ZCS81");
    addWaybill(w, kCus);
    addLine(w, 1, kAgency, kDay, "1", "10");
    ScopedMsgDlgAnswers answers;
    TfGI5128& older = open<TfGI5128>();
    // The waybills are assigned to the other agency.
    find(QStringLiteral("201903"), older.RB3, kOtherAgency);
    ASSERT_EQ(listed(), QStringList{w});
    ASSERT_EQ(older.grd1->RecordCount(), 1);
    // The panel is shown on purpose, so the clicks below reach the buttons themselves.
    older.CA1Panel->show();
    older.grd1->setFocus();
    for (const TNickName button : {DeleteB, SaveB, CancelB})
        older.CA1->BtnClick(button);
    // Nor do the keys: the top bar shows Find and Close only.
    QTest::keyClick(older.grd1, Qt::Key_F5);
    // The stored line, the grid and the browse mode are unchanged, and no dialog appeared.
    EXPECT_EQ(of("SELECT SLINEE, CSSGBN FROM L114 WHERE DUNCDE = ?", w), QStringList{"1|1"});
    EXPECT_EQ(older.grd1->RecordCount(), 1);
    EXPECT_EQ(older.CA1->GetCurStateMode(), smBrowse);
    EXPECT_TRUE(answers.calls().empty());
}

// Inside the main window, as users open them: the newer form shows a double-clicked waybill in
// the tracking screen, the older one does not.
TEST_F(CsProgressTest, ADoubleClickOpensTheTrackingScreenFromTheNewerFormOnly) {
    for (const char* w : {"ZCS91", "ZCS92"}) {
        addWaybill(QString::fromLatin1(w), kCus);
        addLine(QString::fromLatin1(w), 1, kAgency, kDay, "1", "10");
    }
    QTemporaryDir home;
    // A temporary home directory and an empty gWEBURL are set before the main window starts.
    RegistryKey::info().writeString(QStringLiteral("HomeDir"), home.path());
    gWEBURL.clear();
    // Registers the tracking screens so that ShowScreen and FindScreen can find them by name.
    registerTrackingScreens();
    TfLM0002 window;
    showMainWindowWithoutStartup(window);
    signIn(QStringLiteral("사원"));
    ScopedMsgDlgAnswers answers;
    for (const char* name : {"TfGI5128", "TfLI5128"}) {
        SCOPED_TRACE(name);
        // The cast must succeed for both names, so the same TfLI5128 checks apply to the older
        // form.
        auto* f = dynamic_cast<TfLI5128*>(window.ShowScreen(QString::fromLatin1(name)));
        ASSERT_NE(f, nullptr);
        // The dates entered in the focused edits leave the Find button on.
        ASSERT_TRUE(f->FRMDAT_SA->hasFocus());
        f->FRMDAT_SA->SetText(QStringLiteral("20190301"));
        f->TOODAT_SA->setFocus();
        f->TOODAT_SA->SetText(QStringLiteral("201903"));
        // Entering the dates leaves the Find area in browse mode, so the Find button can still be
        // clicked.
        EXPECT_EQ(f->CA->GetCurStateMode(), smBrowse);
        f->RB3->setChecked(true);
        f->CA->Button(FindB)->click();
        ASSERT_EQ(f->grd->RecordCount(), 2);
        const QModelIndex cell = f->grd->model()->index(1, f->grd->FindCi("DUNCDE"));
        const QString number =
            TktGrid::SlotText(f->grd->GetCellOfTextArray(f->grd->FindCi("DUNCDE"), 1));
        // A single click first selects row 1, then the double-click acts on it.
        QTest::mouseClick(f->grd->viewport(), Qt::LeftButton, {},
                          f->grd->visualRect(cell).center());
        QTest::mouseDClick(f->grd->viewport(), Qt::LeftButton, {},
                           f->grd->visualRect(cell).center());
        auto* screen = qobject_cast<TfLI5126*>(window.FindScreen(QStringLiteral("TfLI5126")));
        // The older form is checked first, so finding no tracking screen here cannot be masked by
        // a screen the newer form opened.
        if (QLatin1String(name) == QLatin1String("TfGI5128")) {
            EXPECT_EQ(screen, nullptr);
            continue;
        }
        ASSERT_NE(screen, nullptr);
        // The tracking screen shows the double-clicked waybill's number and is the active MDI
        // subwindow.
        EXPECT_EQ(screen->RecordEdit(QStringLiteral("DUNCDE"))->text(), number);
        EXPECT_EQ(window.mdiArea->activeSubWindow()->widget(), screen);
    }
    EXPECT_TRUE(answers.calls().empty());
}
