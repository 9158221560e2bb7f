// 송장번호 관리마스터 등록 offscreen against the real data server: saves typed into the grid with
// their outcome, message and cursor, the delete asked first and refused for a used block, a new
// block's first number, a row the numbering moved after the list, and the remaining-number boxes.
// Test blocks are of the carrier "ZN", a carrier code of the test, with the numbering's sub-codes
// "3" and "2".

#include "framework/Navigator.h"
#include "framework/StatementRunner.h"
#include "framework/grid/Grid.h"
#include "masters/LE5013.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/WaybillNumbers.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/NumberBlockScope.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers the client environment with googletest, which takes ownership of it; keeping the
// pointer makes the registration run before any test.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// One J110 row as put writes it: sub-code, fixed number, the range FRMNUM to TOONUM, CURNUM,
// USECHK as a flag, and the successor's key and range, which default to 0.
struct Block {
    const char* sub;
    qint64 fix, frm, too, cur;
    bool active;
    qint64 nxtNum = 0, nxtFrm = 0, nxtToo = 0;
};

// Inserts the block under the given carrier. Every such row gets TAKNUM 'T1', which is how the
// expected rows tell blocks put here (ending in "T1") from those saved through the screen.
void put(const QString& carrier, const Block& b) {
    exec(QStringLiteral("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO, TAKNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "'T1')"),
         {carrier, QString::fromLatin1(b.sub), b.fix, b.active ? "Y" : "N", b.frm, b.too, b.cur,
          b.nxtNum, b.nxtFrm, b.nxtToo});
}

// The test carrier's rows: sub-code, fixed number, range, CURNUM, USECHK, successor, TAKNUM.
QStringList stored(const QString& carrier = QStringLiteral("ZN")) {
    // Rows come ordered by sub-code and then fixed number, so an expected list compares in a fixed
    // order; the carrier itself is left out of each string.
    return rows(QStringLiteral("SELECT CONCAT_WS('|', TAKCD1, FIXNUM, FRMNUM, TOONUM, CURNUM, "
                               "USECHK, NXTNUM, NXTFRM, NXTTOO, TAKNUM) FROM J110 WHERE TAKCDE = "
                               "? ORDER BY TAKCD1, FIXNUM"),
                {carrier});
}

// Reads a number as the grid shows it, with thousands separators: "2,484" gives 2484, and empty or
// non-numeric text gives 0.
qint64 numberOf(const QString& text) {
    return QString(text).remove(QLatin1Char(',')).toLongLong();
}

