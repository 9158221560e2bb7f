// Labels after weighing: the EMS and K-Packet forms printed through test printers to PDF and read
// back (zbarimg reads the EMS number off the page), and the Sagawa label of a parcel to Japan
// from a fake order-send service on 127.0.0.1 that stores the local number before it answers and
// serves the label PDF, printed by a print command that copies its file.

#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteConnection.h"
#include "platform/ShellPrint.h"
#include "terminal/TerminalLabels.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/TestEnv.h"
#include "tests/terminal/WeighingTestSupport.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/WaybillScreens.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Prints the labels that follow weighing and reads them back. LabelEnvironment also registers the
// waybill screens. WeighingLabelTest clears the screen's static form class and printer and the
// label entries around each test. EMS and K-Packet jobs go to ScopedPdfPrinters, and each is
// checked by its page height and by the CODE-128 barcode PdfProbe finds. SagawaLabelTest points
// the order-send address in the registry at FakeOrderSend, an HTTP server whose handlers write the
// local number into L111 over their own connection before answering, and registers a print command
// that copies the downloaded PDF into a temporary file.
class LabelEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        ClientEnvironment::SetUp();
        registerWaybillScreens();
    }
};

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new LabelEnvironment);

// The label run's messages, written out.
const QString kApiError = QStringLiteral(" api 오류 입니다. 전산 담당자에게 문의 주세요. ");
const QString kJapanOnly = QStringLiteral("해당 택배사는일본만 가능합니다..");
const QString kNoLabelSettings = QStringLiteral("기표지 프린터 설정을 해주세요..");
const QString kOrderSendFailed = QStringLiteral("국제 운송장 생성중 발생하였습니다.");
const QString kPdfFailed = QStringLiteral("오류 발생: ");
const QString kPrintFailed = QStringLiteral("출력중 에러가 발생하였습니다.");

using namespace WeighingRows;

// Printer names; the label entries name them after the service and form.
const QString kEms = QStringLiteral("Zebra EMS-1");
const QString kOther = QStringLiteral("Office Laser");
// The bytes the fake serves as the carrier's label; the saved file and the printed copy must match
// them exactly.
const QByteArray kPdf = "%PDF-1.4\n% a label of the carrier\n%%EOF\n";

// Each entry is written as service, form and printer separated by colons; every call also writes
// the print mode as "2".
void useLabelEntries(const QStringList& entries) {
    PrintFormSettings::writeLabelEntries(entries);
    PrintFormSettings::writePrintMode(QStringLiteral("2"));
}

class WeighingLabelTest : public WeighingScreenTest {
protected:
    void SetUp() override {
        WeighingScreenTest::SetUp();
        // These statics outlive the screen; cleared so a printer matched in an earlier test cannot
        // carry over.
        TfLE5113W::gLabelFormClass.clear();
        TfLE5113W::gLabelPrinter.clear();
        useLabelEntries({});
        addCustomer(kCustomer);
    }
    void TearDown() override {
        WeighingScreenTest::TearDown();
        useLabelEntries({});
    }
    // The screen with labels printed.
    TfLE5113W& openForLabels() {
        TfLE5113W& f = open();
        // With chk_mii unchecked, the screen prints a label for each weighed parcel.
        f.chk_mii->setChecked(false);
        return f;
    }
    // False when no list exists yet as well as when the parcel has no row in it.
    bool listed(const QString& duncde) const { return list && list->ParcelRow(duncde) >= 0; }
};

