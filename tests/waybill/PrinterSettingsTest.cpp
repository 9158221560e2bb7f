// The printer settings dialog on the real data server's common codes, with printers of a fake
// printer seam and the settings in a private folder: its lists and grid, the order-sheet and
// label registrations and deletions with every refusal, the keys, and how it opens and closes.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"
#include "shell/PrinterSetup.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "waybill/LE5103.h"
#include "waybill/LR5112.h"
#include "waybill/PR000W.h"
#include "waybill/PrintFormSettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Registers the client environment once for the whole test program. The variable only keeps the
// registration call at namespace scope; gtest takes ownership of the environment.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The printer list is the public names field, so a test can add or replace printers between
// openings. The default printer is the first name, or empty when the list is empty. Page layout
// always reports failure, and selection and paper calls do nothing.
class FakePrinters : public LabelPrinterSeam {
public:
    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return names.value(0); }
    void selectPrinter(const QString&) override {}
    bool pageLayout(QPageLayout&) const override { return false; }
    void setPaper(const QPageSize&, QPageLayout::Orientation) override {}
    QStringList names = {"Zebra ZT410", "HP.LaserJet 4", "Office"};
};

// The three refusal texts are compared exactly, spaces included, by expectOnly and by the
// per-service check. A dialog message that differs by one space fails those tests.
const QString kOneKindOnly =
    QStringLiteral(" 주문서와 기표지 양식중에 하나만 등록 저장할수 있습니다. ");
const QString kLabelMissing =
    QStringLiteral("   송장양식, 프린터, 서비스구분은  반드시 지정되야 합니다. ");
const QString kOnePerService =
    QStringLiteral("   서비스 구분별로 하나의 송장만 등록할 수 있습니다. ");

// Reads one value of the settings key by its Latin-1 name, for comparing what the dialog wrote
// with what a case expects.
QString stored(const char* name) {
    return RegistryKey::info().readString(QString::fromLatin1(name));
}

class PrinterSettingsTest : public ::testing::Test {
protected:
    // Each test starts connected to the data server and with the settings key deleted. The fake
    // printers replace the current seam, and PrinterSetup is replaced by a recorder of its owner
    // argument. The owner window is shown at a fixed place so the centring check has real
    // geometry.
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        RegistryKey::info().deleteKey();
        auto fake = std::make_unique<FakePrinters>();
        printers = fake.get();
        // install hands back the seam it replaces, and TearDown puts that seam back. printers is a
        // raw pointer into the seam object now owned by the install, valid until TearDown
        // reinstalls the previous one.
        previousSeam = LabelPrinterSeam::install(std::move(fake));
        previousSetup = PrinterSetup;
        PrinterSetup = [this](QWidget* owner) { setupOwners.push_back(owner); };
        owner.resize(900, 700);
        owner.move(100, 80);
        owner.show();
    }
    // Undoes SetUp in reverse order. The dialog is deleted first, while the fake seam and the
    // setup recorder are still installed. Through the QPointer the delete is a no-op when the
    // dialog has already closed and freed itself. gUserKind is cleared because the screens test
    // sets it.
    void TearDown() override {
        delete form.data();
        PrinterSetup = previousSetup;
        LabelPrinterSeam::install(std::move(previousSeam));
        RegistryKey::info().deleteKey();
        gUserKind.clear();
    }

    // Opens the dialog through its static Open with the test's owner and waits until it is
    // exposed. Keeping it in a QPointer lets later steps see when the dialog deletes itself after
    // close.
    TfPR000W& open() {
        form = TfPR000W::Open(&owner);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        return *form;
    }
    // Lists every item text in index order, so lists can be compared whole, order included.
    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Chooses by exact item text. A failed ASSERT only returns from this helper, so the calling
    // test reports the failure and goes on with its next steps.
    static void choose(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }
    // A text typed over the list, no item chosen.
    static void type(QComboBox* c, const QString& text) {
        // Selecting everything first makes the keystrokes replace any text already in the edit
        // instead of appending to it.
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
    }
    // Service, form and printer chosen, then "등록".
    void registerLabel(const QString& service, const QString& formItem, const QString& printer) {
        choose(form->sercombo2, service);
        if (!formItem.isEmpty()) choose(form->soncombo2, formItem);
        choose(form->prncombo2, printer);
        form->BitBtn2->click();
    }
    // Reads the five cells of one grid row. Row 0 holds the headers, so entries start at row 1.
    // The columns are the whole stored entry, the service name, the printer, the service code and
    // the form name; columns 0 and 3 are hidden.
    QStringList gridRow(int row) const {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << form->grd->CellText(c, row);
        return cells;
    }
    // Requires exactly one message since the last clear, then checks its text and plainness. A
    // non-plain message must also be a confirmation with only Yes, the caption "확인" and the test's
    // owner. Clearing at the end lets each step of a test be checked on its own.
    void expectOnly(const QString& text, bool plain) {
        ASSERT_EQ(answers.calls().size(), 1u);
        const MsgDlgCall& call = answers.calls().front();
        EXPECT_EQ(call.text, text);
        EXPECT_EQ(call.plain, plain);
        if (!plain) {
            EXPECT_EQ(call.kind, mkConfirmation);
            EXPECT_EQ(call.buttons, TMessageButtons{mbYes});
            EXPECT_EQ(call.caption, "확인");
            EXPECT_EQ(call.owner, &owner) << "owned by the screen that opened the dialog";
        }
        answers.clearCalls();
    }

    // The owner is a top-level window that the dialog takes as parent. TearDown deletes the dialog
    // before the owner is destroyed.
    QWidget owner;
    QPointer<TfPR000W> form;
    FakePrinters* printers = nullptr;
    std::unique_ptr<LabelPrinterSeam> previousSeam;
    PrinterSetupFn previousSetup;
    std::vector<QWidget*> setupOwners;
    // Records each message dialog call made while the fixture lives; tests read calls() and reset
    // them with clearCalls().
    ScopedMsgDlgAnswers answers;
};