class NumberBlockScreenTest : public ::testing::Test {
protected:
    // Starts from no test blocks, then registers the two test carrier codes under C-025.
    void SetUp() override {
        clean();
        // ZLONGER is a carrier code longer than J110 holds.
        exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME) VALUES ('C-025', 'ZN', "
                            "'시험택배'), "
                            "('C-025', 'ZLONGER', '시험긴코드')"));
    }
    // The screen is closed before the rows it lists are removed.
    void TearDown() override {
        form.reset();
        clean();
    }
    // Removes every J110 row of a carrier code starting with Z, which covers ZN and ZLONGER, and
    // the two J104 codes.
    static void clean() {
        exec(QStringLiteral("DELETE FROM J110 WHERE TAKCDE LIKE 'Z%'"));
        exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'C-025' AND CDEKEY IN ('ZN', "
                            "'ZLONGER')"));
    }

    // Opens a fresh screen and waits until it is the active window, so that key clicks reach it.
    void open() {
        form = std::make_unique<TfLE5013>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Gives the grid's column index for a field; cell gives the text shown at that column and row,
    // with rows counted from 1.
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QString cell(const char* field, int row) const { return form->grd->CellText(col(field), row); }
    // The grid row listing the test carrier's block, 0 when none.
    int rowOf(const char* sub, qint64 fix, const char* carrier = "ZN") const {
        // Each listed row is compared on carrier, sub-code and fixed number, with the fixed number
        // read without separators.
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            if (cell("TAKCDE", r) == QLatin1String(carrier) &&
                cell("TAKCD1", r) == QLatin1String(sub) && numberOf(cell("FIXNUM", r)) == fix)
                return r;
        return 0;
    }
    // Puts the grid's cursor on the block's row; false when it is not listed.
    bool pointAt(const char* sub, qint64 fix) {
        const int row = rowOf(sub, fix);
        if (row == 0) return false;
        // The grid takes focus before the cursor moves, so the keys that follow go to it.
        form->grd->setFocus();
        form->grd->goCell(col("FRMNUM"), row);
        return true;
    }
    // A key where the user is: the grid or its open cell editor.
    void key(Qt::Key k) {
        // When nothing has focus, the key goes to the grid.
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : form->grd, k);
    }
    // Types over a cell through its editor and tabs on, but in the last column, where a tab would
    // start the next row, leaves the editor open; "USECHK" is ticked or unticked ("Y", "N") with
    // the space bar.
    void typeInto(const char* field, int row, const QString& text) {
        TktGrid* g = form->grd;
        g->setFocus();
        g->goCell(col(field), row);
        if (QLatin1String(field) == QLatin1String("USECHK")) {
            // The tick is toggled only when it differs from the wanted value, because a second
            // space would flip it back.
            if (g->CellText(col(field), row) != text) key(Qt::Key_Space);
            ASSERT_EQ(g->CellText(col(field), row), text);
            return;
        }
        // Opening the editor must move focus to a line edit. Selecting all first makes the typed
        // text replace the cell's text instead of adding to it.
        g->edit(g->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << field;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Tabs only before the last column, so a save typed from the last column starts no new
        // row.
        if (col(field) < g->ColCount() - 1) QTest::keyClick(editor, Qt::Key_Tab);
    }

    std::unique_ptr<TfLE5013> form;
};

// One field and the text typed into it.
struct Typed {
    const char* field;
    const char* text;
};

// A save typed on the screen over the stored blocks: the row edited (sub-code null for a new
// row), what is typed, the notice ("" when saved), the cursor's column after a refusal and the
// test carrier's rows afterwards (none given: as they were).
struct SaveCase {
    const char* name;
    std::vector<Block> blocks;
    const char* sub;
    qint64 fix;
    std::vector<Typed> typed;
    QString message;
    const char* focus;
    QStringList after;
};

