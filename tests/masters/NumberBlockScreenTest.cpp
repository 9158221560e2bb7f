// 송장번호 관리마스터 등록 offscreen against the real data server: saves typed into the grid with
// their outcome, message and cursor, the delete asked first and refused for a used block, a new
// block's first number, a row the numbering moved after the list, and the remaining-number boxes.
// Test blocks are of the carrier "ZN" with the sub-codes "Z3" and "Z2", carrier codes of the test.

#include "framework/Navigator.h"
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

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

struct Block {
    const char* sub;
    qint64 fix, frm, too, cur;
    bool active;
    qint64 nxtNum = 0, nxtFrm = 0, nxtToo = 0;
};

void put(const QString& carrier, const Block& b) {
    exec(QStringLiteral("INSERT INTO J110 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO, TAKNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "'T1')"),
         {carrier, QString::fromLatin1(b.sub), b.fix, b.active ? "Y" : "N", b.frm, b.too, b.cur,
          b.nxtNum, b.nxtFrm, b.nxtToo});
}

// The test carrier's rows: sub-code, fixed number, range, CURNUM, USECHK, successor, TAKNUM.
QStringList stored() {
    return rows(QStringLiteral("SELECT CONCAT_WS('|', TAKCD1, FIXNUM, FRMNUM, TOONUM, CURNUM, "
                               "USECHK, NXTNUM, NXTFRM, NXTTOO, TAKNUM) FROM J110 WHERE TAKCDE = "
                               "'ZN' ORDER BY TAKCD1, FIXNUM"));
}

qint64 numberOf(const QString& text) {
    return QString(text).remove(QLatin1Char(',')).toLongLong();
}

class NumberBlockScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clean();
        // ZLONGER is a carrier code longer than J110 holds.
        exec(
            QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME) VALUES ('C-025', 'ZN', "
                           "'시험택배'), ('C-025', 'Z3', '시험일반'), ('C-025', 'Z2', '시험반품'), "
                           "('C-025', 'ZLONGER', '시험긴코드')"));
    }
    void TearDown() override {
        form.reset();
        clean();
    }
    static void clean() {
        exec(QStringLiteral("DELETE FROM J110 WHERE TAKCDE LIKE 'Z%'"));
        exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'C-025' AND CDEKEY IN ('ZN', 'Z3', "
                            "'Z2', 'ZLONGER')"));
    }

    void open() {
        form = std::make_unique<TfLE5013>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    int col(const char* field) const { return form->grd->FindCi(QString::fromLatin1(field)); }
    QString cell(const char* field, int row) const { return form->grd->CellText(col(field), row); }
    // The grid row listing the test carrier's block, 0 when none.
    int rowOf(const char* sub, qint64 fix) const {
        for (int r = 1; r <= form->grd->RecordCount(); ++r)
            if (cell("TAKCDE", r) == QLatin1String("ZN") &&
                cell("TAKCD1", r) == QLatin1String(sub) && numberOf(cell("FIXNUM", r)) == fix)
                return r;
        return 0;
    }
    // A key where the user is: the grid or its open cell editor.
    void key(Qt::Key k) {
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
            if (g->CellText(col(field), row) != text) key(Qt::Key_Space);
            ASSERT_EQ(g->CellText(col(field), row), text);
            return;
        }
        g->edit(g->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << field;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        if (col(field) < g->ColCount() - 1) QTest::keyClick(editor, Qt::Key_Tab);
    }

    std::unique_ptr<TfLE5013> form;
};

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
    const Block unused{"Z3", 71, 1000, 2000, 1000, true, 72, 0, 5000};
    const Block used{"Z3", 71, 1000, 2000, 1200, true, 72, 0, 5000};
    const QString dup = QStringLiteral("중복된 자료입니다..");
    const QString usedMsg = QStringLiteral("이미 번호가 사용된 블록입니다..");
    const QString overlap = QStringLiteral("다른 블록과 번호가 겹칩니다..");
    const QString second = QStringLiteral("사용중인 블록이 이미 있습니다..");
    const std::vector<SaveCase> cases{
        {"a new block starts at its first serial",
         {},
         nullptr,
         0,
         {{"TAKCDE", "ZN"},
          {"TAKCD1", "Z3"},
          {"FIXNUM", "71"},
          {"FRMNUM", "1000"},
          {"TOONUM", "2000"},
          {"USECHK", "Y"},
          {"NXTNUM", "72"},
          {"NXTTOO", "5000"}},
         "",
         "",
         {"Z3|71|1000|2000|1000|Y|72|0|5000|"}},
        {"a failed write",
         {},
         nullptr,
         0,
         {{"TAKCDE", "ZLONGER"},
          {"TAKCD1", "Z3"},
          {"FIXNUM", "71"},
          {"FRMNUM", "1000"},
          {"TOONUM", "2000"}},
         QStringLiteral("데이타가 저장이 안되었습니다"),
         "FIXNUM",
         {}},
        {"range change of an unused block: CURNUM follows FRMNUM",
         {unused},
         "Z3",
         71,
         {{"FRMNUM", "1500"}, {"TOONUM", "2500"}, {"NXTFRM", "2500"}},
         "",
         "",
         {"Z3|71|1500|2500|1500|Y|72|2500|5000|T1"}},
        {"an unused block whose CURNUM lies below FRMNUM",
         {{"Z3", 71, 1000, 2000, 0, true}},
         "Z3",
         71,
         {{"TOONUM", "3000"}},
         "",
         "",
         {"Z3|71|1000|3000|1000|Y|0|0|0|T1"}},
        {"fixed-number change of an unused block",
         {unused},
         "Z3",
         71,
         {{"FIXNUM", "73"}},
         "",
         "",
         {"Z3|73|1000|2000|1000|Y|72|0|5000|T1"}},
        {"sub-code change of an unused block",
         {unused},
         "Z3",
         71,
         {{"TAKCD1", "Z2"}},
         "",
         "",
         {"Z2|71|1000|2000|1000|Y|72|0|5000|T1"}},
        {"a key another block has",
         {unused, {"Z3", 73, 3000, 4000, 3000, false}},
         "Z3",
         71,
         {{"FIXNUM", "73"}},
         dup,
         "FIXNUM",
         {}},
        {"fixed-number change of a used block",
         {used},
         "Z3",
         71,
         {{"FIXNUM", "73"}},
         usedMsg,
         "FIXNUM",
         {}},
        {"sub-code change of a used block",
         {used},
         "Z3",
         71,
         {{"TAKCD1", "Z2"}},
         usedMsg,
         "FIXNUM",
         {}},
        {"FRMNUM change of a used block",
         {used},
         "Z3",
         71,
         {{"FRMNUM", "900"}},
         usedMsg,
         "FRMNUM",
         {}},
        {"TOONUM below CURNUM of a used block",
         {used},
         "Z3",
         71,
         {{"TOONUM", "1199"}},
         usedMsg,
         "TOONUM",
         {}},
        {"a used block retired with its range cut to CURNUM",
         {used},
         "Z3",
         71,
         {{"TOONUM", "1200"}, {"USECHK", "N"}},
         "",
         "",
         {"Z3|71|1000|1200|1200|N|72|0|5000|T1"}},
        {"a range over a retired block of another sub-code",
         {{"Z3", 71, 1000, 1400, 1000, true}, {"Z2", 71, 1500, 2500, 2500, false}},
         "Z3",
         71,
         {{"TOONUM", "2000"}},
         overlap,
         "FRMNUM",
         {}},
        {"a range over the successor of another sub-code's active block",
         {{"Z3", 71, 1000, 1400, 1000, true}, {"Z2", 80, 0, 100, 0, true, 71, 1900, 3000}},
         "Z3",
         71,
         {{"TOONUM", "2000"}},
         overlap,
         "FRMNUM",
         {}},
        {"a successor over another sub-code's range",
         {unused, {"Z2", 72, 4000, 6000, 4000, false}},
         "Z3",
         71,
         {{"NXTFRM", "3000"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor over its own range",
         {unused},
         "Z3",
         71,
         {{"NXTNUM", "71"}, {"NXTFRM", "1500"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor below the TOONUM of the row under its key",
         {unused, {"Z3", 75, 600, 800, 800, false}},
         "Z3",
         71,
         {{"NXTNUM", "75"}, {"NXTFRM", "100"}, {"NXTTOO", "500"}},
         overlap,
         "NXTFRM",
         {}},
        {"a successor from the TOONUM of the row under its key",
         {unused, {"Z3", 75, 600, 800, 800, false}},
         "Z3",
         71,
         {{"NXTNUM", "75"}, {"NXTFRM", "800"}, {"NXTTOO", "900"}},
         "",
         "",
         {"Z3|71|1000|2000|1000|Y|75|800|900|T1", "Z3|75|600|800|800|N|0|0|0|T1"}},
        {"a second active block",
         {unused, {"Z3", 73, 3000, 4000, 3000, false}},
         "Z3",
         73,
         {{"USECHK", "Y"}},
         second,
         "USECHK",
         {}},
        {"the active block of another sub-code",
         {unused, {"Z2", 73, 3000, 4000, 3000, false}},
         "Z2",
         73,
         {{"USECHK", "Y"}},
         "",
         "",
         {"Z2|73|3000|4000|3000|Y|0|0|0|T1", "Z3|71|1000|2000|1000|Y|72|0|5000|T1"}},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        SetUp();
        for (const Block& b : c.blocks)
            put(QStringLiteral("ZN"), b);
        const QStringList before = stored();
        ScopedMsgDlgAnswers answers;
        open();
        int row = 0;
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
        key(Qt::Key_F4);
        EXPECT_EQ(answers.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(stored(), c.after.isEmpty() ? before : c.after);
        if (c.message.isEmpty()) {
            // The grid shows each block under its key with the CURNUM stored.
            for (const QString& after : c.after) {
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
            key(Qt::Key_Escape);
        }
        form.reset();
    }
}

TEST_F(NumberBlockScreenTest, ANewBlockHandsOutItsFirstSerialPlusOneAndIsEditedAgain) {
    ScopedMsgDlgAnswers answers;
    open();
    key(Qt::Key_F3);
    const int row = form->grd->CursorRow();
    for (const Typed& t : std::vector<Typed>{{"TAKCDE", "ZN"},
                                             {"TAKCD1", "Z3"},
                                             {"FIXNUM", "71"},
                                             {"FRMNUM", "1000"},
                                             {"TOONUM", "2000"},
                                             {"USECHK", "Y"}})
        typeInto(t.field, row, QString::fromLatin1(t.text));
    key(Qt::Key_F4);
    ASSERT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(numberOf(cell("CURNUM", row)), 1000);
    // CURNUM is the numbering's: no editor opens on it.
    form->grd->goCell(col("CURNUM"), row);
    form->grd->edit(form->grd->currentIndex());
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    // The row as saved, CURNUM included, is the row its next edit starts from.
    typeInto("TOONUM", row, QStringLiteral("2500"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(stored(), QStringList{"Z3|71|1000|2500|1000|Y|0|0|0|"});

    EXPECT_EQ(fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QStringLiteral("Z3"), 1),
              WaybillNumbers::DomesticNumber(71, 1001));
    EXPECT_EQ(stored(), QStringList{"Z3|71|1000|2500|1001|Y|0|0|0|"});
}

// The numbering's sub-series are "2", "3" or none at all, not carrier codes: blocks of each are
// entered and changed on the screen.
TEST_F(NumberBlockScreenTest, TheNumberingsOwnSubSeriesAreEnteredAndChanged) {
    ScopedMsgDlgAnswers answers;
    put(QStringLiteral("ZN"), {"", 70, 1, 500, 1, true});
    open();
    for (const char* sub : {"3", ""}) {
        SCOPED_TRACE(sub);
        key(Qt::Key_F3);
        const int row = form->grd->CursorRow();
        std::vector<Typed> typed{
            {"TAKCDE", "ZN"},   {"TAKCD1", sub},    {"FIXNUM", *sub ? "71" : "72"},
            {"FRMNUM", "1000"}, {"TOONUM", "2000"}, {"USECHK", "N"}};
        if (!*sub) typed.erase(typed.begin() + 1);
        for (const Typed& t : typed)
            typeInto(t.field, row, QString::fromLatin1(t.text));
        key(Qt::Key_F4);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    }
    key(Qt::Key_F2);
    const int row = rowOf("", 70);
    ASSERT_GT(row, 0);
    typeInto("TOONUM", row, QStringLiteral("900"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(stored(), QStringList({"|70|1|900|1|Y|0|0|0|T1", "|72|1000|2000|1000|N|0|0|0|",
                                     "3|71|1000|2000|1000|N|0|0|0|"}));
    EXPECT_EQ(fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QString(), 1),
              WaybillNumbers::DomesticNumber(70, 2));
}

TEST_F(NumberBlockScreenTest, ARowTheNumberingMovedSinceTheListIsRefusedUntilFoundAgain) {
    put(QStringLiteral("ZN"), {"Z3", 71, 1000, 2000, 1000, true, 72, 0, 5000});
    ScopedMsgDlgAnswers answers;
    open();
    const int row = rowOf("Z3", 71);
    ASSERT_GT(row, 0);
    // Another workstation draws a number meanwhile.
    ASSERT_FALSE(
        fKDM->gm_LastSongJangNumber(QStringLiteral("ZN"), QStringLiteral("Z3"), 1).isEmpty());
    typeInto("TOONUM", row, QStringLiteral("3000"));
    key(Qt::Key_F4);
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("다른 곳에서 변경된 자료입니다. 다시 조회하세요..")});
    EXPECT_EQ(stored(), QStringList{"Z3|71|1000|2000|1001|Y|72|0|5000|T1"});
    key(Qt::Key_Escape);

    answers.clearCalls();
    key(Qt::Key_F2);
    const int again = rowOf("Z3", 71);
    ASSERT_GT(again, 0);
    EXPECT_EQ(numberOf(cell("CURNUM", again)), 1001);
    typeInto("TOONUM", again, QStringLiteral("3000"));
    key(Qt::Key_F4);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(' ').toStdString();
    EXPECT_EQ(stored(), QStringList{"Z3|71|1000|3000|1001|Y|72|0|5000|T1"});
}

TEST_F(NumberBlockScreenTest, DeleteAsksAndKeepsAUsedBlock) {
    const struct {
        const char* name;
        Block block;
        int answer;
        QStringList said;
        bool deleted;
    } cases[] = {
        {"used block",
         {"Z3", 71, 1000, 2000, 1001, false},
         mrYes,
         {"자료를 삭제 하시겠습니까..?", "이미 번호가 사용된 블록입니다.."},
         false},
        {"unused block, No",
         {"Z3", 71, 1000, 2000, 1000, false},
         mrNo,
         {"자료를 삭제 하시겠습니까..?"},
         false},
        {"unused block, Yes",
         {"Z3", 71, 1000, 2000, 1000, false},
         mrYes,
         {"자료를 삭제 하시겠습니까..?"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clean();
        SetUp();
        put(QStringLiteral("ZN"), c.block);
        ScopedMsgDlgAnswers answers({c.answer});
        open();
        const int records = form->grd->RecordCount();
        const int row = rowOf("Z3", 71);
        ASSERT_GT(row, 0);
        form->grd->setFocus();
        form->grd->goCell(col("FRMNUM"), row);
        key(Qt::Key_F5);
        EXPECT_EQ(answers.texts(), c.said);
        ASSERT_FALSE(answers.calls().empty());
        EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
        EXPECT_EQ(stored().size(), c.deleted ? 0 : 1);
        EXPECT_EQ(form->grd->RecordCount(), c.deleted ? records - 1 : records);
        EXPECT_EQ(rowOf("Z3", 71) == 0, c.deleted);
        form.reset();
    }
}

// The boxes show what is left in the active block of their carrier and sub-code; retired blocks
// are listed in any order around it.
TEST_F(NumberBlockScreenTest, EachBoxShowsItsActiveBlockOrNothing) {
    NumberBlockScope scope(fKDM->db,
                           {QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("02")});
    put(QStringLiteral("05"), {"", 59, 16000, 20000, 20000, false, 60, 20000, 24000});
    put(QStringLiteral("05"), {"", 60, 20000, 24000, 21516, true, 61, 24000, 28000});
    put(QStringLiteral("05"), {"", 61, 0, 16000, 16000, false});
    put(QStringLiteral("03"), {"", 4100, 0, 9000, 9000, true});
    put(QStringLiteral("02"), {"3", 70, 0, 1000, 1000, false, 71, 0, 1500000});
    put(QStringLiteral("02"), {"3", 71, 0, 1500000, 1, true});
    put(QStringLiteral("02"), {"2", 80, 0, 1000, 1000, false});
    ScopedMsgDlgAnswers answers;
    open();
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
    for (int r = 1; r <= form->grd->RecordCount(); ++r)
        if (cell("TAKCDE", r) == QLatin1String("05")) keys << cell("FIXNUM", r);
    EXPECT_EQ(keys, (QStringList{"59", "60", "61"}));
}

} // namespace
