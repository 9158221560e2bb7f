// A masked grid column (a password typed into the grid) on real widgets against the real data
// server: the editor echoes as a password, the cell shows nothing, loading never brings a stored
// value into it and none of the grid's statements reads or writes it.

#include "framework/kit/ColumnKit.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "tests/framework/GridOnlyForm.h"
#include "tests/support/StatementLog.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// SECRET is column 2; cell rows count from 1 and slots from 0.
enum MaskedCol { mRow, mId, mSecret, mName };

// 행번 | ID | SECRET masked | NAME
TkcGridColAttr secretColumn() {
    // Declared as written, yet never written: the mask decides.
    TkcGridColAttr secret = gridColumn(QStringLiteral("비밀번호"), QStringLiteral("SECRET"), 80,
                                       {.length = 20, .masked = true});
    secret.TransactionType = ttAll;
    return secret;
}

// Four columns over ZGM_USR, with a required key and the masked column between the key and NAME.
class TfZG0002 : public GridOnlyForm {
public:
    TfZG0002()
        : GridOnlyForm(QStringLiteral("ZGM_USR"),
                       {gridColumn(QStringLiteral("행번"), QStringLiteral("ROWNO"), 50,
                                   {.readOnly = true,
                                    .input = itAutoRowCount,
                                    .transaction = ttNone,
                                    .dataType = dttNumeric}),
                        gridColumn(QStringLiteral("ID"), QStringLiteral("ID"), 80,
                                   {.type = ftPrimaryKey, .required = true}),
                        secretColumn(),
                        gridColumn(QStringLiteral("이름"), QStringLiteral("NAME"), 80)}) {}
};

class GridMaskedTest : public ::testing::Test {
protected:
    // Created once for the suite and dropped after its last test.
    static void SetUpTestSuite() {
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ZGM_USR (ID VARCHAR(10) NOT NULL, "
                            "SECRET VARCHAR(100) NOT NULL DEFAULT '', NAME VARCHAR(20) NOT NULL "
                            "DEFAULT '', PRIMARY KEY (ID)) DEFAULT CHARSET=utf8mb4"));
    }
    static void TearDownTestSuite() { exec(QStringLiteral("DROP TABLE IF EXISTS ZGM_USR")); }
    // Each test starts from the single row u1, whose SECRET holds a value that loading must not
    // bring in.
    void SetUp() override {
        exec(QStringLiteral("DELETE FROM ZGM_USR"));
        exec(QStringLiteral("INSERT INTO ZGM_USR VALUES ('u1', 'stored-hash', '하나')"));
    }
};

TEST_F(GridMaskedTest, HoldsNoStoredValueShowsNothingAndIsNeverWritten) {
    TfZG0002 f;
    ASSERT_TRUE(f.initOk);
    TktGrid* g = f.grid;
    RemoteDataset ds(&fKDM->db);
    ds.setSql(QStringLiteral("SELECT * FROM ZGM_USR"));
    ds.open();
    // The database row has a SECRET value, yet after loading both its cell and its slot are empty,
    // while NAME loads as usual.
    ASSERT_EQ(g->SelectFromDB2(&ds), 1);
    EXPECT_EQ(g->CellText(mSecret, 1), QString());
    EXPECT_EQ(g->GetCellOfTextArray(mSecret, 0).toString(), QString());
    EXPECT_EQ(g->CellText(mName, 1), QStringLiteral("하나"));

    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    g->setFocus();
    g->goCell(mSecret, 1);
    // The key that opens the editor becomes its first character, so the clicks that follow
    // complete "newpass".
    QTest::keyClick(g, 'n');
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    QTest::keyClicks(editor, QStringLiteral("ewpass"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell holds what was typed, yet the grid's display text and the model's display role both
    // stay empty.
    EXPECT_EQ(g->CellText(mSecret, 1), QStringLiteral("newpass"));
    EXPECT_EQ(g->DisplayText(mSecret, 1), QString());
    EXPECT_EQ(g->gridModel()->data(g->gridModel()->index(0, mSecret), Qt::DisplayRole).toString(),
              QString());
    // Nor does a copy of the rows carry it.
    EXPECT_FALSE(g->AllDataText().contains(QStringLiteral("newpass")));

    StatementLog log;
    bool cancel = false;
    // Writing row 1 must succeed and send at least one statement, and none of the logged
    // statements may name SECRET.
    ASSERT_TRUE(g->TransactionRow(1, cancel));
    ASSERT_FALSE(log.statements().empty());
    for (const QString& sql : log.texts())
        EXPECT_FALSE(sql.contains(QStringLiteral("SECRET"))) << sql.toStdString();
    EXPECT_FALSE(g->MakeTransSQL(tmSelect).text.contains(QStringLiteral("SECRET")));
    // The stored value is still the one the row started with after the write.
    EXPECT_EQ(rows(QStringLiteral("SELECT SECRET FROM ZGM_USR WHERE ID = 'u1'")),
              QStringList{"stored-hash"});
}

} // namespace
