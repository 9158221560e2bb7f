// The order-sheet matching master and its layout type dialog on real widgets against the real
// data server: header import from workbooks, matching by drop, the removals, the options, the
// standard copy, layout numbering and the refusals that must leave the layout as it was.

#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "framework/kit/FileChoice.h"
#include "intake/LE1118.h"
#include "intake/LE1118X.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestDb.h"
#include "tests/support/XlsFile.h"
#include "tests/support/XlsxFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Registers the client environment for the whole test program at static initialisation; googletest
// takes ownership of the object, and the returned pointer is kept only so that the call runs
// before main.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kPlain = QStringLiteral("ZIL0001");   // a customer without own waybill numbers
const QString kOwnBill = QStringLiteral("ZIL0002"); // CTCBAE "Y"
const int kStandard = 97;                           // a standard layout of SYS0001 for the copy
// The exact refusal that every writing operation must show for a layout number that is not a whole
// number; the refusal test looks for this text among the captured messages.
const QString kNumberRefused = QStringLiteral("레이아웃 번호는 숫자로 입력하여 주세요.");

// Runs in both SetUp and TearDown, so a run that stopped midway cannot leave rows that shift the
// next test's layout numbers or counts. The empty customer code is included because the dialog can
// store a layout under it, and the standard layout is matched by its number so other SYS0001
// layouts stay.
void cleanup() {
    for (const char* table : {"J117", "J118", "J119"}) {
        exec(QStringLiteral("delete from %1 where CUSCDE like 'ZIL%' or CUSCDE = '' or "
                            "(CUSCDE = 'SYS0001' and CUSSLN = ?)")
                 .arg(QLatin1String(table)),
             {kStandard});
    }
    exec(QStringLiteral("delete from L003 where CUSCDE like 'ZIL%'"));
}

// Reduces the captured message calls to their texts, so that a test can compare them as one list
// and print them when an expectation fails.
QStringList texts(const std::vector<MsgDlgCall>& calls) {
    QStringList out;
    for (const MsgDlgCall& c : calls)
        out << c.text;
    return out;
}

// ---- workbooks ----

// ---- the screen ----