TEST_F(WeighingLabelTest, EachServicePrintsItsFormOnTheMatchedPrinter) {
    struct Parcel {
        const char* duncde;
        const char* service;
        const char* chncde;
    };
    // The form a service prints tells by its page: the EMS label is 792 x 360 pt, the K-Packet
    // label 792 x 612 pt.
    auto pageHeightOf = [](const char* service) {
        // Service 06 prints the K-Packet form, and every other service here prints the EMS form.
        return QByteArray(service) == "06" ? 612.0 : 360.0;
    };
    struct Case {
        const char* what;
        QStringList entries;
        std::vector<Parcel> parcels;
        // Per parcel: the printer of its job ("" for none) and whether it is listed.
        std::vector<QString> printers;
        std::vector<bool> listed;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"04 on its entry",
         {QStringLiteral("04:LR5370:") + kEms},
         {{"ZWG0911", "04", "EG123456785KR"}},
         {kEms},
         {true},
         {}},
        {"05 reads the 04 entry",
         {QStringLiteral("06:LR5375:") + kOther, QStringLiteral("04:LR5370:") + kEms},
         {{"ZWG0912", "05", "UP123456785KR"}},
         {kEms},
         {true},
         {}},
        {"06 without an entry prints on the last matched printer",
         {QStringLiteral("04:LR5370:") + kEms},
         {{"ZWG0913", "04", "EG223456785KR"}, {"ZWG0914", "06", "LK123456785KR"}},
         {kEms, kEms},
         {true, true},
         {}},
        {"04 entry naming another EMS form lists without a label",
         {QStringLiteral("04:LR5371:") + kEms},
         {{"ZWG0915", "04", "EG323456785KR"}},
         {QString()},
         {true},
         {}},
        {"no label settings",
         {},
         {{"ZWG0916", "04", "EG423456785KR"}},
         {QString()},
         {false},
         {kNoLabelSettings}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared in each case, so the "last matched printer" can only come from this case's own
        // parcels, as the third case needs.
        TfLE5113W::gLabelFormClass.clear();
        TfLE5113W::gLabelPrinter.clear();
        useLabelEntries(c.entries);
        ScopedPdfPrinters printers({kOther, kEms});
        ScopedMsgDlgAnswers answers;
        TfLE5113W& f = openForLabels();
        int expectedJobs = 0;
        for (std::size_t i = 0; i < c.parcels.size(); ++i) {
            const Parcel& p = c.parcels[i];
            const QString duncde = QString::fromLatin1(p.duncde);
            addWaybill(duncde, kCustomer, QString::fromLatin1(p.service), QStringLiteral("SG"),
                       {{"CHNCDE", p.chncde}, {"MEMNME", "Tan Mei Ling"}});
            addItem(duncde, 1, QStringLiteral("Cream"), QStringLiteral("330499"));
            // A parcel whose case names a printer adds exactly one job.
            weigh(QStringLiteral("1"), duncde);
            EXPECT_EQ(listed(duncde), c.listed[i]) << p.duncde;
            if (c.printers[i].isEmpty()) continue;
            ++expectedJobs;
            // ASSERT ends the case on a wrong count, so back() is surely this parcel's job.
            ASSERT_EQ(printers->jobs().size(), expectedJobs) << p.duncde;
            const PdfPrinters::Job& job = printers->jobs().back();
            EXPECT_EQ(job.printer, c.printers[i]);
            EXPECT_TRUE(job.title.endsWith(duncde)) << job.title.toStdString();
            // A tolerance of 1 pt on the page height.
            EXPECT_NEAR(PdfProbe::info(job.pdf).pageSizePt.height(), pageHeightOf(p.service), 1);
            // The parcel's CHNCDE must appear on the page as a CODE-128 barcode.
            EXPECT_TRUE(PdfProbe::barcodes(job.pdf, 1, 300)
                            .contains(QStringLiteral("CODE-128:") + QLatin1String(p.chncde)))
                << PdfProbe::barcodes(job.pdf, 1, 300).join(u' ').toStdString();
        }
        EXPECT_EQ(printers->jobs().size(), expectedJobs);
        EXPECT_EQ(answers.texts(false), c.messages);
        // Only the no-settings case expects a message.
        if (!c.messages.isEmpty()) {
            // Refused before anything was written.
            const QString d = QString::fromLatin1(c.parcels.front().duncde);
            EXPECT_EQ(column(d, QStringLiteral("AIRAMT")), QStringLiteral("0.00"));
            EXPECT_EQ(column(d, QStringLiteral("GIPDAT")), QString());
            EXPECT_EQ(f.DUNCDE_SA->text(), d) << "the boxes keep the parcel";
        }
        // Dropped so the next case opens a fresh screen.
        screen.reset();
    }
}

