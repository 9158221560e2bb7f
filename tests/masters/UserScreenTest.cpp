// 사용자등록 offscreen against the real data server: the search, the password column, the rename
// with its rights, and the rights tree's refusal during entry and its undone failure. The test
// users' ids begin with MR52 and their names with 가시험.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/TE5001.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "shell/rules/PasswordHash.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/GridTyping.h"
#include "tests/support/TestDb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers ClientEnvironment once with gtest at static initialisation.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// value(0) gives an empty string when the id has no row.
QString storedPassword(const char* id) {
    return rows(QStringLiteral("SELECT PASSWD FROM L001 WHERE USERID = ?"),
                {QString::fromLatin1(id)})
        .value(0);
}

// Sorted so that comparisons ignore the order rows come back in.
QStringList rightsOf(const char* id) {
    QStringList codes =
        rows(QStringLiteral("SELECT PRDLVL FROM J131 WHERE USERID = ?"), {QString::fromLatin1(id)});
    codes.sort();
    return codes;
}

class UserScreenTest : public ::testing::Test {
protected:
    // The session kind is set before any form is built. MR52A is a customer login (QX00001)
    // holding rights 03 and 0301, MR52B and MR52C are employees, and only MR52C has an empty
    // password.
    void SetUp() override {
        clean();
        gUserKind = QStringLiteral("슈퍼");
        exec(QStringLiteral(
            "INSERT INTO L001 (USERID, USERNM, PASSWD, CUSCDE, SABUNN, LVLCDE) VALUES "
            "('MR52A', '가시험일', 'stored-a', 'QX00001', '', ''), "
            "('MR52B', '가시험이', 'stored-b', '', '22400002', '102'), "
            "('MR52C', '가시험삼', '', '', '22400003', '')"));
        exec(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES "
                            "('MR52A', '03', '추적/고객서비스'), ('MR52A', '0301', '배송조회')"));
    }
    // The trigger that one test creates is dropped with IF EXISTS, so other tests pass through
    // here too. Dropping it before clean() keeps the cleanup deletes from meeting it.
    void TearDown() override {
        form.reset();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS MR52_J131_SCREEN"));
        clean();
        gUserKind.clear();
    }
    static void clean() {
        // Removes every MR52 login, its L002 row and its rights.
        for (const char* table : {"L001", "L002", "J131"})
            exec(QStringLiteral("DELETE FROM %1 WHERE USERID LIKE 'MR52%'")
                     .arg(QLatin1String(table)));
    }

    TfTE5001& open() {
        form = std::make_unique<TfTE5001>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QStringList listed() const {
        QStringList ids;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            ids << form->grd->CellText(col("USERID"), r);
        return ids;
    }
    // indexOf gives -1 for an id not listed, so rowOf returns 0 then; otherwise it returns the
    // 1-based row.
    int rowOf(const char* id) const {
        return static_cast<int>(listed().indexOf(QString::fromLatin1(id))) + 1;
    }
    // Calls wf_Find_CA directly after setting the three search fields, without a key press.
    void find(const QString& name, bool customersOnly = false, const QString& dept = {}) {
        form->USERNM_SA->setText(name);
        form->CUSCHK_SA->setChecked(customersOnly);
        form->DPTCDE_SA->setText(dept);
        form->wf_Find_CA();
    }
    // Types over a cell the way a user does and tabs on.
    void typeInto(const char* field, int row, const QString& text) {
        typeIntoGridCell(form->grd, col(field), row, text);
    }
    void save() { QTest::keyClick(form->grd, Qt::Key_F4); }
    // Walks every tree item. The last item with the code becomes current, and if no item matches
    // the current item stays as it was.
    void selectNode(const QString& code) {
        for (QTreeWidgetItemIterator it(form->TV); *it; ++it)
            if (TfTE5001::NodeData(*it)->NODCDE == code) form->TV->setCurrentItem(*it);
    }

    std::unique_ptr<TfTE5001> form;
};

