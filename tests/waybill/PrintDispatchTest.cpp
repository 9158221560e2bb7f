// The dispatch from a printing screen to its print form, through the real screen registry with
// forms made for these tests under the print forms' class names: which class and printer each
// setting gives, what a form instance is handed, one Rave instance per waybill, failures, and
// that every instance is closed without a question and freed. The label forms' selection runs
// on the real data server.

#include "waybill/PrintDispatch.h"
#include "framework/ScreenRegistry.h"
#include "platform/DataError.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/TestDb.h"
#include "waybill/PrintForm.h"

#include <QCloseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// What one instance was handed when its entry ran.
struct Seen {
    QString className;
    QWidget* parent = nullptr;
    QWidget* ownForm = nullptr;
    QString numbers;
    QString printer;
    RemoteDataset* qry = nullptr;
    QString option;
    QString where;
    int tag = 0;
};

struct Log {
    std::vector<Seen> runs;
    int created = 0;
    int alive = 0;
    int closed = 0;
} gLog;

template <class Base> class CountedForm : public Base {
public:
    explicit CountedForm(QWidget* owner) : Base(owner) {
        ++gLog.created;
        ++gLog.alive;
    }
    ~CountedForm() override { --gLog.alive; }

protected:
    Seen record(const QString& numbers) {
        Seen s{ScreenClassOf(this),
               this->parentWidget(),
               this->OwnForm.data(),
               numbers,
               this->fprintnme,
               this->qry,
               QString(),
               QString(),
               this->Tag};
        return s;
    }
    void closeEvent(QCloseEvent* event) override {
        ++gLog.closed;
        Base::closeEvent(event);
    }
};

// A label form: prints the numbers it is given, or, with a selection, the shipments the
// selection reads, and leaves the caller's dataset open on that query.
class LabelForm : public CountedForm<TFastReportPrintForm> {
public:
    using CountedForm::CountedForm;
    bool wf_PrintOfReport(const QString& option) override {
        Seen s = record(fduncdestr);
        s.option = option;
        s.where = fwhere.clause(QStringLiteral("A"));
        gLog.runs.push_back(s);
        if (fwhere.isEmpty() || !qry) {
            PrintedNumbers = wf_Rtn_StringList(fduncdestr);
            return true;
        }
        qry->setSql(QStringLiteral("SELECT A.DUNCDE FROM L111 A") + fwhere.clause("A"));
        qry->setParams(fwhere.params());
        qry->open();
        for (qry->first(); !qry->eof(); qry->next())
            PrintedNumbers << qry->fieldByName(QStringLiteral("DUNCDE")).asString();
        return true;
    }
};

// A Rave form: one waybill; the number "RAISE" fails as a statement would.
class RaveForm : public CountedForm<TRavePrintForm> {
public:
    using CountedForm::CountedForm;
    void wf_print_ca() override {
        gLog.runs.push_back(record(fDUNCDEstr));
        if (fDUNCDEstr == QLatin1String("RAISE"))
            throw DataError(DataError::Kind::Statement, QStringLiteral("Table 'L111' is locked"));
        // The calling screen goes, and this form, its child, with it.
        if (fDUNCDEstr == QLatin1String("CLOSE")) {
            delete OwnForm.data();
            return;
        }
        PrintedNumbers << fDUNCDEstr;
    }
};

// A label form whose query fails before anything prints.
class RaisingLabelForm : public CountedForm<TFastReportPrintForm> {
public:
    using CountedForm::CountedForm;
    bool wf_PrintOfReport(const QString&) override {
        gLog.runs.push_back(record(fduncdestr));
        throw DataError(DataError::Kind::Transport, QStringLiteral("connection lost"));
    }
};

// A Rave form that reports its own failure after the first waybill of its list.
class SelfReportingForm : public CountedForm<TRavePrintForm> {
public:
    using CountedForm::CountedForm;
    void wf_print_ca() override {
        gLog.runs.push_back(record(fDUNCDEstr));
        ShowMsgDlg(QStringLiteral("출력 중 오류"), mkError, TMessageButtons{mbOK}, QString(), this);
        FailureShown = true;
    }
};

// A screen registered by name that is no print form.
int gPlainCreated = 0;
int gPlainAlive = 0;
class PlainScreen : public TSuperForm {
public:
    explicit PlainScreen(QWidget* owner) : TSuperForm(owner) {
        Tag = 1;
        ++gPlainCreated;
        ++gPlainAlive;
    }
    ~PlainScreen() override { --gPlainAlive; }
};

const QStringList kTestClasses = {"TfLR5369", "TfLR5370", "TfLR5371",
                                  "TfLR5372", "TfLR5375", "TfZZ9999"};

class PrintDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = Log{};
        RegistryKey::info().deleteKey();
        ScreenRegistry::registerScreen<LabelForm>("TfLR5369");
        ScreenRegistry::registerScreen<RaveForm>("TfLR5370");
        ScreenRegistry::registerScreen<RaisingLabelForm>("TfLR5371");
        ScreenRegistry::registerScreen<SelfReportingForm>("TfLR5372");
        ScreenRegistry::registerScreen<RaveForm>("TfLR5375");
        // A class no printing screen handles: it must never be created.
        ScreenRegistry::registerScreen<LabelForm>("TfZZ9999");
        caller.setObjectName("fLR5112");
    }
    void TearDown() override {
        for (const QString& name : kTestClasses)
            ScreenRegistry::unregisterClass(name);
        RegistryKey::info().deleteKey();
        EXPECT_EQ(gLog.alive, 0) << "every instance was freed";
    }

    static void settings(const char* mode, const char* prngbn, const char* printer,
                         const QStringList& labels) {
        PrintFormSettings::writeOrderSheet(QString::fromUtf8(prngbn), QString::fromUtf8(printer));
        PrintFormSettings::writeLabelEntries(labels);
        PrintFormSettings::writePrintMode(QString::fromUtf8(mode));
    }
    PrintRequest request(const QString& service, const QStringList& numbers) {
        PrintRequest r;
        r.caller = &caller;
        r.service = service;
        r.orderSheetForms = StandardOrderSheetForms();
        r.labelForms = StandardLabelForms(service);
        r.numbers = numbers;
        return r;
    }

    QWidget caller;
    ScopedMsgDlgAnswers answers;
};

struct DispatchCase {
    const char* mode;
    const char* prngbn;
    const char* orderPrinter;
    QStringList labels;
    const char* service;
    const char* created; // "" when nothing prints
    const char* printer;
};

TEST_F(PrintDispatchTest, ClassAndPrinterFromTheSettingsReachTheForm) {
    const QStringList labels = {"04:LR5370:Zebra.1", "06:LR5375:K+Packet"};
    const DispatchCase cases[] = {
        {"1", "TfLR5369", "Office", labels, "04", "TfLR5369", "Office"},
        // The class the filter accepted, whatever case the setting holds.
        {"1", "tfLR5369", "Office", {}, "06", "TfLR5369", "Office"},
        {"1", " TFLR5369 ", "Office", {}, "06", "TfLR5369", "Office"},
        // Mode "1" with another form prints nothing, label entries or not.
        {"1", "TfLR5370", "Office", labels, "04", "", ""},
        {"1", "Tf", "Office", {}, "04", "", ""},
        {"1", "", "", labels, "04", "", ""},
        {"2", "", "", labels, "04", "TfLR5370", "Zebra.1"},
        {"2", "", "", labels, "06", "TfLR5375", "K+Packet"},
        {"", "", "", labels, "06", "TfLR5375", "K+Packet"},
        // 05 with only an 04 entry.
        {"2", "", "", {"04:LR5370:Zebra.1"}, "05", "TfLR5370", "Zebra.1"},
        {"2", "", "", {"05:LR5372:Never", "04:LR5370:Zebra.1"}, "05", "TfLR5370", "Zebra.1"},
        {"2", "", "", {"04:lr5370:Zebra.1"}, "04", "TfLR5370", "Zebra.1"},
        // No entry for the service, a form the service does not take, an unknown form.
        {"2", "", "", labels, "01", "", ""},
        {"2", "", "", {"06:LR5370:Zebra"}, "06", "", ""},
        {"2", "", "", {"04:LR5369:Zebra"}, "04", "", ""},
        {"2", "", "", {"04:ZZ9999:Zebra"}, "04", "", ""},
        {"1", "TfZZ9999", "Office", {}, "04", "", ""},
        // The KSE partner's label is no order-sheet form.
        {"1", "TfLR5278", "KSE Label", labels, "04", "", ""},
        {"1", "TFLR5278", "KSE Label", {}, "06", "", ""},
    };
    for (const DispatchCase& c : cases) {
        gLog.runs.clear();
        settings(c.mode, c.prngbn, c.orderPrinter, c.labels);
        const PrintOutcome out = PrintThroughForm(request(QString::fromUtf8(c.service), {"N1"}));
        const QString trace =
            QStringLiteral("%1 %2 %3 %4").arg(c.mode, c.prngbn, c.labels.join(','), c.service);
        EXPECT_EQ(out.className, QString::fromUtf8(c.created)) << trace.toStdString();
        EXPECT_FALSE(out.failed) << trace.toStdString();
        if (*c.created == 0) {
            EXPECT_TRUE(gLog.runs.empty()) << trace.toStdString();
            EXPECT_TRUE(out.printed.isEmpty()) << trace.toStdString();
            continue;
        }
        ASSERT_EQ(gLog.runs.size(), 1u) << trace.toStdString();
        const Seen& s = gLog.runs.front();
        EXPECT_EQ(s.className, QString::fromUtf8(c.created)) << trace.toStdString();
        EXPECT_EQ(s.printer, QString::fromUtf8(c.printer)) << trace.toStdString();
        EXPECT_EQ(out.printer, QString::fromUtf8(c.printer)) << trace.toStdString();
        EXPECT_EQ(out.printed, QStringList{"N1"}) << trace.toStdString();
    }
    // The class nobody handles was never created, whatever the settings said.
    for (const Seen& s : gLog.runs)
        EXPECT_NE(s.className, "TfZZ9999");
    EXPECT_TRUE(answers.calls().empty()) << "neither a filtered name nor a print shows anything";
}

