// The customer-service lines of the tracking screen against the real data server: what saving
// and deleting the latest line does to the waybill's claim state, the refusals, the one
// transaction of a save, the line numbers, and the file attached to a line.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/DeadlockTrap.h"
#include "tests/support/ModalDriver.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/ClaimBookkeeping.h"
#include "tracking/TrackingRules.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Drives the TfLI5126 screen with key presses and button clicks, then checks the database directly
// through small query helpers. Each helper runs one SELECT bound to kWaybill, and expectations are
// written as rows with columns joined by '|'. SetUp seeds agencies, a customer, the waybill and
// its L222 row, then signs in as kAgency. Table-driven tests reset the tables between their own
// cases, since SetUp runs once per test. ScopedMsgDlgAnswers records every message box and answers
// it; ModalWatch answers file dialogs. CsFilesTest adds helpers that upload and download through
// the screen's buttons and read the upload directory.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Every id starts with 'ZT', so clearClaimTables' LIKE 'ZTR%' and the tests' own DELETEs touch
// only rows this file creates. kDay is a fixed value used for ADDDAT and the waybill's day, while
// line dates come from today() and yesterday().
const QString kCus = QStringLiteral("ZTC0101");
const QString kAgency = QStringLiteral("ZTA0101");
const QString kAgencyName = QStringLiteral("시험지사");
const QString kOtherAgency = QStringLiteral("ZTA0102");
const QString kBranch = QStringLiteral("ZTA0109");
const QString kWaybill = QStringLiteral("ZTR0101");
const QString kDay = QStringLiteral("20261201");

// Returns the date from fKDM in YYYYMMDD form. Expectations on CSSDAT, JUPDAT and line dates
// compare against this value, not against the local clock.
QString today() {
    return fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
}

// Parses today() with Qt's yyyyMMdd pattern and lets QDate subtract the day, so a month or year
// boundary is handled: the first of a month gives the last day of the month before.
QString yesterday() {
    return QDate::fromString(today(), QStringLiteral("yyyyMMdd"))
        .addDays(-1)
        .toString(QStringLiteral("yyyyMMdd"));
}

// Binds the single placeholder to kWaybill, so every SQL passed here must hold exactly one '?'.
QStringList of(const char* sql) {
    return rows(QString::fromUtf8(sql), {kWaybill});
}

// An empty column leaves adjacent pipes. A waybill with nothing set reads '|||'; one with BAECDE
// '03' after a line of progress 2, type 12 reads '03|2|12|' followed by the date.
QStringList waybillState() {
    return of("SELECT BAECDE, CSSGBN, CSSCDE, CSSDAT FROM L111 WHERE DUNCDE = ?");
}
// The L222 row exists from SetUp with an empty BAECDE, so an untouched waybill gives one empty
// string here, not an empty list.
QStringList assignment() {
    return of("SELECT BAECDE FROM L222 WHERE DUNCDE = ?");
}
QStringList claims() {
    return of("SELECT CUSCDE, JUPDAT, CLILST, CLIEND, ENDDAT FROM L118 WHERE DUNCDE = ?");
}
// Ordered by DUNSER, so the lists compare in order, e.g. {'1|OLD1', '2|OLD2'}.
QStringList handlers() {
    return of("SELECT DUNSER, CLMSAB FROM L131 WHERE DUNCDE = ? ORDER BY DUNSER");
}
QStringList penalties() {
    return of("SELECT JUPDAT, CLILST, CSSCDE, CLIAMT, ENDDAT FROM G302 WHERE DUNCDE = ?");
}
// Ordered by SLINEE with CSSTIM last, so tests can cut off the time with section(u'|', 0, 2).
QStringList lines() {
    return of("SELECT SLINEE, CSSGBN, CSSCDE, CSSTIM FROM L114 WHERE DUNCDE = ? ORDER BY SLINEE");
}

// Picks the target again for each character: while no cell editor is open the key goes to the
// grid, and once one is open it goes to the focused editor. toLatin1 yields 0 for characters
// outside Latin-1, so this types only ASCII text such as codes and progress values.
void type(TktGrid* g, const QString& text) {
    for (const QChar ch : text) {
        QWidget* target = g->EditorOpen() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch.toLatin1());
    }
}