TEST_F(UserScreenTest, FindsByNamePrefixCustomersOnlyAndDepartment) {
    ScopedMsgDlgAnswers answers;
    open();
    const struct {
        const char* name;
        bool customersOnly;
        const char* dept;
        QStringList ids;
    } cases[] = {
        {"가시험", false, "", {"MR52A", "MR52B", "MR52C"}},
        {"가시험", true, "102", {"MR52A"}}, // customers only clears the department
        {"가시험", false, "102", {"MR52B"}},
        {"가시험이", false, "", {"MR52B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        find(QString::fromUtf8(c.name), c.customersOnly, QString::fromLatin1(c.dept));
        QStringList ids = listed();
        ids.sort();
        EXPECT_EQ(ids, c.ids);
        if (c.customersOnly) {
            EXPECT_EQ(form->DPTCDE_SA->text(), QString());
        }
    }
    // No match keeps the list.
    find(QStringLiteral("없는이름"));
    EXPECT_EQ(listed(), QStringList{"MR52B"});
    EXPECT_TRUE(answers.calls().empty());
}

// The PASSWD column is empty on every listed row. A typed password is stored as a hash that
// verifies against secret9, and the cell is emptied after saving. Saving a new name with an empty
// cell keeps that hash. 'abc', at three characters, is refused with one message and the hash
// stays.
TEST_F(UserScreenTest, ATypedPasswordIsStoredAsAHashAndAnEmptyCellKeepsIt) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험"));
    // The list never reads the stored password.
    for (int r = 1; r <= form->grd->RecordCount(); ++r)
        EXPECT_EQ(form->grd->CellText(col("PASSWD"), r), QString());
    typeInto("PASSWD", rowOf("MR52A"), QStringLiteral("secret9"));
    save();
    EXPECT_TRUE(answers.calls().empty());
    const QString stored = storedPassword("MR52A");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret9"), stored));
    EXPECT_EQ(form->grd->CellText(col("PASSWD"), rowOf("MR52A")), QString());

    typeInto("USERNM", rowOf("MR52A"), QStringLiteral("가시험새"));
    save();
    EXPECT_EQ(storedPassword("MR52A"), stored);
    EXPECT_EQ(rows(QStringLiteral("SELECT USERNM FROM L001 WHERE USERID = 'MR52A'")),
              QStringList{"가시험새"});

    typeInto("PASSWD", rowOf("MR52A"), QStringLiteral("abc"));
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("암호는 6자 이상이어야 합니다."));
    EXPECT_EQ(storedPassword("MR52A"), stored);
}

// Renaming MR52A to MR52Z carries the stored password and both J131 rights to the new id and
// leaves no L001 row under the old one.
TEST_F(UserScreenTest, ARenameMovesTheRightsAndKeepsThePassword) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험"));
    typeInto("USERID", rowOf("MR52A"), QStringLiteral("MR52Z"));
    save();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(storedPassword("MR52Z"), QStringLiteral("stored-a"));
    EXPECT_EQ(rightsOf("MR52Z"), (QStringList{"03", "0301"}));
    EXPECT_TRUE(rightsOf("MR52A").isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = 'MR52A'")).isEmpty());
}

// Renaming to MR52B, which is taken, gives one message and leaves the row in smEdit. Both logins'
// passwords and rights stay where they were.
TEST_F(UserScreenTest, ARenameToAUsedIdChangesNothing) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험"));
    typeInto("USERID", rowOf("MR52A"), QStringLiteral("MR52B"));
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("이미 사용하는 ID 입니다."));
    EXPECT_EQ(form->CA->GetCurStateMode(), smEdit);
    EXPECT_EQ(storedPassword("MR52A"), QStringLiteral("stored-a"));
    EXPECT_EQ(storedPassword("MR52B"), QStringLiteral("stored-b"));
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301"}));
    EXPECT_TRUE(rightsOf("MR52B").isEmpty());
}

