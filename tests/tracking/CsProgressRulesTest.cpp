// The statements of the C/S progress inquiries as sent: the upper date padded, the progress
// filter, and the older form's conditions.

#include "tests/support/QtPrint.h"
#include "tracking/CsProgressQuery.h"

#include <gtest/gtest.h>

// Checks the SQL that BuildCsProgressStatements produces from a filter, without a database. For
// each upper date, the second parameter must be that date filled out to eight characters with the
// character built on the next line. The list must keep progress 1 and 2, and the count must count
// distinct waybills. The older-form filter must bind its agency and its customer and leave out the
// JNGCDE and OWNADD conditions.
TEST(CsProgressStatementsTest, UpperDatesArePaddedAndProgressFiltersAsChosen) {
    const QString fill(QChar(0xF8F7));
    const struct {
        const char* to;
        QString sent;
    } dates[] = {{"20190331", QStringLiteral("20190331")},
                 {"201903", QStringLiteral("201903") + fill + fill},
                 {"", fill.repeated(8)}};
    // Worked: "201903" has six characters, so two fills follow it. An empty date becomes eight
    // fills, and a full date is sent unchanged.
    for (const auto& d : dates) {
        CsProgressFilter f;
        f.fromDate = QStringLiteral("20190301");
        f.toDate = QString::fromLatin1(d.to);
        const CsProgressStatements s = BuildCsProgressStatements(f);
        ASSERT_GE(s.params.size(), 2);
        EXPECT_EQ(s.params.at(1).text(), d.sent) << d.to;
        EXPECT_TRUE(s.list.contains(QStringLiteral("C.CSSGBN IN ('1', '2')")));
        EXPECT_TRUE(s.count.contains(QStringLiteral("COUNT(DISTINCT V.DUNCDE)")));
    }
    CsProgressFilter older;
    older.older = true;
    older.agency = QStringLiteral("ZCA01");
    older.customer = QStringLiteral("ZCC01");
    older.progress = QStringLiteral("2");
    const CsProgressStatements s = BuildCsProgressStatements(older);
    EXPECT_TRUE(s.list.contains(QStringLiteral("D.SABUNN = ?")));
    EXPECT_TRUE(s.list.contains(QStringLiteral("V.CUSCDE = ?")));
    EXPECT_FALSE(s.list.contains(QStringLiteral("JNGCDE")));
    EXPECT_FALSE(s.list.contains(QStringLiteral("OWNADD")));
}
