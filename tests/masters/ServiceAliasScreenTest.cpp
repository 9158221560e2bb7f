// 국가별 서비스 별칭적용 offscreen against the real data server: which customers' rows each kind
// of user lists ('QX0001' by equality for its own customer user, as part of 'QX00010' and
// 'QX00019' for staff, a branch's own agency also with an empty search), the key columns typed
// on new rows only, a customer user's new row on its own customer, and the row saves and the
// delete without a question.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "masters/RE0003.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/GridTyping.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Korean texts readable in a failure.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Registering ClientEnvironment hands it to gtest before any test runs. The variable exists only
// to make that call at static initialisation, which is why it is marked [[maybe_unused]].
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// Who is logged in, as the login leaves it in the session.
struct Login {
    const char* kind;
    const char* department;
    const char* agency;
    const char* customer;
    const char* customerName;
};
// kStaff has department 102 and agency 22400002. kCustomer is tied to QX0001. kBranch has agency
// MR56R, which in the seeded L003 owns QX0001 and QX00010 but not QX00019, since QX00019 is under
// MR56S.
const Login kStaff{"사원", "102", "22400002", "", ""};
const Login kCustomer{"거래처", "", "", "QX0001", "큐엑스일"};
const Login kBranch{"지사", "701", "MR56R", "", ""};

class ServiceAliasScreenTest : public ::testing::Test {
protected:
    // clean() runs first so rows left by an aborted earlier run cannot collide with the inserts.
    // The globals are saved before any test changes them, in the index order that TearDown
    // restores.
    void SetUp() override {
        clean();
        m_saved = {gUserKind, gDPTCDE, gDAESAB, gCUSCDE, gCUSNME};
        // Both QX00010 and QX00019 contain the text QX0001. A contains-search for QX0001 therefore
        // finds all three customers, while an equality search finds only QX0001.
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES "
                            "('QX0001', '큐엑스일', 'MR56R'), ('QX00010', '큐엑스십', 'MR56R'), "
                            "('QX00019', '큐엑스십구', 'MR56S')"));
        // Each customer gets one R003 row. Only QX00019's row is US, so a US country filter leaves
        // exactly that row.
        exec(QStringLiteral("INSERT INTO R003 (CUSCDE, GUKGAA, SERGBN, SERBUL, REMARK) VALUES "
                            "('QX0001', 'JP', '04', 'EMS', '일'), "
                            "('QX00010', 'JP', '04', 'EXPRESS', '십'), "
                            "('QX00019', 'US', '06', 'KPACKET', '십구')"));
    }
    // The form is destroyed before the globals are restored, so it never runs under another
    // login's values. clean() runs last and removes both the seeded rows and any rows a test
    // saved.
    void TearDown() override {
        form.reset();
        gUserKind = m_saved[0];
        gDPTCDE = m_saved[1];
        gDAESAB = m_saved[2];
        gCUSCDE = m_saved[3];
        gCUSNME = m_saved[4];
        clean();
    }
    static void clean() {
        // R003 rows are deleted first, then the L003 customers they refer to.
        exec(QStringLiteral("DELETE FROM R003 WHERE CUSCDE IN ('QX0001', 'QX00010', 'QX00019')"));
        exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE IN ('QX0001', 'QX00010', 'QX00019')"));
    }

    // Every session global is set before TfRE0003 is constructed, because the form reads the
    // session as it is built. Assigning to form destroys any previous form. The wait for an active
    // window makes sure the later key clicks reach it.
    TfRE0003& open(const Login& login) {
        gUserKind = QString::fromUtf8(login.kind);
        gDPTCDE = QString::fromLatin1(login.department);
        gDAESAB = QString::fromLatin1(login.agency);
        gCUSCDE = QString::fromLatin1(login.customer);
        gCUSNME = QString::fromUtf8(login.customerName);
        form = std::make_unique<TfRE0003>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // F2 is pressed on GUKGAA_SA to run the search. The customer text is written only while
    // CUSCDE_SA is enabled, so for a customer user the code the form filled in stays as it is.
    void list(const QString& customer, const QString& country = QString()) {
        form->GUKGAA_SA->setText(country);
        if (form->CUSCDE_SA->isEnabled()) form->CUSCDE_SA->setText(customer);
        QTest::keyClick(form->GUKGAA_SA, Qt::Key_F2);
    }
    // Rows in these helpers are 1-based data rows. cell() subtracts one because GetCellOfTextArray
    // takes a 0-based row.
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QString cell(const char* field, int row) const {
        return form->grd->GetCellOfTextArray(col(field), row - 1).toString();
    }
    // The customers of the listed rows, in order.
    QStringList listed() const {
        QStringList codes;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            codes << cell("CUSCDE", r);
        return codes;
    }
    // This reads the grid model's flags for the cell instead of trying to type, so checking
    // editability changes nothing in the grid.
    bool editable(const char* field, int row) const {
        TktGrid* g = form->grd;
        return g->gridModel()->flags(g->gridModel()->index(row - 1, col(field))) &
               Qt::ItemIsEditable;
    }
    void typeInto(const char* field, int row, const QString& text) {
        typeIntoGridCell(form->grd, form->grd->FindCi(QString::fromLatin1(field)), row, text);
    }
    // The seeded customers' rows are read straight from R003 as
    // CUSCDE|GUKGAA|SERGBN|SERBUL|REMARK, ordered so results do not depend on insert order.
    // CONCAT_WS skips NULLs, so a trailing '|' in an expected string means REMARK was stored as
    // empty text.
    static QStringList stored() {
        return rows(QStringLiteral("SELECT CONCAT_WS('|', CUSCDE, GUKGAA, SERGBN, SERBUL, REMARK) "
                                   "FROM R003 WHERE CUSCDE IN ('QX0001', 'QX00010', 'QX00019') "
                                   "ORDER BY CUSCDE, GUKGAA, SERGBN"));
    }

    // Owned here so that reset() closes the form between cases and in TearDown.
    std::unique_ptr<TfRE0003> form;
    // Holds gUserKind, gDPTCDE, gDAESAB, gCUSCDE and gCUSNME, in the order TearDown restores them.
    QStringList m_saved;
};

