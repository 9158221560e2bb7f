// The reprint of the tracking screen through test printers on the real data server: who may
// reprint what, which form and printer the settings choose, and that only a print that happened
// is counted on the waybill.

#include "framework/Navigator.h"
#include "framework/ScreenRegistry.h"
#include "platform/DataError.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "tests/tracking/TrackingTestSupport.h"
#include "waybill/LR5369.h"
#include "waybill/PrintForm.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QAbstractButton>

#include <functional>

namespace {

// Registers the client environment with gtest once for the whole binary.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kCus = QStringLiteral("ZTC0101");
const QString kOtherCus = QStringLiteral("ZTC0102");
const QString kAgency = QStringLiteral("ZTA0101");
const QString kNumber = QStringLiteral("ZTR0101");

// The expected messages are compared exactly, so their spacing, dots and \r must stay as the
// screen writes them.
const QString kCreditOnly = QStringLiteral("신용건만 출력 할수 있습니다..");
const QString kSettings = QStringLiteral("프린터 지정및 송장 양식이 설정되지 않았습니다.\r "
                                         "프린터 설정으로 가서 확인해 주세요.  ");
const QString kStopped =
    QStringLiteral("서비스 사용이 중지되었습니다. 영업부로 문의 하여 주십시요....");
const QString kPrintError = QStringLiteral("출려도중 에러가 발생하였습니다. 다시 작업해 주세요.");

// The label sheet under its class name, failing on the way as a lost printer does.
class FailingSheet : public TFastReportPrintForm {
public:
    using TFastReportPrintForm::TFastReportPrintForm;
    // Throws in place of printing, so a case can check what the screen says and counts when a
    // print fails partway.
    bool wf_PrintOfReport(const QString&) override {
        throw DataError(DataError::Kind::Statement, QStringLiteral("printer gone"));
    }
};

// Selects the order-sheet form TfLR5369 on the given printer and print mode "1". labelsOnZebra
// instead selects mode "0" with one label entry keyed "04", the default SERGBN.
void orderSheetOn(const QString& printer) {
    PrintFormSettings::writeOrderSheet(QStringLiteral("TfLR5369"), printer);
    PrintFormSettings::writePrintMode(QStringLiteral("1"));
}
void labelsOnZebra() {
    PrintFormSettings::writeLabelEntries({LabelEntry::compose("04", "LR5371", "Zebra")});
    PrintFormSettings::writePrintMode(QStringLiteral("0"));
}

struct ReprintCase {
    const char* name;
    // True signs in as the waybill's customer; false signs in as an employee.
    bool customer;
    QList<QPair<QString, SqlValue>> waybill; // beyond a credit EMS waybill with its linked number
    std::function<void()> setup;             // settings, account, versions
    QString message;                         // "" when nothing is said
    // Checked only when message is not empty.
    TMessageKind kind;
    // Print jobs expected on the test printers.
    int jobs;
    QString counted; // PIKPRN|PIKCDE afterwards
    QString endDate; // L003.ENDDAT afterwards
};

class Reprint : public TrackingScreenTest {
protected:
    // Registers the waybill screens once per suite, so TfLR5369 can be created by class name.
    static void SetUpTestSuite() { registerWaybillScreens(); }
    // Each test starts with an empty settings key whose HomeDir points at the fixture's home
    // folder. S100's LSTVER is remembered because some cases change it.
    void SetUp() override {
        TrackingScreenTest::SetUp();
        RegistryKey::info().deleteKey();
        RegistryKey::info().writeString(QStringLiteral("HomeDir"), home.path());
        latest = rows(QStringLiteral("SELECT LSTVER FROM S100 WHERE FIXKEY = '1'")).value(0);
    }
    // Restores LSTVER and puts the real TfLR5369 back in case a FailingSheet replaced it, then
    // removes the settings key after the base teardown.
    void TearDown() override {
        exec(QStringLiteral("UPDATE S100 SET LSTVER = ? WHERE FIXKEY = '1'"), {latest});
        ScreenRegistry::unregisterClass(QStringLiteral("TfLR5369"));
        ScreenRegistry::registerScreen<TfLR5369>(QStringLiteral("TfLR5369"));
        TrackingScreenTest::TearDown();
        RegistryKey::info().deleteKey();
    }
    // rows() joins the two columns with '|'. "|0" means PIKPRN is empty and PIKCDE is 0, i.e.
    // never printed.
    QString counted(const QString& number) const {
        return rows(QStringLiteral("SELECT PIKPRN, PIKCDE FROM L111 WHERE DUNCDE = ?"), {number})
            .value(0);
    }
    void print() { form->CA->Button(PrintB)->click(); }
    QString latest;
};

TEST_F(Reprint, ChecksChooseTheFormAndCountOnlyWhatPrinted) {
    const QList<QPair<QString, SqlValue>> received = {{"INNEND", "Y"}};
    // Each case starts from a credit EMS waybill (PIKCHK 1, SERGBN 04, linked number EE1); PIKCHK
    // 2 or 3 is refused as not credit. Only a print that reached a printer sets PIKPRN to Y and
    // adds one to PIKCDE, so "|0" goes to "Y|1". A received waybill (INNEND Y) prints for a
    // customer on the PDF printer but not on the label printer, and prints for an employee on
    // either.
    const ReprintCase cases[] = {
        {"cash, employee",
         false,
         {{"PIKCHK", "2"}},
         [] { orderSheetOn("Zebra"); },
         kCreditOnly,
         mkConfirmation,
         0,
         "|0",
         ""},
        {"cash, customer",
         true,
         {{"PIKCHK", "3"}},
         [] { orderSheetOn("My PDF"); },
         kCreditOnly,
         mkConfirmation,
         0,
         "|0",
         ""},
        {"received, customer on a PDF printer", true, received, [] { orderSheetOn("My PDF"); }, "",
         mkInformation, 1, "Y|1", ""},
        {"received, customer on a label printer", true, received, [] { orderSheetOn("Zebra"); },
         QStringLiteral(" 동일한 송장 번호로  이미 출고된  데이터가  있습니다.\r 같은 송장번호로 "
                        "출고할 경우 중복송장의 위험이 있습니다.                 \r 신규송장으로 "
                        "출력해 주세요.                                                     "),
         mkConfirmation, 0, "|0", ""},
        {"received, employee on a label printer", false, received, [] { orderSheetOn("Zebra"); },
         "", mkInformation, 1, "Y|1", ""},
        {"stopped account",
         true,
         {},
         [] {
             // A stopped account refuses the customer, and ENDDAT is left unchanged.
             exec("UPDATE L003 SET ENDDAT = '20990101' WHERE CUSCDE = ?", {kCus});
             orderSheetOn("Zebra");
         },
         kStopped,
         mkConfirmation,
         0,
         "|0",
         "20990101"},
        {"reminder, current client",
         true,
         {},
         [] {
             // ENDDAT 'UPDATE' makes the client version be checked against LSTVER. 2.0.10 counts
             // as newer than 2.0.9, so the comparison is not plain text order. A current client
             // prints, and ENDDAT is cleared afterwards.
             exec("UPDATE L003 SET ENDDAT = 'UPDATE' WHERE CUSCDE = ?", {kCus});
             exec("UPDATE S100 SET LSTVER = '2.0.9' WHERE FIXKEY = '1'");
             RegistryKey::info().writeString("version", "2.0.10");
             orderSheetOn("Zebra");
         },
         "",
         mkInformation,
         1,
         "Y|1",
         ""},
        {"reminder, older client",
         true,
         {},
         [] {
             // Here the client is older than LSTVER, so the print is refused with a message naming
             // 2.0.10, and ENDDAT keeps 'UPDATE'.
             exec("UPDATE L003 SET ENDDAT = 'UPDATE' WHERE CUSCDE = ?", {kCus});
             exec("UPDATE S100 SET LSTVER = '2.0.10' WHERE FIXKEY = '1'");
             RegistryKey::info().writeString("version", "2.0.9");
             orderSheetOn("Zebra");
         },
         QStringLiteral("최신 버전이 아닙니다.2.0.10 버전으로 업데이트 해주세요."),
         mkConfirmation,
         0,
         "|0",
         "UPDATE"},
        {"a staff user skips the account",
         false,
         {},
         [] {
             // A stopped account does not block an employee, who prints with ENDDAT left as it is.
             exec("UPDATE L003 SET ENDDAT = '20990101' WHERE CUSCDE = ?", {kCus});
             labelsOnZebra();
         },
         "",
         mkInformation,
         1,
         "Y|1",
         "20990101"},
        {"no settings", false, {}, [] {}, kSettings, mkConfirmation, 0, "|0", ""},
        {"order sheet without printer",
         false,
         {},
         [] { orderSheetOn(""); },
         kSettings,
         mkConfirmation,
         0,
         "|0",
         ""},
        {"labels without a linked number",
         false,
         {{"CHNCDE", ""}},
         labelsOnZebra,
         QStringLiteral("기표지 송장은 현장송장번호가 등록되 있어야 합니다. \r현지송장 등록은 "
                        "송장출력, 또는 건별송장에서 먼저 출력되 있어야 합니다. "),
         mkInformation,
         0,
         "|0",
         ""},
        {"labels for EMS premium through the EMS entry",
         false,
         {{"SERGBN", "05"}},
         labelsOnZebra,
         "",
         mkInformation,
         1,
         "Y|1",
         ""},
        {"labels for K-Packet print nothing",
         false,
         {{"SERGBN", "06"}},
         labelsOnZebra,
         kSettings,
         mkConfirmation,
         0,
         "|0",
         ""},
        {"a second print adds one",
         false,
         {{"PIKPRN", "Y"}, {"PIKCDE", 3}},
         labelsOnZebra,
         "",
         mkInformation,
         1,
         "Y|4",
         ""},
        {"an order-sheet form that fails",
         false,
         {},
         [] {
             // The failing form makes the screen show its print error as information, with no job
             // and nothing counted.
             orderSheetOn("Zebra");
             ScreenRegistry::unregisterClass(QStringLiteral("TfLR5369"));
             ScreenRegistry::registerScreen<FailingSheet>(QStringLiteral("TfLR5369"));
         },
         kPrintError,
         mkInformation,
         0,
         "|0",
         ""},
        {"an order-sheet form the screen does not handle",
         false,
         {},
         [] {
             // TfLR5166 is an order-sheet form this screen does not print, so it is answered like
             // missing settings.
             PrintFormSettings::writeOrderSheet(QStringLiteral("TfLR5166"), "Zebra");
             PrintFormSettings::writePrintMode(QStringLiteral("1"));
         },
         kSettings,
         mkConfirmation,
         0,
         "|0",
         ""},
    };
    // Each case resets the rows, the settings key with client version 9.9.9 and the real TfLR5369
    // registration, because earlier cases change all of them.
    for (const ReprintCase& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingRows::clear();
        RegistryKey::info().deleteKey();
        RegistryKey::info().writeString(QStringLiteral("HomeDir"), home.path());
        RegistryKey::info().writeString("version", "9.9.9");
        ScreenRegistry::unregisterClass(QStringLiteral("TfLR5369"));
        ScreenRegistry::registerScreen<TfLR5369>(QStringLiteral("TfLR5369"));
        TrackingRows::addCustomer(kCus, kAgency);
        // Each column in c.waybill replaces the default of the same name or is appended, e.g.
        // {"CHNCDE", ""} empties the linked number and {"PIKCDE", 3} adds a column.
        QList<QPair<QString, SqlValue>> columns = {{"PIKCHK", "1"},   {"SERGBN", "04"},
                                                   {"CHNCDE", "EE1"}, {"GUKGAA", "US"},
                                                   {"MEMNME", "Ann"}, {"WEIGHT", "1.5"}};
        for (const auto& [column, value] : c.waybill) {
            bool replaced = false;
            for (auto& existing : columns)
                if (existing.first == column) {
                    existing.second = value;
                    replaced = true;
                }
            if (!replaced) columns.append({column, value});
        }
        TrackingRows::addWaybill(kNumber, kCus, QStringLiteral("20261201"), columns);
        // Setup runs after the waybill exists and before sign-in and open(), so the screen finds
        // the settings and account state already in place.
        c.setup();
        if (c.customer)
            signInAs(QStringLiteral("거래처"), kCus);
        else
            signInAs(QStringLiteral("사원"));
        // Two test printers; jobs() counts only what actually reached them.
        ScopedPdfPrinters printers({"Zebra", "My PDF"});
        ScopedMsgDlgAnswers answers;
        open();
        lookUp(kNumber);
        ASSERT_EQ(shown("DUNCDE"), kNumber);
        // Looking up says nothing, so any message after this comes from the print alone.
        ASSERT_TRUE(answers.calls().empty());
        print();
        if (c.message.isEmpty()) {
            // The streamed text is built only when the check fails, that is, when a call exists to
            // read.
            EXPECT_TRUE(answers.calls().empty()) << answers.calls().front().text.toStdString();
        } else {
            ASSERT_EQ(answers.calls().size(), 1u);
            EXPECT_EQ(answers.calls().front().text, c.message);
            EXPECT_EQ(answers.calls().front().kind, c.kind);
            // Confirmations carry the fixed confirmation caption; information messages carry the
            // screen's title.
            EXPECT_EQ(answers.calls().front().caption,
                      c.kind == mkConfirmation ? QStringLiteral("확인") : form->windowTitle());
        }
        EXPECT_EQ(printers->jobs().size(), c.jobs);
        EXPECT_EQ(counted(kNumber), c.counted);
        // ENDDAT afterwards shows whether the account state was left alone or cleared.
        EXPECT_EQ(rows("SELECT ENDDAT FROM L003 WHERE CUSCDE = ?", {kCus}).value(0), c.endDate);
        form.reset();
    }
}

TEST_F(Reprint, AChangedNumberIsDisplayedFirstAndReprintedWithinTheScope) {
    TrackingRows::addCustomer(kCus, kAgency);
    TrackingRows::addCustomer(kOtherCus, kAgency);
    const QList<QPair<QString, SqlValue>> credit = {
        {"PIKCHK", "1"}, {"SERGBN", "04"}, {"CHNCDE", "EE1"}, {"GUKGAA", "US"}};
    TrackingRows::addWaybill(kNumber, kCus, QStringLiteral("20261201"), credit);
    // Cash: the check is the displayed waybill's, not the first one's.
    TrackingRows::addWaybill(QStringLiteral("ZTR0102"), kCus, QStringLiteral("20261201"),
                             {{"PIKCHK", "2"}, {"SERGBN", "04"}, {"CHNCDE", "EE2"}});
    TrackingRows::addWaybill(QStringLiteral("ZTR0103"), kCus, QStringLiteral("20261201"),
                             {{"PIKCHK", "1"}, {"SERGBN", "04"}, {"CHNCDE", "EE3"}});
    TrackingRows::addWaybill(QStringLiteral("ZTR0104"), kOtherCus, QStringLiteral("20261201"),
                             credit);
    // One label entry on one printer; every print in this test goes through it.
    labelsOnZebra();
    ScopedPdfPrinters printers({"Zebra"});
    ScopedMsgDlgAnswers answers;
    TfLI5126& f = open();
    lookUp(kNumber);
    ASSERT_EQ(shown("DUNCDE"), kNumber);

    // Printing after typing another number first displays that waybill. ZTR0102 is cash, so its
    // own check refuses it, even though the previously shown waybill was credit.
    f.DUNCDE_SA->setText(QStringLiteral("ZTR0102"));
    print();
    EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0102"));
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, kCreditOnly);
    answers.clearCalls();