// Fixture for every line test; CsFilesTest derives from it to reuse the seeding and grid helpers.
class CsLinesTest : public TrackingScreenTest {
protected:
    // Clearing before the base SetUp removes rows a run that stopped midway left behind, so counts
    // such as lines().size() start at zero.
    void SetUp() override {
        clearClaimTables();
        TrackingScreenTest::SetUp();
        // kAgency and kOtherAgency share DPTCDE '701', and kBranch has '401'. kBranch is the value
        // newLine writes into CLISAB, and handlers() expects it after a claim save.
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES (?, ?, '701'), "
                            "(?, '다른지사', '701'), (?, '클레임지사', '401')"),
             {kAgency, kAgencyName, kOtherAgency, kBranch});
        TrackingRows::addCustomer(kCus, kAgency);
        TrackingRows::addWaybill(kWaybill, kCus, kDay, {{"ORDCDE", "ZTO-101"}});
        // Saves write BAECDE into this row. Without it, assignment() would return an empty list
        // instead of one empty string.
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
        signInAs(QStringLiteral("사원"), {}, kAgency);
        // The expected claim and penalty texts carry kAgencyName in their bracket, and this test
        // sets it as gKORNM1.
        gKORNM1 = kAgencyName;
    }
    void TearDown() override {
        // Dropped with IF EXISTS, so a test that failed before its own DROP does not leave every
        // later L118 insert for a 'ZTR' waybill refused.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZT_L118_REFUSE"));
        TrackingScreenTest::TearDown();
        clearClaimTables();
        // gKORNM1 is global, so it is cleared to keep the name out of later tests.
        gKORNM1.clear();
    }
    // L111 and the customer rows are not cleared here. Looping tests therefore blank L111's
    // columns themselves, and they re-insert the L222 row this deletes.
    static void clearClaimTables() {
        for (const char* table : {"L114", "L118", "L131", "G302", "L222"})
            exec(QStringLiteral("DELETE FROM %1 WHERE DUNCDE LIKE 'ZTR%'")
                     .arg(QLatin1String(table)));
    }
    // Writes the line directly, bypassing the screen, so no claim, handler or waybill state comes
    // with it. CSSTIM is fixed, which is why seeded lines read '10:00' in expectations.
    static void addLine(int slinee, const QString& agency, const QString& day,
                        const QString& cssgbn, const QString& csscde) {
        exec(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, SABUNN, CSSDAT, CSSTIM, CSSGBN, "
                            "CSSCDE) VALUES (?, ?, ?, ?, '10:00', ?, ?)"),
             {kWaybill, slinee, agency, day, cssgbn, csscde});
    }
    // Opens the screen and loads kWaybill, so the grid holds that waybill's lines before the test
    // acts.
    TfLI5126& show() {
        TfLI5126& f = open();
        lookUp(kWaybill);
        return f;
    }
    int col(const char* field) const { return form->grd1->FindCi(QString::fromLatin1(field)); }
    // Types into a cell of the current row and leaves it with Tab.
    void typeInto(const char* field, const QString& text) {
        TktGrid* g = form->grd1;
        g->setFocus();
        g->goCell(col(field), g->CurrentDataRow);
        type(g, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // F3 on the grid, then the progress and type typed in.
    void newLine(const QString& cssgbn, const QString& csscde) {
        TktGrid* g = form->grd1;
        g->setFocus();
        QTest::keyClick(g, Qt::Key_F3);
        // A failing ASSERT here returns only from newLine; the calling test goes on.
        ASSERT_EQ(g->GetCurStateMode(), smInsert);
        typeInto("CSSGBN", cssgbn);
        // An empty type skips the cell entirely, leaving CSSCDE blank; ACompletedLineNeedsAType
        // relies on this.
        if (!csscde.isEmpty()) typeInto("CSSCDE", csscde);
        // CLISAB is put into the grid's text array directly, not typed. The array is 0-based while
        // CurrentDataRow is 1-based, so the first new line, at CurrentDataRow 1, is written at
        // index 0.
        g->SetCellOfTextArray(kBranch, col("CLISAB"), g->CurrentDataRow - 1);
    }
    void save() { QTest::keyClick(form->grd1, Qt::Key_F4); }
    // dataRow is 1-based: selectLine(1) is the row cell(field, 0) reads.
    void selectLine(int dataRow) {
        form->grd1->setFocus();
        form->grd1->goCell(col("CUSRMK"), dataRow);
    }
    // dataRow here indexes the 0-based text array, one less than the row selectLine takes.
    QString cell(const char* field, int dataRow) const {
        return TktGrid::SlotText(form->grd1->GetCellOfTextArray(col(field), dataRow));
    }
};

} // namespace