// The carrier's order-send service: stores the local number into L111 before it answers, as the
// real one does, and serves the label PDF.
class FakeOrderSend {
public:
    // Silent holds its answer until release and Refuse answers FALSE; every other mode writes the
    // local number and varies the reply.
    enum class Mode { Accept, Refuse, Silent, NoLocalNumberField, NotPdf, FileAddress };

    FakeOrderSend() {
        // m_db connects on the first request that needs it, from the server's thread.
        TestEnv::configure(m_db);
        m_http.server().Get(
            "/api/kse/kseordersend.asp",
            [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); });
        // NotPdf sends HTML, still labelled application/pdf, so only the content is wrong.
        m_http.server().Get("/label.pdf", [this](const httplib::Request&, httplib::Response& res) {
            const std::lock_guard lock(m_mutex);
            res.set_content(m_mode == Mode::NotPdf ? std::string("<html>no label</html>")
                                                   : kPdf.toStdString(),
                            "application/pdf");
        });
        // Started only after both routes are registered.
        m_http.start();
    }
    // The destructor body runs before the members are destroyed, so a held Silent answer is let go
    // before m_http stops.
    ~FakeOrderSend() { release(); }
    FakeOrderSend(const FakeOrderSend&) = delete;
    FakeOrderSend& operator=(const FakeOrderSend&) = delete;

    QString baseUrl() const { return m_http.baseUrl(); }
    void setMode(Mode mode) {
        const std::lock_guard lock(m_mutex);
        m_mode = mode;
        // Each new mode re-arms the hold of a Silent answer.
        m_released = false;
    }
    // Lets a silent answer go at last.
    void release() {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_wake.notify_all();
    }
    QStringList targets() const {
        const std::lock_guard lock(m_mutex);
        return m_targets;
    }
    QStringList agents() const {
        const std::lock_guard lock(m_mutex);
        return m_agents;
    }
    static QString localNumberOf(const QString& duncde) {
        // "ZWG 0941" loses its blank to become "ZWG0941", whose last four characters give
        // "SGW0941".
        return QStringLiteral("SGW") + QString(duncde).remove(u' ').right(4);
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(m_mutex);
        // Target and agent are recorded before the mode is looked at, so refused and silent
        // requests are counted too.
        m_targets << QString::fromStdString(req.target);
        m_agents << QString::fromStdString(req.get_header_value("User-Agent"));
        const QString duncde = QString::fromStdString(req.get_param_value("duncde"));
        const QString base = m_http.baseUrl();
        switch (m_mode) {
        case Mode::Silent:
            // wait releases the mutex, so the getters still work while the answer is held; the
            // screen gives up first when its timeout is short.
            m_wake.wait(lock, [this] { return m_released; });
            res.set_content("TRUE,late,late", "text/plain");
            return;
        case Mode::Refuse:
            res.set_content("FALSE,E17,수취인 주소 확인 불가", "text/plain; charset=utf-8");
            return;
        default:
            break;
        }
        // The number is in L111 before the reply leaves, so the screen can read it back on the
        // answer.
        if (!m_db.isConnected()) m_db.connect();
        m_db.execute(QStringLiteral("UPDATE L111 SET CHNCDE = ? WHERE DUNCDE = ?"),
                     {localNumberOf(duncde), duncde});
        QString reply;
        // The reply is TRUE, the local number and the label address, separated by commas;
        // NoLocalNumberField leaves the number empty and FileAddress points at a local file.
        if (m_mode == Mode::NoLocalNumberField)
            reply = QStringLiteral("TRUE,,%1label.pdf").arg(base);
        else if (m_mode == Mode::FileAddress)
            reply = QStringLiteral("TRUE,%1,file:///etc/hostname").arg(localNumberOf(duncde));
        else
            reply = QStringLiteral("TRUE,%1,%2label.pdf").arg(localNumberOf(duncde), base);
        res.set_content(reply.toStdString(), "text/plain");
    }

    // mutable so the const getters can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_released = false;
    Mode m_mode = Mode::Accept;
    QStringList m_targets;
    QStringList m_agents;
    RemoteConnection m_db;
    FakeHttpServer m_http;
};