class LayoutMaster : public ::testing::Test {
protected:
    // The session globals are set before the screen is built. Tests that need another user kind or
    // department reset the screen and build it again after changing them.
    void SetUp() override {
        gUserKind = QStringLiteral("사원");
        gDPTCDE = QStringLiteral("102");
        gCUSCDE.clear();
        gCUSNME.clear();
        cleanup();
        // The two customers differ only in CTCBAE: empty for the plain one and 'Y' for the
        // own-waybill one. The tests that check whether the own waybill field is offered depend on
        // this difference.
        exec(QStringLiteral(
                 "insert into L003 (CUSCDE, CUSNME, CTCBAE) values (?, '레이아웃 시험', ''),"
                 " (?, '자체송장 시험', 'Y')"),
             {kPlain, kOwnBill});
        // The standard layout also carries GUKGAA 'US' and MUKGBN 'Y'. The copy test expects only
        // the name and the TYPE01 and TYPE07 values in the copy, so these two values show whether
        // the copy leaves them out.
        exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME, TYPE01, TYPE07, GUKGAA, "
                            "MUKGBN) values ('SYS0001', ?, '시험표준', 'A', 'B', 'US', 'Y')"),
             {kStandard});
        // Two matches for the standard layout; the copy test expects exactly these two rows, in
        // MATCDE order, under the new number.
        exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME, DELCDE) "
                            "values ('SYS0001', ?, '10-02', 'B', '주문번호', '-'), "
                            "('SYS0001', ?, '10-03', 'C', '수취인', '')"),
             {kStandard, kStandard});
        // Three headers for the standard layout; the copy test counts three in the copy and three
        // records in the header list.
        exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values "
                            "('SYS0001', ?, 1, 'A', '송장'), ('SYS0001', ?, 2, 'B', '주문번호'), "
                            "('SYS0001', ?, 3, 'C', '수취인')"),
             {kStandard, kStandard, kStandard});
        // Whatever a test does not answer itself is answered OK and must not occur.
        m_unexpected = std::make_unique<ScopedMsgDlgAnswers>();
        screen = std::make_unique<TfLE1118>();
        // The screen's URL opener is replaced, so that the sample workbook test can record the
        // address instead of starting a browser; returning true reports the open as done.
        screen->OpenUrl = [this](const QUrl& url) {
            m_opened << url.toString();
            return true;
        };
        screen->show();
        // An ASSERT in SetUp ends the test at once when the window never becomes exposed, because
        // the drop and key tests need real geometry.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    }
    void TearDown() override {
        // The screen is destroyed before the check, so any message it shows while closing is also
        // caught by the catch-all answers.
        screen.reset();
        EXPECT_TRUE(m_unexpected->calls().empty())
            << texts(m_unexpected->calls()).join('\n').toStdString();
        m_unexpected.reset();
        cleanup();
    }

    // Shows the layout, made first when the number is not stored yet.
    void openLayout(const QString& cus, int number, const QString& name = QStringLiteral("시험")) {
        // "insert ignore" keeps a row that is already stored with its name and options, so a
        // second call for the same number only shows that layout again.
        exec(QStringLiteral("insert ignore into J117 (CUSCDE, CUSSLN, LAYNME) values (?, ?, ?)"),
             {cus, number, name});
        screen->CUSCDE_SA->setText(cus);
        screen->CUSSLN_SA->setText(QString::number(number));
        screen->CUSSLNDSC_SA->setText(name);
        screen->wf_Find_CA();
    }

    // Returns the zero-based record index of the catalogue row with that title, or -1 when the
    // field is not offered. Grid data rows used by goCell and CurrentDataRow are one higher, which
    // is why the tests add 1.
    int fieldRow(const QString& title) const {
        TktGrid* g = screen->grd1;
        for (int r = 0; r < g->GetRecordCount(); ++r)
            if (g->GetCellOfTextArray(g->FindCi(QStringLiteral("EXLNME1")), r).toString() == title)
                return r;
        return -1;
    }

    QString cell(TktGrid* g, const char* field, int row) const {
        return g->GetCellOfTextArray(g->FindCi(QString::fromLatin1(field)), row).toString();
    }

    // Drops the header of the list's data row on the field's row, as the window system delivers it.
    void drop(int headerRow, int row) {
        TktGrid* g = screen->grd1;
        // The target cell is the title column of the field's row; scrolling first keeps its visual
        // rect inside the viewport, so the event position hits that row.
        const QModelIndex index = g->model()->index(row, g->FindCi(QStringLiteral("EXLNME1")));
        g->scrollTo(index);
        const QPoint at = g->visualRect(index).center();
        QMimeData mime;
        // The payload is the header's record index in the header list, written as decimal text,
        // for example "1" for the second header.
        mime.setData(QStringLiteral("application/x-velmorant-layout-header"),
                     QByteArray::number(headerRow));
        // The enter event is checked as accepted because in a real drag a widget that refuses the
        // enter never receives the drop; both events go straight to the viewport, where the grid
        // handles them.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &event);
    }

    QStringList headers(const QString& cus, int number) const {
        // The row helper joins each row's columns with '|', as the expectations show: header
        // number 2 with column B and title 공란 reads "2|B|공란".
        return rows(QStringLiteral("select EXLSER, EXLCDE, EXLNME from J119 where CUSCDE = ? and "
                                   "CUSSLN = ? order by EXLSER"),
                    {cus, number});
    }
    QStringList matches(const QString& cus, int number) const {
        return rows(QStringLiteral("select MATCDE, EXLCDE, EXLNME, DELCDE from J118 where CUSCDE = "
                                   "? and CUSSLN = ? order by MATCDE"),
                    {cus, number});
    }
    // Thirteen columns in a fixed order. For example, "시험|K|A|||B|||/|Y|1|2|N" means LAYNME 시험,
    // TYPE01 K, TYPE02 A, TYPE05 B, GUUMSK "/", MUKGBN Y, MUKSRT 1, MUKFIL 2 and TWOROW N, with
    // the other columns empty.
    QStringList layout(const QString& cus, int number) const {
        return rows(QStringLiteral("select LAYNME, TYPE01, TYPE02, TYPE03, TYPE04, TYPE05, TYPE07, "
                                   "GUKGAA, GUUMSK, MUKGBN, MUKSRT, MUKFIL, TWOROW from J117 where "
                                   "CUSCDE = ? and CUSSLN = ?"),
                    {cus, number});
    }

    // Registers a layout through the dialog opened over the screen; the messages it showed.
    std::vector<MsgDlgCall> registerLayout(const QString& cus, const QString& name) {
        // The dialog is never shown. OwnForm points at the screen, so after Button1 the new number
        // and name are written into the screen's search fields.
        TfLE1118X dialog;
        dialog.OwnForm = screen.get();
        dialog.mCuscde = cus;
        dialog.laynme_SA->setText(name);
        // The scope is opened just before the click, so it captures only the messages the
        // registration itself shows.
        ScopedMsgDlgAnswers answers;
        dialog.Button1->click();
        return answers.calls();
    }

    // Imports the file as the header list of the open layout.
    void import(const QString& path) {
        // The file choice is answered with the given path, so wf_Nick3_CA reads that file without
        // a dialog and replaces the open layout's header list.
        ScopedFileAnswers files({path});
        screen->wf_Nick3_CA();
    }

    // The temporary directory holds the workbooks a test writes and is removed together with the
    // fixture.
    QTemporaryDir dir;
    // The catch-all answers for messages that no inner scope captured; TearDown fails the test if
    // it recorded any.
    std::unique_ptr<ScopedMsgDlgAnswers> m_unexpected;
    std::unique_ptr<TfLE1118> screen;
    QStringList m_opened;
};

// ---- header import ----

TEST_F(LayoutMaster, ImportsTheHeaderRowOfAnXlsxWorkbook) {
    openLayout(kPlain, 1);
    // The day count from the spreadsheet epoch to the chosen day, written into a date-styled cell,
    // which the import must turn back into an ISO day.
    const int day = int(QDate(1899, 12, 30).daysTo(QDate(2026, 3, 7)));
    // The header row mixes cell kinds: a quoted text with a leading space, a blank text, a
    // decimal, a date, a boolean, a whole number, and a last text in AB after a gap.
    std::string row1 = "<row r=\"1\">" + xlsx::inlineCell("A1", QStringLiteral("\" 수화인\"")) +
                       xlsx::inlineCell("B1", QStringLiteral("   ")) +
                       "<c r=\"C1\"><v>3.14159</v></c><c r=\"D1\" s=\"1\"><v>" +
                       std::to_string(day) +
                       "</v></c><c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\"><v>1234567</v></c>" +
                       xlsx::inlineCell("AB1", QStringLiteral("끝")) + "</row>";
    // The data reach two columns further right than the headers.
    std::string row2 = "<row r=\"2\">" + xlsx::inlineCell("A2", QStringLiteral("x")) +
                       xlsx::inlineCell("AD2", QStringLiteral("y")) + "</row>";
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    xlsx::writeSheet(path, row1 + row2);
    ScopedMsgDlgAnswers answers;
    import(path);
    // The import of a good workbook must finish silently; any message it shows is printed on
    // failure.
    EXPECT_TRUE(answers.calls().empty()) << texts(answers.calls()).join('\n').toStdString();

    const QStringList list = headers(kPlain, 1);
    // Thirty entries, because the data row reaches AD: A to Z are 26 columns, AA is 27, AB 28, AC
    // 29 and AD 30. Columns that have data but no header still get a row.
    ASSERT_EQ(list.size(), 30);
    // The surrounding double quotes are removed, but the leading space inside them stays.
    EXPECT_EQ(list[0], QStringLiteral("1|A| 수화인"));
    // A blank-only text, a boolean and a missing cell all become the placeholder 공란.
    EXPECT_EQ(list[1], QStringLiteral("2|B|공란"));
    // The decimal 3.14159 is shown to three decimals as 3.142, while the whole number 1234567 in F
    // stays unchanged.
    EXPECT_EQ(list[2], QStringLiteral("3|C|3.142"));
    EXPECT_EQ(list[3], QStringLiteral("4|D|2026-03-07"));
    EXPECT_EQ(list[4], QStringLiteral("5|E|공란"));
    EXPECT_EQ(list[5], QStringLiteral("6|F|1234567"));
    EXPECT_EQ(list[6], QStringLiteral("7|G|공란"));
    EXPECT_EQ(list[27], QStringLiteral("28|AB|끝"));
    EXPECT_EQ(list[28], QStringLiteral("29|AC|공란"));
    EXPECT_EQ(list[29], QStringLiteral("30|AD|공란"));
    // The list shows what was stored.
    ASSERT_EQ(screen->grd->GetRecordCount(), 30);
    EXPECT_EQ(cell(screen->grd, "EXLCDE", 27), QStringLiteral("AB"));
    EXPECT_EQ(cell(screen->grd, "EXLNME", 0), QStringLiteral(" 수화인"));
}