TEST_F(CsLinesTest, SavingTheLatestLineKeepsTheClaimState) {
    // An empty claimText means that no L118 row is expected and that the waybill's CSSGBN and
    // CSSCDE stay empty.
    struct Case {
        const char* what;
        QString code;
        int handlersBefore;
        QString baecde;
        QString claimText; // empty: no claim row
        QStringList handlersAfter;
        QStringList penalty;
    };
    const QString d = today();
    // The handler expectations show the rule: with no handler or one handler before, the save
    // leaves one row, DUNSER 1 with kBranch. With two handlers before, OLD1 and OLD2 stay as they
    // were.
    const std::vector<Case> cases = {
        {"loss, no handler yet",
         "12",
         0,
         "03",
         "분실 [상담자:" + kAgencyName + "]",
         {"1|" + kBranch},
         {}},
        {"damage, one handler",
         "13",
         1,
         "04",
         "파손 [상담자:" + kAgencyName + "]",
         {"1|" + kBranch},
         {}},
        {"claim, two handlers",
         "20",
         2,
         "",
         "클레임 [상담자:" + kAgencyName + "]",
         {"1|OLD1", "2|OLD2"},
         {}},
        {"penalty 44",
         "44",
         0,
         "",
         "",
         {},
         {d + "|고객과 말다툼 [상담자:" + kAgencyName + "]|44|30000.00|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only L131 is reset here; the other tables are reset at the end of each case.
        exec(QStringLiteral("DELETE FROM L131 WHERE DUNCDE = ?"), {kWaybill});
        for (int h = 1; h <= c.handlersBefore; ++h)
            exec(QStringLiteral("INSERT INTO L131 (DUNCDE, DUNSER, CLMSAB) VALUES (?, ?, ?)"),
                 {kWaybill, h, QStringLiteral("OLD%1").arg(h)});
        ScopedMsgDlgAnswers answers;
        show();
        newLine(QStringLiteral("2"), c.code);
        save();
        EXPECT_TRUE(answers.calls().empty())
            << (answers.calls().empty() ? QString() : answers.calls().front().text).toStdString();
        const bool claim = !c.claimText.isEmpty();
        // Loss gives '03|2|12|' plus the date. Penalty 44, which has no claim, gives '' + '|' +
        // '|' + '|' + date = '|||date'.
        const QString lineState = claim ? "2|" + c.code : "|";
        EXPECT_EQ(waybillState(), QStringList{c.baecde + u'|' + lineState + u'|' + d});
        EXPECT_EQ(assignment(), QStringList{c.baecde});
        EXPECT_EQ(claims(),
                  claim ? QStringList{kCus + u'|' + d + u'|' + c.claimText + "||"} : QStringList{});
        EXPECT_EQ(handlers(), c.handlersAfter);
        EXPECT_EQ(penalties(), c.penalty);
        // Closes the screen, so the next case opens it afresh against the reset rows.
        form.reset();
        clearClaimTables();
        // clearClaimTables leaves L111 alone, so its claim columns are blanked here. The L222 row
        // it deleted is inserted again.
        exec(QStringLiteral("UPDATE L111 SET BAECDE = '', CSSGBN = '', CSSCDE = '', CSSDAT = '' "
                            "WHERE DUNCDE = ?"),
             {kWaybill});
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
    }
}

TEST_F(CsLinesTest, ProgressOneAndOlderLinesWriteOnlyTheLine) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = show();
    newLine(QStringLiteral("1"), QStringLiteral("12"));
    save();
    // The time is read back from the grid because the screen fills CSSTIM itself.
    EXPECT_EQ(lines(), QStringList{"1|1|12|" + f.grd1->CellText(col("CSSTIM"), 1)});
    EXPECT_EQ(waybillState(), QStringList{"|||" + today()}) << "the first line dates the waybill";
    EXPECT_TRUE(claims().empty());
    // A second line: no date written again, and an older line edited changes nothing else.
    exec(QStringLiteral("UPDATE L111 SET CSSDAT = '20200101' WHERE DUNCDE = ?"), {kWaybill});
    newLine(QStringLiteral("1"), QStringLiteral("10"));
    save();
    EXPECT_EQ(lines().size(), 2);
    selectLine(1);
    typeInto("CSSGBN", QStringLiteral("2"));
    save();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(lines().front().section(u'|', 1, 2), QStringLiteral("2|12"));
    EXPECT_EQ(waybillState(), QStringList{"|||20200101"});
    EXPECT_TRUE(claims().empty());
    EXPECT_EQ(assignment(), QStringList{QString()});
}

TEST_F(CsLinesTest, RefusalsKeepTheLineAsItWas) {
    struct Case {
        const char* what;
        QString agency;
        QString day;
        const char* claimEnd; // L118 ENDDAT, CLIEND; null: no claim
        const char* cliend;
        const char* field;
        QString typed;
        QString message; // empty: saved
    };
    // The first two cases show that the refusal depends on the field: kOtherAgency's line refuses
    // a CUSRMK edit but saves a CSSGBN edit. A claim counts as closed by a non-empty ENDDAT or by
    // CLIEND 'y'.
    const std::vector<Case> cases = {
        {"another agency's text", kOtherAgency, today(), nullptr, nullptr, "CUSRMK",
         QStringLiteral("x"), QStringLiteral("입력사원만 수정 가능합니다.")},
        {"another agency's progress",
         kOtherAgency,
         today(),
         nullptr,
         nullptr,
         "CSSGBN",
         QStringLiteral("2"),
         {}},
        {"closed by date", kAgency, today(), "20261201", "", "CUSRMK", QStringLiteral("x"),
         QStringLiteral("클레임 확정이 되어 있는 데이터는 수정이 불가능 합니다.")},
        {"closed by y", kAgency, today(), "", "y", "CUSRMK", QStringLiteral("x"),
         QStringLiteral("클레임 확정이 되어 있는 데이터는 수정이 불가능 합니다.")},
        {"yesterday's line", kAgency, yesterday(), nullptr, nullptr, "CUSRMK", QStringLiteral("x"),
         QStringLiteral("현재일자 이전으로는  수정할 수 없습니다.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // L114 and L118 are reset per case, so each case starts from one line and at most one
        // claim.
        exec(QStringLiteral("DELETE FROM L114 WHERE DUNCDE = ?"), {kWaybill});
        exec(QStringLiteral("DELETE FROM L118 WHERE DUNCDE = ?"), {kWaybill});
        addLine(1, c.agency, c.day, QStringLiteral("1"), QStringLiteral("10"));
        if (c.claimEnd)
            exec(QStringLiteral("INSERT INTO L118 (DUNCDE, ENDDAT, CLIEND) VALUES (?, ?, ?)"),
                 {kWaybill, QString::fromLatin1(c.claimEnd), QString::fromLatin1(c.cliend)});
        ScopedMsgDlgAnswers answers;
        show();
        selectLine(1);
        typeInto(c.field, c.typed);
        save();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(answers.calls().empty());
            // Saved: CSSGBN went from 1 to 2, so '1|2|10|10:00'. A refusal keeps '1|1|10|10:00'.
            EXPECT_EQ(lines(), QStringList{"1|2|10|10:00"});
        } else {
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls()[0].text, c.message);
            EXPECT_EQ(answers.calls()[0].kind, mkInformation);
            EXPECT_EQ(lines(), QStringList{"1|1|10|10:00"});
        }
        form.reset();
    }
}

TEST_F(CsLinesTest, ACompletedLineNeedsAType) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = show();
    newLine(QStringLiteral("2"), QString());
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("상담유형을 입력하여 주세요..."));
    // The caption is the screen's own title. The grid stays in insert mode with the cursor on
    // CSSCDE, so the user can type the type there.
    EXPECT_EQ(answers.calls()[0].caption, f.windowTitle());
    EXPECT_EQ(f.grd1->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.grd1->CursorCol(), col("CSSCDE"));
    EXPECT_TRUE(lines().empty());
}