TEST_F(PrintDispatchTest, AnInstanceIsOwnedByTheCallerHandedItsFieldsAndClosedWithoutAQuestion) {
    settings("1", "TfLR5369", "Office", {});
    RemoteDataset qry(&fKDM->db);
    PrintRequest r = request("04", {"EG1", "EG2", "EG3"});
    r.qry = &qry;
    r.option = "-v";
    const PrintOutcome out = PrintThroughForm(r);
    ASSERT_EQ(gLog.runs.size(), 1u) << "the order-sheet form takes the whole list at once";
    const Seen& s = gLog.runs.front();
    EXPECT_EQ(s.parent, &caller);
    EXPECT_EQ(s.ownForm, &caller);
    EXPECT_EQ(s.numbers, "EG1$EG2$EG3");
    EXPECT_EQ(s.qry, &qry);
    EXPECT_EQ(s.option, "-v");
    EXPECT_EQ(s.tag, 1);
    EXPECT_EQ(out.printed, QStringList({"EG1", "EG2", "EG3"}));
    EXPECT_EQ(gLog.closed, 1);
    EXPECT_EQ(gLog.alive, 0);
    EXPECT_TRUE(answers.calls().empty()) << "closing a print form asks nothing";
}

TEST_F(PrintDispatchTest, ARaveFormPrintsOneWaybillPerInstance) {
    settings("2", "", "", {"04:LR5370:Zebra"});
    const PrintOutcome out = PrintThroughForm(request("05", {"EG1", "EG2", "EG3"}));
    ASSERT_EQ(gLog.runs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gLog.runs[size_t(i)].numbers, QStringLiteral("EG%1").arg(i + 1));
        EXPECT_EQ(gLog.runs[size_t(i)].printer, "Zebra");
    }
    EXPECT_EQ(gLog.created, 3);
    EXPECT_EQ(gLog.closed, 3);
    EXPECT_EQ(out.printed, QStringList({"EG1", "EG2", "EG3"}));
    EXPECT_FALSE(out.failed);

    // No numbers: one instance with an empty one, which matches no shipment.
    gLog.runs.clear();
    PrintThroughForm(request("04", {}));
    ASSERT_EQ(gLog.runs.size(), 1u);
    EXPECT_EQ(gLog.runs.front().numbers, "");
}

TEST_F(PrintDispatchTest, ARaisingInstanceIsAFailedPrintAndIsFreed) {
    // The raising waybill fails alone; the others print.
    settings("2", "", "", {"04:LR5370:Zebra"});
    PrintOutcome out = PrintThroughForm(request("04", {"EG1", "RAISE", "EG3"}));
    EXPECT_EQ(gLog.created, 3);
    EXPECT_EQ(gLog.alive, 0);
    EXPECT_TRUE(out.failed);
    EXPECT_FALSE(out.failureShown) << "the caller reports it in its own words";
    EXPECT_EQ(out.error, "Table 'L111' is locked");
    EXPECT_EQ(out.printed, QStringList({"EG1", "EG3"}));

    settings("2", "", "", {"04:LR5371:Laser"});
    out = PrintThroughForm(request("04", {"EG1", "EG2"}));
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.error, "connection lost");
    EXPECT_TRUE(out.printed.isEmpty());
    EXPECT_EQ(gLog.alive, 0);
    EXPECT_EQ(gLog.closed, gLog.created);
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(PrintDispatchTest, ACallerThatGoesDuringThePrintTakesNoFurtherForms) {
    settings("2", "", "", {"04:LR5370:Zebra"});
    auto* screen = new QWidget;
    PrintRequest r = request("04", {"EG1", "CLOSE", "EG3"});
    r.caller = screen;
    const PrintOutcome out = PrintThroughForm(r);
    EXPECT_EQ(gLog.created, 2);
    EXPECT_EQ(gLog.alive, 0);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(out.printed, QStringList{"EG1"});
}

