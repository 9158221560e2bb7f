// A grid column's length limits what the user types into its cell editor, never what the cell
// already holds: on real widgets against the real data server, for each kind of column that has
// a length (a text, a number with its picture, a masked one), a stored value longer than the
// length goes through the editor opened and closed unchanged, and typing still stops at the
// length.

#include "framework/kit/ColumnKit.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "tests/framework/GridOnlyForm.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// 행번 | ID | NAME (5) | AMT "#,##0.00" (4) | SECRET masked (4)
enum LengthCol { lRow, lId, lName, lAmt, lSecret };

class TfZG0004 : public GridOnlyForm {
public:
    TfZG0004()
        : GridOnlyForm(
              QStringLiteral("ZGL_ROW"),
              {gridColumn(QStringLiteral("행번"), QStringLiteral("ROWNO"), 40,
                          {.readOnly = true,
                           .input = itAutoRowCount,
                           .transaction = ttNone,
                           .dataType = dttNumeric}),
               gridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 60,
                          {.readOnly = true, .type = ftPrimaryKey}),
               gridColumn(QStringLiteral("이름"), QStringLiteral("NAME"), 150, {.length = 5}),
               gridColumn(
                   QStringLiteral("금액"), QStringLiteral("AMT"), 100,
                   {.dataType = dttNumeric, .length = 4, .mask = QStringLiteral("#,##0.00")}),
               gridColumn(QStringLiteral("비밀번호"), QStringLiteral("SECRET"), 100,
                          {.length = 4, .masked = true})},
              gtEditOnly) {}
};

class GridCellLengthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZGL_ROW (ID VARCHAR(10) NOT NULL, NAME "
                            "VARCHAR(40) NOT NULL DEFAULT '', AMT DECIMAL(14,2) NOT NULL DEFAULT "
                            "0, SECRET VARCHAR(40) NOT NULL DEFAULT '', PRIMARY KEY (ID)) DEFAULT "
                            "CHARSET=utf8mb4"));
    }
    static void TearDownTestSuite() { exec(QStringLiteral("DROP TABLE IF EXISTS ZGL_ROW")); }
    void SetUp() override {
        exec(QStringLiteral("DELETE FROM ZGL_ROW"));
        exec(QStringLiteral("INSERT INTO ZGL_ROW (ID, NAME, AMT) VALUES "
                            "('long', 'christopher', 123456.5), ('short', 'ab', 12)"));
    }

    // Opens the cell's editor as a double click or F2 does; the editor that has the focus.
    static QLineEdit* openEditor(TktGrid* g, int col, int row) {
        g->setFocus();
        g->goCell(col, row);
        g->edit(g->currentIndex());
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
};

TEST_F(GridCellLengthTest, AStoredTextLongerThanItsColumnLeavesTheEditorWhole) {
    TfZG0004 f;
    ASSERT_TRUE(f.initOk);
    TktGrid* g = f.grid;
    RemoteDataset ds(&fKDM->db);
    ds.setSql(QStringLiteral("SELECT * FROM ZGL_ROW ORDER BY ID"));
    ds.open();
    ASSERT_EQ(g->SelectFromDB2(&ds), 2);
    // A masked cell holds only what a program or the user put there.
    g->SetCellOfTextArray(QStringLiteral("s3cr3t-word"), lSecret, 0);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    struct Case {
        const char* name;
        int col;
        // Typed at the end of the long value, and over the short row's value.
        const char* typedAtEnd;
        const char* typedOver;
        const char* shortAfter;
    };
    const Case cases[] = {
        {"text", lName, "x", "cdefgh", "cdefg"},
        {"number", lAmt, "9", "98765", "9876"},
        {"masked", lSecret, "z", "pqrstu", "pqrs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString stored = g->CellText(c.col, 1);
        const QVariant slot = g->GetCellOfTextArray(c.col, 0);
        ASSERT_GT(stored.size(), 5);

        // Opened and left with Enter: nothing changed, no row edit.
        QLineEdit* editor = openEditor(g, c.col, 1);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), stored);
        const QPointer<QLineEdit> closed(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(closed.isNull());
        // Enter opens the next cell's editor: left as it came.
        if (g->EditorOpen()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!g->EditorOpen());
        EXPECT_EQ(g->CellText(c.col, 1), stored);
        EXPECT_EQ(g->GetCellOfTextArray(c.col, 0), slot);
        EXPECT_FALSE(g->isRowEditState);
        EXPECT_EQ(g->GetCurStateMode(), smBrowse);

        // Nothing typed is taken while the text is over the length; it may be shortened.
        editor = openEditor(g, c.col, 1);
        ASSERT_NE(editor, nullptr);
        editor->end(false);
        QTest::keyClicks(editor, QString::fromLatin1(c.typedAtEnd));
        QTest::keyClick(editor, 'a');
        EXPECT_EQ(editor->text(), stored);
        editor->backspace();
        QTest::keyClicks(editor, QStringLiteral("12"));
        EXPECT_EQ(editor->text(), stored.chopped(1));
        // Typed over the whole, it stops at the length.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typedOver));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.shortAfter));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!g->EditorOpen());
        g->CancelRecord();
        EXPECT_EQ(g->CellText(c.col, 1), stored);

        // A value within the length: typing stops at the length.
        editor = openEditor(g, c.col, 2);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(c.typedOver));
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.shortAfter));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!g->EditorOpen());
        g->CancelRecord();
    }
}

} // namespace