TEST_F(PrinterSettingsTest, OpensNonModalOnTopCentredWithTheListsAndNothingChosen) {
    open();
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowModality(), Qt::NonModal);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->OwnForm, &owner);
    EXPECT_EQ(form->parentWidget(), &owner);
    EXPECT_EQ(form->windowTitle(), "프린터설정-");
    // The dialog counts as centred on its owner when the centres lie within 4 pixels in Manhattan
    // length.
    const QPoint offset = form->geometry().center() - owner.geometry().center();
    EXPECT_LE(offset.manhattanLength(), 4);

    EXPECT_EQ(items(form->Combo2),
              QStringList({"A4 주문서라벨(8칸):LR5369", "KSE 국제라벨:LR5278"}));
    // "05" is never offered: an "04" entry serves it; services without REMAR5 "Y" neither.
    EXPECT_EQ(items(form->sercombo2), QStringList({"01:사가와", "04:EMS", "06:K-Packet"}));
    EXPECT_EQ(items(form->ComboBox1), printers->names);
    EXPECT_EQ(items(form->prncombo2), printers->names);
    EXPECT_TRUE(items(form->soncombo2).isEmpty());
    // All five lists start with no index and empty text, even the editable ones.
    for (QComboBox* c :
         {form->Combo2, form->ComboBox1, form->sercombo2, form->soncombo2, form->prncombo2}) {
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    }
    EXPECT_EQ(form->grd->RecordCount(), 0);
    EXPECT_TRUE(form->grd->isColumnHidden(0));
    EXPECT_TRUE(form->grd->isColumnHidden(3));
    EXPECT_EQ(form->grd->CellText(1, 0), "서비스구분");
    EXPECT_EQ(form->grd->CellText(2, 0), "프린터");
    EXPECT_EQ(form->grd->CellText(4, 0), "송장양식");
    EXPECT_TRUE(answers.calls().empty());
}

// Choosing a service replaces the label-form list with that service's forms and leaves no form
// chosen. Service "01" has no forms, so the list ends empty.
TEST_F(PrinterSettingsTest, ServiceChoiceRefillsTheLabelFormsAndClearsTheirChoice) {
    open();
    choose(form->sercombo2, "04:EMS");
    EXPECT_EQ(
        items(form->soncombo2),
        QStringList({"LR5372:EMS A4 5연식", "LR5371:EMS A4송장(인보이스)", "LR5370:EMS 라벨송장"}));
    choose(form->soncombo2, "LR5370:EMS 라벨송장");
    choose(form->sercombo2, "06:K-Packet");
    EXPECT_EQ(items(form->soncombo2), QStringList{"LR5375:K-Packet 라벨송장"});
    EXPECT_EQ(form->soncombo2->currentIndex(), -1);
    EXPECT_EQ(form->soncombo2->currentText(), "");
    choose(form->sercombo2, "01:사가와");
    EXPECT_TRUE(items(form->soncombo2).isEmpty());
}