class SagawaLabelTest : public WeighingLabelTest {
protected:
    void SetUp() override {
        WeighingLabelTest::SetUp();
        // The screen saves the downloaded label under this temporary home, in
        // temp/downloaded_file.pdf.
        gHomeDir = m_home.path();
        RegistryKey services(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services"));
        services.writeString(QStringLiteral("OrderSendUrl"), fake.baseUrl());
        services.writeString(QStringLiteral("OrderSendTimeoutMs"), QStringLiteral("30000"));
        printedFile = m_printed.filePath(QStringLiteral("printed.pdf"));
        // "%1" stands for the downloaded file, and the copy lands in printedFile.
        usePrintCommand(QStringLiteral("cp %1 \"") + printedFile + QLatin1Char('"'));
        useLabelEntries({QStringLiteral("01:LR5369:") + kOther});
    }
    void TearDown() override {
        // Released first, so a held answer cannot block the teardown.
        fake.release();
        WeighingLabelTest::TearDown();
        RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services")).deleteKey();
        usePrintCommand(QString());
        gHomeDir.clear();
    }
    static void usePrintCommand(const QString& command) {
        ShellPrint::RegisterVerbCommand(QStringLiteral("pdf"), QStringLiteral("VelLabelPdf"),
                                        QStringLiteral("print"), command);
    }
    QString labelFile() const {
        return m_home.filePath(QStringLiteral("temp/downloaded_file.pdf"));
    }

    // A member, so the server is already running when SetUp reads baseUrl.
    FakeOrderSend fake;
    QString printedFile;

private:
    QTemporaryDir m_home;
    QTemporaryDir m_printed;
};

TEST_F(SagawaLabelTest, AnAcceptedOrderPrintsTheCarriersPdfAndListsTheParcel) {
    const QString duncde = QStringLiteral("ZWG0921");
    addWaybill(duncde, kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    ScopedMsgDlgAnswers answers;
    openForLabels();
    weigh(QStringLiteral("1"), duncde);
    EXPECT_EQ(answers.texts(false), QStringList());
    EXPECT_TRUE(listed(duncde));
    // The local number must show both in L111 and in the parcel's grid row.
    EXPECT_EQ(column(duncde, QStringLiteral("CHNCDE")), FakeOrderSend::localNumberOf(duncde));
    EXPECT_EQ(TktGrid::SlotText(list->grd->GetCellOfTextArray(
                  list->grd->FindCi(QStringLiteral("CHNCDE")), list->ParcelRow(duncde))),
              FakeOrderSend::localNumberOf(duncde));
    // The service found the parcel's weight and charge in L111 when it was asked.
    EXPECT_EQ(column(duncde, QStringLiteral("WEIGHT")), QStringLiteral("1.000"));
    EXPECT_EQ(column(duncde, QStringLiteral("AIRAMT")), QStringLiteral("9500.00"));
    EXPECT_EQ(fake.targets(),
              QStringList{QStringLiteral("/api/kse/kseordersend.asp?duncde=ZWG0921")});
    // The screen must send this exact User-Agent header.
    EXPECT_EQ(fake.agents(), QStringList{QStringLiteral("Mozilla/3.0 (compatible; Indy Library)")});
    QFile saved(labelFile());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), kPdf);
    // The print command runs on its own; the copy arrives when it is done.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(printedFile) && QFile(printedFile).size() == kPdf.size(),
                             10000);
    QFile printed(printedFile);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), kPdf);
}