TEST_F(CsLinesTest, ChangingTheLatestLossToAnInquiryUndoesTheClaim) {
    // The 'Y' case breaks out of the loop, so it must stay last in this list.
    for (const QString& cliend : {QString(), QStringLiteral("Y")}) {
        SCOPED_TRACE(cliend.toStdString());
        ScopedMsgDlgAnswers answers;
        show();
        newLine(QStringLiteral("2"), QStringLiteral("12"));
        save();
        // CLIEND is set after the save, so the claim row already exists when it is closed.
        exec(QStringLiteral("UPDATE L118 SET CLIEND = ? WHERE DUNCDE = ?"), {cliend, kWaybill});
        ASSERT_EQ(assignment(), QStringList{"03"});
        if (!cliend.isEmpty()) {
            // A closed claim refuses the change itself.
            selectLine(1);
            typeInto("CSSCDE", QStringLiteral("10"));
            save();
            // The closed claim keeps its row and the waybill keeps '03'.
            EXPECT_EQ(claims().size(), 1);
            EXPECT_EQ(assignment(), QStringList{"03"});
            form.reset();
            break;
        }
        selectLine(1);
        typeInto("CSSCDE", QStringLiteral("10"));
        save();
        EXPECT_TRUE(answers.calls().empty());
        // BAECDE is cleared and the claim removed, while CSSGBN and CSSCDE follow the line's new
        // type 10.
        EXPECT_EQ(waybillState(), QStringList{"|2|10|" + today()});
        EXPECT_EQ(assignment(), QStringList{QString()});
        EXPECT_TRUE(claims().empty());
        form.reset();
        clearClaimTables();
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
    }
}

TEST_F(CsLinesTest, DeletingTheLatestLineAppliesTheLineAbove) {
    const QString d = today();
    addLine(1, kAgency, d, QStringLiteral("1"), QStringLiteral("10"));
    addLine(2, kAgency, d, QStringLiteral("2"), QStringLiteral("13"));
    addLine(3, kAgency, d, QStringLiteral("2"), QStringLiteral("12"));
    exec(QStringLiteral("UPDATE L111 SET BAECDE = '03', CSSGBN = '2', CSSCDE = '12' WHERE DUNCDE "
                        "= ?"),
         {kWaybill});
    // The single Yes answers the delete confirmation.
    ScopedMsgDlgAnswers answers({mrYes});
    TfLI5126& f = show();
    ASSERT_EQ(f.grd1->RecordCount(), 3);
    selectLine(3);
    QTest::keyClick(f.grd1, Qt::Key_F5);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(f.grd1->RecordCount(), 2);
    EXPECT_EQ(waybillState(), QStringList{"04|2|13|"});
    EXPECT_EQ(assignment(), QStringList{"04"});
    EXPECT_EQ(claims(), QStringList{kCus + u'|' + d + "|파손 [상담자:" + kAgencyName + "]||"});
    EXPECT_TRUE(handlers().empty()) << "no handler is written on delete";
}