TEST_F(PrinterSettingsTest, OpeningShowsTheStoredSettingsWithPrinterNamesWhole) {
    // Settings are written directly, not through the dialog. The second entry's printer holds '+',
    // ';' and ':', yet row 2 shows "a+b;c:d" whole, so an entry is split only at its first two
    // colons.
    PrintFormSettings::writeOrderSheet("TfLR5369", "Office");
    PrintFormSettings::writeLabelEntries(
        {"04:LR5370:HP.LaserJet 4", "13:LR5371:a+b;c:d", "99:XX0000:Office"});
    open();
    EXPECT_EQ(form->Combo2->currentText(), "A4 주문서라벨(8칸):LR5369");
    EXPECT_EQ(form->ComboBox1->currentText(), "Office");
    // Stored label entries fill the grid but never preselect the label printer list.
    EXPECT_EQ(form->prncombo2->currentIndex(), -1);
    ASSERT_EQ(form->grd->RecordCount(), 3);
    EXPECT_EQ(gridRow(1), QStringList({"04:LR5370:HP.LaserJet 4", "EMS", "HP.LaserJet 4", "04",
                                       "EMS 라벨송장"}));
    // A service not offered still shows its name; unknown codes show none.
    EXPECT_EQ(gridRow(2), QStringList({"13:LR5371:a+b;c:d", "국제등기소형포장물", "a+b;c:d", "13",
                                       "EMS A4송장(인보이스)"}));
    EXPECT_EQ(gridRow(3), QStringList({"99:XX0000:Office", "", "Office", "99", ""}));
    // Closing frees the dialog, and QTRY waits for the deferred deletion, so the next open builds
    // a fresh dialog from the settings.
    form->close();
    QTRY_VERIFY(form.isNull());

    // A form no longer listed chooses nothing, nor does a printer name of another letter case.
    PrintFormSettings::writeOrderSheet("TfLR9999", "office");
    open();
    EXPECT_EQ(form->Combo2->currentIndex(), -1);
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form->ComboBox1->currentText(), "");
}

// One order-sheet attempt and what the settings must hold after it. The '~' marker is stripped
// before typing.
struct OrderSheetCase {
    const char* form;    // item chosen, or typed when it starts with '~'
    const char* printer; // item chosen, or typed when it starts with '~'
    const char* message;
    const char* prngbn; // stored afterwards
    const char* printerStored;
};

TEST_F(PrinterSettingsTest, OrderSheetRegistrationChecksPrinterThenFormAndAlwaysSetsModeOne) {
    // The cases show the order of checks: with a form chosen and no printer the printer message
    // comes first. The mode "1" is written even on refusal.
    const OrderSheetCase cases[] = {
        {"", "", " 프린터를  설정해 주세요..", "", ""},
        {"A4 주문서라벨(8칸):LR5369", "", " 프린터를  설정해 주세요..", "", ""},
        {"", "Office", " 송장양식을  설정해 주세요..", "", ""},
        {"A4 주문서라벨(8칸):LR5369", "HP.LaserJet 4", " 프린터 설정이 저장되었습니다..",
         "TfLR5369", "HP.LaserJet 4"},
        // A typed printer is saved as typed.
        {"A4 주문서라벨(8칸):LR5369", "~Typed.Printer", " 프린터 설정이 저장되었습니다..",
         "TfLR5369", "Typed.Printer"},
        // A typed form chooses none: "Tf" alone, which prints nothing.
        {"~My form", "Office", " 프린터 설정이 저장되었습니다..", "Tf", "Office"},
    };
    for (const OrderSheetCase& c : cases) {
        // Each case starts from an empty key and a new dialog, so no case sees an earlier case's
        // writes.
        RegistryKey::info().deleteKey();
        open();
        const QString formText = QString::fromUtf8(c.form);
        const QString printerText = QString::fromUtf8(c.printer);
        if (formText.startsWith('~'))
            type(form->Combo2, formText.mid(1));
        else if (!formText.isEmpty())
            choose(form->Combo2, formText);
        if (printerText.startsWith('~'))
            type(form->ComboBox1, printerText.mid(1));
        else if (!printerText.isEmpty())
            choose(form->ComboBox1, printerText);
        form->BitBtn5->click();
        expectOnly(QString::fromUtf8(c.message), false);
        EXPECT_EQ(stored("prngbn"), QString::fromUtf8(c.prngbn)) << c.form << c.printer;
        EXPECT_EQ(stored("CurPrintName"), QString::fromUtf8(c.printerStored))
            << c.form << c.printer;
        // Also after a refusal; nothing is lost, as no label entry exists here.
        EXPECT_EQ(stored("chlrukgbn"), "1") << c.form << c.printer;
        // Whatever order-sheet class is stored is what choose("04") returns: empty after a
        // refusal, "Tf" for a typed form.
        EXPECT_EQ(PrintFormSettings::read().choose("04").className, QString::fromUtf8(c.prngbn));
        // Deleting directly avoids waiting for deferred deletion before the next open.
        delete form.data();
    }
}

