// The sender/receiver data search driven as a user does, in the real main window against the
// real data server: the boxes and Enter, each user kind's view and the double-click that opens
// the tracking screen.

#include "app/LM0002.h"
#include "framework/ScreenRegistry.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/tracking/DeliveryTestRows.h"
#include "tracking/LI5126.h"
#include "tracking/LI5127.h"
#include "tracking/TrackingScreens.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Registers the client environment with gtest once for the whole binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace DeliveryRows;

class ShipmentSearchTest : public ::testing::Test {
protected:
    // The first and third shipments store the same phone digits in different formats, and the
    // second stores them in MODTEL rather than OWNTEL. One typed number finds all three, so the
    // phone search ignores dashes. Each test signs in as an employee and registers the tracking
    // screens that the double click opens.
    void SetUp() override {
        clear();
        addCustomers();
        addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240110"),
                    {{"MEMNME", "김수취"}, {"OWNTEL", "010-7777-1234"}, {"ORDCDE", "ZO-1"}});
        addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240111"),
                    {{"MEMNME", "이수취"}, {"MODTEL", "0107-7771234"}, {"ORDCDE", "ZO-2"}});
        addShipment(QStringLiteral("ZDQ0003"), kOtherCus, QStringLiteral("20240112"),
                    {{"MEMNME", "김수취"}, {"OWNTEL", "01077771234"}, {"ORDCDE", "ZO-3"}});
        signIn(QStringLiteral("사원"));
        registerTrackingScreens();
    }
    // Screens are destroyed before rows are cleared; signIn with nothing empties every user
    // global.
    void TearDown() override {
        form.reset();
        window.reset();
        clear();
        signIn(QString());
    }
    static void signIn(const QString& kind, const QString& customer = {}, const QString& dept = {},
                       const QString& agency = {}) {
        gUserKind = kind;
        gCUSCDE = customer;
        gDPTCDE = dept;
        gDAESAB = agency;
    }
    TfLI5127& open() {
        form = std::make_unique<TfLI5127>();
        form->show();
        return *form;
    }
    // Types into the box and presses Enter there.
    void enterIn(TkcEdit* box, const QString& text) {
        // Every search covers January 2024, so all three shipment dates fall inside it.
        form->FRMDAT_SA->SetText(QStringLiteral("20240101"));
        form->TOODAT_SA->SetText(QStringLiteral("20240131"));
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Sorted so the checks do not depend on the grid's row order.
    QStringList listed() const {
        QStringList out;
        const int c = form->grd->FindCi(QStringLiteral("DUNCDE"));
        for (int r = 0; r < form->grd->RecordCount(); ++r)
            out << TktGrid::SlotText(form->grd->GetCellOfTextArray(c, r));
        std::sort(out.begin(), out.end());
        return out;
    }

    std::unique_ptr<TfLM0002> window;
    std::unique_ptr<TfLI5127> form;
};

} // namespace

