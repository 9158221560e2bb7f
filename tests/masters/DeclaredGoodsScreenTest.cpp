// EMS 신고용 상품등록 offscreen against the real data server: the list within the user's customers,
// the declared name's limit in the grid, a customer user's new row, the delete, and the workbook
// upload from .xlsx and .xls, refused whole or stored whole.

#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "masters/EE1020.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"
#include "tests/support/XlsFile.h"
#include "tests/support/XlsxFile.h"
#include "tests/terminal/ScopedUser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Drives the declared-goods master screen offscreen against the data server, which SetUp seeds
// with two customers whose codes share a prefix. The tests check what each kind of user may list,
// edit, delete and upload. Each test opens a new screen under a scoped user, drives it through the
// grid's keys and the upload button, and reads back both the grid cells and the E105 rows. Scoped
// fakes answer the message boxes and the file dialog and record what was asked, so tests assert on
// the recorded texts. clean() runs before and after every test, so each test starts from the same
// two customers.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kCus = QStringLiteral("QZ0056");
// Its code begins with the other's: a customer user of QZ0056 must not see it.
const QString kLonger = QStringLiteral("QZ00561");
// Agency of kCus in L003; kLonger gets an empty agency, so only kCus belongs to this agency.
const QString kAgency = QStringLiteral("QZ56A");

UserValues staffUser() {
    return {.kind = UserKind::Employee};
}

// A customer user bound to kCus; the screen fills and locks its customer field from these values.
UserValues customerUser() {
    return {
        .kind = UserKind::Customer, .customer = kCus, .customerName = QStringLiteral("신고상사")};
}

class DeclaredGoodsScreenTest : public ::testing::Test {
protected:
    // Seeds one E105 row for each customer, so each listing has a single known row to compare.
    void SetUp() override {
        clean();
        exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, BIZSAB) VALUES (?, '신고상사', ?), "
                            "(?, '긴코드상사', '')"),
             {kCus, kAgency, kLonger});
        exec(QStringLiteral(
                 "INSERT INTO E105 (CUSCDE, ITMLST, HSCODE, ITMSIN) VALUES "
                 "(?, 'Cream', '330499', 'SKIN CREAM'), (?, 'Shirt', '610910', 'T-SHIRT')"),
             {kCus, kLonger});
    }
    void TearDown() override {
        // The screen is closed before its rows are deleted.
        form.reset();
        clean();
    }
    static void clean() {
        // Dropped first, so a refusing trigger left by a case that stopped early does not outlive
        // its test.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS EE56_E105_REFUSE"));
        exec(QStringLiteral("DELETE FROM E105 WHERE CUSCDE IN (?, ?)"), {kCus, kLonger});
        exec(QStringLiteral("DELETE FROM L003 WHERE CUSCDE IN (?, ?)"), {kCus, kLonger});
    }

    // Replaces any screen already open. Waiting for the window to become active matters because
    // the key clicks below go to whichever widget has focus.
    TfEE1020& open() {
        form = std::make_unique<TfEE1020>();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    // A customer user's field is disabled and already holds its own code, so typing is skipped and
    // the find runs with that code.
    void list(const QString& customer) {
        if (form->CUSCDE_SA->isEnabled()) form->CUSCDE_SA->setText(customer);
        form->wf_Find_CA();
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    // Rows are counted from 1 here and from 0 in the grid's text array, so row 1 reads index 0.
    QString cell(const char* field, int row) const {
        return form->grd->GetCellOfTextArray(col(field), row - 1).toString();
    }
    // Joins six columns of each row with '|'. For example, kCus's seeded row lists as
    // QZ0056|신고상사|Cream|330499|기초화장용 제품|SKIN CREAM, and the Korean item name comes from the
    // listing, not from the seeded E105 row.
    QStringList listed() const {
        QStringList out;
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            out << cell("CUSCDE", r) + u'|' + cell("CUSNME", r) + u'|' + cell("ITMLST", r) + u'|' +
                       cell("HSCODE", r) + u'|' + cell("KORITM", r) + u'|' + cell("ITMSIN", r);
        return out;
    }
    // Opens the cell's editor, types over its text and leaves the cell: back from the last
    // column, whose Tab would go on to a new row.
    void typeInto(const char* field, int row, const QString& text) {
        TktGrid* g = form->grd;
        g->setFocus();
        g->goCell(col(field), row);
        g->edit(g->currentIndex());
        // The grid's editor is read back as the focused widget. The ASSERT only leaves this
        // helper, so the caller goes on after a failure.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // QTest types Latin-1 keys only; Hangul goes in as an input method would put it.
        if (text == QString::fromLatin1(text.toLatin1()))
            QTest::keyClicks(editor, text);
        else
            editor->insert(text);
        QTest::keyClick(editor, col(field) + 1 == g->ColCount() ? Qt::Key_Backtab : Qt::Key_Tab);
    }
    // The click runs the whole upload, including the file dialog and its messages.
    void upload() { form->CA->Button(Nick1B)->click(); }
    // CONCAT_WS drops NULL columns but keeps empty ones. A row whose name was stored as empty text
    // therefore reads as "Ratio|1.235|", with a trailing separator.
    static QStringList stored(const QString& customer = kCus) {
        return rows(QStringLiteral("SELECT CONCAT_WS('|', ITMLST, HSCODE, ITMSIN) FROM E105 WHERE "
                                   "CUSCDE = ? ORDER BY ITMLST"),
                    {customer});
    }

    std::unique_ptr<TfEE1020> form;
};

// Staff may type any customer. kCus gives just its own row, and an empty field lists every
// customer, at least five rows on this server. No message may appear in either case.
TEST_F(DeclaredGoodsScreenTest, StaffListATypedCustomerWhole) {
    const ScopedUser user(staffUser());
    ScopedMsgDlgAnswers answers;
    open();
    EXPECT_TRUE(form->CUSCDE_SA->isEnabled());
    EXPECT_FALSE(form->grd->isColumnHidden(col("CUSCDE")));
    list(kCus);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("QZ0056|신고상사|Cream|330499|기초화장용 제품|"
                                                   "SKIN CREAM")});
    list(QString());
    EXPECT_GE(form->grd->RecordCount(), 5);
    EXPECT_TRUE(answers.calls().empty());
}