// Ids compare as the database does, without letter case: a rename by case alone is the same
// login, which keeps its rights and password and takes the new spelling; another's id in
// another case stays in use.
TEST_F(UserScreenTest, ARenameByLetterCaseKeepsTheLoginWhole) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험"));
    typeInto("USERID", rowOf("MR52A"), QStringLiteral("mr52a"));
    save();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERNM = '가시험일'")),
              QStringList{"mr52a"});
    EXPECT_EQ(storedPassword("mr52a"), QStringLiteral("stored-a"));
    // BINARY makes this comparison case-sensitive. A count of 2 shows the J131 rows now carry the
    // lowercase spelling, not that they merely match it case-insensitively.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM J131 WHERE BINARY USERID = 'mr52a'")),
              QStringList{"2"});

    // mr52b differs from MR52B only by case, so it is MR52B's id in use and is refused.
    typeInto("USERID", rowOf("mr52a"), QStringLiteral("mr52b"));
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("이미 사용하는 ID 입니다."));
    EXPECT_EQ(rightsOf("mr52a"), (QStringList{"03", "0301"}));
    EXPECT_EQ(storedPassword("MR52B"), QStringLiteral("stored-b"));
}

// NodeImage 0 marks an item the user holds (0301) and 1 one it lacks (02). With the grid in
// smInsert after F3, triggering N2 is expected to give one message and leave MR52A's rights
// unchanged.
TEST_F(UserScreenTest, TheTreeMarksTheUsersItemsAndRefusesAGrantDuringEntry) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험일"));
    selectNode(QStringLiteral("0301"));
    EXPECT_EQ(TfTE5001::NodeImage(form->TV->currentItem()), 0);
    selectNode(QStringLiteral("02"));
    EXPECT_EQ(TfTE5001::NodeImage(form->TV->currentItem()), 1);
    form->grd->setFocus();
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    form->N2->trigger();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("사용자등록을 완료하신후 작업하여 주세요..."));
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301"}));
}

// The first grant adds 0302 with no message and the item's image becomes 0. A trigger then makes
// inserting 0202 for MR52A fail. Granting node 02 gives one message, the rights are exactly as
// before, and the image stays 1.
TEST_F(UserScreenTest, AGrantAndAFailureMidGrantThatLeavesTheRightsAsTheyWere) {
    ScopedMsgDlgAnswers answers;
    open();
    find(QStringLiteral("가시험일"));
    selectNode(QStringLiteral("0302"));
    form->N2->trigger();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301", "0302"}));
    EXPECT_EQ(TfTE5001::NodeImage(form->TV->currentItem()), 0);

    // SIGNAL SQLSTATE '45000' makes a matching insert fail with an error, and only MR52A's 0202
    // row matches.
    exec(QStringLiteral("CREATE TRIGGER MR52_J131_SCREEN BEFORE INSERT ON J131 FOR EACH ROW "
                        "IF NEW.USERID = 'MR52A' AND NEW.PRDLVL = '0202' THEN "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
    selectNode(QStringLiteral("02"));
    form->N2->trigger();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("데이타 처리가 완료되지 않았습니다\r관리자에게 문의하여 주세요"));
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301", "0302"}));
    EXPECT_EQ(TfTE5001::NodeImage(form->TV->currentItem()), 1);
}

// Answers the bulk operations' two boxes by their names while it lives, and counts them.
class BulkAnswers {
public:
    BulkAnswers(QString level, QString scope)
        : m_level(std::move(level)), m_scope(std::move(scope)) {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            const bool level = box->objectName() == QLatin1String("LevelBox");
            m_captions << box->windowTitle() + QLatin1Char('/') + box->labelText();
            box->setTextValue(level ? m_level : m_scope);
            box->accept();
        });
        m_timer.start();
    }
    const QStringList& captions() const { return m_captions; }

private:
    QString m_level, m_scope;
    QTimer m_timer;
    QStringList m_captions;
};

