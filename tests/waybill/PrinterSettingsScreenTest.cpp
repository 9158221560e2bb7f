// The printer settings screen on the real data server's common codes, with test printers and
// the settings in a private folder: the model bar lit by the chosen printer, the model buttons'
// offers, and the registrations as the screen of its own makes them.

#include "framework/Navigator.h"
#include "framework/grid/Grid.h"
#include "platform/RegistryKey.h"
#include "shell/MsgDlg.h"
#include "shell/PrinterSetup.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/PdfPrinters.h"
#include "waybill/PR0001.h"
#include "waybill/PrintFormSettings.h"
#include "waybill/PrinterModels.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

// The message the screen shows when one kind of setting is saved while the other kind is stored.
const QString kOneKindOnly =
    QStringLiteral(" 주문서와 기표지 양식중에 하나만 등록 저장할수 있습니다. ");
// Its DownloadServerUrl value is the base of the driver addresses that the model buttons offer.
const QString kServicesKey = QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\services");

QString stored(const char* name) {
    return RegistryKey::info().readString(QString::fromLatin1(name));
}

// Matching is tried rule by rule: "SEWOO SV4 472" lights only 1, although it also holds "SV4".
// "lukhan" matches in any letter case. Names matching no model rule, such as "Office", "Sewoo LK"
// or "tsc lowercase", light 8, and an empty name lights nothing.
TEST(PrinterModelRules, APrinterNameLightsTheButtonsOfTheFirstRuleThatMatches) {
    const struct {
        const char* printer;
        QList<int> lit;
    } cases[] = {
        {"SEWOO LK-B30", {1}},  {"lukhan label", {1}},    {"My LuKhAn", {1}},
        {"Sewoo LK", {8}},      {"BIXOLON SRP-770", {2}}, {"TEC SA4TP", {3}},
        {"TSC TTP-244", {4}},   {"SV4-472", {5}},         {"X472", {5, 6}},
        {"SX4 label", {6}},     {"EV4 printer", {7}},     {"SLP-DX220", {9}},
        {"tsc lowercase", {8}}, {"Office", {8}},          {"", {}},
        {"SEWOO SV4 472", {1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrinterModels::Highlighted(QString::fromUtf8(c.printer)), c.lit) << c.printer;
    // The base here ends in "/" and still gives one slash before "download"; the later test uses a
    // base without one.
    EXPECT_EQ(PrinterModels::DriverUrl("http://dl.example/", "TSC_7.2.exe"),
              "http://dl.example/download/TSC_7.2.exe");
}

class PrinterSettingsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fKDM->db.isConnected()) fKDM->db.connect();
        // No stored settings and no download server, so each test starts from none.
        RegistryKey::info().deleteKey();
        RegistryKey(kServicesKey).deleteValue(QStringLiteral("DownloadServerUrl"));
        // "Lab,1" holds the entry separator and is used to show that such a name is refused.
        printers.emplace(QStringList{"Zebra ZT410", "SEWOO LK-B30", "lukhan 2", "Sewoo 3",
                                     "SV4-472", "X472", "Lab,1"});
        previousSetup = PrinterSetup;
        // The hook only records its owner, so the properties button opens no system dialog;
        // TearDown puts the previous hook back.
        PrinterSetup = [this](QWidget* owner) { setupOwners.push_back(owner); };
    }
    void TearDown() override {
        // The screen goes first, while the hook and the test printers it may use still exist.
        form.reset();
        PrinterSetup = previousSetup;
        printers.reset();
        RegistryKey::info().deleteKey();
        RegistryKey(kServicesKey).deleteValue(QStringLiteral("DownloadServerUrl"));
    }
    TfPR0001& open() {
        form = std::make_unique<TfPR0001>();
        // Addresses are recorded and reported as opened instead of being handed to the system.
        form->OpenUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    // Each button's image index is b - 1 when unlit and b - 1 + 9 when lit, for example 4 or 13
    // for button 5; any other index fails.
    QList<int> lit() const {
        QList<int> buttons;
        for (int b = 1; b <= 9; ++b) {
            const int index = form->ImageIndex(b);
            EXPECT_TRUE(index == b - 1 || index == b - 1 + 9) << b;
            if (index == b - 1 + 9) buttons << b;
        }
        return buttons;
    }
    static void choose(QComboBox* c, const QString& text) {
        const int i = c->findText(text);
        // A fatal failure here returns only from this helper, and the test goes on with no choice
        // made.
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
    }
    void registerLabel(const QString& service, const QString& formItem, const QString& printer) {
        choose(form->sercombo2, service);
        choose(form->soncombo2, formItem);
        choose(form->prncombo2, printer);
        // BitBtn2 registers the chosen service, form and printer as one label entry.
        form->BitBtn2->click();
    }
    // The recorded calls are cleared, so each check sees only the messages shown since the last
    // one.
    QStringList said() {
        QStringList texts;
        for (const MsgDlgCall& call : answers.calls())
            texts << call.text;
        answers.clearCalls();
        return texts;
    }

    std::unique_ptr<TfPR0001> form;
    // The test printers are kept in an optional so that TearDown can remove them after the screen
    // is gone.
    std::optional<ScopedPdfPrinters> printers;
    PrinterSetupFn previousSetup;
    std::vector<QWidget*> setupOwners;
    QStringList opened;
    // Message dialogs are recorded instead of shown, so no test waits on a click.
    ScopedMsgDlgAnswers answers;
};