TEST_F(LayoutMaster, ImportsTheHeaderRowOfAnXlsWorkbook) {
    openLayout(kPlain, 1);
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The label and number helpers take one-based row and column, so (1, 4) is D. The number at
    // (2, 5) lies in the data row and stretches the list to E, whose header is missing and becomes
    // 공란.
    file.write(xls::book(xls::label(1, 1, QStringLiteral("주문번호")) + xls::number(1, 2, 2.5) +
                         xls::label(1, 4, QStringLiteral("\"수량\"")) + xls::number(2, 5, 1)));
    file.close();
    ScopedMsgDlgAnswers answers;
    import(path);
    EXPECT_EQ(headers(kPlain, 1),
              (QStringList{QStringLiteral("1|A|주문번호"), QStringLiteral("2|B|2.5"),
                           QStringLiteral("3|C|공란"), QStringLiteral("4|D|수량"),
                           QStringLiteral("5|E|공란")}));
}

TEST_F(LayoutMaster, AFileThatIsNoWorkbookKeepsTheOldList) {
    openLayout(kPlain, 1);
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '이전')"),
        {kPlain});
    const QString path = dir.filePath(QStringLiteral("notes.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook at all");
    file.close();
    ScopedMsgDlgAnswers answers;
    import(path);
    // Only the start of the text is checked here; the parameterised suite below checks the whole
    // text and the message kind for several contents.
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(answers.calls()[0].text.startsWith(
        QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다.")));
    EXPECT_EQ(headers(kPlain, 1), QStringList{QStringLiteral("1|A|이전")});
}

// Whatever the reader makes of a file that is no workbook, the user reads only the advice to save
// it as a workbook, and the old list stays.
struct NotAWorkbook {
    const char* file;
    QByteArray content;
};

// Reuses the whole LayoutMaster fixture, so every parameter runs with the same customers, screen
// and catch-all answers.
class LayoutMasterNotAWorkbook : public LayoutMaster,
                                 public ::testing::WithParamInterface<NotAWorkbook> {};

TEST_P(LayoutMasterNotAWorkbook, TheMessageIsTheAdviceAlone) {
    openLayout(kPlain, 1);
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '이전')"),
        {kPlain});
    const QString path = dir.filePath(QString::fromUtf8(GetParam().file));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();
    ScopedMsgDlgAnswers answers;
    import(path);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 파일을 열어서 "
                             "엑셀형식으로 저장해 주세요."));
    EXPECT_EQ(answers.calls()[0].kind, mkInformation);
    EXPECT_EQ(headers(kPlain, 1), QStringList{QStringLiteral("1|A|이전")});
}

// Four contents: plain text under each extension, an empty file, and ten bytes whose length is
// given explicitly. Each one must end in the same single advice.
INSTANTIATE_TEST_SUITE_P(Files, LayoutMasterNotAWorkbook,
                         ::testing::Values(NotAWorkbook{"text.xlsx", "not a workbook at all"},
                                           NotAWorkbook{"text.xls", "not a workbook at all"},
                                           NotAWorkbook{"empty.xlsx", QByteArray()},
                                           NotAWorkbook{"zip.xlsx",
                                                        QByteArray("PK\x03\x04broken", 10)}));

// No answers scope is opened here, so any message would reach the catch-all answers and fail
// TearDown; a sheet without columns must empty the list silently.
TEST_F(LayoutMaster, ASheetWithoutColumnsEmptiesTheList) {
    openLayout(kPlain, 1);
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '이전')"),
        {kPlain});
    const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
    xlsx::writeSheet(path, "");
    import(path);
    EXPECT_TRUE(headers(kPlain, 1).isEmpty());
    EXPECT_EQ(screen->grd->GetRecordCount(), 0);
}

// A header the table cannot hold fails the third insert: the list stays the old one.
TEST_F(LayoutMaster, AHeaderSaveThatFailsHalfWayLeavesTheOldList) {
    // Two old headers are stored so that a save that wrote any new row before failing would show
    // up as a changed list.
    openLayout(kPlain, 1);
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '이전1'), (?, 1, 2, 'B', '이전2')"),
        {kPlain, kPlain});
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    // The third header of 600 characters is longer than the title column holds, so its insert
    // fails after the first two have gone through.
    xlsx::writeSheet(path, "<row r=\"1\">" + xlsx::inlineCell("A1", QStringLiteral("a")) +
                               xlsx::inlineCell("B1", QStringLiteral("b")) +
                               xlsx::inlineCell("C1", QString(600, QLatin1Char('x'))) + "</row>");
    ScopedMsgDlgAnswers answers;
    import(path);
    ASSERT_EQ(answers.calls().size(), 1u);
    // Only the kind of the message is checked, not its text, since the text of a database failure
    // can vary.
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    EXPECT_EQ(headers(kPlain, 1),
              (QStringList{QStringLiteral("1|A|이전1"), QStringLiteral("2|B|이전2")}));
}