TEST_F(PrinterSettingsTest, OrderSheetAndLabelsExcludeEachOther) {
    // Label entries present: the order sheet is refused and nothing is written.
    PrintFormSettings::writeLabelEntries({"04:LR5370:Zebra ZT410"});
    // Mode "2" is stored with one label entry. The refusal must keep that mode and write neither
    // order-sheet value.
    PrintFormSettings::writePrintMode("2");
    open();
    choose(form->Combo2, "A4 주문서라벨(8칸):LR5369");
    choose(form->ComboBox1, "Office");
    form->BitBtn5->click();
    expectOnly(kOneKindOnly, false);
    EXPECT_FALSE(RegistryKey::info().valueExists("prngbn"));
    EXPECT_FALSE(RegistryKey::info().valueExists("CurPrintName"));
    EXPECT_EQ(stored("chlrukgbn"), "2");
    delete form.data();

    // An order sheet registered: the label registration is refused, until the order sheet goes.
    RegistryKey::info().deleteKey();
    open();
    choose(form->Combo2, "A4 주문서라벨(8칸):LR5369");
    choose(form->ComboBox1, "Office");
    form->BitBtn5->click();
    expectOnly(" 프린터 설정이 저장되었습니다..", false);
    // The order sheet is now registered with mode "1", so this label attempt is refused and the
    // grid stays empty.
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "Zebra ZT410");
    expectOnly(kOneKindOnly, false);
    EXPECT_EQ(stored("dajunprn"), "");
    EXPECT_EQ(form->grd->RecordCount(), 0);
    EXPECT_EQ(stored("chlrukgbn"), "1");

    // BitBtn4 deletes the order sheet. Its values become empty and both order-sheet lists lose
    // their choice, but the mode stays "1".
    form->BitBtn4->click();
    EXPECT_TRUE(answers.calls().empty()) << "the deletion says nothing";
    EXPECT_EQ(stored("prngbn"), "");
    EXPECT_EQ(stored("CurPrintName"), "");
    EXPECT_EQ(stored("chlrukgbn"), "1") << "deletions leave the mode alone";
    EXPECT_EQ(form->Combo2->currentIndex(), -1);
    EXPECT_EQ(form->ComboBox1->currentText(), "");

    // The label lists still hold the choices from the refused attempt. The same click now
    // registers the entry without a message and switches the mode to "2".
    form->BitBtn2->click();
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:Zebra ZT410");
    EXPECT_EQ(stored("chlrukgbn"), "2");
    EXPECT_EQ(gridRow(1),
              QStringList({"04:LR5370:Zebra ZT410", "EMS", "Zebra ZT410", "04", "EMS 라벨송장"}));
}

struct MissingCase {
    const char* service;
    const char* form;
    const char* printer; // typed when it starts with '~'
};

// One dialog serves all cases. Service and printer are reset each round, and choosing a service
// refills the form list with nothing chosen. Each attempt gives exactly one plain message and
// writes neither the entries nor the mode.
TEST_F(PrinterSettingsTest, ALabelNeedsServiceFormAndAChosenPrinter) {
    const MissingCase cases[] = {
        {"", "", ""},
        {"04:EMS", "", "Office"},
        {"04:EMS", "LR5370:EMS 라벨송장", ""},
        // A printer typed over the list is none.
        {"04:EMS", "LR5370:EMS 라벨송장", "~Office"},
    };
    open();
    for (const MissingCase& c : cases) {
        form->sercombo2->setCurrentIndex(-1);
        form->prncombo2->setCurrentIndex(-1);
        if (*c.service) choose(form->sercombo2, QString::fromUtf8(c.service));
        if (*c.form) choose(form->soncombo2, QString::fromUtf8(c.form));
        const QString printer = QString::fromUtf8(c.printer);
        if (printer.startsWith('~'))
            type(form->prncombo2, printer.mid(1));
        else if (!printer.isEmpty())
            choose(form->prncombo2, printer);
        form->BitBtn2->click();
        expectOnly(kLabelMissing, true);
        EXPECT_FALSE(RegistryKey::info().valueExists("dajunprn")) << c.form << c.printer;
        EXPECT_FALSE(RegistryKey::info().valueExists("chlrukgbn")) << c.form << c.printer;
    }
}