TEST_F(PrinterSettingsScreen, OpensAtTheTopLeftWithNineModelButtonsAndThePrinterSetup) {
    TfPR0001& f = open();
    EXPECT_EQ(f.objectName(), "fPR0001");
    EXPECT_EQ(f.windowTitle(), "프린터설정-");
    EXPECT_EQ(f.pos(), QPoint(0, 0));
    ASSERT_EQ(f.TB.size(), 9);
    ASSERT_EQ(f.ImageList1.size(), 18);
    for (int b = 1; b <= 9; ++b) {
        EXPECT_EQ(f.TB[b - 1]->objectName(), QStringLiteral("TB%1").arg(b));
        EXPECT_EQ(f.TB[b - 1]->size(), QSize(125, 157));
        EXPECT_EQ(f.ImageList1[b - 1].size(), QSize(118, 151));
        // Each button has distinct unlit and lit pictures; the lit one comes nine places later in
        // the list.
        EXPECT_NE(f.ImageList1[b - 1].toImage(), f.ImageList1[b - 1 + 9].toImage());
    }
    EXPECT_EQ(f.TB[0]->toolTip(), "Lukhan:sewoo");
    EXPECT_TRUE(lit().isEmpty()) << "no printer stored";
    ASSERT_TRUE(f.CA->Button(Nick1B)->isVisible());
    EXPECT_EQ(f.CA->Button(Nick1B)->text(), "프린터 속성");
    EXPECT_FALSE(f.CA->Button(Nick2B)->isVisible());
    f.CA->Button(Nick1B)->click();
    // The properties button goes through the hook exactly once and shows no message.
    EXPECT_EQ(setupOwners.size(), 1u);
    EXPECT_TRUE(said().isEmpty());
}

TEST_F(PrinterSettingsScreen, TheStoredPrinterLightsItsModel) {
    const struct {
        const char* printer;
        QList<int> lit;
    } cases[] = {
        {"SEWOO LK-B30", {1}},
        {"lukhan 2", {1}},
        {"Sewoo 3", {8}},
        {"SV4-472", {5}},
        {"X472", {5, 6}},
        {"Zebra ZT410", {8}},
        // Stored, but no longer installed: nothing chosen, nothing lit.
        {"SV4 gone", {}},
    };
    // Each stored printer gets a fresh screen, because the stored printer is read when the screen
    // opens.
    for (const auto& c : cases) {
        PrintFormSettings::writeOrderSheet("TfLR5369", QString::fromUtf8(c.printer));
        open();
        EXPECT_EQ(lit(), c.lit) << c.printer;
        form.reset();
    }
    // The refresh reads the printers and the stored one again.
    PrintFormSettings::writeOrderSheet("TfLR5369", "Zebra ZT410");
    TfPR0001& f = open();
    EXPECT_EQ(lit(), QList<int>{8});
    // Another set of printers, without the stored one.
    ScopedPdfPrinters others({"SEWOO LK-B30"});
    f.BitBtn1->click();
    // The refresh leaves the printer list with no choice at all rather than falling back to the
    // first printer.
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    EXPECT_TRUE(lit().isEmpty());
}