TEST_F(ServiceAliasScreenTest, EachKindOfUserListsItsOwnCustomers) {
    // In the customer case nothing is typed, because the disabled code field keeps QX0001. The
    // country case narrows staff's three matches to the one US row. The branch case lists MR56R's
    // two customers even though the search is empty.
    const struct {
        const char* what;
        const Login& login;
        const char* typed;
        const char* country;
        QStringList listed;
    } cases[] = {
        {"a customer user: its own code, by equality", kCustomer, "", "", {"QX0001"}},
        {"staff: every code containing the text",
         kStaff,
         "QX0001",
         "",
         {"QX0001", "QX00010", "QX00019"}},
        {"staff: with a country", kStaff, "QX0001", "US", {"QX00019"}},
        {"a branch: its own agency's customers with an empty search",
         kBranch,
         "",
         "",
         {"QX0001", "QX00010"}},
    };
    // Each case makes its own ScopedMsgDlgAnswers, so it expects only its own messages to be
    // empty. form.reset() closes the form before the next login is set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedMsgDlgAnswers answers;
        open(c.login);
        list(QString::fromLatin1(c.typed), QString::fromLatin1(c.country));
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(answers.texts(), QStringList());
        form.reset();
    }
}

// open() alone fills CUSCDE_SA and CUSNME_SA from the customer session and disables the code
// field. No search is needed for this.
TEST_F(ServiceAliasScreenTest, ACustomerUsersCustomerIsFixedInTheSearch) {
    open(kCustomer);
    EXPECT_EQ(form->CUSCDE_SA->text(), QStringLiteral("QX0001"));
    EXPECT_EQ(form->CUSNME_SA->text(), QStringLiteral("큐엑스일"));
    EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
}

// Each case gives a field's editability on a stored row (row 2 of the three listed) and on a new
// row. CUSNME is editable on neither.
TEST_F(ServiceAliasScreenTest, KeyColumnsAreTypedOnNewRowsOnly) {
    const struct {
        const char* field;
        bool onStored;
        bool onNew;
    } cases[] = {
        {"CUSCDE", false, true}, {"GUKGAA", false, true}, {"SERGBN", false, true},
        {"SERBUL", true, true},  {"REMARK", true, true},  {"CUSNME", false, false},
    };
    open(kStaff);
    list(QStringLiteral("QX0001"));
    // The assertion stops the test before row 2 is read if the search returned fewer rows.
    ASSERT_EQ(form->grd->RecordCount(), 3);
    for (const auto& c : cases)
        EXPECT_EQ(editable(c.field, 2), c.onStored) << c.field << " on a stored row";
    // Typing on a stored row's key opens no editor.
    form->grd->setFocus();
    // goCell and edit try to open an editor on row 2's GUKGAA. If no QLineEdit takes focus, the
    // model's flags hold when editing is actually attempted, not only when they are read.
    form->grd->goCell(col("GUKGAA"), 2);
    form->grd->edit(form->grd->currentIndex());
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);

    // F3 adds a row. CurrentDataRow then lies past the stored records, and the test checks this
    // before reading that row's flags.
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    const int row = form->grd->CurrentDataRow;
    ASSERT_GT(row, form->grd->RecordCount());
    for (const auto& c : cases)
        EXPECT_EQ(editable(c.field, row), c.onNew) << c.field << " on a new row";
}

