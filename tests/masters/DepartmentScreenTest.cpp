// 부서마스터입력 offscreen against the real data server: the organisation tree's placement, the
// code lookup, a new department's place, Find after the record area was entered, the delete
// refusals and the list's statement. Test departments are 103xx and 200xx.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/LE5022.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the shared client environment once for the whole binary. The pointer is kept only so
// the call runs at static initialisation, and gtest owns the object.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Each test opens a fresh form through open(). SetUp seeds four departments, an employee naming
// 10301 and a login whose LVLCDE names 10302. That gives the delete test one code in use by staff,
// one in use by a login, and 20002 unused.
class DepartmentScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleaning first removes rows an interrupted earlier run may have left, so the inserts
        // below start from a known state.
        clean();
        exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('10301', '시험일'), "
                            "('10302', '시험이'), ('20001', '분점일'), ('20002', '분점이')"));
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES "
                            "('MR52S', '직원', '10301')"));
        exec(QStringLiteral("INSERT INTO L001 (USERID, USERNM, LVLCDE) VALUES "
                            "('MR52L', '권한', '10302')"));
    }
    void TearDown() override {
        // The form is destroyed before its rows are removed, so no window from this test survives
        // into the next one.
        form.reset();
        clean();
    }
    static void clean() {
        // Each '_' matches exactly one character, so only five-character codes go: '10301' and
        // '20002' match, while the three-character '103' does not and stays.
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE LIKE '103__' OR DPTCDE LIKE '200__'"));
        exec(QStringLiteral("DELETE FROM L101 WHERE SABUNN = 'MR52S'"));
        exec(QStringLiteral("DELETE FROM L001 WHERE USERID = 'MR52L'"));
    }

    // Any earlier form is deleted when the unique_ptr is replaced. The wait for activation matters
    // because key() sends to QApplication::focusWidget(), which is only set for an active window.
    // EXPECT rather than ASSERT is used because ASSERT cannot return a reference.
    TfLE5022& open() {
        form = std::make_unique<TfLE5022>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // Reports "(none)" when the code has no node, and the parent's code otherwise. When NodeData
    // yields no department record for the parent, as for the company node heading the tree, it
    // reports "(root)".
    QString parentOf(const QString& code) const {
        const QTreeWidgetItem* node = form->NodeOf(code);
        if (node == nullptr) return QStringLiteral("(none)");
        const TRecDPT* parent = TfLE5022::NodeData(node->parent());
        return parent ? parent->DPTCDE : QStringLiteral("(root)");
    }
    // The grid's data rows run from 1 to RecordCount inclusive. The code column is found by field
    // name, so the grid's column order does not matter.
    QStringList listed() const {
        QStringList codes;
        const int col = form->grd->FindCi(QStringLiteral("DPTCDE"));
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << form->grd->CellText(col, r);
        return codes;
    }
    // Types into an edit as a user does, Korean through the input method.
    static void typeInto(QWidget* edit, const QString& text) {
        // The edit gets focus first, so the form sees the field entered before the committed text
        // arrives.
        edit->setFocus();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
    }
    // Sends to whichever widget holds focus now, so each key's effect depends on the focus left by
    // the step before it.
    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }

    std::unique_ptr<TfLE5022> form;
};

TEST_F(DepartmentScreenTest, TheTreePlacesCodesUnderTheirNearestPrecedingMatch) {
    TfLE5022& f = open();
    ASSERT_NE(f.TV->topLevelItem(0), nullptr);
    EXPECT_EQ(f.TV->topLevelItem(0)->text(0), QStringLiteral("칼보물류(주)"));
    const struct {
        const char* code;
        const char* parent;
    } cases[] = {{"103", "(root)"}, {"10301", "103"},    {"10302", "103"},
                 {"701", "(root)"}, {"20001", "(root)"}, {"20002", "20001"}};
    for (const auto& c : cases)
        EXPECT_EQ(parentOf(QString::fromLatin1(c.code)), QString::fromLatin1(c.parent)) << c.code;
    EXPECT_EQ(f.NodeOf(QStringLiteral("10301"))->text(0), QStringLiteral("10301-[ 시험일 ]"));

    // With J101 emptied, the refresh button rebuilds the tree. The company row is put back before
    // the check, so a failing expectation cannot leave J101 empty for later tests; the tree has
    // already been rebuilt by then.
    exec(QStringLiteral("DELETE FROM J101"));
    f.SpeedButton1->click();
    exec(QStringLiteral("INSERT INTO J101 (BUBNME) VALUES ('칼보물류(주)')"));
    EXPECT_EQ(f.TV->topLevelItem(0)->text(0), QStringLiteral("법인"));
}

