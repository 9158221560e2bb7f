// 사원 등록 offscreen against the real data server: the find, the organisation chart's placement,
// the staff-code proposal of a new row, the "601" mirror kept in step and never left behind by a
// refused write, the relabel of a renamed employee and the refused delete of a used code. Test
// departments are 850xxx; test employees are named "시험54..".

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/LE5010.h"
#include "platform/RemoteConnection.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/GridTyping.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the shared client environment once for the whole binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

class EmployeeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clean();
        // The two 850X departments test the chart's placement of a code whose level has no parent
        // node. The employee E54X names 'ZZZ', which has no I102 row.
        exec(QStringLiteral("INSERT INTO I102 (DPTCDE, DPTNME) VALUES ('850X0001', '시험지점'), "
                            "('850X0002', '시험분소')"));
        exec(QStringLiteral("INSERT INTO L101 (SABUNN, KORNME, DPTCDE) VALUES "
                            "('E54X', '시험54무부서', 'ZZZ')"));
    }
    void TearDown() override {
        form.reset();
        // The trigger that only ARefusedWriteLeavesNoMirror creates is dropped here, so it goes
        // even when that test stops at an ASSERT.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS T54_L101"));
        clean();
    }
    static void clean() {
        exec(QStringLiteral("DELETE FROM I102 WHERE DPTCDE LIKE '850%'"));
        // Mirrors found through L101 are deleted before the L101 rows themselves, because the
        // subquery needs those rows. Reversing the order would leave their G101 rows behind.
        exec(QStringLiteral("DELETE FROM G101 WHERE SABUN1 IN (SELECT SABUNN FROM L101 WHERE "
                            "KORNME LIKE '시험54%')"));
        exec(QStringLiteral("DELETE FROM G101 WHERE KORNME LIKE '시험54%'"));
        exec(QStringLiteral("DELETE FROM L101 WHERE KORNME LIKE '시험54%'"));
    }

    TfLE5010& open() {
        form = std::make_unique<TfLE5010>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QStringList listed() const {
        QStringList codes;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << form->grd->CellText(col("SABUNN"), r);
        return codes;
    }
    // Returns the 1-based grid row, or 0 when the code is not listed.
    int rowOf(const QString& code) const { return static_cast<int>(listed().indexOf(code)) + 1; }
    void find(const QString& dept, const QString& name) {
        form->DPTCDE_SA->setText(dept);
        form->USERNM_SA->setText(name);
        // The search runs through wf_Find_CA directly, so no key or focus is involved.
        form->wf_Find_CA();
    }
    // The department of a node's parent, "(root)" under the root, "(none)" without a node.
    QString parentOf(QTreeWidgetItem* node) const {
        if (node == nullptr) return QStringLiteral("(none)");
        const LE5010::TRecDPT* parent = TfLE5010::NodeData(node->parent());
        return parent ? parent->DPTCDE : QStringLiteral("(root)");
    }
    void typeInto(const char* field, int row, const QString& text) {
        typeIntoGridCell(form->grd, col(field), row, text);
    }
    void save() { QTest::keyClick(form->grd, Qt::Key_F4); }
    static int mirrors(const QString& code) {
        // Counts G101 rows whose SABUNN and SABUN1 both equal the code and whose SABTEL is '1'.
        // This is the mirror form the tests expect the screen to keep.
        return rows(QStringLiteral("SELECT SABUN1 FROM G101 WHERE SABUNN = ? AND SABUN1 = ? AND "
                                   "SABTEL = '1'"),
                    {code, code})
            .size();
    }

    std::unique_ptr<TfLE5010> form;
};