TEST_F(SagawaLabelTest, RefusalsAndFailuresLeaveTheSavedParcelUnlisted) {
    // A refusal shows the service's reason followed by a fixed text.
    const QString refused =
        QStringLiteral("수취인 주소 확인 불가") +
        QStringLiteral(": api 결과실패 응답입니다. 전산 담당자에게 문의 주세요. ");
    struct Case {
        const char* what;
        const char* country;
        FakeOrderSend::Mode mode;
        int timeoutMs;
        QStringList messages; // the first one's start for "오류 발생: "
        bool asked;           // the service was asked
    };
    const std::vector<Case> cases = {
        {"not to Japan",
         "US",
         FakeOrderSend::Mode::Accept,
         30000,
         {kJapanOnly, kOrderSendFailed},
         false},
        {"refused", "JP", FakeOrderSend::Mode::Refuse, 30000, {refused, kOrderSendFailed}, true},
        {"no answer in time",
         "JP",
         FakeOrderSend::Mode::Silent,
         1500,
         {kApiError, kOrderSendFailed},
         true},
        {"the local number field empty",
         "JP",
         FakeOrderSend::Mode::NoLocalNumberField,
         30000,
         {kPrintFailed},
         true},
        {"a file address", "JP", FakeOrderSend::Mode::FileAddress, 30000, {kPdfFailed}, true},
        {"no PDF at the address", "JP", FakeOrderSend::Mode::NotPdf, 30000, {kPdfFailed}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases get ZWG0931 through ZWG0936.
        const QString duncde = QStringLiteral("ZWG093%1").arg(++n);
        addWaybill(duncde, kCustomer, QStringLiteral("01"), QString::fromLatin1(c.country));
        fake.setMode(c.mode);
        // Silent runs with 1500 ms, so the screen times out while the fake still waits.
        RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services"))
            .writeString(QStringLiteral("OrderSendTimeoutMs"), QString::number(c.timeoutMs));
        // Only the requests made in this case are counted.
        const qsizetype askedBefore = fake.targets().size();
        QFile::remove(printedFile);
        ScopedMsgDlgAnswers answers;
        TfLE5113W& f = openForLabels();
        weigh(QStringLiteral("1"), duncde);
        // Ends a held Silent answer before the next case sets a new mode.
        fake.release();
        const QStringList shown = answers.texts(false);
        ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(u'|').toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.messages[i])) << shown[i].toStdString();
        EXPECT_EQ(fake.targets().size() - askedBefore, c.asked ? 1 : 0);
        EXPECT_FALSE(listed(duncde));
        EXPECT_EQ(f.DUNCDE_SA->text(), duncde) << "the boxes keep the parcel";
        // What was saved before the label stays.
        EXPECT_EQ(column(duncde, QStringLiteral("AIRAMT")),
                  QLatin1String(c.country) == QLatin1String("US") ? QStringLiteral("15000.00")
                                                                  : QStringLiteral("9500.00"));
        EXPECT_EQ(column(duncde, QStringLiteral("GIPDAT")), serverDay());
        // No failure prints anything.
        EXPECT_FALSE(QFile::exists(printedFile));
        screen.reset();
    }
}