TEST_F(ShipmentSearchTest, EnterInEachBoxSearchesAndNumbersTheRows) {
    ScopedMsgDlgAnswers answers;
    TfLI5127& f = open();
    // The from-date starts at the first day of the current month.
    EXPECT_EQ(f.FRMDAT_SA->Text(), QDate::currentDate().toString(QStringLiteral("yyyyMM01")));
    EXPECT_TRUE(f.CUSCDE_SA->isVisibleTo(&f));
    enterIn(f.OWNTEL_SA, QStringLiteral("0107-777-1234"));
    EXPECT_EQ(listed(), QStringList({"ZDQ0001", "ZDQ0002", "ZDQ0003"}));
    EXPECT_EQ(f.NumTotCount->Value(), 3);
    const int colcnt = f.grd->FindCi(QStringLiteral("COLCNT"));
    // COLCNT numbers the rows from 1, so the third row shows 3.
    EXPECT_EQ(TktGrid::SlotText(f.grd->GetCellOfTextArray(colcnt, 2)), QStringLiteral("3"));
    // A name too: both must match.
    f.MEMNME_SA->setText(QStringLiteral("김"));
    // Only the first and third names start with the typed character, and partial digits still
    // match all three phones, so the name removes the second shipment.
    enterIn(f.OWNTEL_SA, QStringLiteral("7771234"));
    EXPECT_EQ(listed(), QStringList({"ZDQ0001", "ZDQ0003"}));
    f.MEMNME_SA->clear();
    f.OWNTEL_SA->clear();
    enterIn(f.ORDCDE_SA, QStringLiteral("ZO-2"));
    EXPECT_TRUE(listed().isEmpty()) << "an order code alone looks at item lines";
    // Only the empty result has said anything so far.
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().back().text, QStringLiteral("조회된 결과가 없습니다..."));
    // Nothing typed: the message, and the list stays.
    f.ORDCDE_SA->clear();
    // Calling the find action directly, without Enter, takes the same check.
    f.wf_Find_CA();
    EXPECT_EQ(answers.calls().back().text, QStringLiteral("하나이상의 조건을 입력하여 주세요..."));
    // Blanks pass the check and search by dates alone.
    enterIn(f.MEMNME_SA, QStringLiteral("  "));
    EXPECT_TRUE(listed().contains(QStringLiteral("ZDQ0003")));
}

TEST_F(ShipmentSearchTest, EachUserKindSeesItsOwn) {
    ScopedMsgDlgAnswers answers;
    const struct {
        const char* what;
        const char* kind;
        QString customer;
        const char* dept;
        QString agency;
        QStringList found;
        bool customerShown;
    } users[] = {
        {"a customer user: its own, without the customer column",
         "거래처",
         kCus,
         "",
         {},
         {"ZDQ0001", "ZDQ0002"},
         false},
        {"a branch user: its agency's customers",
         "지사",
         {},
         "701",
         kOtherAgency,
         {"ZDQ0003"},
         true},
        {"staff: all", "사원", {}, "101", {}, {"ZDQ0001", "ZDQ0002", "ZDQ0003"}, true},
    };
    for (const auto& u : users) {
        SCOPED_TRACE(u.what);
        // The kind and department come in as plain strings and are converted to QString for the
        // globals.
        signIn(QString::fromUtf8(u.kind), u.customer, QString::fromLatin1(u.dept), u.agency);
        TfLI5127& f = open();
        EXPECT_EQ(f.CUSCDE_SA->isVisibleTo(&f), u.customerShown);
        // What a hidden customer edit holds does not widen a customer user's search.
        f.CUSCDE_SA->setText(QString());
        enterIn(f.OWNTEL_SA, QStringLiteral("7771234"));
        EXPECT_EQ(listed(), u.found);
        // The customer name column is hidden exactly when the customer edit is hidden.
        EXPECT_EQ(f.grd->isColumnHidden(f.grd->FindCi(QStringLiteral("CUSNME"))), !u.customerShown);
    }
}

TEST_F(ShipmentSearchTest, ADoubleClickOpensTheRowOnTheTrackingScreen) {
    ScopedMsgDlgAnswers answers;
    window = std::make_unique<TfLM0002>();
    // ShowScreen creates the screen by class name inside the main window, which is why the
    // tracking screen's registration in SetUp is needed.
    auto* f = qobject_cast<TfLI5127*>(window->ShowScreen(QStringLiteral("TfLI5127")));
    ASSERT_NE(f, nullptr);
    f->FRMDAT_SA->SetText(QStringLiteral("20240101"));
    f->TOODAT_SA->SetText(QStringLiteral("20240131"));
    // On an empty list nothing opens.
    f->grdDblClick();
    EXPECT_TRUE(window->findChildren<TfLI5126*>().isEmpty());
    f->MEMNME_SA->setText(QStringLiteral("이수취"));
    f->wf_Find_CA();
    ASSERT_EQ(f->grd->RecordCount(), 1);
    // Double-clicking the single row opens the tracking screen under the same window with that
    // row's waybill number in its edit.
    f->grdDblClick();
    auto* tracking = window->findChild<TfLI5126*>();
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->DUNCDE_SA->text(), QStringLiteral("ZDQ0002"));
}