// A super user sees Button1. Answering level 0302 and scope 1 adds 0302 to MR52A only, the one
// listed login with a customer code. Then the kind becomes 사원 and Button2Click is called directly:
// no box is asked, no right changes and no message appears.
TEST_F(UserScreenTest, BulkGrantAsksLevelAndScopeAndOnlySuperUsersMayRunIt) {
    ScopedMsgDlgAnswers answers;
    TfTE5001& f = open();
    EXPECT_TRUE(f.Button1->isVisible());
    find(QStringLiteral("가시험"));
    {
        BulkAnswers boxes(QStringLiteral("0302"), QStringLiteral("1"));
        f.Button1->click();
        EXPECT_EQ(boxes.captions(),
                  (QStringList{"일괄등록/레벨코드", "1 거래처 2지점 3사원/범위"}));
    }
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301", "0302"}));
    EXPECT_TRUE(rightsOf("MR52B").isEmpty());
    EXPECT_TRUE(rightsOf("MR52C").isEmpty());

    // The button, hidden from others, is no check of its own.
    gUserKind = QStringLiteral("사원");
    BulkAnswers boxes(QStringLiteral("03"), QString());
    f.Button2Click();
    EXPECT_TRUE(boxes.captions().isEmpty());
    EXPECT_EQ(rightsOf("MR52A"), (QStringList{"03", "0301", "0302"}));
    EXPECT_TRUE(answers.calls().empty());
}

// The one question is answered with mrYes. The delete removes the L001 row and its J131 rights,
// keeps the L002 row, and drops the login from the grid.
TEST_F(UserScreenTest, DeleteTakesTheLoginWithItsRightsAndLeavesL002) {
    exec(QStringLiteral("INSERT INTO L002 (USERID) VALUES ('MR52A')"));
    ScopedMsgDlgAnswers answers({mrYes});
    TfTE5001& f = open();
    find(QStringLiteral("가시험일"));
    f.grd->setFocus();
    QTest::keyClick(f.grd, Qt::Key_F5);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("자료를 삭제 하시겠습니까..?"));
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT USERID FROM L001 WHERE USERID = 'MR52A'")).isEmpty());
    EXPECT_TRUE(rightsOf("MR52A").isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT USERID FROM L002 WHERE USERID = 'MR52A'")),
              QStringList{"MR52A"});
    EXPECT_FALSE(listed().contains(QStringLiteral("MR52A")));
}

// A new row is saved with its password hashed and the PASSWD cell left empty. A second new row
// under the same id is refused with one message, and the first user's name stays stored.
TEST_F(UserScreenTest, ANewUserIsInsertedWithItsPasswordAsAHash) {
    ScopedMsgDlgAnswers answers;
    TfTE5001& f = open();
    find(QStringLiteral("가시험"));
    f.grd->setFocus();
    QTest::keyClick(f.grd, Qt::Key_F3);
    ASSERT_EQ(f.CA->GetCurStateMode(), smInsert);
    const int row = f.grd->CurrentDataRow;
    typeInto("USERID", row, QStringLiteral("MR52N"));
    typeInto("USERNM", row, QStringLiteral("가시험새"));
    typeInto("PASSWD", row, QStringLiteral("secret7"));
    save();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT USERNM FROM L001 WHERE USERID = 'MR52N'")),
              QStringList{"가시험새"});
    EXPECT_TRUE(VerifyPassword(QStringLiteral("secret7"), storedPassword("MR52N")));
    EXPECT_EQ(f.grd->CellText(col("PASSWD"), rowOf("MR52N")), QString());

    // A second user under the same id is refused.
    QTest::keyClick(f.grd, Qt::Key_F3);
    typeInto("USERID", f.grd->CurrentDataRow, QStringLiteral("MR52N"));
    typeInto("USERNM", f.grd->CurrentDataRow, QStringLiteral("가시험둘"));
    save();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, QStringLiteral("이미 사용하는 ID 입니다."));
    EXPECT_EQ(rows(QStringLiteral("SELECT USERNM FROM L001 WHERE USERID = 'MR52N'")),
              QStringList{"가시험새"});
}

} // namespace