// The first two registrations pass without any message, since the single message checked next
// comes from the third.
TEST_F(PrinterSettingsTest, OneLabelPerServiceAndDeletionOfTheFocusedRow) {
    open();
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "HP.LaserJet 4");
    registerLabel("06:K-Packet", "LR5375:K-Packet 라벨송장", "Zebra ZT410");
    registerLabel("01:사가와", "", "Office"); // no form for this service: refused
    expectOnly(kLabelMissing, true);
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:HP.LaserJet 4,06:LR5375:Zebra ZT410");

    // A second "04" entry: the plain message and the beep, nothing written.
    registerLabel("04:EMS", "LR5372:EMS A4 5연식", "Office");
    // A duplicate service gives two calls: the plain message, then a beep.
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_EQ(answers.calls()[0].text, kOnePerService);
    EXPECT_TRUE(answers.calls()[0].plain);
    EXPECT_TRUE(answers.calls()[1].beep);
    answers.clearCalls();
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:HP.LaserJet 4,06:LR5375:Zebra ZT410");
    EXPECT_EQ(form->grd->RecordCount(), 2);

    // Deleting the "04" row (the focused one), then registering "04" again.
    form->grd->goCell(1, 1);
    form->BitBtn3->click();
    EXPECT_EQ(stored("dajunprn"), "06:LR5375:Zebra ZT410");
    ASSERT_EQ(form->grd->RecordCount(), 1);
    EXPECT_EQ(gridRow(1).at(3), "06");
    registerLabel("04:EMS", "LR5372:EMS A4 5연식", "Office");
    EXPECT_TRUE(answers.calls().empty());
    EXPECT_EQ(stored("dajunprn"), "06:LR5375:Zebra ZT410,04:LR5372:Office");
    EXPECT_EQ(form->LabelEntries(), QStringList({"06:LR5375:Zebra ZT410", "04:LR5372:Office"}));

    // The last rows go: an empty value, the mode stays "2", and nothing prints any more.
    form->grd->goCell(1, 2);
    form->BitBtn3->click();
    EXPECT_EQ(stored("dajunprn"), "06:LR5375:Zebra ZT410");
    form->BitBtn3->click();
    EXPECT_EQ(stored("dajunprn"), "");
    EXPECT_EQ(stored("chlrukgbn"), "2");
    EXPECT_EQ(form->grd->RecordCount(), 0);
    form->BitBtn3->click(); // nothing left to delete
    EXPECT_EQ(stored("dajunprn"), "");
    // With mode "2" and no entries left, choose("04") finds no form class.
    EXPECT_TRUE(PrintFormSettings::read().choose("04").className.isEmpty());
    EXPECT_TRUE(answers.calls().empty());
}

TEST_F(PrinterSettingsTest, APrinterNameWithSeparatorsIsShownAndUsedWhole) {
    // The name is added before opening, so both printer lists offer it.
    printers->names << "Label.2F+Box;1:A";
    open();
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "Label.2F+Box;1:A");
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:Label.2F+Box;1:A");
    EXPECT_EQ(form->grd->CellText(2, 1), "Label.2F+Box;1:A");
    // A "05" shipment prints through the "04" entry on that very printer.
    const PrintFormChoice choice = PrintFormSettings::read().choose("05");
    EXPECT_EQ(choice.className, "TfLR5370");
    EXPECT_EQ(choice.printer, "Label.2F+Box;1:A");
    delete form.data();
    // Reopening rebuilds the grid from the stored value, and the separators still do not split the
    // name.
    open();
    EXPECT_EQ(form->grd->CellText(2, 1), "Label.2F+Box;1:A");
}