// The listing is asked for with nothing typed, yet only kCus's Cream row appears. kLonger's Shirt
// is left out even though its code begins with kCus.
TEST_F(DeclaredGoodsScreenTest, ACustomerUserSeesItsOwnRowsWithoutTheCustomerColumns) {
    const ScopedUser user(customerUser());
    open();
    EXPECT_EQ(form->CUSCDE_SA->text(), kCus);
    EXPECT_EQ(form->CUSNME_SA->text(), QStringLiteral("신고상사"));
    EXPECT_FALSE(form->CUSCDE_SA->isEnabled());
    EXPECT_TRUE(form->grd->isColumnHidden(col("CUSCDE")));
    EXPECT_TRUE(form->grd->isColumnHidden(col("CUSNME")));
    list(QString());
    ASSERT_EQ(form->grd->RecordCount(), 1);
    EXPECT_EQ(cell("ITMLST", 1), QStringLiteral("Cream"));
}

// F3 opens a new row and F4 saves it. The customer column is hidden and never typed into, yet the
// row is stored under kCus beside the seeded Cream.
TEST_F(DeclaredGoodsScreenTest, ACustomerUsersNewRowTakesItsOwnCustomer) {
    const ScopedUser user(customerUser());
    ScopedMsgDlgAnswers answers;
    open();
    list(QString());
    QTest::keyClick(form->grd, Qt::Key_F3);
    ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
    const int row = form->grd->CursorRow();
    typeInto("ITMLST", row, QStringLiteral("Lip Tint"));
    typeInto("HSCODE", row, QStringLiteral("330410"));
    typeInto("ITMSIN", row, QStringLiteral("LIP MAKEUP"));
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_EQ(answers.texts(false), QStringList());
    EXPECT_EQ(stored(), (QStringList{"Cream|330499|SKIN CREAM", "Lip Tint|330410|LIP MAKEUP"}));
}