// The customer check and the layout check are run in turn: with only a customer the import asks
// for the layout type, and with a layout but no customer it asks for the customer code.
TEST_F(LayoutMaster, ImportAsksForTheCustomerAndTheLayoutFirst) {
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    xlsx::writeSheet(path,
                     "<row r=\"1\">" + xlsx::inlineCell("A1", QStringLiteral("a")) + "</row>");
    ScopedMsgDlgAnswers answers;
    screen->CUSCDE_SA->setText(kPlain);
    import(path);
    screen->CUSCDE_SA->clear();
    screen->CUSSLN_SA->setText(QStringLiteral("1"));
    screen->CUSSLNDSC_SA->setText(QStringLiteral("시험"));
    import(path);
    EXPECT_EQ(texts(answers.calls()),
              (QStringList{QStringLiteral("레이아웃타입을 입력하여 주세요.."),
                           QStringLiteral("거래처 코드를 입력하여 주세요.")}));
    // Neither refused import may store headers under the empty customer code.
    EXPECT_TRUE(headers(QString(), 1).isEmpty());
}

// ---- matching ----

class Matching : public LayoutMaster {
protected:
    // Every matching test starts on layout 1 of the plain customer with two headers, A 나라 and B
    // 구분. The find runs again because the headers are inserted after openLayout had already shown
    // the layout.
    void SetUp() override {
        LayoutMaster::SetUp();
        openLayout(kPlain, 1);
        exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values "
                            "(?, 1, 1, 'A', '나라'), (?, 1, 2, 'B', '구분')"),
             {kPlain, kPlain});
        screen->wf_Find_CA();
        ASSERT_EQ(screen->grd->GetRecordCount(), 2);
    }
};

TEST_F(Matching, ADropOnTheCountryWritesItsRowAndTheCountryNameRow) {
    ScopedMsgDlgAnswers answers;
    drop(0, fieldRow(QStringLiteral("국가코드")));
    EXPECT_TRUE(answers.calls().empty());
    // One drop on the country code writes two match rows, 10-09 and 10-10, both taken from header
    // A.
    EXPECT_EQ(matches(kPlain, 1),
              (QStringList{QStringLiteral("10-09|A|나라|"), QStringLiteral("10-10|A|나라|")}));
    const int row = fieldRow(QStringLiteral("국가코드"));
    EXPECT_EQ(cell(screen->grd1, "EXLCDE", row), QStringLiteral("A"));
    EXPECT_EQ(cell(screen->grd1, "EXLNME", row), QStringLiteral("나라"));

    // F5 takes the field's row and the catalogue's "10-3", and leaves "10-10".
    exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) values (?, 1, "
                        "'10-3', 'A', '나라')"),
         {kPlain});
    // Focus is moved into the grid so the F5 press reaches it. The cursor goes to the field's data
    // row, one above its zero-based record index, and QTRY waits until the grid has really moved
    // there.
    screen->grd1->setFocus();
    screen->grd1->goCell(screen->grd1->FindCi(QStringLiteral("EXLNME")), row + 1);
    QTRY_COMPARE(screen->grd1->CurrentDataRow, row + 1);
    QTest::keyClick(screen.get(), Qt::Key_F5);
    EXPECT_EQ(matches(kPlain, 1), QStringList{QStringLiteral("10-10|A|나라|")});
    // After F5 the country row shows no column letter, while the 10-10 row stays stored.
    EXPECT_EQ(cell(screen->grd1, "EXLCDE", row), QString());
}

