// The delivery dialog of the tracking screen against the real data server: a delivery recorded
// once with its date set every time, refusals that write nothing, and a failing date update
// shown with the dialog kept.

#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "tracking/LI5129W.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kCus = QStringLiteral("ZTC0051");
const QString kWaybill = QStringLiteral("ZTR0051");

QString baedat(const QString& duncde) {
    return rows(QStringLiteral("SELECT BAEDAT FROM L111 WHERE DUNCDE = ?"), {duncde}).value(0);
}

class DeliveryDialogTest : public TrackingScreenTest {
protected:
    void SetUp() override {
        TrackingScreenTest::SetUp();
        TrackingRows::addCustomer(kCus, QStringLiteral("ZTA0051"));
        TrackingRows::addWaybill(kWaybill, kCus, QStringLiteral("20261201"));
    }
    void TearDown() override {
        exec(QStringLiteral("DROP TRIGGER IF EXISTS ZT_L111_REFUSE"));
        TrackingScreenTest::TearDown();
    }
    // Opens the dialog from the screen's button for the number, runs act on it, and answers
    // what the dialog was left with.
    void withDialog(const QString& number, const std::function<void(TfLI5129W*)>& act) {
        if (!form) open();
        form->DUNCDE_SA->setText(number);
        auto watch = ModalWatch::on<TfLI5129W>(act);
        form->DeliveryButton->click();
        EXPECT_TRUE(watch.seen());
    }
};

} // namespace

TEST_F(DeliveryDialogTest, DeliveryIsRecordedOnceAndItsDateEveryTime) {
    const QString serverDay = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYY-MM-DD"));
    ScopedMsgDlgAnswers answers;
    QString preset;
    QString dateShown;
    withDialog(kWaybill, [&](TfLI5129W* d) {
        preset = d->JNGCDE_SA->text();
        dateShown = d->cxDateEdit1->text();
        d->cxTimeEdit1->setTime(QTime(14, 5, 9));
        d->cxButton1->click();
    });
    EXPECT_EQ(preset, QStringLiteral("FINAL  DELIVERY"));
    EXPECT_EQ(dateShown, serverDay);
    const QString day = QString(serverDay).remove(u'-');
    EXPECT_EQ(TrackingRows::events(kWaybill),
              QStringList{QStringLiteral("1|19|DOV CS|FINAL  DELIVERY|%1|140509").arg(day)});
    EXPECT_EQ(baedat(kWaybill), day);
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("완료 되었습니다. ")});
    EXPECT_FALSE(form->findChild<TfLI5129W*>()) << "the dialog closed";

    // Again, on another day and with another text: no second event, the date moves.
    withDialog(kWaybill, [](TfLI5129W* d) {
        d->cxDateEdit1->setDate(QDate(2026, 12, 20));
        d->JNGCDE_SA->setText(QStringLiteral("Delivered"));
        d->cxButton1->click();
    });
    EXPECT_EQ(TrackingRows::events(kWaybill).size(), 1);
    EXPECT_EQ(baedat(kWaybill), QStringLiteral("20261220"));

    // A status typed in the dialog is stored as typed.
    TrackingRows::addWaybill(QStringLiteral("ZTR0053"), kCus, QStringLiteral("20261201"));
    exec(QStringLiteral("INSERT INTO L117 (DUNCDE, DUNSLN, JNGNUM) VALUES ('ZTR0053', 1, '11'), "
                        "('ZTR0053', 2, '21')"));
    withDialog(QStringLiteral("ZTR0053"), [](TfLI5129W* d) {
        d->JNGCDE_SA->setText(QStringLiteral("  Left at door "));
        d->cxButton1->click();
    });
    EXPECT_TRUE(TrackingRows::events(QStringLiteral("ZTR0053"))
                    .last()
                    .startsWith(QStringLiteral("3|19|DOV CS|  Left at door |")));
}

TEST_F(DeliveryDialogTest, AnEmptyOrUnknownNumberWritesNothing) {
    struct Case {
        const char* what;
        QString number;
        QStringList messages; // the show's notice, then the register's
    };
    const std::vector<Case> cases = {
        {"empty",
         QString(),
         {QStringLiteral("송장번호를 등록해 주세요. "),
          QStringLiteral("송장번호를 등록해 주세요. ")}},
        {"unknown", QStringLiteral("ZTR0059"), {QStringLiteral("송장번호를 등록해 주세요. ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedMsgDlgAnswers answers;
        bool stayed = false;
        withDialog(c.number, [&](TfLI5129W* d) {
            d->cxButton1->click();
            stayed = d->isVisible();
            d->close();
        });
        EXPECT_TRUE(stayed);
        EXPECT_EQ(answers.texts(), c.messages);
        EXPECT_EQ(answers.calls().back().caption, QStringLiteral("배송완료등록-[LI5129W]"));
        EXPECT_TRUE(
            rows(QStringLiteral("SELECT DUNCDE FROM L117 WHERE DUNCDE LIKE 'ZTR%'")).isEmpty());
    }
}

TEST_F(DeliveryDialogTest, AFailingDateUpdateIsShownAndTheDialogStays) {
    exec(QStringLiteral("CREATE TRIGGER ZT_L111_REFUSE BEFORE UPDATE ON L111 FOR EACH ROW "
                        "IF NEW.DUNCDE = 'ZTR0051' THEN SIGNAL SQLSTATE '45000' SET "
                        "MESSAGE_TEXT = 'refused'; END IF"));
    // Through the dialog: the error is shown, and the dialog stays for another try.
    ScopedMsgDlgAnswers answers;
    bool stayed = false;
    withDialog(kWaybill, [&](TfLI5129W* d) {
        d->cxButton1->click();
        stayed = d->isVisible();
        d->close();
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].kind, mkError);
    EXPECT_TRUE(answers.calls()[0].text.contains(QStringLiteral("refused")));
    EXPECT_TRUE(TrackingRows::events(kWaybill).isEmpty());
    EXPECT_EQ(baedat(kWaybill), QString());
    EXPECT_FALSE(fKDM->db.inTransaction());
}