TEST_F(CsLinesTest, ALineIsDeletedWhileBrowsingOrWhileItIsBeingChanged) {
    const struct {
        const char* what;
        bool changing;
    } cases[] = {{"browsing", false}, {"changing the line", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM L114 WHERE DUNCDE = ?"), {kWaybill});
        addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
        addLine(2, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
        ScopedMsgDlgAnswers answers({mrYes});
        TfLI5126& f = show();
        ASSERT_EQ(f.grd1->RecordCount(), 2);
        selectLine(2);
        if (c.changing) {
            typeInto("CUSRMK", QStringLiteral("fix"));
            // Typing put the bar's state into edit mode, so this case deletes from a line that is
            // being changed.
            ASSERT_EQ(f.CA1->GetCurStateMode(), smEdit);
            // The screen's bar still offers Delete: a click on it.
            ASSERT_TRUE(f.CA->GetEnableSet().contains(DeleteB));
            f.CA->BtnClick(DeleteB);
        } else {
            QTest::keyClick(f.grd1, Qt::Key_F5);
        }
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
        EXPECT_EQ(lines().size(), 1);
        EXPECT_EQ(f.grd1->RecordCount(), 1);
        // Both ways end with the bar back in browse mode.
        EXPECT_EQ(f.CA1->GetCurStateMode(), smBrowse);
        form.reset();
    }
}

TEST_F(CsLinesTest, PenaltiesThatAreClosedStay) {
    const QString d = today();
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        exec(QStringLiteral("DELETE FROM L114 WHERE DUNCDE = ?"), {kWaybill});
        exec(QStringLiteral("DELETE FROM G302 WHERE DUNCDE = ?"), {kWaybill});
        addLine(1, kAgency, d, QStringLiteral("2"), QStringLiteral("40"));
        exec(QStringLiteral("INSERT INTO G302 (ADDDAT, DUNCDE, JUPDAT, CLILST, CSSCDE, CLIAMT, "
                            "ENDDAT) VALUES (?, ?, '20261101', 'old', '40', 1, ?)"),
             {kDay, kWaybill, closed ? QStringLiteral("20261130") : QString()});
        ScopedMsgDlgAnswers answers({mrYes});
        show();
        selectLine(1);
        QTest::keyClick(form->grd1, Qt::Key_F5);
        EXPECT_TRUE(lines().empty());
        // Deleting the line takes an open penalty away but leaves a closed one.
        EXPECT_EQ(penalties().size(), closed ? 1 : 0);
        // A new penalty line leaves a closed penalty as it was.
        if (closed) {
            newLine(QStringLiteral("2"), QStringLiteral("44"));
            save();
            EXPECT_EQ(lines().size(), 1);
            // Still exactly one G302 row, byte for byte: the new 44 line adds no penalty while a
            // closed one is there. CLIAMT 1 reads back with two decimals.
            EXPECT_EQ(penalties(), QStringList{"20261101|old|40|1.00|20261130"});
        }
        form.reset();
    }
}

TEST_F(CsLinesTest, YesterdaysLineIsNotDeleted) {
    addLine(1, kAgency, yesterday(), QStringLiteral("1"), QStringLiteral("10"));
    addLine(2, kOtherAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    ScopedMsgDlgAnswers answers({mrYes});
    show();
    selectLine(1);
    QTest::keyClick(form->grd1, Qt::Key_F5);
    selectLine(2);
    QTest::keyClick(form->grd1, Qt::Key_F5);
    // The first refusal is for the date and the second for the agency; neither line is deleted.
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("현재일자 이전으로는 삭제할 수 없습니다."));
    EXPECT_EQ(answers.calls()[1].text, QStringLiteral("입력사원만 삭제가능합니다."));
    EXPECT_EQ(answers.calls()[1].caption, QStringLiteral("확인"));
    EXPECT_EQ(lines().size(), 2);
}

TEST_F(CsLinesTest, AFailedClaimLeavesEverythingAsBefore) {
    // Raises SQLSTATE 45000 on any L118 insert for a 'ZTR' waybill. A type 12 line writes a claim,
    // so the save fails at the claim.
    exec(QStringLiteral("CREATE TRIGGER ZT_L118_REFUSE BEFORE INSERT ON L118 FOR EACH ROW "
                        "IF NEW.DUNCDE LIKE 'ZTR%' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = show();
    newLine(QStringLiteral("2"), QStringLiteral("12"));
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("데이타가 저장이 안되었습니다"));
    EXPECT_EQ(f.grd1->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.grd1->RecordCount(), 0);
    EXPECT_TRUE(lines().empty());
    // The line, the waybill state and L222 are all unchanged, so the line's write was rolled back
    // together with the claim.
    EXPECT_EQ(waybillState(), QStringList{"|||"});
    EXPECT_EQ(assignment(), QStringList{QString()});
    // Without the fault the same line saves as line 1.
    exec(QStringLiteral("DROP TRIGGER ZT_L118_REFUSE"));
    // The grid is still in insert mode holding the line, so F4 saves it again. It is numbered 1,
    // because the failed attempt used no number.
    answers.clearCalls();
    save();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines().front().startsWith(QStringLiteral("1|2|12|")));
    EXPECT_EQ(assignment(), QStringList{"03"});
}

TEST_F(CsLinesTest, TwoDesksNumberTheirLinesInTurn) {
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = show();
    // The grid is empty at load, so any number the screen derived from what it loaded would be 1.
    ASSERT_EQ(f.grd1->RecordCount(), 0);
    // Another desk saves its line after this screen loaded the waybill.
    RemoteConnection other;
    TestEnv::configure(other);
    other.execute(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, SABUNN, CSSDAT, CSSTIM, "
                                 "CSSGBN) VALUES (?, 1, ?, ?, '09:00', '1')"),
                  {kWaybill, kOtherAgency, today()});
    newLine(QStringLiteral("1"), QString());
    // A raw '930' in the time cell is stored as '09:30'.
    f.grd1->SetCellOfTextArray(QStringLiteral("930"), col("CSSTIM"), 0);
    save();
    EXPECT_TRUE(answers.calls().empty());
    // The other desk's line is 1 with an empty type. The screen's line follows it as 2 instead of
    // also taking 1.
    EXPECT_EQ(lines(), (QStringList{"1|1||09:00", "2|1||09:30"}));
    EXPECT_EQ(cell("SLINEE", 0), QStringLiteral("2"));
}