// The text to remove is typed in the grid and saved when the row edit ends; a field without a
// match has no row to save it on.
TEST_F(Matching, SavesTheTextToRemoveTypedInTheGrid) {
    ScopedMsgDlgAnswers answers;
    drop(0, fieldRow(QStringLiteral("주문번호")));
    TktGrid* g = screen->grd1;
    const int row = fieldRow(QStringLiteral("주문번호"));
    const int col = g->FindCi(QStringLiteral("DELCDE"));
    g->setFocus();
    g->goCell(col, row + 1);
    QTRY_COMPARE(g->CurrentDataRow, row + 1);
    // Each key goes to the open cell editor when there is one; otherwise it goes to the grid,
    // which opens the editor with the first key.
    for (const char ch : {'#', '-'}) {
        QWidget* target = g->EditorOpen() ? QApplication::focusWidget() : g;
        QTest::keyClick(target, ch);
    }
    EXPECT_EQ(screen->CA->GetCurStateMode(), smEdit);
    // Moving to the next row ends the row edit, which saves the typed text and returns the screen
    // from edit to browse mode.
    g->goCell(col, row + 2);
    QTRY_COMPARE(g->CurrentDataRow, row + 2);
    EXPECT_EQ(matches(kPlain, 1), QStringList{QStringLiteral("10-02|A|나라|#-")});
    EXPECT_EQ(screen->CA->GetCurStateMode(), smBrowse);
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(Matching, ADropOnThePickupKindAsksFirst) {
    {
        // The first confirmation is answered No and must write nothing; the second scope answers
        // Yes to the same question.
        ScopedMsgDlgAnswers answers({mrNo});
        drop(1, fieldRow(QStringLiteral("픽업구분")));
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
        EXPECT_TRUE(matches(kPlain, 1).isEmpty());
    }
    ScopedMsgDlgAnswers answers({mrYes});
    drop(1, fieldRow(QStringLiteral("픽업구분")));
    EXPECT_EQ(matches(kPlain, 1), QStringList{QStringLiteral("10-08|B|구분|")});
}

TEST_F(Matching, ADropReplacesTheFieldsOldMatch) {
    ScopedMsgDlgAnswers answers;
    drop(0, fieldRow(QStringLiteral("주문번호")));
    // The second drop on the same field leaves only one row for 10-02, now with header B instead
    // of A.
    drop(1, fieldRow(QStringLiteral("주문번호")));
    EXPECT_EQ(matches(kPlain, 1), QStringList{QStringLiteral("10-02|B|구분|")});
}

TEST_F(Matching, RemovingAllMatchingsTakesTheHeadersToo) {
    // The answers are used in order: the first removal is answered No and keeps the one match, and
    // the second is answered Yes.
    ScopedMsgDlgAnswers answers({mrNo, mrYes});
    drop(0, fieldRow(QStringLiteral("주문번호")));
    screen->wf_Nick1_CA();
    EXPECT_EQ(matches(kPlain, 1).size(), 1);
    screen->wf_Nick1_CA();
    EXPECT_TRUE(matches(kPlain, 1).isEmpty());
    EXPECT_TRUE(headers(kPlain, 1).isEmpty());
    // Removing all matches also empties the stored headers and the header list on the screen.
    EXPECT_EQ(screen->grd->GetRecordCount(), 0);
}

// ---- options ----

TEST_F(Matching, BundlingRefusalsWriteNothing) {
    struct Case {
        const char* what;
        bool ems;
        int key;
        const char* twoRow;
        const char* message;
    };
    // A key of -1 leaves the bundle key combo with nothing chosen. TWOROW "Y" marks split
    // registration, and the EMS case first matches header A to the EMS waybill field.
    const Case cases[] = {
        {"EMS waybill matched", true, 0, "N",
         "ems 송장을 매칭할 시에는 묶음처리를 사용할수 없습니다."},
        {"no bundle key", false, -1, "N", "묶음 처리 항목을 지정해 주세요."},
        {"split registration", false, 1, "Y", "분할등록을 하려면 묶음 처리를 풀어 주세요."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no matches, the given TWOROW and an empty TYPE01, so the 'Z' typed
        // later can show whether anything was written.
        exec(QStringLiteral("delete from J118 where CUSCDE = ?"), {kPlain});
        exec(QStringLiteral(
                 "update J117 set TWOROW = ?, TYPE01 = '' where CUSCDE = ? and CUSSLN = 1"),
             {QString::fromLatin1(c.twoRow), kPlain});
        screen->wf_Find_CA();
        ScopedMsgDlgAnswers answers;
        if (c.ems) drop(0, fieldRow(QStringLiteral("EMS송장번호")));
        const QStringList before = layout(kPlain, 1);
        // Checking bundling enables the key combo; the assert stops the case at once if it stays
        // disabled.
        screen->MUKGBN_SA->click();
        ASSERT_TRUE(screen->ComboMUKFIL->isEnabled());
        screen->ComboMUKFIL->setCurrentIndex(c.key);
        screen->SONOUT_MR->setText(QStringLiteral("Z"));
        screen->BitBtn4->click();
        // Exactly one message per case, and the layout row must be the same as before the save.
        EXPECT_EQ(texts(answers.calls()), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(layout(kPlain, 1), before);
        // Unchecks bundling again, so the next case starts with the option off.
        screen->MUKGBN_SA->click();
    }
}

TEST_F(Matching, SavesTheOptionsOfTheUploadCondition) {
    ScopedMsgDlgAnswers answers;
    drop(0, fieldRow(QStringLiteral("수화인명")));
    drop(1, fieldRow(QStringLiteral("수화인전화번호")));
    screen->ComboBox2->setCurrentIndex(1);
    screen->SONOUT_MR->setText(QStringLiteral("K"));
    screen->GUUMSK_SA->setText(QStringLiteral("/"));
    screen->MUKGBN_SA->click();
    screen->ComboMUKFIL->setCurrentIndex(2);
    screen->Combomuksrt->setCurrentIndex(1);
    screen->BitBtn4->click();
    EXPECT_EQ(texts(answers.calls()), QStringList{QStringLiteral("완료 하였습니다..")});
    // The dropped headers' letters A and B appear among the type columns, next to the typed
    // SONOUT_MR, the mask and the bundling values.
    EXPECT_EQ(layout(kPlain, 1), QStringList{QStringLiteral("시험|K|A|||B|||/|Y|1|2|N")});

    // Shown again, the controls read it back.
    screen->ComboBox2->setCurrentIndex(-1);
    screen->MUKGBN_SA->setChecked(false);
    screen->wf_Find_CA();
    EXPECT_EQ(screen->ComboBox2->currentIndex(), 1);
    EXPECT_TRUE(screen->MUKGBN_SA->isChecked());
    EXPECT_EQ(screen->ComboMUKFIL->currentIndex(), 2);
    EXPECT_EQ(screen->Combomuksrt->currentIndex(), 1);
}

TEST_F(LayoutMaster, AnOwnWaybillCustomerKeepsTheSortedOrder) {
    openLayout(kOwnBill, 1);
    // The customer's own waybill field is offered to this customer.
    EXPECT_GE(fieldRow(QStringLiteral("송장번호")), 0);
    ScopedMsgDlgAnswers answers;
    screen->SONOUT_MR->setText(QStringLiteral("C"));
    // Sorting index 1 is the choice that a customer with own waybills may not save; the other
    // options are filled to show that only the type columns still get written.
    screen->ComboBox2->setCurrentIndex(0);
    screen->GUUMSK_SA->setText(QStringLiteral("/"));
    screen->Combomuksrt->setCurrentIndex(1);
    screen->BitBtn4->click();
    EXPECT_EQ(texts(answers.calls()),
              QStringList{QStringLiteral("송장 자체 업로드시에는 정렬함으로만 지정해야 합니다.")});
    // After the refusal the sort combo is set back to index 0.
    EXPECT_EQ(screen->Combomuksrt->currentIndex(), 0);
    // The type columns are written, the rest is not.
    EXPECT_EQ(layout(kOwnBill, 1), QStringList{QStringLiteral("시험|C|||||||||||")});
}

TEST_F(LayoutMaster, TheOwnWaybillFieldIsOfferedOnlyToThoseCustomers) {
    openLayout(kPlain, 1);
    // For the plain customer the own waybill field is missing, while the EMS waybill field is
    // still offered.
    EXPECT_EQ(fieldRow(QStringLiteral("송장번호")), -1);
    EXPECT_GE(fieldRow(QStringLiteral("EMS송장번호")), 0);
}

// Fields marked "p" and the state code carry a pink title; the others the grid's own colour.
TEST_F(LayoutMaster, PaintsTheHighlightedFieldTitles) {
    openLayout(kPlain, 1);
    TktGrid* g = screen->grd1;
    // Reads the background role of the field's title cell and fails the expectation when the field
    // is not in the catalogue.
    const auto background = [&](const QString& title) {
        const int row = fieldRow(title);
        EXPECT_GE(row, 0) << title.toStdString();
        return g->model()
            ->index(row, g->FindCi(QStringLiteral("EXLNME1")))
            .data(Qt::BackgroundRole);
    };
    const QColor pink(0xFF, 0xBB, 0xFF);
    EXPECT_EQ(background(QStringLiteral("국가코드")).value<QColor>(), pink);
    EXPECT_EQ(background(QStringLiteral("주코드")).value<QColor>(), pink);
    EXPECT_NE(background(QStringLiteral("주문번호")).value<QColor>(), pink);
}

// A customer user works on its own layouts only: the customer code is the session's, hidden.
TEST_F(LayoutMaster, ACustomerUserSeesNoCustomerCode) {
    // The screen is rebuilt after the session globals change, because the user kind and customer
    // take effect when the screen is built.
    screen.reset();
    gUserKind = QStringLiteral("거래처");
    gCUSCDE = kPlain;
    gCUSNME = QStringLiteral("레이아웃 시험");
    screen = std::make_unique<TfLE1118>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    EXPECT_FALSE(screen->CUSCDE_SA->isVisible());
    EXPECT_FALSE(screen->CustomerLabel->isVisible());
    EXPECT_EQ(screen->CUSCDE_SA->text(), kPlain);
    exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN, LAYNME) values (?, 1, '내 양식')"),
         {kPlain});
    screen->CUSSLN_SA->setText(QStringLiteral("1"));
    screen->CUSSLNDSC_SA->setText(QStringLiteral("내 양식"));
    // The delete is confirmed with Yes. The hidden customer code still holds the session's
    // customer, so the layout is removed under that code.
    ScopedMsgDlgAnswers answers({mrYes});
    screen->BitBtn2->click();
    EXPECT_TRUE(layout(kPlain, 1).isEmpty());
}

// The customer code joins L003 on its name column, as every customer code of a search area does.
TEST_F(LayoutMaster, TheCustomerCodeJoinsTheCustomersName) {
    // The attribute must exist before its join settings are read, hence the ASSERT first.
    const TkcPopEditAttr* code = screen->CUSCDE_SA->Attribute();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->JoinTable, QStringLiteral("L003"));
    EXPECT_EQ(code->JoinField, QStringLiteral("CUSNME"));
    EXPECT_EQ(code->ChkReturnControl, screen->CUSNME_SA);
}