TEST_F(DepartmentScreenTest, TheCodeLookupRefusesAListedCodeAndKeepsAnUnknownOneForInsert) {
    ScopedMsgDlgAnswers answers;
    TfLE5022& f = open();
    // F3 starts a new record and moves focus to the code field, which the ASSERT confirms before
    // typing.
    key(Qt::Key_F3);
    ASSERT_TRUE(f.DPTCDE_MR->hasFocus());
    QTest::keyClicks(f.DPTCDE_MR, QStringLiteral("102"));
    // Leaving the code field runs the lookup against the listed departments. 102 is listed, so
    // exactly one refusal is expected.
    f.DPTNME_MR->setFocus();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("지점코드가 중복되었습니다 다시 입력 하세요"));
    // The new record stays as typed, for the code to be corrected.
    EXPECT_EQ(f.DPTCDE_MR->text(), QStringLiteral("102"));
    EXPECT_EQ(f.DPTNME_MR->text(), QString());
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_TRUE(f.DPTCDE_MR->hasFocus());

    f.DPTCDE_MR->clear();
    QTest::keyClicks(f.DPTCDE_MR, QStringLiteral("10399"));
    f.DPTNME_MR->setFocus();
    EXPECT_EQ(f.DPTCDE_MR->text(), QStringLiteral("10399"));
    EXPECT_EQ(f.DPTNME_MR->text(), QString());
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    // The count is still one, so the unknown code 10399 raised no dialog and the record stays
    // ready for insert.
    EXPECT_EQ(answers.calls().size(), 1u);
}