    f.DUNCDE_SA->setText(QStringLiteral("ZTR0103"));
    print();
    // ZTR0103 is credit, so it prints one job and only it is counted; the earlier waybill stays
    // "|0".
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(shown("DUNCDE"), QStringLiteral("ZTR0103"));
    EXPECT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(counted(QStringLiteral("ZTR0103")), "Y|1");
    EXPECT_EQ(counted(kNumber), "|0");

    // A number the field no longer holds is never printed; nor an empty field.
    f.DUNCDE_SA->setText(QString());
    print();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("송장번호 입력후 출력하여 주세요..."));
    EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
    answers.clearCalls();
    form.reset();

    // A customer typing another customer's waybill finds nothing and prints nothing.
    signInAs(QStringLiteral("거래처"), kCus);
    open();
    lookUp(kNumber);
    ASSERT_EQ(shown("DUNCDE"), kNumber);
    form->DUNCDE_SA->setText(QStringLiteral("ZTR0104"));
    print();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("조회된 결과가 없습니다."));
    // The printers scope spans the whole test, so the one job is still the earlier ZTR0103 print.
    EXPECT_EQ(printers->jobs().size(), 1);
    EXPECT_EQ(counted(QStringLiteral("ZTR0104")), "|0");
    EXPECT_EQ(counted(kNumber), "|0");
}

} // namespace