// Before a layout is shown the grid lists the catalogue: all of it for head-office department
// 103, for others the offered fields below "45".
TEST_F(LayoutMaster, ListsTheCatalogueByDepartmentAtStart) {
    // At department 102 the catalogue leaves out 국가명 and 다국어이름 but offers 국가코드.
    EXPECT_EQ(fieldRow(QStringLiteral("국가명")), -1);
    EXPECT_EQ(fieldRow(QStringLiteral("다국어이름")), -1);
    EXPECT_GE(fieldRow(QStringLiteral("국가코드")), 0);
    EXPECT_EQ(fieldRow(QStringLiteral("송화주명")), -1); // no options offer the sender fields
    // The screen is rebuilt with department 103 to show that the catalogue is chosen when the
    // screen is built.
    screen.reset();
    gDPTCDE = QStringLiteral("103");
    screen = std::make_unique<TfLE1118>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    EXPECT_GE(fieldRow(QStringLiteral("국가명")), 0);
    EXPECT_GE(fieldRow(QStringLiteral("다국어이름")), 0);
}

// ---- layouts ----

TEST_F(LayoutMaster, DeletingALayoutRemovesItsThreeTables) {
    openLayout(kPlain, 2);
    exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE) values (?, 2, '10-02')"),
         {kPlain});
    exec(QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER) values (?, 2, 1)"), {kPlain});
    // Layout 1 is shown, and then the number field is set to 2. The delete must act on the typed
    // number, as the checks on both layouts below show.
    openLayout(kPlain, 1);
    ScopedMsgDlgAnswers answers({mrYes});
    screen->CUSSLN_SA->setText(QStringLiteral("2"));
    screen->BitBtn2->click();
    EXPECT_EQ(texts(answers.calls()),
              (QStringList{QStringLiteral(" 해당 레이아웃 타입을 삭제하시겠습니까   "),
                           QStringLiteral(" 레이아웃이 삭제 되었습니다.")}));
    EXPECT_TRUE(layout(kPlain, 2).isEmpty());
    EXPECT_TRUE(matches(kPlain, 2).isEmpty());
    EXPECT_TRUE(headers(kPlain, 2).isEmpty());
    EXPECT_EQ(layout(kPlain, 1).size(), 1);
    // After the delete the number field is emptied.
    EXPECT_TRUE(screen->CUSSLN_SA->text().isEmpty());
}

