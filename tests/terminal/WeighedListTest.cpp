// The terminal weight list against the real data server: a count and pages of 5000, the number
// search and its scope, batch 900 left out, and the weight screen opened for a run (F6) or for
// one listed parcel.

#include "framework/Navigator.h"
#include "framework/areas/WorkArea.h"
#include "framework/edits/KcEdits.h"
#include "framework/edits/RadioGroup.h"
#include "framework/grid/Grid.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/terminal/ScopedUser.h"
#include "tests/terminal/WeighingTestSupport.h"

#include <QCheckBox>

#include <set>

namespace {

// Drives the TfLE5127 weight list through its widgets against the data server. openList replaces
// any earlier list with a new one and waits until it is active. search writes kDay into both date
// boxes, fills the customer and number boxes and runs wf_Find_CA. listed and cell then read the
// grid back by column name. The tests cover paging as the cursor moves, a branch user's and a
// customer user's scope, the number search, batch 900, and the weight screen TfLE5113W opened by
// F6 or by a double click, which a ModalWatch handler drives while it is modal.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace WeighingRows;

const QString kDay = QStringLiteral("20261130");

class WeighedListTest : public WeighingScreenTest {
protected:
    // Each call drops the previous list, so the grid starts empty; a failed wait is only recorded,
    // and the reference is returned either way.
    TfLE5127& openList() {
        list = std::make_unique<TfLE5127>();
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        return *list;
    }
    // An empty number clears the number box, so only the dates and the customer narrow the search.
    void search(const QString& customer, const QString& number = {}) {
        TfLE5127& l = *list;
        l.ADDDAT_SA->SetText(kDay);
        l.ADDDA1_SA->SetText(kDay);
        l.CUSCDE_SA->setText(customer);
        l.DUNCDE_SA->setText(number);
        l.wf_Find_CA();
    }
    QStringList listed() const {
        QStringList out;
        // The DUNCDE column is found by name, so its position in the grid does not matter.
        const int col = list->grd->FindCi(QStringLiteral("DUNCDE"));
        for (int r = 0; r < list->grd->RecordCount(); ++r)
            out << TktGrid::SlotText(list->grd->GetCellOfTextArray(col, r));
        return out;
    }
    QString cell(int row, const char* field) const {
        return TktGrid::SlotText(
            list->grd->GetCellOfTextArray(list->grd->FindCi(QString::fromLatin1(field)), row));
    }
};

} // namespace

TEST_F(WeighedListTest, PagesOfFiveThousandLoadAsTheCursorReachesTheLastRow) {
    addBulk(kDay);
    ScopedMsgDlgAnswers answers;
    TfLE5127& l = openList();
    search(kBulkCustomer);
    // The total covers every bulk parcel, but only the first page of 5000 is loaded.
    EXPECT_EQ(l.NumTotCount->Value(), kBulk);
    EXPECT_EQ(l.NumCurCount->Value(), 5000);
    EXPECT_EQ(l.grd->RecordCount(), 5000);
    EXPECT_EQ(cell(0, "COLCNT"), QStringLiteral("1"));
    l.grd->setFocus();
    // Moving to 4999 loads nothing; moving to 5000 fetches the next page, and its COLCNT goes on
    // from 5001.
    l.grd->gotoRow(4999);
    EXPECT_EQ(l.grd->RecordCount(), 5000) << "not yet the last loaded row";
    l.grd->gotoRow(5000);
    EXPECT_EQ(l.NumCurCount->Value(), 10000);
    EXPECT_EQ(l.grd->RecordCount(), 10000);
    EXPECT_EQ(cell(5000, "COLCNT"), QStringLiteral("5001"));
    // The third page holds only the remainder, kBulk minus 10000 rows.
    l.grd->gotoRow(10000);
    EXPECT_EQ(l.NumCurCount->Value(), kBulk);
    EXPECT_EQ(l.grd->RecordCount(), kBulk);
    l.grd->gotoRow(kBulk);
    EXPECT_EQ(l.grd->RecordCount(), kBulk) << "nothing more to load";
    const QStringList all = listed();
    // Every number loaded across the three pages is different.
    EXPECT_EQ(std::set<QString>(all.begin(), all.end()).size(), size_t(kBulk));
    // Paging must not raise any message box.
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(WeighedListTest, ABranchUsersFindListsNothingOfAnotherAgencysCustomer) {
    addCustomer(kCustomer, {{"BIZSAB", kAgency}});
    addCustomer(kOtherCustomer, {{"BIZSAB", "ZWA0002"}});
    const QList<QPair<QString, SqlValue>> received = {{"GIPDAT", kDay}};
    addWaybill(QStringLiteral("ZWG0611"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               received);
    addWaybill(QStringLiteral("ZWG0612"), kOtherCustomer, QStringLiteral("01"),
               QStringLiteral("JP"), received);
    // The branch user of kAgency stays signed in for the whole test.
    ScopedUser user(branchUser(kAgency));
    struct Case {
        QString customer;
        QStringList listed;
    };
    // Typing the other agency's customer still lists nothing and counts zero.
    const Case cases[] = {{kCustomer, {"ZWG0611"}}, {kOtherCustomer, {}}};
    openList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer.toStdString());
        ScopedMsgDlgAnswers answers;
        search(c.customer);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(int(list->NumTotCount->Value()), int(c.listed.size()));
    }
}