// name32 is 31 N plus one Hangul, which makes 32 characters. Saving a changed HS code beside the
// stored 33-character name is refused: the screen stays in edit mode, the cursor moves to the item
// column, and nothing is written.
TEST_F(DeclaredGoodsScreenTest, TheGridTakesADeclaredNameOf32CharactersNotOf33) {
    const ScopedUser user(staffUser());
    const QString name32 = QString(31, u'N') + u'가';
    // An older upload stored a longer name; the grid's editor stops at 32 characters.
    exec(QStringLiteral("UPDATE E105 SET ITMSIN = ? WHERE CUSCDE = ?"), {name32 + u'X', kCus});
    ScopedMsgDlgAnswers answers;
    open();
    list(kCus);
    typeInto("HSCODE", 1, QStringLiteral("330410"));
    QTest::keyClick(form->grd, Qt::Key_F4);
    ASSERT_EQ(answers.texts(false),
              QStringList{QStringLiteral("신고용 상품명은 32 글자 이내여야 합니다.")});
    EXPECT_EQ(form->CA->GetCurStateMode(), smEdit);
    EXPECT_EQ(form->grd->CursorCol(), col("ITMLST"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Cream|330499|") + name32 + u'X'});

    answers.clearCalls();
    // 35 characters are typed and the editor keeps 32. The save then writes both the new HS code
    // and the shortened name.
    typeInto("ITMSIN", 1, name32 + QStringLiteral("XYZ"));
    EXPECT_EQ(cell("ITMSIN", 1), name32);
    QTest::keyClick(form->grd, Qt::Key_F4);
    EXPECT_EQ(answers.texts(false), QStringList());
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Cream|330410|") + name32});
}

// F5 deletes the only listed row at once: no question is recorded and kCus has no E105 rows left.
TEST_F(DeclaredGoodsScreenTest, DeleteTakesTheRowWithoutAQuestion) {
    const ScopedUser user(staffUser());
    ScopedMsgDlgAnswers answers;
    open();
    list(kCus);
    ASSERT_EQ(form->grd->RecordCount(), 1);
    QTest::keyClick(form->grd, Qt::Key_F5);
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_TRUE(stored().isEmpty());
}

// One sheet of every kind of cell, as .xlsx and as .xls: a title row, a number HS code, a date, a
// number with more decimals than kept, an error, a row without item text and the same item twice.
void writeXlsx(const QString& path) {
    using namespace xlsx;
    // Per the upload test's expectation, the title row is stored as an item, B6's 0330 becomes 330
    // and 1.23456 becomes 1.235. The error cell is stored as empty text, row 4's blank item is
    // skipped, " Zero" keeps its leading space, and the second Cream replaces the first.
    writeSheet(path,
               "<row r=\"1\">" + inlineCell("A1", QStringLiteral("품목명")) +
                   inlineCell("B1", QStringLiteral("HSCODE")) +
                   inlineCell("C1", QStringLiteral("신고용상품명")) + "</row><row r=\"2\">" +
                   inlineCell("A2", QStringLiteral("Cream")) + numberCell("B2", "330499") +
                   inlineCell("C2", QStringLiteral("FIRST")) + "</row><row r=\"3\">" +
                   inlineCell("A3", QStringLiteral("Dated")) + numberCell("B3", "45292", true) +
                   inlineCell("C3", QStringLiteral("GIFT")) + "</row><row r=\"4\">" +
                   inlineCell("A4", QStringLiteral("  ")) + inlineCell("B4", QStringLiteral("9")) +
                   inlineCell("C4", QStringLiteral("NO ITEM")) + "</row><row r=\"5\">" +
                   inlineCell("A5", QStringLiteral("Ratio")) + numberCell("B5", "1.23456") +
                   errorCell("C5", "#DIV/0!") + "</row><row r=\"6\">" +
                   inlineCell("A6", QStringLiteral(" Zero")) + numberCell("B6", "0330") +
                   inlineCell("C6", QStringLiteral("ZERO")) + "</row><row r=\"7\">" +
                   inlineCell("A7", QStringLiteral("Cream")) +
                   inlineCell("B7", QStringLiteral("3304")) +
                   inlineCell("C7", QStringLiteral("LATER")) + "</row>");
}

// The same rows as .xls records, addressed as (row, column) counting from 1. Row 6's code is the
// plain number 330, since a number cell holds no leading zero.
QByteArray xlsBook() {
    using namespace xls;
    return book(label(1, 1, QStringLiteral("품목명")) + label(1, 2, QStringLiteral("HSCODE")) +
                label(1, 3, QStringLiteral("신고용상품명")) + label(2, 1, QStringLiteral("Cream")) +
                number(2, 2, 330499) + label(2, 3, QStringLiteral("FIRST")) +
                label(3, 1, QStringLiteral("Dated")) + number(3, 2, 45292, true) +
                label(3, 3, QStringLiteral("GIFT")) + label(4, 1, QStringLiteral("  ")) +
                label(4, 2, QStringLiteral("9")) + label(4, 3, QStringLiteral("NO ITEM")) +
                label(5, 1, QStringLiteral("Ratio")) + number(5, 2, 1.23456) + error(5, 3, 0x07) +
                label(6, 1, QStringLiteral(" Zero")) + number(6, 2, 330) +
                label(6, 3, QStringLiteral("ZERO")) + label(7, 1, QStringLiteral("Cream")) +
                label(7, 2, QStringLiteral("3304")) + label(7, 3, QStringLiteral("LATER")));
}

void writeXls(const QString& path) {
    QFile file(path);
    // This ASSERT only returns from the helper; a file that failed to open then shows up as
    // failures in the upload checks that follow.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xlsBook());
}

TEST_F(DeclaredGoodsScreenTest, AnUploadStoresEverySheetRowWithItsCellTexts) {
    const struct {
        const char* name;
        std::function<void(const QString&)> write;
    } files[] = {{"goods.xlsx", writeXlsx}, {"goods.xls", writeXls}};
    const ScopedUser user(staffUser());
    open();
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // Clears kCus so that the rows stored after the upload come from the sheet alone; the grid
        // is then listed to record its row count.
        exec(QStringLiteral("DELETE FROM E105 WHERE CUSCDE = ?"), {kCus});
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        f.write(path);
        list(kCus);
        const int shown = form->grd->RecordCount();
        ScopedMsgDlgAnswers answers;
        const ScopedFileAnswers chosen{path};
        upload();
        // The dialog opens a file rather than saving one, despite its caption. It offers only
        // *.XLSX, yet the .xls chosen here is still read.
        ASSERT_EQ(chosen.asked().size(), 1u);
        const FileChoice& asked = chosen.asked().front();
        EXPECT_FALSE(asked.save);
        EXPECT_EQ(asked.caption, QStringLiteral("Save Excel File"));
        EXPECT_EQ(asked.filter, QStringLiteral("Excel Files (*.XLSX)"));
        // The starting folder is the desktop with a trailing separator, in the platform's native
        // form.
        EXPECT_EQ(asked.folder,
                  QDir::toNativeSeparators(
                      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + u'/'));
        EXPECT_EQ(answers.texts(false), QStringList{QStringLiteral("완료 되었습니다.")});
        // The item text as the sheet holds it; the grid is not read again.
        EXPECT_EQ(stored(),
                  (QStringList{" Zero|330|ZERO", "Cream|3304|LATER", "Dated|2024-01-01|GIFT",
                               "Ratio|1.235|", QStringLiteral("품목명|HSCODE|신고용상품명")}));
        // The grid keeps the row count it had before the upload.
        EXPECT_EQ(form->grd->RecordCount(), shown);
    }
}

// F6 opens no dialog; the upload runs only from the button captioned 일괄등록.
TEST_F(DeclaredGoodsScreenTest, F6LeavesTheUploadToItsButton) {
    const ScopedUser user(staffUser());
    ScopedMsgDlgAnswers answers;
    open();
    form->CUSCDE_SA->setText(kCus);
    // Given no path, the fake answers as a cancelled dialog.
    const ScopedFileAnswers chosen;
    QTest::keyClick(form->grd, Qt::Key_F6);
    EXPECT_TRUE(chosen.asked().empty());
    EXPECT_EQ(form->CA->BtnCaption(Nick1B), QStringLiteral("일괄등록"));
    // A cancelled dialog ends without a word.
    upload();
    EXPECT_EQ(chosen.asked().size(), 1u);
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(DeclaredGoodsScreenTest, ARefusedOrFailedUploadLeavesTheTableAsItWas) {
    const QString tooLong = QString(33, u'L');
    // The first two cases are refused before any dialog: no customer is typed, or a branch user of
    // QZ56B types kCus, which belongs to QZ56A. The rest are refused after the file is read: a
    // text file under an .xlsx name, a 33-character name in row 2 beside a valid row 1, and a
    // trigger refusing the FAIL row after Cream was written.
    const struct {
        const char* what;
        UserValues user;
        const char* customer;
        std::string sheet; // sheet XML; empty for a file that is no workbook
        bool trigger;
        bool asked;
        QString message;
    } cases[] = {
        {"no customer", staffUser(), "",
         xlsx::textRows(QList<QStringList>{{"Soap", "3401", "SOAP"}}), false, false,
         "거래처 코드를 등록해 주세요.."},
        {"a customer of another agency", branchUser(QStringLiteral("QZ56B")), "QZ0056",
         xlsx::textRows(QList<QStringList>{{"Soap", "3401", "SOAP"}}), false, false,
         "거래처 코드를 등록해 주세요.."},
        {"no workbook", staffUser(), "QZ0056", "", false, true,
         "엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 엑셀형식으로 저장해 "
         "주세요."},
        {"a declared name of 33 characters", staffUser(), "QZ0056",
         xlsx::textRows(QList<QStringList>{{"Cream", "1", "CHANGED"}, {"Gel", "", tooLong}}), false,
         true, "2행: 신고용 상품명은 32 글자 이내여야 합니다."},
        {"a failure after the first row", staffUser(), "QZ0056",
         xlsx::textRows(QList<QStringList>{{"Cream", "1", "CHANGED"}, {"FAIL", "", "X"}}), true,
         true, "데이타 저장중 에러 발생."},
    };
    // Read once; every case must leave kCus's rows exactly as seeded.
    const QStringList before = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedUser user(c.user);
        // The trigger signals only for an item named FAIL. The Cream row before it is therefore
        // written first and must be undone for the table to stay as it was.
        if (c.trigger)
            exec(
                QStringLiteral("CREATE TRIGGER EE56_E105_REFUSE BEFORE INSERT ON E105 FOR EACH ROW "
                               "IF NEW.ITMLST = 'FAIL' THEN SIGNAL SQLSTATE '45000' SET "
                               "MESSAGE_TEXT = 'refused'; END IF"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("goods.xlsx"));
        // Writes comma-separated text under an .xlsx name, which the upload must reject as no
        // workbook.
        if (c.sheet.empty()) {
            QFile text(path);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write("item,hscode,name\n");
        } else {
            xlsx::writeSheet(path, c.sheet);
        }
        // A new screen for each case, opened under that case's user.
        open();
        form->CUSCDE_SA->setText(QString::fromLatin1(c.customer));
        ScopedMsgDlgAnswers answers;
        const ScopedFileAnswers chosen{path};
        upload();
        EXPECT_EQ(chosen.asked().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(answers.texts(false), QStringList{c.message});
        EXPECT_EQ(stored(), before);
        // Dropped on each pass so the next case's inserts go through; clean() drops it again if a
        // case stopped early.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS EE56_E105_REFUSE"));
    }
}

} // namespace