// The other desk's line is still uncommitted when this screen saves: the screen's number waits
// for it and follows it, rather than taking the same one.
TEST_F(CsLinesTest, ALineSavedMeanwhileIsWaitedFor) {
    ScopedMsgDlgAnswers answers;
    show();
    newLine(QStringLiteral("1"), QString());
    RemoteConnection other;
    TestEnv::configure(other);
    other.beginTransaction();
    other.execute(QStringLiteral("INSERT INTO L114 (DUNCDE, SLINEE, SABUNN, CSSDAT, CSSTIM, "
                                 "CSSGBN) VALUES (?, 1, ?, ?, '09:00', '1')"),
                  {kWaybill, kOtherAgency, today()});
    // Once this screen's statement on L114 waits, the other desk commits.
    std::atomic<bool> sawWait{false};
    // Polls over a connection of its own; other's transaction holds only its insert until the
    // commit.
    std::thread desk([&] {
        RemoteConnection watcher;
        TestEnv::configure(watcher);
        // The deadline makes the thread commit even if the save never waits, so the save cannot
        // stay blocked and join() returns.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!sawWait && std::chrono::steady_clock::now() < deadline) {
            const ExecResult r = watcher.execute(QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE "
                "INFO LIKE '%FROM L114 WHERE DUNCDE%' AND INFO NOT LIKE '%PROCESSLIST%'"));
            // NOT LIKE excludes this polling query, whose own text contains the pattern it looks
            // for.
            sawWait = r.resultSets.front().cell(0, 0).toInt() > 0;
        }
        // Committing releases the L114 row the save is waiting on. other is used here only after
        // the main thread has stopped using it.
        other.commit();
    });
    save();
    desk.join();
    EXPECT_TRUE(sawWait) << "the save never waited for the other desk";
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(lines().size(), 2);
    EXPECT_EQ(cell("SLINEE", 0), QStringLiteral("2"));
}

// The database chose the save as a deadlock's victim at the line's write: the whole save runs
// again, and the line, its number and the claim are there once, with no message.
TEST_F(CsLinesTest, ADeadlockedLineIsSavedAgainWhole) {
    struct Case {
        const char* what;
        QString event; // the line's statement the deadlock meets
        int dataRow;   // the saved line
        QStringList lines;
    };
    // In the new-line case, the last line's time is left open in the table and filled below from
    // the grid.
    const std::vector<Case> cases = {
        {"a new line", QStringLiteral("INSERT"), 2, {"1|2|10|10:00", "2|2|12|"}},
        {"a changed line", QStringLiteral("UPDATE"), 1, {"1|2|12|10:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addLine(1, kAgency, today(), QStringLiteral("2"), QStringLiteral("10"));
        ScopedMsgDlgAnswers answers;
        TfLI5126& f = show();
        ASSERT_EQ(f.grd1->RecordCount(), 1);
        if (c.event == QLatin1String("INSERT")) {
            newLine(QStringLiteral("2"), QStringLiteral("12"));
        } else {
            selectLine(1);
            typeInto("CSSCDE", QStringLiteral("12"));
            // The edited line is row 1, text-array index 0; its CLISAB gives the kBranch handler
            // that handlers() expects.
            f.grd1->SetCellOfTextArray(kBranch, col("CLISAB"), 0);
        }
        // r turns the 1-based dataRow into the 0-based index that cell() takes.
        const int r = c.dataRow - 1;
        {
            DeadlockTrap trap(*testDbConnection(), QStringLiteral("L114"),
                              QStringLiteral("NEW.DUNCDE = 'ZTR0101'"), c.event);
            trap.arm();
            save();
            EXPECT_TRUE(trap.sprung()) << trap.failure().toStdString();
        }
        EXPECT_TRUE(answers.calls().empty())
            << (answers.calls().empty() ? QString() : answers.calls().front().text).toStdString();
        QStringList expected = c.lines;
        // '2|2|12|' becomes '2|2|12|' plus the grid's time. '1|2|12|10:00' becomes '1|2|12|' plus
        // row 0's time.
        expected.back() = expected.back().section(u'|', 0, 2) + u'|' + cell("CSSTIM", r);
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(cell("SLINEE", r), QString::number(c.dataRow));
        EXPECT_EQ(f.grd1->RecordCount(), c.dataRow);
        EXPECT_EQ(f.grd1->GetCurStateMode(), smBrowse);
        // One claim row, one handler and one assignment, so the retried save wrote none of them
        // twice.
        EXPECT_EQ(claims(), QStringList{kCus + u'|' + today() + u'|' +
                                        "분실 [상담자:" + kAgencyName + "]||"});
        EXPECT_EQ(handlers(), QStringList{"1|" + kBranch});
        EXPECT_EQ(assignment(), QStringList{"03"});
        form.reset();
        clearClaimTables();
        exec(QStringLiteral("INSERT INTO L222 (ADDDAT, DUNCDE) VALUES (?, ?)"), {kDay, kWaybill});
    }
}

// ---- attachments ----

class CsFilesTest : public CsLinesTest {
protected:
    // Answers the next file dialog with the path.
    static ModalWatch choose(const QString& path) {
        return ModalWatch::on<QFileDialog>([path](QFileDialog* d) {
            // Typed into the name field, as a user gives a full path.
            if (auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            // Called through QDialog, where done is public; virtual dispatch still reaches the
            // file dialog's own done.
            static_cast<QDialog*>(d)->done(QDialog::Accepted);
        });
    }
    // Returns the path even when opening fails; the EXPECT records that failure. The file is
    // closed, and so flushed, when f goes out of scope.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // One 'CHURII|FLNAME' row per line; '|' means the line names no file.
    QStringList attachment() {
        return of("SELECT CHURII, FLNAME FROM L114 WHERE DUNCDE = ? ORDER BY SLINEE");
    }
    // The store's folder is named after the year and month from fKDM, the same source today()
    // uses.
    static QString month() { return fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMM")); }
    // The watch must exist before the click, because the click opens the dialog it answers; it
    // ends when upload returns.
    void upload(int dataRow, const QString& source) {
        selectLine(dataRow);
        const ModalWatch watch = choose(source);
        form->UploadButton->click();
    }
    // What the line's file holds, downloaded as the user would.
    QByteArray download(int dataRow) {
        selectLine(dataRow);
        // Each download goes to a new numbered file, so a copy left by an earlier download cannot
        // pass for this one.
        const QString target = home.filePath(QStringLiteral("copy-%1").arg(++m_copies));
        {
            const ModalWatch watch = choose(target);
            form->DownloadButton->click();
        }
        QFile copy(target);
        // A marker that no expected content equals, so a download that wrote nothing fails the
        // comparison.
        return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray("(nothing)");
    }
    // Takes the store's files of this waybill's lines whose name ends so off its disk.
    static void forget(const QString& pattern) {
        QDir folder(TestEnv::uploadDir() + u'/' + month());
        // For the pattern 'again*', the filter 'IMAGE_' + kWaybill + '-*-again*' also matches the
        // numbered copies such as '…-1-again (2).jpg'.
        for (const QString& name : folder.entryList({"IMAGE_" + kWaybill + "-*-" + pattern}))
            folder.remove(name);
    }
    // Returns the same marker as download when the store has no such file;
    // AFileNoLineNamesIsTakenBack expects exactly that.
    static QByteArray kept(const QString& stored) {
        QFile f(TestEnv::uploadDir() + u'/' + stored);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nothing)");
    }

private:
    int m_copies = 0;
};

TEST_F(CsFilesTest, AnUploadedFileComesBackFromTheStore) {
    forget(QStringLiteral("box.jpg"));
    addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    // The explicit length 15 keeps the embedded NUL and newline, so the round trip is checked byte
    // for byte.
    const QByteArray bytes("scan\0of\nthe box", 15);
    const QString source = write(QStringLiteral("box.jpg"), bytes);
    ScopedMsgDlgAnswers answers({mrYes});
    TfLI5126& f = show();
    selectLine(1);
    {
        const ModalWatch watch = choose(source);
        f.UploadButton->click();
    }
    const QString month = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMM"));
    const QString stored = month + "/IMAGE_" + kWaybill + "-1-box.jpg";
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("업로드를 완료하였습니다."));
    EXPECT_EQ(attachment(), QStringList{"Y|" + stored});
    EXPECT_EQ(cell("CHURII", 0), QStringLiteral("Y"));
    QFile kept(TestEnv::uploadDir() + u'/' + stored);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes);

    // Again: the question first; No keeps the file as it was.
    answers.clearCalls();
    // No answers the re-registration question, so only that one message is expected.
    answers.queue(mrNo);
    {
        const ModalWatch watch = choose(source);
        f.UploadButton->click();
    }
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("이미 등록되었던  자료 입니다  재등록 하시겠습니까 ..?"));

    // The download writes the same bytes where the user chooses.
    answers.clearCalls();
    const QString target = home.filePath(QStringLiteral("copy.jpg"));
    {
        const ModalWatch watch = choose(target);
        f.DownloadButton->click();
    }
    EXPECT_TRUE(answers.calls().empty());
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // The delete forgets the file.
    answers.queue(mrYes);
    f.FileDeleteButton->click();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
    // Both CHURII and FLNAME are emptied, in the table and in the grid.
    EXPECT_EQ(attachment(), QStringList{"|"});
    EXPECT_EQ(cell("CHURII", 0), QString());
}