TEST_F(EmployeeScreenTest, OpensEmptyAndFindsByDepartmentPrefixAndNamePart) {
    ScopedMsgDlgAnswers answers;
    TfLE5010& f = open();
    // After wf_InitForm, the list and the chart are both empty until a find.
    f.wf_InitForm();
    EXPECT_EQ(f.grd->RecordCount(), 0);
    EXPECT_EQ(f.TV->topLevelItemCount(), 0);
    // The department field works as a prefix: "1" brings in employees of 101 and 102 but not 201.
    find(QStringLiteral("1"), QString());
    EXPECT_TRUE(listed().contains(QStringLiteral("22500005")));  // 101
    EXPECT_TRUE(listed().contains(QStringLiteral("22400002")));  // 102
    EXPECT_FALSE(listed().contains(QStringLiteral("22400003"))); // 201
    find(QString(), QStringLiteral("서연"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("22500005")});
    find(QString(), QString());
    // An empty find lists every L101 row, E54X included.
    EXPECT_EQ(f.grd->RecordCount(), rows(QStringLiteral("SELECT SABUNN FROM L101")).size());
    // Listed without a department name, and no node.
    EXPECT_EQ(f.grd->CellText(col("DPTNME"), rowOf(QStringLiteral("E54X"))), QString());
    // E54X's department has no I102 row, so it shows an empty department name and gets no chart
    // node, without any dialog.
    EXPECT_EQ(f.wf_Find_TVNode_self_SABUNN_N(QStringLiteral("E54X")), nullptr);
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(EmployeeScreenTest, TheChartPlacesDepartmentsAndEmployees) {
    TfLE5010& f = open();
    find(QString(), QString());
    ASSERT_EQ(f.TV->topLevelItemCount(), 1);
    EXPECT_EQ(f.TV->topLevelItem(0)->text(0), QStringLiteral("칼보물류(주)"));
    const struct {
        const char* code;
        const char* parent;
    } cases[] = {{"101", "(root)"},
                 {"102", "(root)"},
                 {"103", "(root)"},
                 // The second's level has no parent node: it hangs under the level above.
                 {"850X0001", "(root)"},
                 {"850X0002", "850X0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(parentOf(f.wf_Find_TVNode_self_N(QString::fromLatin1(c.code))),
                  QString::fromLatin1(c.parent));
    }
    QTreeWidgetItem* employee = f.wf_Find_TVNode_self_SABUNN_N(QStringLiteral("22300001"));
    ASSERT_NE(employee, nullptr);
    // An employee node reads code followed by "[ name ]", with no hyphen. A department node on
    // this screen, as the check below shows, reads only the name.
    EXPECT_EQ(employee->text(0), QStringLiteral("22300001[ 이정훈 ]"));
    EXPECT_EQ(parentOf(employee), QStringLiteral("103"));
    EXPECT_EQ(f.wf_Find_TVNode_self_N(QStringLiteral("103"))->text(0), QStringLiteral("전산팀"));
}

TEST_F(EmployeeScreenTest, ANewEmployeeOf601KeepsItsMirrorInStep) {
    ScopedMsgDlgAnswers answers({mrYes});
    TfLE5010& f = open();
    find(QString(), QString());
    f.grd->setFocus();
    QTest::keyClick(f.grd, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    // F3 adds a row and makes it current. Its staff code is read back after the name is typed.
    const int row = f.grd->CurrentDataRow;
    typeInto("KORNME", row, QStringLiteral("시험54가"));
    const QString code = f.grd->CellText(col("SABUNN"), row);
    // The proposal must be eight digits beginning 226 and above 22600006.
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^226[0-9]{5}$")).match(code).hasMatch())
        << code.toStdString();
    EXPECT_GT(code, QStringLiteral("22600006"));
    typeInto("DPTCDE", row, QStringLiteral("601"));
    save();
    // The streamed message is evaluated only when the assertion fails, and then the list is
    // non-empty.
    ASSERT_TRUE(answers.calls().empty()) << answers.calls()[0].text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT DPTCDE FROM L101 WHERE SABUNN = ?"), {code}),
              QStringList{"601"});
    EXPECT_EQ(mirrors(code), 1);
    EXPECT_EQ(parentOf(f.wf_Find_TVNode_self_SABUNN_N(code)), QStringLiteral("601"));

    // A new name relabels the node in place.
    typeInto("KORNME", rowOf(code), QStringLiteral("시험54나"));
    save();
    EXPECT_EQ(f.wf_Find_TVNode_self_SABUNN_N(code)->text(0), code + QStringLiteral("[ 시험54나 ]"));
    // A rename keeps exactly one mirror; it neither duplicates nor drops it.
    EXPECT_EQ(mirrors(code), 1);

    // Out of 601 the mirror goes, and the node moves.
    typeInto("DPTCDE", rowOf(code), QStringLiteral("101"));
    save();
    EXPECT_EQ(mirrors(code), 0);
    EXPECT_EQ(parentOf(f.wf_Find_TVNode_self_SABUNN_N(code)), QStringLiteral("101"));

    // Back into 601 and deleted: the mirror goes with the employee.
    typeInto("DPTCDE", rowOf(code), QStringLiteral("601"));
    save();
    EXPECT_EQ(mirrors(code), 1);
    // goCell selects the employee's row, so that F5 deletes that employee.
    f.grd->goCell(col("SABUNN"), rowOf(code));
    QTest::keyClick(f.grd, Qt::Key_F5);
    EXPECT_TRUE(rows(QStringLiteral("SELECT SABUNN FROM L101 WHERE SABUNN = ?"), {code}).isEmpty());
    EXPECT_EQ(mirrors(code), 0);
    EXPECT_EQ(f.wf_Find_TVNode_self_SABUNN_N(code), nullptr);
}

TEST_F(EmployeeScreenTest, ARefusedWriteLeavesNoMirror) {
    // The trigger fails any insert of an L101 row named 시험54실패, so the save reaches the server and
    // is refused there.
    exec(QStringLiteral("CREATE TRIGGER T54_L101 BEFORE INSERT ON L101 FOR EACH ROW "
                        "IF NEW.KORNME = '시험54실패' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    ScopedMsgDlgAnswers answers;
    TfLE5010& f = open();
    find(QString(), QString());
    f.grd->setFocus();
    QTest::keyClick(f.grd, Qt::Key_F3);
    const int row = f.grd->CurrentDataRow;
    typeInto("KORNME", row, QStringLiteral("시험54실패"));
    const QString code = f.grd->CellText(col("SABUNN"), row);
    typeInto("DPTCDE", row, QStringLiteral("601"));
    save();
    ASSERT_FALSE(answers.calls().empty());
    // Either of the two save-failure messages is accepted.
    EXPECT_TRUE(answers.calls()[0].text == QStringLiteral("데이타가 저장이 안되었습니다") ||
                answers.calls()[0].text == QStringLiteral("데이타 저장중 에러 발생."))
        << answers.calls()[0].text.toStdString();
    // After the refusal there must be no employee row, no mirror and no chart node for the
    // proposed code.
    EXPECT_EQ(mirrors(code), 0);
    EXPECT_TRUE(rows(QStringLiteral("SELECT SABUNN FROM L101 WHERE SABUNN = ?"), {code}).isEmpty());
    EXPECT_EQ(f.wf_Find_TVNode_self_SABUNN_N(code), nullptr);
}

TEST_F(EmployeeScreenTest, AnEmployeeNamedByALoginStays) {
    ScopedMsgDlgAnswers answers({mrYes});
    TfLE5010& f = open();
    find(QStringLiteral("102"), QString());
    f.grd->setFocus();
    f.grd->goCell(col("SABUNN"), rowOf(QStringLiteral("22400002")));
    QTest::keyClick(f.grd, Qt::Key_F5);
    // Two dialogs come up: the confirmation answered mrYes, then the refusal, because a login
    // names 22400002.
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[1].text, QStringLiteral("사용중인 사원코드는 삭제할 수 없습니다."));
    EXPECT_EQ(rows(QStringLiteral("SELECT SABUNN FROM L101 WHERE SABUNN = '22400002'")).size(), 1);
    EXPECT_NE(f.wf_Find_TVNode_self_SABUNN_N(QStringLiteral("22400002")), nullptr);
}

} // namespace