// 추가 with the code of a listed department and a new name: every way of saving is refused and
// the department keeps its name.
TEST_F(DepartmentScreenTest, ANewRecordWithAListedCodeOverwritesNothing) {
    const struct {
        const char* name;
        // F4 saves directly. The Tab case first puts focus in the remark, the last field, so the
        // Tab leaves it.
        int saveKey; // F4, or Tab out of the remark
    } cases[] = {{"F4", Qt::Key_F4}, {"remark left", Qt::Key_Tab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMsgDlgAnswers answers;
        TfLE5022& f = open();
        key(Qt::Key_F3);
        QTest::keyClicks(f.DPTCDE_MR, QStringLiteral("101"));
        key(Qt::Key_Tab);
        typeInto(f.DPTNME_MR, QStringLiteral("덮어쓴팀"));
        if (c.saveKey == Qt::Key_Tab) f.REMARK_MR->setFocus();
        key(c.saveKey);
        // Both the lookup on leaving the code field and the save attempt may refuse, so only the
        // wording of each dialog is checked, not how many there are.
        ASSERT_FALSE(answers.calls().empty());
        for (const auto& call : answers.calls())
            EXPECT_EQ(call.text, QStringLiteral("지점코드가 중복되었습니다 다시 입력 하세요"));
        EXPECT_EQ(rows(QStringLiteral("SELECT DPTNME FROM I102 WHERE DPTCDE = '101'")),
                  QStringList{"경영지원팀"});
        EXPECT_EQ(f.NodeOf(QStringLiteral("101"))->text(0), QStringLiteral("101-[ 경영지원팀 ]"));
        // indexOf gives -1 when 101 is missing, which becomes row 0. The ASSERT stops the test
        // before CellText reads that row.
        const int row = listed().indexOf(QStringLiteral("101")) + 1;
        ASSERT_GT(row, 0);
        EXPECT_EQ(f.grd->CellText(f.grd->FindCi(QStringLiteral("DPTNME")), row),
                  QStringLiteral("경영지원팀"));
        EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
        // Each case gets a fresh form. The form is destroyed here, before the case's
        // ScopedMsgDlgAnswers goes out of scope.
        form.reset();
    }
}

TEST_F(DepartmentScreenTest, ANewDepartmentTakesItsPlaceByItsCode) {
    ScopedMsgDlgAnswers answers;
    TfLE5022& f = open();
    // The tree's selection does not decide the place.
    f.TV->setCurrentItem(f.NodeOf(QStringLiteral("701")));
    key(Qt::Key_F3);
    QTest::keyClicks(f.DPTCDE_MR, QStringLiteral("10303"));
    typeInto(f.DPTNME_MR, QStringLiteral("시험삼"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT DPTNME FROM I102 WHERE DPTCDE = '10303'")),
              QStringList{"시험삼"});
    EXPECT_EQ(parentOf(QStringLiteral("10303")), QStringLiteral("103"));
    EXPECT_TRUE(listed().contains(QStringLiteral("10303")));
    // The next new record is started.
    EXPECT_EQ(f.CA->GetCurStateMode(), smInsert);
    EXPECT_EQ(f.DPTCDE_MR->text(), QString());

    // Stored meanwhile by someone else: not in the list, so the lookup leaves it to the save.
    exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('10305', '남의것')"));
    QTest::keyClicks(f.DPTCDE_MR, QStringLiteral("10305"));
    typeInto(f.DPTNME_MR, QStringLiteral("중복"));
    key(Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("지점코드가 중복되었습니다 다시 입력 하세요"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DPTNME FROM I102 WHERE DPTCDE = '10305'")),
              QStringList{"남의것"});

    // With the code emptied, the save reports the required-field message instead. The "\r" is part
    // of the stored text.
    f.DPTCDE_MR->clear();
    key(Qt::Key_F4);
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text,
              QStringLiteral("부서코드 은(는) 필수 입력항목입니다.\r재입력 하십시요"));
}

TEST_F(DepartmentScreenTest, FindReadsTheListAgainAfterTheRecordAreaWasEntered) {
    TfLE5022& f = open();
    QStringList statements;
    // The observer records every statement the form's connection runs between entering the record
    // area and Find.
    fKDM->db.setObserver([&](const QString& sql, const ExecResult&) { statements << sql; });
    f.DPTNME_MR->setFocus();
    EXPECT_EQ(f.CA->GetCurAreaMode(), amMR);
    exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('10304', '나중')"));
    key(Qt::Key_F2);
    // The observer is cleared before the test returns, because the lambda holds a reference to the
    // local list.
    fKDM->db.setObserver({});
    EXPECT_TRUE(listed().contains(QStringLiteral("10304")));
    // The statement must match character for character, including the leading, trailing and
    // doubled spaces. It is the same text DepartmentsTest checks against kListStatement, so the
    // two must change together.
    EXPECT_TRUE(statements.contains(
        QStringLiteral(" SELECT 0 as COLCNT,A.*,B.CDENME AS TAKCDEDSC  FROM I102 A  LEFT OUTER "
                       "JOIN J104 B ON(A.TAKCDE = B.CDEKEY AND B.JOBCDE = 'C-025') order by "
                       "DPTCDE ")))
        << statements.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DepartmentScreenTest, DeletesRefuseCodesInUseAndTakeAnUnusedOne) {
    TfLE5022& f = open();
    const struct {
        const char* code;
        bool deleted;
    } cases[] = {{"103", false}, {"10301", false}, {"10302", false}, {"20002", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        // The single mrYes answers the delete confirmation. The refusal that follows needs no
        // answer.
        ScopedMsgDlgAnswers answers({mrYes});
        f.TV->setCurrentItem(f.NodeOf(code));
        ASSERT_EQ(f.DPTCDE_MR->text(), code);
        // F5 is sent from the grid, not from the record area that the tree selection filled.
        f.grd->setFocus();
        key(Qt::Key_F5);
        ASSERT_GE(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
        if (c.deleted) {
            EXPECT_EQ(answers.calls().size(), 1u);
        } else {
            ASSERT_EQ(answers.calls().size(), 2u);
            EXPECT_EQ(answers.calls()[1].text,
                      QStringLiteral("사용중인 부서코드는 삭제할 수 없습니다."));
        }
        // The list, the tree and the table must all agree on whether the department is gone.
        EXPECT_EQ(listed().contains(code), !c.deleted);
        EXPECT_EQ(f.NodeOf(code) != nullptr, !c.deleted);
        EXPECT_EQ(rows(QStringLiteral("SELECT DPTCDE FROM I102 WHERE DPTCDE = ?"), {code}).size(),
                  c.deleted ? 0 : 1);
    }
}

TEST_F(DepartmentScreenTest, AnEditedNameIsSavedIntoTheListAndTheTreeAndKeepsTheKey) {
    ScopedMsgDlgAnswers answers;
    TfLE5022& f = open();
    f.TV->setCurrentItem(f.NodeOf(QStringLiteral("10301")));
    // An existing record's code field is disabled, so the key cannot change during an edit.
    EXPECT_FALSE(f.DPTCDE_MR->isEnabled());
    f.DPTNME_MR->selectAll();
    // selectAll first makes the committed text replace the whole name rather than insert at the
    // cursor.
    typeInto(f.DPTNME_MR, QStringLiteral("바뀐부"));
    EXPECT_EQ(f.CA->GetCurStateMode(), smEdit);
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.calls().empty());
    // Unlike a saved insert, which starts the next new record, a saved edit returns to browsing.
    EXPECT_EQ(f.CA->GetCurStateMode(), smBrowse);
    EXPECT_EQ(rows(QStringLiteral("SELECT DPTNME FROM I102 WHERE DPTCDE = '10301'")),
              QStringList{"바뀐부"});
    EXPECT_EQ(f.NodeOf(QStringLiteral("10301"))->text(0), QStringLiteral("10301-[ 바뀐부 ]"));
    const int col = f.grd->FindCi(QStringLiteral("DPTNME"));
    EXPECT_EQ(f.grd->CellText(col, f.grd->CurrentDataRow), QStringLiteral("바뀐부"));
}

} // namespace