TEST_F(CsFilesTest, ARefusedUploadChangesNothing) {
    addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    // The store takes plain names only: a back slash is refused.
    const QString source = write(QStringLiteral("bad\\name.jpg"), QByteArray("x"));
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = show();
    selectLine(1);
    {
        const ModalWatch watch = choose(source);
        f.UploadButton->click();
    }
    ASSERT_EQ(answers.calls().size(), 1u);
    // Only the start is compared, since more text follows it.
    EXPECT_TRUE(answers.calls()[0].text.startsWith(QStringLiteral("파일을 올리지 못했습니다.")))
        << answers.calls()[0].text.toStdString();
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    EXPECT_EQ(attachment(), QStringList{"|"});
    EXPECT_EQ(cell("CHURII", 0), QString());
    // Without a file there is nothing to download.
    answers.clearCalls();
    // With no file named, the download reports that and opens no dialog.
    f.DownloadButton->click();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral(" 다운로드할 파일이 없습니다. 확인해 주세요. "));
}

// A line's file registered again, with new content under the same name: the line names the file
// just sent, and the file of that name another line names stays as it was. The same after the
// line's file was deleted and a new one uploaded.
TEST_F(CsFilesTest, AFileRegisteredAgainIsTheNewOneAndAnotherLinesFileStays) {
    addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    addLine(2, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    const QString prefix = month() + "/IMAGE_" + kWaybill + "-1-";
    // The store keeps every file; those of an earlier run would take the names.
    forget(QStringLiteral("again*"));
    const QString source = write(QStringLiteral("again.jpg"), "first");
    // No queued answers; mrYes is given for the questions.
    ScopedMsgDlgAnswers answers({}, mrYes);
    show();
    upload(1, source);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("업로드를 완료하였습니다.")});
    ASSERT_EQ(attachment().value(0), "Y|" + prefix + "again.jpg");
    // Another line comes to name the same file, as a line copied from this one would.
    exec(QStringLiteral("UPDATE L114 SET CHURII = 'Y', FLNAME = ? WHERE DUNCDE = ? AND SLINEE = 2"),
         {prefix + "again.jpg", kWaybill});

    struct Again {
        const char* content;
        bool deletedFirst; // the line's file deleted before the new upload
        QStringList said;
        const char* stored;
    };
    const Again cases[] = {
        {"second",
         false,
         {QStringLiteral("이미 등록되었던  자료 입니다  재등록 하시겠습니까 ..?"),
          QStringLiteral("업로드를 완료하였습니다.")},
         "again (2).jpg"},
        {"third", true, {QStringLiteral("업로드를 완료하였습니다.")}, "again (3).jpg"},
    };
    for (const Again& a : cases) {
        SCOPED_TRACE(a.content);
        if (a.deletedFirst) {
            selectLine(1);
            form->FileDeleteButton->click();
            ASSERT_EQ(attachment().value(0), QStringLiteral("|"));
        }
        // The same source path with new content, so only the bytes differ between uploads.
        write(QStringLiteral("again.jpg"), a.content);
        answers.clearCalls();
        upload(1, source);
        EXPECT_EQ(answers.texts(), a.said);
        EXPECT_EQ(attachment(), QStringList({"Y|" + prefix + QString::fromUtf8(a.stored),
                                             "Y|" + prefix + "again.jpg"}));
        EXPECT_EQ(cell("CHURII", 0), QStringLiteral("Y"));
        answers.clearCalls();
        EXPECT_EQ(download(1), QByteArray(a.content));
        EXPECT_EQ(download(2), QByteArray("first"));
        EXPECT_TRUE(answers.calls().empty());
    }
    // The first file is still in the store under its own name.
    EXPECT_EQ(kept(prefix + "again.jpg"), QByteArray("first"));
}