TEST_F(WeighedListTest, TheNumberSearchKeepsOnlyTheCustomerScopeAndBatch900IsNeverListed) {
    addCustomer(kCustomer);
    addCustomer(kOtherCustomer);
    const QList<QPair<QString, SqlValue>> received = {{"GIPDAT", kDay}};
    addWaybill(QStringLiteral("ZWG0601"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"GIPDAT", "20250101"}});
    addWaybill(QStringLiteral("ZWG0602"), kOtherCustomer, QStringLiteral("01"),
               QStringLiteral("JP"), received);
    addWaybill(QStringLiteral("ZWG0603"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"GIPDAT", kDay}, {"ADMCHH", 900}});
    addWaybill(QStringLiteral("ZWG0604"), kCustomer, QStringLiteral("04"), QStringLiteral("US"),
               received);
    addWaybill(QStringLiteral("ZWG0605"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    // A memo row for ZWG0604, read back after the cases.
    exec(QStringLiteral("INSERT INTO L111_USPS (DUNCDE, MEMO) VALUES ('ZWG0604', 'Held at JFK')"));
    struct Case {
        const char* what;
        QString kind;
        QString customerField;
        QString number;
        QStringList expected;
    };
    // The 사원 kind signs in with no customer of its own. ZWG0601 lies outside the dates and is
    // found only by number, ZWG0605 has no receipt date, and ZWG0603 is in batch 900, so it never
    // shows.
    const std::vector<Case> cases = {
        {"by customer and day", "사원", kCustomer, {}, {"ZWG0604"}},
        {"number outside the dates and customer", "사원", kOtherCustomer, "ZWG0601", {"ZWG0601"}},
        {"number without receipt", "사원", {}, "ZWG0605", {"ZWG0605"}},
        {"batch 900 by day", "사원", {}, {}, {"ZWG0602", "ZWG0604"}},
        {"batch 900 by number", "사원", {}, "ZWG0603", {}},
        {"customer user, own number", "거래처", kCustomer, "ZWG0601", {"ZWG0601"}},
        {"customer user, another's number", "거래처", kCustomer, "ZWG0602", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the 거래처 kind signs in as kCustomer, which then limits the numbers it can find.
        signInAs(c.kind, c.kind == QStringLiteral("거래처") ? kCustomer : QString());
        ScopedMsgDlgAnswers answers;
        openList();
        search(c.customerField, c.number);
        QStringList got = listed();
        // The count is compared before other rows are removed, so it must match the whole grid.
        EXPECT_EQ(int(list->NumTotCount->Value()), int(got.size()));
        got.removeIf([](const QString& d) { return !d.startsWith(QStringLiteral("ZWG")); });
        // Sorted because the expected lists are written in sorted order.
        got.sort();
        EXPECT_EQ(got, c.expected);
    }
    signInAs(QStringLiteral("사원"));
    openList();
    search(kCustomer);
    // As the first case shows, kCustomer's day search lists ZWG0604, so its memo and its country
    // name show in the row.
    EXPECT_EQ(cell(0, "MEMO"), QStringLiteral("Held at JFK"));
    EXPECT_EQ(cell(0, "GUKNME").isEmpty(), false);
}

TEST_F(WeighedListTest, F6ListsTheNewlyWeighedParcelsOnTop) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0701"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"GIPDAT", kDay}});
    addWaybill(QStringLiteral("ZWG0702"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    addWaybill(QStringLiteral("ZWG0703"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    ScopedMsgDlgAnswers answers;
    TfLE5127& l = openList();
    search(kCustomer);
    // ZWG0701 is the only parcel with a receipt day, so ZWG0702 and ZWG0703 are not listed yet.
    ASSERT_EQ(listed(), QStringList{QStringLiteral("ZWG0701")});
    QString count;
    // Runs while the weight screen is modal: it weighs two parcels at 1 without a label, keeps the
    // count label's text and closes the screen.
    auto watch = ModalWatch::on<TfLE5113W>([&](TfLE5113W* w) {
        w->buuchk->click();
        w->chk_mii->setChecked(true); // registered without a label
        for (const char* number : {"ZWG0702", "ZWG0703"}) {
            w->WEIGHT_SA->setFocus();
            w->WEIGHT_SA->setText(QStringLiteral("1"));
            // Return in the weight box moves on, and Return in the number box registers the
            // parcel.
            QTest::keyClick(w->WEIGHT_SA, Qt::Key_Return);
            w->DUNCDE_SA->setText(QString::fromLatin1(number));
            QTest::keyClick(w->DUNCDE_SA, Qt::Key_Return);
        }
        count = w->label3->text();
        w->close();
    });
    QTest::keyClick(&l, Qt::Key_F6);
    EXPECT_TRUE(watch.seen());
    EXPECT_TRUE(answers.calls().empty());
    // After the run the list holds only its two parcels, the last one weighed on top, with COLCNT
    // counting up from the bottom row.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ZWG0703"), QStringLiteral("ZWG0702")}));
    EXPECT_EQ(cell(0, "COLCNT"), QStringLiteral("2"));
    EXPECT_EQ(cell(1, "COLCNT"), QStringLiteral("1"));
    // 9500 is the charge for 1 on service 01 to JP, the same figure the label tests find stored in
    // L111.
    EXPECT_EQ(cell(0, "AIRAMT"), QStringLiteral("9500"));
    EXPECT_EQ(count, QStringLiteral("Count:2"));
}

TEST_F(WeighedListTest, ADoubleClickWeighsAListedParcelAgainAndUpdatesItsRow) {
    addCustomer(kCustomer);
    addWaybill(QStringLiteral("ZWG0801"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"GIPDAT", kDay}, {"WEIGHT", "0.5"}, {"AIRAMT", "8000"}});
    addWaybill(QStringLiteral("ZWG0802"), kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
               {{"GIPDAT", kDay}, {"WEIGHT", "0.5"}, {"AIRAMT", "8000"}});
    // The first question the weigh raises is answered No.
    ScopedMsgDlgAnswers answers({mrNo});
    TfLE5127& l = openList();
    search(kCustomer);
    ASSERT_EQ(listed().size(), 2);
    const int row = listed().indexOf(QStringLiteral("ZWG0802"));
    // gotoRow is given the zero-based index from listed() plus one to land on ZWG0802.
    l.grd->gotoRow(row + 1);
    QString shownNumber;
    QString shownWeight;
    auto watch = ModalWatch::on<TfLE5113W>([&](TfLE5113W* w) {
        // The screen must open already filled with the parcel's number and weight.
        shownNumber = w->DUNCDE_SA->text();
        shownWeight = w->WEIGHT_SA->text();
        w->buuchk->click();
        w->chk_mii->setChecked(true); // registered without a label
        w->WEIGHT_SA->setFocus();
        w->WEIGHT_SA->setText(QStringLiteral("2"));
        QTest::keyClick(w->WEIGHT_SA, Qt::Key_Return);
        // The number box already holds ZWG0802, so Return registers it again at the new weight.
        QTest::keyClick(w->DUNCDE_SA, Qt::Key_Return);
        w->close();
    });
    l.grdDblClick();
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(shownNumber, QStringLiteral("ZWG0802"));
    EXPECT_EQ(shownWeight, QStringLiteral("0.5"));
    // The row keeps its place, and at 2 the charge becomes 12000 in the grid and 12000.00 in L111.
    EXPECT_EQ(listed().size(), 2) << "updated in place";
    EXPECT_EQ(listed().indexOf(QStringLiteral("ZWG0802")), row);
    EXPECT_EQ(cell(row, "WEIGHT"), QStringLiteral("2"));
    EXPECT_EQ(cell(row, "AIRAMT"), QStringLiteral("12000"));
    EXPECT_EQ(column(QStringLiteral("ZWG0802"), QStringLiteral("AIRAMT")),
              QStringLiteral("12000.00"));
    // The re-registration question (service 01 without a local number) was answered No.
    ASSERT_GE(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("삭제"));
}