TEST_F(SagawaLabelTest, ABlankInTheNumberTravelsAsPlusAndWithoutAPrintCommandTheParcelIsListed) {
    const QString duncde = QStringLiteral("ZWG 0941");
    addWaybill(duncde, kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    usePrintCommand(QString());
    ScopedMsgDlgAnswers answers;
    openForLabels();
    weigh(QStringLiteral("1"), duncde);
    EXPECT_EQ(fake.targets(),
              QStringList{QStringLiteral("/api/kse/kseordersend.asp?duncde=ZWG+0941")});
    EXPECT_EQ(column(duncde, QStringLiteral("CHNCDE")), FakeOrderSend::localNumberOf(duncde));
    // No print command for PDF files: nothing prints and nothing is said.
    EXPECT_EQ(answers.texts(false), QStringList());
    EXPECT_TRUE(listed(duncde));
    EXPECT_EQ(column(duncde, QStringLiteral("GIPDAT")), serverDay());
    EXPECT_FALSE(QFile::exists(printedFile));

    // A command without "%1" cannot be given the file either. Weighed again, the registered
    // parcel asks first whether its local number is to change; No keeps it.
    answers.clearCalls();
    // The change of local number is answered No.
    answers.queue(mrNo);
    usePrintCommand(QStringLiteral("lpr"));
    weigh(QStringLiteral("1"), duncde);
    ASSERT_EQ(answers.texts(false).size(), 1);
    EXPECT_EQ(answers.calls()[0].kind, mkConfirmation);
    // The order-send is asked again even though No is answered.
    EXPECT_EQ(fake.targets().size(), 2) << "the order-send is asked again";
    EXPECT_TRUE(listed(duncde));

    // A command that does not start still says so, and the parcel waits on the screen.
    const QString other = QStringLiteral("ZWG0942");
    addWaybill(other, kCustomer, QStringLiteral("01"), QStringLiteral("JP"));
    answers.clearCalls();
    // A program that does not exist, so the command cannot start.
    usePrintCommand(QStringLiteral("/nonexistent/print-it %1"));
    weigh(QStringLiteral("1"), other);
    ASSERT_EQ(answers.texts(false).size(), 1);
    EXPECT_TRUE(answers.texts(false)[0].startsWith(kPdfFailed));
    EXPECT_FALSE(listed(other));
}

TEST_F(SagawaLabelTest, NoPrintMarkSkipsTheOrderSendAsWell) {
    const QString duncde = QStringLiteral("ZWG0951");
    // A local number already stored, which the check box must leave alone.
    addWaybill(duncde, kCustomer, QStringLiteral("01"), QStringLiteral("JP"), {{"CHNCDE", "KEPT"}});
    useLabelEntries({});
    ScopedMsgDlgAnswers answers;
    open(); // with "체크시 미출력"
    weigh(QStringLiteral("1"), duncde);
    EXPECT_EQ(answers.texts(false), QStringList());
    // No request reaches the order-send.
    EXPECT_TRUE(fake.targets().isEmpty());
    EXPECT_TRUE(listed(duncde));
    EXPECT_EQ(column(duncde, QStringLiteral("CHNCDE")), QStringLiteral("KEPT"));
}

TEST_F(SagawaLabelTest, TheCarriersNewNumberUnlinksTheParcelAndAKeptOneDoesNot) {
    struct Case {
        const char* what;
        const char* duncde;
        const char* before; // CHNCDE as scanned
        bool print;
        QString number; // CHNCDE after
        const char* link;
    };
    // A new number from the carrier clears CHLEN2, a first number keeps it "Y", and with no label
    // both the number and the link stay.
    const Case cases[] = {
        {"another number from the carrier", "ZWG0961", "OLD0961", true,
         FakeOrderSend::localNumberOf(QStringLiteral("ZWG0961")), ""},
        {"the first number", "ZWG0962", "", true,
         FakeOrderSend::localNumberOf(QStringLiteral("ZWG0962")), "Y"},
        {"no label: the number kept", "ZWG0963", "OLD0963", false, QStringLiteral("OLD0963"), "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString duncde = QString::fromLatin1(c.duncde);
        addWaybill(duncde, kCustomer, QStringLiteral("01"), QStringLiteral("JP"),
                   {{"CHNCDE", QString::fromLatin1(c.before)}, {"CHLEN2", "Y"}});
        ScopedMsgDlgAnswers answers;
        if (c.print) {
            useLabelEntries({QStringLiteral("01:LR5369:") + kOther});
            openForLabels();
        } else {
            useLabelEntries({});
            open();
        }
        weigh(QStringLiteral("1"), duncde);
        EXPECT_EQ(answers.texts(false), QStringList());
        EXPECT_TRUE(listed(duncde));
        EXPECT_EQ(column(duncde, QStringLiteral("CHNCDE")), c.number);
        EXPECT_EQ(column(duncde, QStringLiteral("CHLEN2")), QString::fromLatin1(c.link));
        screen.reset();
    }
}

} // namespace
