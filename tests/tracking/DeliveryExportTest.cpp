// The delivery data text export without its screen, against the real data server: the file's
// name, a tab inside a cell, and a refused statement that leaves an earlier file as it was.

#include "tracking/DeliveryExport.h"
#include "tests/support/QtPrint.h"
#include "tests/support/RulesEnvironment.h"
#include "tests/support/TestDb.h"
#include "tests/tracking/DeliveryTestRows.h"
#include "tests/tracking/ExportFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Registered with gtest at static initialisation, so the environment's set-up runs before any test
// in this file; gtest takes ownership of the pointer.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using namespace DeliveryRows;
using namespace ExportFiles;

class DeliveryExportTest : public ::testing::Test {
protected:
    // Clearing before adding the customers gives every test the same starting rows, whatever an
    // earlier test left behind.
    void SetUp() override {
        clear();
        addCustomers();
    }
    void TearDown() override { clear(); }
};

} // namespace

// ".xls" is appended only when the name does not already end in it, compared without regard to
// case, so "/x/foo.XLS" comes back unchanged.
TEST(DeliveryExportRules, TheExportFileEndsInXls) {
    EXPECT_EQ(ExportFileName(QStringLiteral("/x/foo")), QStringLiteral("/x/foo.xls"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/x/foo.xls")), QStringLiteral("/x/foo.xls"));
    EXPECT_EQ(ExportFileName(QStringLiteral("/x/foo.XLS")), QStringLiteral("/x/foo.XLS"));
}

TEST_F(DeliveryExportTest, ATabInACellKeepsTheRowsColumns) {
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240115"),
                {{"MEMNME", QStringLiteral("Kim\tLee")}, {"OWNADD", QStringLiteral("Seoul")}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tab.xls"));
    DeliveryStatements s;
    s.list = QStringLiteral("SELECT DUNCDE, MEMNME, OWNADD FROM L111 WHERE DUNCDE = ?");
    s.params = {QStringLiteral("ZDQ0001")};
    const ExportResult result = WriteDeliveryExport(
        db(), s, {{"DUNCDE", "번호"}, {"MEMNME", "수화인"}, {"OWNADD", "주소"}}, path);
    EXPECT_EQ(result.status, ExportResult::Status::Done);
    // mid(3) drops the mark at the file's start before decoding; splitting on CRLF gives the
    // header, the one row and the empty text after the last line break.
    const QStringList lines = QString::fromUtf8(readAll(path).mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // The tab inside MEMNME comes out as a space, so the row still splits into exactly three
    // cells; the number is written with a leading apostrophe.
    EXPECT_EQ(lines[1].split(u'\t'),
              QStringList({QStringLiteral("'ZDQ0001"), QStringLiteral("Kim Lee"),
                           QStringLiteral("Seoul")}));
}

TEST_F(DeliveryExportTest, AStatementTheServerRefusesLeavesTheFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.xls"));
    const QByteArray before = writeEarlier(path);
    DeliveryStatements broken;
    // NOPE is not a column of L111, so the server rejects the list statement and the export must
    // leave writeEarlier's bytes untouched.
    broken.list = QStringLiteral("SELECT NOPE FROM L111");
    ExportResult refused = WriteDeliveryExport(db(), broken, {{"COLCNT", "행번"}}, path);
    EXPECT_EQ(refused.status, ExportResult::Status::Refused);
    EXPECT_EQ(readAll(path), before);
}