TEST_F(PrinterSettingsScreen, ModelButtonsOfferTheirDriversOnceAFormIsChosen) {
    // The base has no trailing "/", yet the expected addresses hold "/download/".
    RegistryKey(kServicesKey)
        .writeString(QStringLiteral("DownloadServerUrl"), QStringLiteral("http://dl.example"));
    TfPR0001& f = open();
    // Without a form chosen, a button gives only a message and opens nothing.
    f.TB[0]->click();
    EXPECT_EQ(said(), QStringList{" 송장양식을 먼저 설정해 주세요."});
    EXPECT_TRUE(opened.isEmpty());

    choose(f.Combo2, "A4 주문서라벨(8칸):LR5369");
    // Button 8, the one lit for unknown names, offers no driver; it asks for a confirmation with a
    // Yes button only.
    f.TB[7]->click();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
    EXPECT_EQ(answers.calls().front().buttons, TMessageButtons{mbYes});
    EXPECT_EQ(answers.calls().front().caption, "확인");
    EXPECT_EQ(said(), QStringList{"프린터 리스트에서 프린터를 직접 지정해 주세요.."});

    // Button 8 is covered above; buttons 2 and 9 offer no address, 5 and 6 share one driver, and
    // so do 3 and 7. The messages are compared exactly, spacing included.
    const struct {
        int button;
        const char* url; // "" when nothing is offered
        const char* message;
    } cases[] = {
        {1, "http://dl.example/download/LUKHAN-LK-B30[2.64].exe",
         " 드라이버를 설치한다음   프로그램을 닫았다가 다시 실행해 주세요"},
        {2, "", " 해당 프린터에 대한 프린터 드라이버는  아직 준비되지 않았습니다."},
        {3, "http://dl.example/download/TEC_Drv(Ver7_1_7).exe",
         " 드라이버를 설치한다음  프로그램을 닫았다가 다시 실행해 주세요"},
        {4, "http://dl.example/download/TSC_7.2.exe",
         " 드라이버를 설치한다음   프로그램을 닫았다가 다시 실행해 주세요"},
        {5, "http://dl.example/download/SV4_SETUP.exe",
         " 드라이버를 설치한다음   프로그램을 닫았다가 다시 실행해 주세요"},
        {6, "http://dl.example/download/SV4_SETUP.exe",
         " 드라이버를 설치한다음   프로그램을 닫았다가 다시 실행해 주세요"},
        {7, "http://dl.example/download/TEC_Drv(Ver7_1_7).exe",
         " 드라이버를 설치한다음  프로그램을 닫았다가 다시 실행해 주세요"},
        {9, "", " 해당 프린터에 대한  프린터 드라이버는 아직 준비되지 않았습니다."},
    };
    for (const auto& c : cases) {
        opened.clear();
        f.TB[c.button - 1]->click();
        ASSERT_EQ(answers.calls().size(), 1u) << c.button;
        // Every driver message is a plain message, unlike the confirmation asked for by button 8.
        EXPECT_TRUE(answers.calls().front().plain) << c.button;
        EXPECT_EQ(said(), QStringList{QString::fromUtf8(c.message)}) << c.button;
        EXPECT_EQ(opened, *c.url ? QStringList{QString::fromUtf8(c.url)} : QStringList())
            << c.button;
    }

    // No download server configured: the message alone, no address made of a bare path.
    RegistryKey(kServicesKey).deleteValue(QStringLiteral("DownloadServerUrl"));
    opened.clear();
    f.TB[0]->click();
    EXPECT_EQ(said(), QStringList{QString::fromUtf8(cases[0].message)});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PrinterSettingsScreen, RegistrationsKeepOneModeAndOneEntryPerService) {
    TfPR0001& f = open();
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "Zebra ZT410");
    registerLabel("06:K-Packet", "LR5375:K-Packet 라벨송장", "SV4-472");
    EXPECT_TRUE(said().isEmpty());
    // Entries are joined with "," in the order they were registered, and registering one sets mode
    // "2".
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:Zebra ZT410,06:LR5375:SV4-472");
    EXPECT_EQ(stored("chlrukgbn"), "2");
    ASSERT_EQ(f.grd->RecordCount(), 2);
    EXPECT_EQ(f.grd->CellText(3, 1), "04");

    // A second "04" entry is refused with a message followed by a beep, and the grid keeps its two
    // rows.
    registerLabel("04:EMS", "LR5372:EMS A4 5연식", "Zebra ZT410");
    ASSERT_EQ(answers.calls().size(), 2u);
    EXPECT_TRUE(answers.calls()[1].beep);
    EXPECT_EQ(answers.calls()[0].text, "   서비스 구분별로 하나의 송장만 등록할 수 있습니다. ");
    answers.clearCalls();
    EXPECT_EQ(f.grd->RecordCount(), 2);

    // A "," in the printer name would split the entry: refused, nothing written.
    f.grd->goCell(1, 2);
    f.BitBtn3->click();
    registerLabel("06:K-Packet", "LR5375:K-Packet 라벨송장", "Lab,1");
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().kind, mkConfirmation);
    EXPECT_EQ(said(), QStringList{" 프린터를  설정해 주세요.."});
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:Zebra ZT410");

    // The order sheet is refused while a label entry is stored.
    choose(f.Combo2, "A4 주문서라벨(8칸):LR5369");
    choose(f.ComboBox1, "Zebra ZT410");
    f.BitBtn5->click();
    EXPECT_EQ(said(), QStringList{kOneKindOnly});
    EXPECT_EQ(stored("prngbn"), "");

    // Deleting the last entry empties the entries and keeps the mode.
    f.grd->goCell(1, 1);
    f.BitBtn3->click();
    EXPECT_EQ(f.grd->RecordCount(), 0);
    EXPECT_EQ(stored("dajunprn"), "");
    // Deleting the last entry writes an empty value rather than removing it.
    EXPECT_TRUE(RegistryKey::info().valueExists("dajunprn"));
    EXPECT_EQ(stored("chlrukgbn"), "2");

    // With no label entry stored, the order sheet is saved, and the mode becomes "1".
    f.BitBtn5->click();
    EXPECT_EQ(said(), QStringList{" 프린터 설정이 저장되었습니다.."});
    EXPECT_EQ(stored("prngbn"), "TfLR5369");
    EXPECT_EQ(stored("CurPrintName"), "Zebra ZT410");
    EXPECT_EQ(stored("chlrukgbn"), "1");

    // And a label entry is refused while the order sheet is stored.
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "Zebra ZT410");
    EXPECT_EQ(said(), QStringList{kOneKindOnly});
    EXPECT_EQ(stored("dajunprn"), "");
    // BitBtn4 clears the stored order sheet but leaves mode "1", and a label registration is then
    // accepted.
    f.BitBtn4->click();
    EXPECT_EQ(stored("prngbn"), "");
    EXPECT_EQ(stored("chlrukgbn"), "1");
    registerLabel("04:EMS", "LR5370:EMS 라벨송장", "Zebra ZT410");
    EXPECT_TRUE(said().isEmpty());
    EXPECT_EQ(stored("dajunprn"), "04:LR5370:Zebra ZT410");
}

} // namespace