TEST_F(PrinterSettingsTest, RefreshRereadsThePrintersAndChoosesTheStoredOneAgain) {
    // The stored printer is not installed at opening, so nothing is chosen. Once the fake gains
    // it, BitBtn1 rereads the list and chooses the stored name again, replacing the "Office"
    // choice.
    PrintFormSettings::writeOrderSheet("TfLR5369", "New.Printer");
    open();
    EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
    printers->names << "New.Printer";
    choose(form->ComboBox1, "Office");
    form->BitBtn1->click();
    EXPECT_EQ(items(form->ComboBox1), printers->names);
    EXPECT_EQ(form->ComboBox1->currentText(), "New.Printer");
    EXPECT_TRUE(answers.calls().empty());
}

// Both printer lists are refilled from the seam at each opening, so a printer removed in between
// no longer appears.
TEST_F(PrinterSettingsTest, EachOpeningReadsTheInstalledPrintersAfresh) {
    open();
    EXPECT_EQ(items(form->ComboBox1), printers->names);
    EXPECT_EQ(items(form->prncombo2), printers->names);
    form->close();
    QTRY_VERIFY(form.isNull());

    // A printer installed and one removed while the dialog was closed.
    printers->names = QStringList{"Zebra ZT410", "New.Printer"};
    open();
    EXPECT_EQ(items(form->ComboBox1), QStringList({"Zebra ZT410", "New.Printer"}));
    EXPECT_EQ(items(form->prncombo2), QStringList({"Zebra ZT410", "New.Printer"}));
    EXPECT_TRUE(answers.calls().empty());
}

// For each screen, the navigator button Nick1B opens the dialog as a child of the screen. A second
// click while it is visible activates the same dialog rather than creating another. gUserKind is
// set before the screens are built.
TEST_F(PrinterSettingsTest, TheScreensOpenOneDialogAndAClickWhileItIsOpenBringsItForward) {
    const struct {
        const char* name;
        std::function<TSuperForm*()> make;
    } screens[] = {
        {"건별송장출력", [] { return new TfLE5103; }},
        {"송장출력 목록", [] { return new TfLR5112; }},
    };
    gUserKind = QStringLiteral("사원");
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<TSuperForm> screen(s.make());
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        // Only visible children count, so a closed dialog still awaiting deletion is not counted.
        const auto dialogs = [&] {
            QList<TfPR000W*> shown;
            for (TfPR000W* d : screen->findChildren<TfPR000W*>())
                if (d->isVisible()) shown << d;
            return shown;
        };
        QAbstractButton* settings = screen->kcNavi->Button(Nick1B);
        ASSERT_TRUE(settings->isVisible() && settings->isEnabled());
        EXPECT_EQ(settings->text(), "프린터설정");

        settings->click();
        QTRY_COMPARE(dialogs().size(), 1);
        const QPointer<TfPR000W> first = dialogs().front();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.data()));
        // The screen is made active again, so the later activation wait shows that the second
        // click itself brought the dialog forward.
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));

        settings->click();
        EXPECT_TRUE(QTest::qWaitForWindowActive(first.data())) << "brought forward";
        EXPECT_EQ(dialogs(), QList<TfPR000W*>({first.data()}));

        // Once closed, the next click opens a new one.
        first->close();
        QTRY_VERIFY(first.isNull());
        settings->click();
        QTRY_COMPARE(dialogs().size(), 1);
        EXPECT_TRUE(answers.calls().empty());
    }
}

// The keys go to a child of the dialog. Only F6 calls PrinterSetup, with the dialog as owner, and
// Escape does not close it. The action bar CA stays hidden but holds captions for Nick1B and
// Nick2B.
TEST_F(PrinterSettingsTest, OnlyF6ActsAndClosingAsksNothingAndFrees) {
    open();
    form->activateWindow();
    form->Combo2->setFocus();
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F7,
                              Qt::Key_F9, Qt::Key_F10, Qt::Key_Escape})
        QTest::keyClick(form->Combo2, key);
    EXPECT_TRUE(setupOwners.empty());
    EXPECT_TRUE(form->isVisible()) << "no key closes the dialog";
    QTest::keyClick(form->Combo2, Qt::Key_F6);
    ASSERT_EQ(setupOwners.size(), 1u);
    EXPECT_EQ(setupOwners.front(), form.data());
    EXPECT_FALSE(form->CA->isVisible()) << "the bar stays hidden";
    EXPECT_EQ(form->CA->BtnCaption(Nick1B), "프린터 속성");
    EXPECT_EQ(form->CA->BtnCaption(Nick2B), "닫기");

    form->close();
    QTRY_VERIFY(form.isNull());
    EXPECT_TRUE(answers.calls().empty()) << "closing asks nothing";
}

} // namespace