TEST_F(NumberBlockScreenTest, SavesAndRefusals) {
    // unused has CURNUM equal to FRMNUM, so no number has been drawn from it. used has CURNUM
    // 1200, two hundred past its FRMNUM of 1000.
    const Block unused{"3", 71, 1000, 2000, 1000, true, 72, 0, 5000};
    const Block used{"3", 71, 1000, 2000, 1200, true, 72, 0, 5000};
    // dup answers a key another block already holds.
    const QString dup = QStringLiteral("중복된 자료입니다..");
    // usedMsg refuses any change to a used block's key or FRMNUM, and any TOONUM below its CURNUM;
    // a TOONUM equal to CURNUM 1200 passes.
    const QString usedMsg = QStringLiteral("이미 번호가 사용된 블록입니다..");
    // overlap covers a range meeting another sub-code's range or active successor, and a successor
    // meeting another range or its own block. A successor starting at the TOONUM (800) of the row
    // under its key passes; one starting below it (100) does not.
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    // second refuses a second active block within one sub-code, while each sub-code may keep one
    // active block of its own.
    const QString second = QStringLiteral("사용중인 블록이 이미 있습니다..");
    // Saving a new or unused block sets CURNUM to FRMNUM: 1000 for the new block, 1500 after a
    // range move, and 1000 for a block stored with CURNUM 0. A carrier code too long for J110
    // fails the write with the save message and leaves the cursor on FIXNUM.
    const std::vector<SaveCase> cases{
        {"a new block starts at its first serial",
         {},
         nullptr,
         0,
         {{"TAKCDE", "ZN"},
          {"TAKCD1", "3"},
          {"FIXNUM", "71"},
          {"FRMNUM", "1000"},
          {"TOONUM", "2000"},
          {"USECHK", "Y"},
          {"NXTNUM", "72"},
          {"NXTTOO", "5000"}},
         "",
         "",
         {"3|71|1000|2000|1000|Y|72|0|5000|"}},
        {"a failed write",
         {},
         nullptr,
         0,
         {{"TAKCDE", "ZLONGER"},
          {"TAKCD1", "3"},
          {"FIXNUM", "71"},
          {"FRMNUM", "1000"},
          {"TOONUM", "2000"}},
         QStringLiteral("데이타가 저장이 안되었습니다"),
         "FIXNUM",
         {}},
        {"range change of an unused block: CURNUM follows FRMNUM",
         {unused},
         "3",
         71,
         {{"FRMNUM", "1500"}, {"TOONUM", "2500"}, {"NXTFRM", "2500"}},
         "",
         "",
         {"3|71|1500|2500|1500|Y|72|2500|5000|T1"}},
        {"an unused block whose CURNUM lies below FRMNUM",
         {{"3", 71, 1000, 2000, 0, true}},
         "3",
         71,
         {{"TOONUM", "3000"}},
         "",
         "",
         {"3|71|1000|3000|1000|Y|0|0|0|T1"}},
        {"fixed-number change of an unused block",
         {unused},
         "3",
         71,
         {{"FIXNUM", "73"}},
         "",
         "",
         {"3|73|1000|2000|1000|Y|72|0|5000|T1"}},
        {"sub-code change of an unused block",
         {unused},
         "3",
         71,
         {{"TAKCD1", "2"}},
         "",
         "",
         {"2|71|1000|2000|1000|Y|72|0|5000|T1"}},
        {"a key another block has",
         {unused, {"3", 73, 3000, 4000, 3000, false}},
         "3",
         71,
         {{"FIXNUM", "73"}},
         dup,
         "FIXNUM",
         {}},
        {"fixed-number change of a used block",
         {used},
         "3",
         71,
         {{"FIXNUM", "73"}},
         usedMsg,
         "FIXNUM",
         {}},
        {"sub-code change of a used block",
         {used},
         "3",
         71,
         {{"TAKCD1", "2"}},
         usedMsg,
         "FIXNUM",
         {}},
        {"FRMNUM change of a used block",
         {used},
         "3",
         71,
         {{"FRMNUM", "900"}},
         usedMsg,
         "FRMNUM",
         {}},
        {"TOONUM below CURNUM of a used block",
         {used},
         "3",
         71,
         {{"TOONUM", "1199"}},
         usedMsg,
         "TOONUM",
         {}},
        {"a used block retired with its range cut to CURNUM",
         {used},
         "3",
         71,
         {{"TOONUM", "1200"}, {"USECHK", "N"}},
         "",
         "",
         {"3|71|1000|1200|1200|N|72|0|5000|T1"}},
        {"a range over a retired block of another sub-code",
         {{"3", 71, 1000, 1400, 1000, true}, {"2", 71, 1500, 2500, 2500, false}},
         "3",
         71,
         {{"TOONUM", "2000"}},
         overlap,
         "FRMNUM",
         {}},
        {"a range over the successor of another sub-code's active block",
         {{"3", 71, 1000, 1400, 1000, true}, {"2", 80, 0, 100, 0, true, 71, 1900, 3000}},
         "3",
         71,
         {{"TOONUM", "2000"}},
         overlap,
         "FRMNUM",
         {}},
        {"a successor over another sub-code's range",
         {unused, {"2", 72, 4000, 6000, 4000, false}},
         "3",
         71,
         {{"NXTFRM", "3000"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor over its own range",
         {unused},
         "3",
         71,
         {{"NXTNUM", "71"}, {"NXTFRM", "1500"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor below the TOONUM of the row under its key",
         {unused, {"3", 75, 600, 800, 800, false}},
         "3",
         71,
         {{"NXTNUM", "75"}, {"NXTFRM", "100"}, {"NXTTOO", "500"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor from the TOONUM of the row under its key",
         {unused, {"3", 75, 600, 800, 800, false}},
         "3",
         71,
         {{"NXTNUM", "75"}, {"NXTFRM", "800"}, {"NXTTOO", "900"}},
         "",
         "",
         {"3|71|1000|2000|1000|Y|75|800|900|T1", "3|75|600|800|800|N|0|0|0|T1"}},
        {"a second active block",
         {unused, {"3", 73, 3000, 4000, 3000, false}},
         "3",
         73,
         {{"USECHK", "Y"}},
         second,
         "USECHK",
         {}},
        {"the active block of another sub-code",
         {unused, {"2", 73, 3000, 4000, 3000, false}},
         "2",
         73,
         {{"USECHK", "Y"}},
         "",
         "",
         {"2|73|3000|4000|3000|Y|0|0|0|T1", "3|71|1000|2000|1000|Y|72|0|5000|T1"}},
    };
    // Each case starts from an empty test carrier and freshly registered codes, puts its blocks,
    // and snapshots them before the screen opens.
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        SetUp();
        for (const Block& b : c.blocks)
            put(QStringLiteral("ZN"), b);
        const QStringList before = stored();
        // Records each dialog the screen shows, so the messages can be compared.
        ScopedMsgDlgAnswers answers;
        open();
        int row = 0;
        // A null sub-code means a new row: F3 puts the screen in insert mode, and the cursor row
        // is the one to type into. Otherwise the stored block's row is found in the list.
        if (c.sub) {
            row = rowOf(c.sub, c.fix);
            ASSERT_GT(row, 0);
        } else {
            key(Qt::Key_F3);
            ASSERT_EQ(form->CA->GetCurStateMode(), smInsert);
            row = form->grd->CursorRow();
        }
        for (const Typed& t : c.typed)
            typeInto(t.field, row, QString::fromLatin1(t.text));
        // F4 saves. Exactly the expected dialog, or none, must appear, and the stored rows must
        // match the case's list, or stay as before when the case gives none.
        key(Qt::Key_F4);
        EXPECT_EQ(answers.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(stored(), c.after.isEmpty() ? before : c.after);
        if (c.message.isEmpty()) {
            // The grid shows each block under its key with the CURNUM stored.
            for (const QString& after : c.after) {
                // Each expected string splits into sub-code, fixed number and the rest, with
                // CURNUM at index 4.
                const QStringList v = after.split(QLatin1Char('|'));
                const int r = rowOf(v[0].toLatin1().constData(), v[1].toLongLong());
                ASSERT_GT(r, 0) << after.toStdString();
                EXPECT_EQ(numberOf(cell("CURNUM", r)), v[4].toLongLong()) << after.toStdString();
            }
        } else {
            // The row stays in edit with the cursor on the column to mend.
            EXPECT_NE(form->CA->GetCurStateMode(), smBrowse);
            EXPECT_EQ(form->grd->CursorRow(), row);
            EXPECT_EQ(form->grd->CursorCol(), col(c.focus));
            // Escape abandons the refused edit before the screen is closed.
            key(Qt::Key_Escape);
        }
        // The screen is closed so that the next case opens on its own rows.
        form.reset();
    }
}

TEST_F(NumberBlockScreenTest, ANewBlockHandsOutItsFirstSerialPlusOneAndIsEditedAgain) {
    ScopedMsgDlgAnswers answers;
    open();
    key(Qt::Key_F3);
    const int row = form->grd->CursorRow();
    for (const Typed& t : std::vector<Typed>{{"TAKCDE", "ZN"},
                                             {"TAKCD1", "3"},
                                             {"FIXNUM", "71"},
                                             {"FRMNUM", "1000"},
                                             {"TOONUM", "2000"},
                                             {"USECHK", "Y"}})
        typeInto(t.field, row, QString::fromLatin1(t.text));
    key(Qt::Key_F4);
    ASSERT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    // The new block is listed with CURNUM at its FRMNUM of 1000.
    EXPECT_EQ(numberOf(cell("CURNUM", row)), 1000);
    // CURNUM is the numbering's: no editor opens on it.
    form->grd->goCell(col("CURNUM"), row);
    form->grd->edit(form->grd->currentIndex());
    // No line edit gets focus, so the cell cannot be typed over.
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // The row as saved, CURNUM included, is the row its next edit starts from.
    typeInto("TOONUM", row, QStringLiteral("2500"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    // The new range is stored and CURNUM is still 1000; TAKNUM stays empty for a row saved on the
    // screen.
    EXPECT_EQ(stored(), QStringList{"3|71|1000|2500|1000|Y|0|0|0|"});

    // The first number drawn from the block is FRMNUM + 1, that is 1000 + 1 = 1001 under fixed
    // number 71, and CURNUM moves to 1001.
    EXPECT_EQ(fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QStringLiteral("3"), 1),
              WaybillNumbers::DomesticNumber(71, 1001));
    EXPECT_EQ(stored(), QStringList{"3|71|1000|2500|1001|Y|0|0|0|"});
}

// The numbering's sub-series are "2" or "3", and none at all for the postal series: blocks of
// each are entered and changed on the screen.
TEST_F(NumberBlockScreenTest, TheNumberingsOwnSubSeriesAreEnteredAndChanged) {
    // Carrier 03 is taken into the scope for this test. An active 03 block is put first, with no
    // sub-code, fixed number 70 and range 1 to 500.
    NumberBlockScope scope(fKDM->db, {QStringLiteral("03")});
    ScopedMsgDlgAnswers answers;
    put(QStringLiteral("03"), {"", 70, 1, 500, 1, true});
    open();
    const struct {
        const char *carrier, *sub, *fix;
    } blocks[] = {{"ZN", "3", "71"}, {"ZN", "2", "73"}, {"03", "", "72"}};
    // Three retired blocks are entered through the screen: two of ZN with sub-codes 3 and 2, and
    // one of 03 with none.
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.fix);
        key(Qt::Key_F3);
        const int row = form->grd->CursorRow();
        std::vector<Typed> typed{{"TAKCDE", b.carrier}, {"TAKCD1", b.sub},  {"FIXNUM", b.fix},
                                 {"FRMNUM", "1000"},    {"TOONUM", "2000"}, {"USECHK", "N"}};
        // For the series without a sub-code, the TAKCD1 entry (second in the list) is dropped and
        // that cell is left untouched.
        if (!*b.sub) typed.erase(typed.begin() + 1);
        for (const Typed& t : typed)
            typeInto(t.field, row, QString::fromLatin1(t.text));
        key(Qt::Key_F4);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    }
    // F2 lists the blocks again, so the put 03 block can be found and its TOONUM raised from 500
    // to 900.
    key(Qt::Key_F2);
    const int row = rowOf("", 70, "03");
    ASSERT_GT(row, 0);
    typeInto("TOONUM", row, QStringLiteral("900"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(stored(QStringLiteral("03")),
              QStringList({"|70|1|900|1|Y|0|0|0|T1", "|72|1000|2000|1000|N|0|0|0|"}));
    EXPECT_EQ(stored(),
              QStringList({"2|73|1000|2000|1000|N|0|0|0|", "3|71|1000|2000|1000|N|0|0|0|"}));
    // The 03 block still draws from CURNUM 1, so its next number is 70 with 2.
    EXPECT_EQ(fKDM->gm_LastSongJangNumber(QStringLiteral("03"), QString(), 1),
              WaybillNumbers::DomesticNumber(70, 2));
}

// A number drawn after the list was read moves CURNUM from 1000 to 1001. A save of the listed row
// is then refused with the changed-elsewhere message, and nothing but the draw reaches the table.
TEST_F(NumberBlockScreenTest, ARowTheNumberingMovedSinceTheListIsRefusedUntilFoundAgain) {
    put(QStringLiteral("ZN"), {"3", 71, 1000, 2000, 1000, true, 72, 0, 5000});
    ScopedMsgDlgAnswers answers;
    open();
    const int row = rowOf("3", 71);
    ASSERT_GT(row, 0);
    // Another workstation draws a number meanwhile.
    ASSERT_FALSE(
        fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QStringLiteral("3"), 1).isEmpty());
    typeInto("TOONUM", row, QStringLiteral("3000"));
    key(Qt::Key_F4);
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..")});
    EXPECT_EQ(stored(), QStringList{"3|71|1000|2000|1001|Y|72|0|5000|T1"});
    key(Qt::Key_Escape);

    // Once the answers are cleared and F2 lists again, the row shows CURNUM 1001 and the same
    // change saves, keeping 1001.
    answers.clearCalls();
    key(Qt::Key_F2);
    const int again = rowOf("3", 71);
    ASSERT_GT(again, 0);
    EXPECT_EQ(numberOf(cell("CURNUM", again)), 1001);
    typeInto("TOONUM", again, QStringLiteral("3000"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(stored(), QStringList{"3|71|1000|3000|1001|Y|72|0|5000|T1"});
}

// A used block (CURNUM 1001, past FRMNUM 1000) is refused even after Yes; an unused one stays on
// No and goes on Yes.
TEST_F(NumberBlockScreenTest, DeleteAsksAndKeepsAUsedBlock) {
    const struct {
        const char* name;
        Block block;
        int answer;
        QStringList said;
        bool deleted;
    } cases[] = {
        {"used block",
         {"3", 71, 1000, 2000, 1001, false},
         mrYes,
         {"자료를 삭제 하시겠습니까..?", "이미 번호가 사용된 블록입니다.."},
         false},
        {"unused block, No",
         {"3", 71, 1000, 2000, 1000, false},
         mrNo,
         {"자료를 삭제 하시겠습니까..?"},
         false},
        {"unused block, Yes",
         {"3", 71, 1000, 2000, 1000, false},
         mrYes,
         {"자료를 삭제 하시겠습니까..?"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        SetUp();
        put(QStringLiteral("ZN"), c.block);
        // The queued answer replies to the delete question.
        ScopedMsgDlgAnswers answers({c.answer});
        open();
        const int records = form->grd->RecordCount();
        ASSERT_TRUE(pointAt("3", 71));
        key(Qt::Key_F5);
        EXPECT_EQ(answers.texts(), c.said);
        ASSERT_FALSE(answers.calls().empty());
        // The first dialog is the question, shown under the delete caption.
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
        // A deleted block leaves both the table and the grid, one record fewer; a kept one stays
        // in both.
        EXPECT_EQ(stored().size(), c.deleted ? 0 : 1);
        EXPECT_EQ(form->grd->RecordCount(), c.deleted ? records - 1 : records);
        EXPECT_EQ(rowOf("3", 71) == 0, c.deleted);
        form.reset();
    }
}

// The block goes inside the numbering's lock and nowhere else: a reservation that switches the
// active block to its successor under the deleted block's key straight after (here as the grid
// would send a statement) leaves that successor in place.
TEST_F(NumberBlockScreenTest, ASuccessorSwitchedInUnderADeletedKeyStays) {
    // Block 70 is active and used up, with CURNUM at its TOONUM 1001, and has a successor under
    // key 71 ranging from 3000 to 4000. Block 71 itself is retired and unused, so it may be
    // deleted.
    put(QStringLiteral("ZN"), {"3", 70, 1000, 1001, 1001, true, 71, 3000, 4000});
    put(QStringLiteral("ZN"), {"3", 71, 1000, 2000, 1000, false});
    ScopedMsgDlgAnswers answers({mrYes});
    open();
    const int records = form->grd->RecordCount();
    ASSERT_TRUE(pointAt("3", 71));
    QString drawn;
    bool switched = false;
    // Draws one number, which switches the active block to the successor; switched keeps it from
    // running twice.
    const auto draw = [&] {
        switched = true;
        drawn = fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QStringLiteral("3"), 1);
    };
    QStringList sent;
    // The observer sees each statement the grid would send, and the first one touching J110
    // triggers the draw. The previous observer is put back after the delete.
    TkcStatementSeam::Observer previous =
        TkcStatementSeam::install([&](const QString& sql, const QList<SqlValue>&) {
            sent << sql;
            if (!switched && sql.contains(QLatin1String("J110"))) draw();
        });
    key(Qt::Key_F5);
    TkcStatementSeam::install(std::move(previous));
    // When no statement reached the observer, the draw runs straight after the delete instead.
    if (!switched) draw();
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("자료를 삭제 하시겠습니까..?")});
    // The delete sent nothing through the grid's statement path.
    EXPECT_EQ(sent, QStringList());
    // The successor's first number is 3000 + 1 under key 71. Block 70 is now retired, and row 71
    // holds the successor's range with CURNUM 3001.
    EXPECT_EQ(drawn, WaybillNumbers::DomesticNumber(71, 3001));
    EXPECT_EQ(stored(), QStringList({"3|70|1000|1001|1001|N|71|3000|4000|T1",
                                     "3|71|3000|4000|3001|Y|0|0|0|T1"}));
    // The grid drops the deleted row without listing the successor that now sits under its key.
    EXPECT_EQ(form->grd->RecordCount(), records - 1);
    EXPECT_EQ(rowOf("3", 71), 0);
}

// The boxes show what is left in the active block of their carrier and sub-code; retired blocks
// are listed in any order around it.
TEST_F(NumberBlockScreenTest, EachBoxShowsItsActiveBlockOrNothing) {
    NumberBlockScope scope(fKDM->db,
                           {QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("02")});
    // Carrier 05's blocks are put with ranges out of fixed-number order, with block 61 holding the
    // lowest range.
    put(QStringLiteral("05"), {"", 59, 16000, 20000, 20000, false, 60, 20000, 24000});
    put(QStringLiteral("05"), {"", 60, 20000, 24000, 21516, true, 61, 24000, 28000});
    put(QStringLiteral("05"), {"", 61, 0, 16000, 16000, false});
    put(QStringLiteral("03"), {"", 4100, 0, 9000, 9000, true});
    put(QStringLiteral("02"), {"3", 70, 0, 1000, 1000, false, 71, 0, 1500000});
    put(QStringLiteral("02"), {"3", 71, 0, 1500000, 1, true});
    put(QStringLiteral("02"), {"2", 80, 0, 1000, 1000, false});
    ScopedMsgDlgAnswers answers;
    open();
    // Carrier 05's active block 60 leaves 24000 - 21516 = 2484. Carrier 03's active block is used
    // up and leaves 0. Carrier 02's active sub-code 3 block leaves 1500000 - 1 = 1499999. Carrier
    // 02's sub-code 2 has only a retired block, so its box stays empty.
    EXPECT_EQ(form->CJEDIT->text(), QStringLiteral("2,484"));
    EXPECT_EQ(form->DTEDIT->text(), QStringLiteral("0"));
    EXPECT_EQ(form->POEDIT->text(), QStringLiteral("1,499,999"));
    EXPECT_EQ(form->PIEDIT->text(), QString());
    // The active block retired meanwhile: Find empties its box rather than keep the old count.
    exec(QStringLiteral("UPDATE J110 SET USECHK = 'N' WHERE TAKCDE = '02' AND TAKCD1 = '3'"));
    key(Qt::Key_F2);
    EXPECT_EQ(form->POEDIT->text(), QString());
    EXPECT_EQ(form->CJEDIT->text(), QStringLiteral("2,484"));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    // Listed by carrier, sub-code and fixed number.
    QStringList keys;
    // Carrier 05's fixed numbers come out as 59, 60, 61, although block 61's range is the lowest.
    for (int r = 1; r <= form->grd->RecordCount(); ++r)
        if (cell("TAKCDE", r) == QLatin1String("05")) keys << cell("FIXNUM", r);
    EXPECT_EQ(keys, (QStringList{"59", "60", "61"}));
}

} // namespace