TEST_F(LayoutMaster, CopiesAStandardLayoutOntoANewNumber) {
    openLayout(kPlain, 1);
    openLayout(kPlain, 2);
    // The typed 5 is not the target: with layouts 1 and 2 stored, the copy goes to the next number
    // after the highest, 3, and shows it.
    screen->CUSSLN_SA->setText(QStringLiteral("5")); // a number the customer does not have
    screen->cxCombo->setCurrentIndex(
        screen->cxCombo->findText(QString::number(kStandard) + QStringLiteral(":시험표준")));
    ASSERT_GE(screen->cxCombo->currentIndex(), 0);
    ScopedMsgDlgAnswers answers;
    screen->cxButton1->click();
    EXPECT_EQ(texts(answers.calls()), QStringList{QStringLiteral("복사가 되었습니다..")});
    EXPECT_EQ(layout(kPlain, 3), QStringList{QStringLiteral("시험표준|A|||||B||||||")});
    EXPECT_EQ(matches(kPlain, 3), (QStringList{QStringLiteral("10-02|B|주문번호|"),
                                               QStringLiteral("10-03|C|수취인|")}));
    EXPECT_EQ(headers(kPlain, 3).size(), 3);
    EXPECT_EQ(screen->CUSSLN_SA->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->grd->GetRecordCount(), 3);
}

TEST_F(LayoutMaster, CopiesAStandardLayoutOverAnExistingOneWhenTold) {
    openLayout(kPlain, 4, QStringLiteral("이전"));
    exec(QStringLiteral(
             "insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE) values (?, 4, '11-01', 'Q')"),
         {kPlain});
    screen->cxCombo->setCurrentIndex(
        screen->cxCombo->findText(QString::number(kStandard) + QStringLiteral(":시험표준")));
    {
        // Answering No to the overwrite question must keep the old name of layout 4.
        ScopedMsgDlgAnswers answers({mrNo});
        screen->cxButton1->click();
        EXPECT_EQ(layout(kPlain, 4).value(0).section('|', 0, 0), QStringLiteral("이전"));
    }
    ScopedMsgDlgAnswers answers({mrYes});
    screen->cxButton1->click();
    EXPECT_EQ(
        texts(answers.calls()),
        (QStringList{QStringLiteral("복사 대상에 기존의 레이아웃 있습니다. 진행하시겠습니까.?"),
                     QStringLiteral("복사가 되었습니다..")}));
    EXPECT_EQ(layout(kPlain, 4).value(0).section('|', 0, 0), QStringLiteral("시험표준"));
    // The old match 11-01 has gone, and only the standard's two matches remain.
    EXPECT_EQ(matches(kPlain, 4).size(), 2);
    // A copy onto an existing number must not fall back to a new number.
    EXPECT_TRUE(layout(kPlain, 5).isEmpty());
}

// Every operation that writes refuses a layout number that is no whole number before it writes.
TEST_F(LayoutMaster, ALayoutNumberThatIsNoNumberIsRefused) {
    openLayout(kPlain, 1);
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '나라')"),
        {kPlain});
    screen->wf_Find_CA();
    const QStringList before = layout(kPlain, 1) + headers(kPlain, 1);
    // A copy source is chosen, so that the copy reaches its number check and is not stopped
    // earlier for lack of a source.
    screen->cxCombo->setCurrentIndex(0);
    // Display is included even though it does not write; it must refuse the same text.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"delete", [&] { screen->BitBtn2->click(); }},
        {"remove all", [&] { screen->wf_Nick1_CA(); }},
        {"options", [&] { screen->BitBtn4->click(); }},
        {"copy", [&] { screen->cxButton1->click(); }},
        {"header save", [&] { screen->wf_Save_CA(); }},
        {"display", [&] { screen->wf_Find_CA(); }},
    };
    for (const auto& [what, run] : operations) {
        SCOPED_TRACE(what);
        screen->CUSSLN_SA->setText(QStringLiteral("1 OR 1=1"));
        screen->CUSSLNDSC_SA->setText(QStringLiteral("시험"));
        // No answers are given in order, and every question is answered Yes by default, so any
        // confirmation lets the operation go on to the point where the number must be refused.
        ScopedMsgDlgAnswers answers({}, mrYes);
        run();
        EXPECT_TRUE(texts(answers.calls()).contains(kNumberRefused));
        EXPECT_EQ(layout(kPlain, 1) + headers(kPlain, 1), before);
    }
}

// ---- the sample workbook ----

TEST_F(LayoutMaster, TheSampleWorkbookOpensFromTheDownloadFolder) {
    // The registry key holds the download base setting. The test removes the value at the end, so
    // no later run starts with it set.
    RegistryKey services(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services"));
    openLayout(kPlain, 1, QStringLiteral("EMS표준"));
    ScopedMsgDlgAnswers answers;
    screen->cxButton2->click();
    // Without headers shown, the sample button only tells the user to load the list first.
    EXPECT_EQ(texts(answers.calls()),
              QStringList{QStringLiteral("왼쪽 그리드에 데이터를 먼저 불러와야 합니다..")});
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 1, 1, "
                       "'A', '나라')"),
        {kPlain});
    screen->wf_Find_CA();
    answers.clearCalls();
    // Without a base address, one message is shown and no URL is opened.
    services.deleteValue(QStringLiteral("DownloadBaseUrl"));
    screen->cxButton2->click();
    EXPECT_EQ(answers.calls().size(), 1u); // no address: nothing opens, and the user is told
    EXPECT_TRUE(m_opened.isEmpty());
    services.writeString(QStringLiteral("DownloadBaseUrl"),
                         QStringLiteral("http://127.0.0.1:9/download/"));
    screen->cxButton2->click();
    // The file name is appended to the stored base as it stands, with an upper-case extension.
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("http://127.0.0.1:9/download/sampledata.XLSX")});
    services.deleteValue(QStringLiteral("DownloadBaseUrl"));

    // Another layout asks for the template's file instead.
    screen->CUSSLNDSC_SA->setText(QStringLiteral("자사몰"));
    // The chosen path has no extension, and the screen adds ".XLSX" to it for the template file.
    const QString chosen = dir.filePath(QStringLiteral("orders"));
    ScopedFileAnswers files({chosen});
    screen->cxButton2->click();
    EXPECT_EQ(screen->TemplateFile(), chosen + QStringLiteral(".XLSX"));
    // The template case opens no URL; the one entry is still the earlier one.
    EXPECT_EQ(m_opened.size(), 1);
}

