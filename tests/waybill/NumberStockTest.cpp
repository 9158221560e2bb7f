// The waybill number stock monitor on the real data server, with limit rows and blocks of a
// sub-series no other data uses ("Z9").

#include "waybill/NumberStock.h"
#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/rules/OutdatedDatabase.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "waybill/TE1010.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kSub = QStringLiteral("Z9");

void clearRows() {
    exec("DELETE FROM J110 WHERE TAKCD1 = ?", {kSub});
    exec("DELETE FROM J110_CJ WHERE TAKCD1 = ?", {kSub});
    exec("DELETE FROM J115 WHERE TAKCD1 = ?", {kSub});
}

void block(const char* table, const QString& kind, qint64 prefix, qint64 from, qint64 to,
           qint64 current, qint64 nextPrefix, qint64 nextFrom, qint64 nextTo, const char* use = "Y",
           const QString& cj = {}) {
    const bool apart = QLatin1String(table) == QLatin1String("J110_CJ");
    exec(QStringLiteral("INSERT INTO %1 (TAKCDE, TAKCD1, FIXNUM, USECHK, FRMNUM, TOONUM, CURNUM, "
                        "NXTNUM, NXTFRM, NXTTOO, TAKNUM%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?%3)")
             .arg(QLatin1String(table), apart ? QStringLiteral(", CJCODE") : QString(),
                  apart ? QStringLiteral(", ?") : QString()),
         apart ? QList<SqlValue>{kind, kSub, prefix, QString::fromLatin1(use), from, to, current,
                                 nextPrefix, nextFrom, nextTo, QStringLiteral("SB"), cj}
               : QList<SqlValue>{kind, kSub, prefix, QString::fromLatin1(use), from, to, current,
                                 nextPrefix, nextFrom, nextTo, QStringLiteral("SB")});
}

void limit(const QString& kind, qint64 litnum, const QString& remark, const QString& cj = {}) {
    exec("INSERT INTO J115 (TAKCDE, TAKCD1, CJCODE, LITNUM, REMARK) VALUES (?, ?, ?, ?, ?)",
         {kind, kSub, cj, litnum, remark});
}

class NumberStockMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        clearRows();
    }
    void TearDown() override {
        form.reset();
        clearRows();
    }
    // The list's rows of the test blocks, by their remark: the shown cells from TAKNME on.
    QStringList testRows() const {
        QStringList out;
        for (int r = 1; r <= form->cxGrid2->RecordCount(); ++r) {
            if (!form->cxGrid2->CellText(4, r).startsWith(QLatin1String("ZST"))) continue;
            QStringList cells;
            for (int c : {4, 5, 6, 7, 8, 9, 10, 11})
                cells << form->cxGrid2->CellText(c, r);
            cells << (form->RowHighlighted(r) ? "coloured" : "plain");
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    std::unique_ptr<TfTE1010> form;
};

TEST_F(NumberStockMonitor, ListsTheBlocksInUseWithTheirLimitsAndColoursThoseRunningOut) {
    // Own numbers with prefix 12 from serial 1; 49,000 left and nothing prepared.
    limit("SB", 0, "ZST1 own");
    block("J110", "SB", 12, 1, 100000, 51000, 0, 0, 0);
    // EMS: 49,000 left with the next block prepared.
    limit("04", 0, "ZST2 ems");
    block("J110", "04", 12, 1, 100000, 51000, 13, 1, 100000);
    // 60,000 left under a limit of 70,000, and of 10,000.
    limit("RM", 70000, "ZST3 limit high");
    block("J110", "RM", 61, 1, 100000, 40000, 0, 0, 0);
    limit("T1", 10000, "ZST4 limit low");
    block("J110", "T1", 62, 1, 100000, 40000, 0, 0, 0);
    // A limit row whose block is retired, and one without any block: not listed.
    limit("SR", 0, "ZST5 retired");
    block("J110", "SR", 9, 1, 100, 100, 0, 0, 0, "N");
    limit("ER", 0, "ZST6 none");
    // The carrier kept apart: a 12-digit TK block, tied to its limit row by CJCODE.
    limit("TK", 100000, "ZST7 apart", QStringLiteral("ZCJ1"));
    block("J110_CJ", "TK", 64, 1, 2000000, 412800, 65, 1, 2000000, "Y", QStringLiteral("ZCJ1"));
    // A kept-apart block of another CJCODE is not this limit row's.
    block("J110_CJ", "TK", 66, 1, 2000000, 1, 0, 0, 0, "Y", QStringLiteral("ZCJ2"));

    ScopedMsgDlgAnswers answers;
    form = std::make_unique<TfTE1010>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(form->windowTitle(), "송장체번정보");
    EXPECT_EQ(form->CA->VisibleButtons(), TButtonSet{FindB});
    EXPECT_TRUE(form->Label1->text().startsWith("잔여 송장 정보를 확인해 주세요...5만건이하거나"));
    EXPECT_EQ(form->cxGrid2->CellText(5, 0), "FROM");
    EXPECT_TRUE(form->cxGrid2->isColumnHidden(1));
    EXPECT_TRUE(form->cxGrid2->isColumnHidden(3));

    // Within each query the rows come in no given order.
    QStringList expected = {
        "ZST1 own|1,200,000,001|1,200,100,000|1,200,051,000|49,000||||coloured",
        "ZST2 ems|12,000,001|12,100,000|12,051,000|49,000|13,000,001|13,100,000||plain",
        "ZST3 limit high|61,000,001|61,100,000|61,040,000|60,000|||70,000|coloured",
        "ZST4 limit low|6,200,000,001|6,200,100,000|6,200,040,000|60,000|||10,000|plain",
        "ZST7 apart|640,000,000,001|640,002,000,000|640,000,412,800|1,587,200|"
        "650,000,000,001|650,002,000,000|100,000|plain",
    };
    QStringList listed = testRows();
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(answers.calls().empty());

    // Row numbers run over both queries; the kept-apart blocks come after all the others.
    int lastJ110 = 0;
    int apart = 0;
    for (int r = 1; r <= form->cxGrid2->RecordCount(); ++r) {
        EXPECT_EQ(form->cxGrid2->CellText(0, r), QString::number(r));
        if (form->cxGrid2->CellText(4, r) == "ZST7 apart")
            apart = r;
        else if (form->cxGrid2->CellText(4, r).startsWith("ZST"))
            lastJ110 = r;
    }
    EXPECT_GT(apart, lastJ110);

    // Find reads again.
    exec("UPDATE J110 SET NXTNUM = 13, NXTFRM = 1, NXTTOO = 100000 WHERE TAKCD1 = ? AND "
         "TAKCDE = 'SB'",
         {kSub});
    form->CA->Button(FindB)->click();
    for (const QString& row : testRows())
        if (row.startsWith("ZST1")) {
            EXPECT_TRUE(row.endsWith("|plain")) << row.toStdString();
        }
}

// A database made before J110 named the block's carrier: the monitor says what is missing and
// the upgrade to run, and lists nothing. J110 is put back as it was, whatever happens.
TEST_F(NumberStockMonitor, ADatabaseWithoutTheBlocksCarrierNamesTheUpgrade) {
    struct KeptJ110 {
        KeptJ110() {
            exec("DROP DATABASE IF EXISTS stock_kept");
            exec("CREATE DATABASE stock_kept");
            exec("CREATE TABLE stock_kept.J110 LIKE J110");
            exec("INSERT INTO stock_kept.J110 SELECT * FROM J110");
            exec("ALTER TABLE J110 DROP COLUMN TAKNUM");
        }
        ~KeptJ110() {
            exec("DROP TABLE J110");
            exec("RENAME TABLE stock_kept.J110 TO J110");
            exec("DROP DATABASE stock_kept");
        }
        KeptJ110(const KeptJ110&) = delete;
        KeptJ110& operator=(const KeptJ110&) = delete;
    } kept;
    limit("SB", 0, "ZST1 own");

    ScopedMsgDlgAnswers answers;
    form = std::make_unique<TfTE1010>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(answers.texts(false), QStringList{DatabaseUpgrade::missingColumnsMessage(
                                        QStringLiteral("J110"), {QStringLiteral("TAKNUM")})});
    EXPECT_TRUE(testRows().isEmpty());
}

} // namespace