TEST_F(PrintDispatchTest, AFailureTheFormShowedIsNotShownAgain) {
    settings("2", "", "", {"04:LR5372:Laser"});
    const PrintOutcome out = PrintThroughForm(request("04", {"EG1"}));
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(out.failureShown);
    EXPECT_TRUE(out.printed.isEmpty());
    ASSERT_EQ(answers.calls().size(), 1u) << "only the form's own message";
    EXPECT_EQ(answers.calls().front().text, "출력 중 오류");
}

TEST_F(PrintDispatchTest, AnAcceptedNameThatIsNoPrintFormFailsWithoutPrinting) {
    settings("2", "", "", {"04:LR5370:Zebra"});
    ScreenRegistry::unregisterClass("TfLR5370");
    PrintOutcome out = PrintThroughForm(request("04", {"EG1", "EG2"}));
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(gLog.created, 0);

    ScreenRegistry::registerClass("TfLR5370",
                                  [](QWidget* owner) { return new PlainScreen(owner); });
    gPlainCreated = gPlainAlive = 0;
    out = PrintThroughForm(request("04", {"EG1", "EG2"}));
    EXPECT_TRUE(out.failed);
    EXPECT_TRUE(out.printed.isEmpty());
    EXPECT_EQ(gPlainCreated, 1) << "tried once, not once per waybill";
    EXPECT_EQ(gPlainAlive, 0);
}

TEST_F(PrintDispatchTest, TheLabelFormReadsTheCallersSelectionWithItsValuesAsParameters) {
    if (!fKDM->db.isConnected()) fKDM->db.connect();
    const QString cus = QStringLiteral("ZW'01");
    exec("DELETE FROM L111 WHERE CUSCDE = ?", {cus});
    struct Row {
        const char* duncde;
        const char* adddat;
        int admchh;
        int admser;
    };
    const Row rowsIn[] = {{"ZWP0001", "20261214", 1, 1},
                          {"ZWP0002", "20261214", 1, 3},
                          {"ZWP0003", "20261215", 2, 2},
                          {"ZWP0004", "20261214", 998, 4},
                          {"ZWP0005", "20261216", 1, 5}};
    for (const Row& r : rowsIn)
        exec("INSERT INTO L111 (CUSCDE, ADDDAT, ADMCHH, ADMSER, DUNCDE) VALUES (?, ?, ?, ?, ?)",
             {cus, r.adddat, r.admchh, r.admser, r.duncde});

    settings("1", "TfLR5369", "Office", {});
    RemoteDataset qry(&fKDM->db);
    PrintRequest r = request("04", {});
    r.qry = &qry;
    r.where.equal("CUSCDE", cus)
        .between("ADDDAT", "20261214", "20261215")
        .notIn("ADMCHH", {993, 998})
        .orderBy("ADMSER", true);
    const PrintOutcome out = PrintThroughForm(r);
    EXPECT_FALSE(out.failed) << out.error.toStdString();
    EXPECT_EQ(out.printed, QStringList({"ZWP0002", "ZWP0003", "ZWP0001"}));
    EXPECT_TRUE(qry.isActive()) << "the caller's dataset stays open on the form's last query";
    EXPECT_EQ(qry.recordCount(), 3);
    exec("DELETE FROM L111 WHERE CUSCDE = ?", {cus});
}

// The "$" list of the print forms.
struct SplitCase {
    const char* text;
    QStringList parts;
};

TEST(PrintList, SplitAtDollarDroppingBlankPartsOnly) {
    const SplitCase cases[] = {
        // Two numbers with an empty part between them and a blank one at the end.
        {"EG000000011KR$$EG000000025KR$ ", {"EG000000011KR", "EG000000025KR"}},
        {"EG000000011KR", {"EG000000011KR"}},
        // An empty text is one empty number, which matches no shipment.
        {"", {""}},
        // Without "$" the text stays as it is, blanks included.
        {"  ", {"  "}},
        // Parts are kept as they stand, not trimmed.
        {" A $B", {" A ", "B"}},
        {"$", {}},
        {"$$A", {"A"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(TPrintForm::wf_Rtn_StringList(QString::fromUtf8(c.text)), c.parts) << c.text;
}

} // namespace