// The layout lookup lists the layouts of the customer shown, and a choice shows the layout.
TEST_F(LayoutMaster, TheLayoutLookupShowsTheChosenLayout) {
    openLayout(kPlain, 2, QStringLiteral("둘째"));
    exec(
        QStringLiteral("insert into J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) values (?, 2, 1, "
                       "'A', '나라')"),
        {kPlain});
    screen->CUSSLN_SA->clear();
    screen->CUSSLNDSC_SA->clear();
    PopupQuery asked;
    // The popup opener is swapped for one that records the query and acts as the user's choice of
    // layout 2. It is restored right after the click so that later tests use the real opener.
    const auto before = TkcPopEdit::DefaultPopupOpener;
    TkcPopEdit::DefaultPopupOpener = [&](RemoteConnection*, const PopupQuery& query,
                                         TkcPopEdit* edit, TkcEdit* nameEdit, const QString&) {
        asked = query;
        edit->setText(QStringLiteral("2"));
        nameEdit->setText(QStringLiteral("둘째"));
    };
    screen->CUSSLN_SA->DoPopBtnClick();
    TkcPopEdit::DefaultPopupOpener = before;
    // The lookup query takes one parameter, the customer code shown on the screen.
    ASSERT_EQ(asked.params().size(), 1);
    EXPECT_EQ(asked.params()[0].text(), kPlain);
    // The choice shows the layout at once, so its single header is listed.
    EXPECT_EQ(screen->grd->GetRecordCount(), 1);
}

// ---- the layout type dialog ----

TEST_F(LayoutMaster, TheDialogNumbersNewLayoutsBelow81) {
    struct Case {
        std::vector<int> stored;
        int next;
    };
    // The next number is the highest stored number up to 80 plus one: none gives 1, {3, 85} gives
    // 4, {80} gives 81, and {1, 2, 81, 82} gives 3.
    const Case cases[] = {{{}, 1}, {{3, 85}, 4}, {{80}, 81}, {{1, 2, 81, 82}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        exec(QStringLiteral("delete from J117 where CUSCDE = ?"), {kPlain});
        for (const int n : c.stored)
            exec(QStringLiteral("insert into J117 (CUSCDE, CUSSLN) values (?, ?)"), {kPlain, n});
        screen->CUSCDE_SA->setText(kPlain);
        // The name with spaces around it is stored and shown unchanged, while a name of spaces
        // alone is refused in the next test.
        EXPECT_TRUE(registerLayout(kPlain, QStringLiteral(" 새 양식 ")).empty());
        EXPECT_EQ(layout(kPlain, c.next).value(0).section('|', 0, 0), QStringLiteral(" 새 양식 "));
        EXPECT_EQ(screen->CUSSLN_SA->text(), QString::number(c.next));
        EXPECT_EQ(screen->CUSSLNDSC_SA->text(), QStringLiteral(" 새 양식 "));
    }
}

TEST_F(LayoutMaster, TheDialogRefusesABlankName) {
    // Only the text, the caption and the number of messages are checked, and no layout may be
    // stored.
    const std::vector<MsgDlgCall> calls = registerLayout(kPlain, QStringLiteral("   "));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("타입명을 등록해 주세요."));
    EXPECT_EQ(calls[0].caption, QStringLiteral("레이아타입등록"));
    EXPECT_TRUE(layout(kPlain, 1).isEmpty());
}

// The screen's button opens the dialog modally; the name typed there becomes the shown layout.
TEST_F(LayoutMaster, TheAddButtonOpensTheDialogAndShowsTheNewLayout) {
    openLayout(kPlain, 1);
    ScopedMsgDlgAnswers answers;
    // ModalWatch runs the lambda when a TfLE1118X opens modally, inside its event loop. The lambda
    // types the name and confirms, so the click below returns.
    auto watch = ModalWatch::on<TfLE1118X>([](TfLE1118X* dialog) {
        QTest::keyClicks(dialog->laynme_SA, QStringLiteral("NEW"));
        dialog->Button1->click();
    });
    screen->BitBtn1->click();
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(layout(kPlain, 2).value(0).section('|', 0, 0), QStringLiteral("NEW"));
    // With layout 1 stored, the new layout gets number 2, and the screen shows it.
    EXPECT_EQ(screen->CUSSLN_SA->text(), QStringLiteral("2"));
}

// Opened without a customer the dialog stores the layout under the empty code; the screen then
// asks for the customer when it shows it.
TEST_F(LayoutMaster, TheDialogWithoutACustomerStoresUnderTheEmptyCode) {
    // The dialog still stores the layout, and the screen then asks for the customer code while
    // showing it; cleanup removes rows under the empty code.
    EXPECT_TRUE(texts(registerLayout(QString(), QStringLiteral("무명")))
                    .contains(QStringLiteral("거래처 코드를 입력하여 주세요.")));
    EXPECT_EQ(layout(QString(), 1).value(0).section('|', 0, 0), QStringLiteral("무명"));
}

TEST(LayoutItemPart, CutsAtEachSeparator) {
    // Splits at ':', '+', ',', '.' and ';'. An index past the end gives the last part, as "a+b"
    // with index 7 gives "b". A negative index or an empty text gives an empty result.
    EXPECT_EQ(TfLE1118::wf_Item_Part(QStringLiteral("3:EMS표준"), 0), QStringLiteral("3"));
    EXPECT_EQ(TfLE1118::wf_Item_Part(QStringLiteral("3:EMS표준"), 1), QStringLiteral("EMS표준"));
    EXPECT_EQ(TfLE1118::wf_Item_Part(QStringLiteral("a+b,c.d;e"), 3), QStringLiteral("d"));
    EXPECT_EQ(TfLE1118::wf_Item_Part(QStringLiteral("a+b"), 7), QStringLiteral("b"));
    EXPECT_EQ(TfLE1118::wf_Item_Part(QStringLiteral("a+b"), -1), QString());
    EXPECT_EQ(TfLE1118::wf_Item_Part(QString(), 0), QString());
}

} // namespace