// The line's file is gone from the store: the store hands its name out again, and the line,
// naming it already, is written unchanged. That is no missing line: the file just sent is the
// line's file.
TEST_F(CsFilesTest, AFileGoneFromTheStoreIsRegisteredAgainUnderItsName) {
    addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
    const QString stored = month() + "/IMAGE_" + kWaybill + "-1-lost.jpg";
    forget(QStringLiteral("lost*"));
    const QString source = write(QStringLiteral("lost.jpg"), "first");
    ScopedMsgDlgAnswers answers({}, mrYes);
    show();
    upload(1, source);
    ASSERT_EQ(answers.texts(), QStringList{QStringLiteral("업로드를 완료하였습니다.")});
    ASSERT_EQ(attachment(), QStringList{"Y|" + stored});

    forget(QStringLiteral("lost.jpg"));
    write(QStringLiteral("lost.jpg"), "second");
    answers.clearCalls();
    upload(1, source);
    EXPECT_EQ(answers.texts(),
              QStringList({QStringLiteral("이미 등록되었던  자료 입니다  재등록 하시겠습니까 ..?"),
                           QStringLiteral("업로드를 완료하였습니다.")}));
    // The store gave the same name again, so the line's row reads as before, while the store now
    // holds the new bytes.
    EXPECT_EQ(attachment(), QStringList{"Y|" + stored});
    EXPECT_EQ(cell("CHURII", 0), QStringLiteral("Y"));
    EXPECT_EQ(kept(stored), QByteArray("second"));
    answers.clearCalls();
    EXPECT_EQ(download(1), QByteArray("second"));
    EXPECT_TRUE(answers.calls().empty());
}

// The upload went through but the line could not be made to name it: the file is taken back
// off the store, and the line keeps what it had.
TEST_F(CsFilesTest, AFileNoLineNamesIsTakenBack) {
    struct Case {
        const char* name;
        const char* obstacle; // run after the screen showed the line
        const char* said;
        TMessageKind kind;
        bool lineStays;
    };
    // The first case refuses the UPDATE that would name the file. The second deletes the line, so
    // that UPDATE finds no line.
    const Case cases[] = {
        {"update refused",
         "CREATE TRIGGER ZT_L114_REFUSE BEFORE UPDATE ON L114 FOR EACH ROW IF NEW.DUNCDE = "
         "'ZTR0101' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF",
         "refused", mkError, true},
        {"line deleted meanwhile", "DELETE FROM L114 WHERE DUNCDE = 'ZTR0101'",
         "문의 내역이 지정되지 않았습니다. 올리고자 하는 데이터 행을  지정해 주세요.",
         mkInformation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearClaimTables();
        addLine(1, kAgency, today(), QStringLiteral("1"), QStringLiteral("10"));
        forget(QStringLiteral("scan.pdf"));
        const QString source = write(QStringLiteral("scan.pdf"), "scan");
        ScopedMsgDlgAnswers answers({}, mrYes);
        show();
        exec(QString::fromUtf8(c.obstacle));
        upload(1, source);
        // Dropped at once, since TearDown drops only ZT_L118_REFUSE; a trigger left behind would
        // refuse later cases.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZT_L114_REFUSE"));
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_TRUE(answers.calls()[0].text.contains(QString::fromUtf8(c.said)))
            << answers.calls()[0].text.toStdString();
        EXPECT_EQ(answers.calls()[0].kind, c.kind);
        EXPECT_EQ(cell("CHURII", 0), QString());
        // The uploaded file has been taken off the store again.
        EXPECT_EQ(kept(month() + "/IMAGE_" + kWaybill + "-1-scan.pdf"), QByteArray("(nothing)"));
        // Only the refused update leaves a line to read back.
        if (c.lineStays) {
            EXPECT_EQ(attachment(), QStringList{"|"});
        }
    }
}