TEST_F(ServiceAliasScreenTest, ACustomerUsersNewRowTakesItsOwnCustomer) {
    ScopedMsgDlgAnswers answers;
    open(kCustomer);
    list(QString());
    ASSERT_EQ(listed(), QStringList{"QX0001"});
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    const int row = form->grd->CurrentDataRow;
    // The new row starts with the session's customer code and name, and its CUSCDE cell is locked.
    EXPECT_EQ(cell("CUSCDE", row), QStringLiteral("QX0001"));
    EXPECT_EQ(cell("CUSNME", row), QStringLiteral("큐엑스일"));
    EXPECT_FALSE(editable("CUSCDE", row));
    typeInto("GUKGAA", row, QStringLiteral("US"));
    typeInto("SERGBN", row, QStringLiteral("05"));
    typeInto("SERBUL", row, QStringLiteral("EXPRESS , EMS"));
    // Whatever reached the row, the save stores the user's own customer.
    form->grd->SetCellOfTextArray(QStringLiteral("QX00019"), col("CUSCDE"), row - 1);
    // F4 saves. The expectation below shows QX0001 on the new row even though QX00019 was written
    // into the cell, and no message appears.
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList());
    // The order follows ORDER BY CUSCDE, GUKGAA, SERGBN, so the new US row comes after QX0001's JP
    // row. The other customers' rows are unchanged.
    EXPECT_EQ(stored(), (QStringList{"QX0001|JP|04|EMS|일", "QX0001|US|05|EXPRESS , EMS|",
                                     "QX00010|JP|04|EXPRESS|십", "QX00019|US|06|KPACKET|십구"}));
}

TEST_F(ServiceAliasScreenTest, StaffSaveNewAndChangedRowsAndDeleteWithoutAQuestion) {
    ScopedMsgDlgAnswers answers;
    open(kStaff);
    list(QStringLiteral("QX00010"));
    ASSERT_EQ(listed(), QStringList{"QX00010"});
    // The edited SERBUL on row 1 is saved by F4 before F3 opens the new row. The final table
    // therefore holds both the changed row and the new CN row.
    typeInto("SERBUL", 1, QStringLiteral("EXPRESS,EXP"));
    QTest::keyClick(form->grd, Qt::Key_F4);
    QTest::keyClick(form->grd, Qt::Key_F3);
    const int row = form->grd->CurrentDataRow;
    typeInto("CUSCDE", row, QStringLiteral("QX00010"));
    typeInto("GUKGAA", row, QStringLiteral("CN"));
    typeInto("SERGBN", row, QStringLiteral("04"));
    typeInto("SERBUL", row, QStringLiteral("EMS"));
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(stored(),
              (QStringList{"QX0001|JP|04|EMS|일", "QX00010|CN|04|EMS|",
                           "QX00010|JP|04|EXPRESS,EXP|십", "QX00019|US|06|KPACKET|십구"}));

    // Listing QX00019 leaves one current row. The grid gets focus so that F5 reaches it and
    // deletes that row without any question.
    list(QStringLiteral("QX00019"));
    ASSERT_EQ(listed(), QStringList{"QX00019"});
    form->grd->setFocus();
    QTest::keyClick(form->grd, Qt::Key_F5);
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(stored(), (QStringList{"QX0001|JP|04|EMS|일", "QX00010|CN|04|EMS|",
                                     "QX00010|JP|04|EXPRESS,EXP|십"}));
}

// A key the row's lookups do not list keeps the row in edit and stores nothing; a branch's
// lookup lists its own agency's customers only.
TEST_F(ServiceAliasScreenTest, ACodeOutsideItsLookupKeepsTheRowInEdit) {
    const struct {
        const char* what;
        const Login& login;
        const char* customer;
        const char* country;
        const char* service;
        const char* message;
    } cases[] = {
        {"an unknown service", kStaff, "QX00019", "JP", "99",
         "서비스구분 칼럼의 코드값은 유효하지 않습니다."},
        {"an unknown country", kStaff, "QX00019", "Q9", "04",
         "국가코드 칼럼의 코드값은 유효하지 않습니다."},
        {"another agency's customer", kBranch, "QX00019", "JP", "04",
         "거래처 칼럼의 코드값은 유효하지 않습니다."},
        {"no customer", kStaff, "", "JP", "04", "거래처 칼럼은 필수입력입니다."},
    };
    // SERBUL is typed first so the new row is in insert mode with content. The key cells are then
    // written straight into the grid, bypassing editors and their lookups, so only the save's own
    // check can reject them. Each case expects exactly one message, the row still in insert mode,
    // and only the three seeded rows stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedMsgDlgAnswers answers;
        open(c.login);
        list(QString());
        QTest::keyClick(form->grd, Qt::Key_F3);
        const int row = form->grd->CurrentDataRow;
        typeInto("SERBUL", row, QStringLiteral("EMS"));
        ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
        form->grd->SetCellOfTextArray(QString::fromLatin1(c.customer), col("CUSCDE"), row - 1);
        form->grd->SetCellOfTextArray(QString::fromLatin1(c.country), col("GUKGAA"), row - 1);
        form->grd->SetCellOfTextArray(QString::fromLatin1(c.service), col("SERGBN"), row - 1);
        QTest::keyClick(form->grd, Qt::Key_F4);
        EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(form->CA->GetCurStateMode(), smInsert);
        EXPECT_EQ(stored().size(), 3);
        form.reset();
    }
}

} // namespace
