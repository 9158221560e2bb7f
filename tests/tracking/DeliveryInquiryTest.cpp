// The delivery data inquiry and its text export, driven as a user does against the real data
// server: the range check, the controls that narrow the search, the pages of a long list read by
// the button and by reaching the last row, the daily totals, and the export's file, pages and
// failures, with the pages counted where they reach the connection.

#include "app/LM0002.h"
#include "app/ScreenTabBar.h"
#include "framework/Navigator.h"
#include "framework/edits/KcEdits.h"
#include "framework/grid/Grid.h"
#include "platform/RemoteConnection.h"
#include "shell/MsgDlg.h"
#include "shell/Session.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ExtraDataServer.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnv.h"
#include "tests/tracking/DeliveryTestRows.h"
#include "tests/tracking/ExportFiles.h"
#include "tracking/DeliveryListModel.h"
#include "tracking/LI5126.h"
#include "tracking/LI5135.h"
#include "tracking/TrackingScreens.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>

#include <memory>

namespace {

// Registered with gtest at static initialisation so the client environment is up before any test
// here; gtest owns the pointer.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace DeliveryRows;
using namespace ExportFiles;

// The row counts of the list pages the connection ran while it lives.
class PageCounter {
public:
    // Only statements containing " LIMIT " are counted, so a count query or any other statement is
    // ignored; a statement without a result set is recorded as a page of 0 rows.
    explicit PageCounter(RemoteConnection& db) : m_db(db) {
        db.setObserver([this](const QString& sql, const ExecResult& result) {
            if (!sql.contains(QStringLiteral(" LIMIT "))) return;
            pages << (result.resultSets.empty() ? 0 : result.resultSets.front().rowCount);
        });
    }
    // Clearing the observer keeps later statements from calling into a destroyed counter, which is
    // why ExportEdgesAppendAndNames scopes its counter before setting its own observer.
    ~PageCounter() { m_db.setObserver({}); }
    QList<int> pages;

private:
    RemoteConnection& m_db;
};

class DeliveryInquiryTest : public ::testing::Test {
protected:
    // Each test starts signed in as a staff user, with only the test customers in place.
    void SetUp() override {
        clear();
        addCustomers();
        signIn(QStringLiteral("사원"));
    }
    void TearDown() override {
        // The screens are destroyed before their rows are cleared and the session is reset, so
        // nothing they hold outlives the test.
        form.reset();
        window.reset();
        clear();
        signIn(QString());
    }
    // Writes the session globals the screens read when they open; the names are always cleared, so
    // a test gets them only from the screen's own lookups.
    static void signIn(const QString& kind, const QString& customer = {},
                       const QString& agency = {}) {
        gUserKind = kind;
        gCUSCDE = customer;
        gCUSNME.clear();
        gDAESAB = agency;
        gKORNM1.clear();
    }
    TfLI5135& open() {
        // Replaces any earlier form, destroying it, so each open() gives a fresh screen that reads
        // the session as it is now.
        form = std::make_unique<TfLI5135>();
        form->show();
        return *form;
    }
    // Receipt dates in January 2024 (unless given) and the test customer, as a user sets them.
    static void fill(TfLI5135& f, const QString& from = QStringLiteral("20240101"),
                     const QString& to = QStringLiteral("20240131")) {
        // Index 0 is the default date kind, so index 1 selects the other one for every search this
        // helper fills.
        f.Combodat->setCurrentIndex(1);
        f.FRMDAT_SA->SetText(from);
        f.TOODAT_SA->SetText(to);
        // A customer is filled only into an empty box, so a customer typed by a test, or the one
        // fixed for a customer user, is kept.
        if (f.CUSCDE_SA->text().isEmpty()) f.CUSCDE_SA->setText(kCus);
    }
    void find(const QString& from = QStringLiteral("20240101"),
              const QString& to = QStringLiteral("20240131")) {
        fill(*form, from, to);
        form->wf_Find_CA();
    }
    QStringList listed() const {
        QStringList out;
        const int c = form->detail->columnOf(QStringLiteral("DUNCDE"));
        for (int r = 0; r < form->detail->rowCount(); ++r)
            out << form->detail->text(r, c);
        // Sorted so the comparisons do not depend on the order the list shows its rows in.
        out.sort();
        return out;
    }
    void selectRow(int row) {
        QTableView* v = form->cxGridTableView1;
        // Focus plus a current index moves the selection as a user would; landing on the last
        // loaded row is what asks for the next page.
        v->setFocus();
        v->setCurrentIndex(v->model()->index(row, 2));
    }

    std::unique_ptr<TfLM0002> window;
    std::unique_ptr<TfLI5135> form;
};

} // namespace

TEST(DeliveryFormatTest, NumbersShowInTheirColumnsFormat) {
    const struct {
        const char* value;
        const char* format;
        const char* shown;
    } cases[] = {{"12000", "#,#", "12,000"},
                 {"0", "#,#", ""},
                 {"1234.5", "#,##0.00", "1,234.50"},
                 {"2.5", "#,##0.00#", "2.50"},
                 {"2.125", "#,##0.00#", "2.125"},
                 {"3", "#,##0", "3"},
                 // Rounded as the decimal it is: a double holds 2.67499...
                 {"2.675", "#,##0.00", "2.68"},
                 {"-1500", "#,##0.00", "-1,500.00"},
                 {"", "#,##0.00", ""}};
    // Cases: 0 under "#,#" shows nothing, and "#,##0.00#" shows a third decimal only when the
    // value has one (2.5 gives 2.50, 2.125 stays 2.125).
    for (const auto& c : cases)
        EXPECT_EQ(FormatDeliveryNumber(QString::fromLatin1(c.value), c.format),
                  QString::fromLatin1(c.shown))
            << c.value << " " << c.format;
}

TEST_F(DeliveryInquiryTest, TheRangeIsCheckedBeforeAnythingIsSearched) {
    ScopedMsgDlgAnswers answers;
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240115"));
    open();
    const QString refused = QStringLiteral("조회일자 기간은 31일 범위 이내여야 합니다. ");
    const struct {
        const char* from;
        const char* to;
        bool accepted;
    } ranges[] = {{"20240101", "20240201", true},
                  {"20231231", "20240201", false},
                  {"20241301", "20241301", false},
                  {"20240301", "20240201", true}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.from);
        answers.clearCalls();
        find(QString::fromLatin1(r.from), QString::fromLatin1(r.to));
        // Only the first range finds the shipment silently; every other range gives exactly one
        // message, either the refusal or the no-results notice.
        ASSERT_EQ(answers.calls().size(),
                  r.accepted && QLatin1String(r.from) == "20240101" ? 0u : 1u);
        if (!r.accepted) {
            EXPECT_EQ(answers.calls().front().text, refused);
            // The list keeps what the last search showed; the counters show nothing.
            EXPECT_EQ(listed(), QStringList{"ZDQ0001"});
            // A refused range zeroes the total while the list still shows the earlier row.
            EXPECT_EQ(form->NumTotCount->Value(), 0);
        } else if (QLatin1String(r.from) == "20240101") {
            EXPECT_EQ(listed(), QStringList{"ZDQ0001"});
        } else {
            EXPECT_EQ(answers.calls().front().text, QStringLiteral("조회된 결과가 없습니다..."));
        }
    }
}

TEST_F(DeliveryInquiryTest, TheControlsNarrowTheSearch) {
    ScopedMsgDlgAnswers answers;
    // ZDQ0001 carries GIPDAT, INNEND and master ZM-1 itself; ZDQ0002 has PIKCHK 4 and is the only
    // inbound row; ZDQ0003 reaches ZM-1 only through M010 and has two A112 rows.
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                {{"GIPDAT", "20240106"}, {"INNEND", "Y"}, {"REVNUM", "ZM-1"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240106"), {{"PIKCHK", "4"}});
    addShipment(QStringLiteral("ZDQ0003"), kCus, QStringLiteral("20240107"));
    exec(QStringLiteral("INSERT INTO M010 (DUNCDE, BOXNUM, MSTNUM) VALUES ('ZDQ0003', 'B1', "
                        "'ZM-1')"));
    exec(QStringLiteral("INSERT INTO A112 (DUNCDE, TITLES) VALUES ('ZDQ0003', '양말'), "
                        "('ZDQ0003', '마스크')"));
    TfLI5135& f = open();
    EXPECT_TRUE(f.baegbn1->isChecked());
    EXPECT_EQ(f.Combodat->currentText(), QStringLiteral("등록일자"));
    const struct {
        const char* what;
        std::function<void()> set;
        QStringList found;
    } cases[] = {
        {"outbound by default", [] {}, {"ZDQ0001", "ZDQ0003"}},
        {"inbound", [&] { f.baegbn2->setChecked(true); }, {"ZDQ0002"}},
        {"registered", [&] { f.cb4->setChecked(true); }, {"ZDQ0001"}},
        {"not registered", [&] { f.cb3->setChecked(true); }, {"ZDQ0003"}},
        {"both ticked",
         [&] {
             f.cb3->setChecked(true);
             f.cb4->setChecked(true);
         },
         {}},
        {"master on the waybill",
         [&] { f.REVNUM_SA->setText(QStringLiteral("ZM-1")); },
         {"ZDQ0001"}},
        {"pouch master",
         [&] {
             f.REVNUM_SA->setText(QStringLiteral("ZM-1"));
             f.cxradio2->setChecked(true);
         },
         {"ZDQ0003"}},
        {"registration date", [&] { f.Combodat->setCurrentIndex(0); }, {"ZDQ0001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the form and puts the direction, master radio and both boxes back to
        // their defaults, so no case inherits what the previous one set.
        f.wf_InitForm();
        f.baegbn1->setChecked(true);
        f.cxradio1->setChecked(true);
        f.cb3->setChecked(false);
        f.cb4->setChecked(false);
        fill(f);
        c.set();
        f.wf_Find_CA();
        EXPECT_EQ(listed(), c.found);
        // The total counter must equal the number of rows found in every case.
        EXPECT_EQ(f.NumTotCount->Value(), double(c.found.size()));
    }
    // Two gifts, one row with both titles.
    f.wf_InitForm();
    // fill sets date kind 1 again, so this is the default outbound search, finding ZDQ0001 and
    // ZDQ0003.
    find();
    const int r = int(listed().indexOf(QStringLiteral("ZDQ0003")));
    ASSERT_GE(r, 0);
    // Two rows, not three: ZDQ0003's two A112 titles do not duplicate its row.
    EXPECT_EQ(f.detail->rowCount(), 2);
}

TEST_F(DeliveryInquiryTest, LongListsArriveAPageAtATime) {
    ScopedMsgDlgAnswers answers;
    // 12000 rows against 5000-row pages: two full pages and a last one of 2000.
    addMany(12000, kCus, QStringLiteral("20240115"));
    TfLI5135& f = open();
    PageCounter counter(fKDM->db);
    find();
    EXPECT_EQ(f.NumTotCount->Value(), 12000);
    EXPECT_EQ(f.NumCurCount->Value(), 5000);
    EXPECT_EQ(f.detail->rowCount(), 5000);
    // Column 0 is a running row number, so row 4999 shows 5000.
    EXPECT_EQ(f.detail->text(4999, 0), QStringLiteral("5000"));
    // The button reads the next page.
    f.SpeedButton2->click();
    EXPECT_EQ(f.NumCurCount->Value(), 10000);
    EXPECT_EQ(f.detail->text(5000, 0), QStringLiteral("5001"));
    // Reaching the last row reads the last one.
    selectRow(9999);
    EXPECT_EQ(f.NumCurCount->Value(), 12000);
    EXPECT_EQ(f.detail->rowCount(), 12000);
    EXPECT_EQ(f.detail->text(11999, 0), QStringLiteral("12000"));
    // Then nothing more is asked of the server.
    f.SpeedButton2->click();
    selectRow(11999);
    // After the last page neither the button nor selecting the last row runs another LIMIT
    // statement: three pages in all.
    EXPECT_EQ(counter.pages, QList<int>({5000, 5000, 2000}));
    // Every row once, in the statement's order.
    EXPECT_EQ(f.detail->text(0, f.grdcol2(QStringLiteral("DUNCDE"))), QStringLiteral("ZDQ000001"));
    EXPECT_EQ(f.detail->text(11999, f.grdcol2(QStringLiteral("DUNCDE"))),
              QStringLiteral("ZDQ012000"));
    EXPECT_TRUE(answers.calls().empty());

    // A filtered list does not page: it says so.
    find();
    ASSERT_EQ(f.detail->rowCount(), 5000);
    f.detailFilter->setColumnFilter(f.grdcol2(QStringLiteral("DUNCDE")),
                                    QStringLiteral("ZDQ000007"));
    EXPECT_EQ(f.detailFilter->rowCount(), 1);
    // With a filter on, asking for more rows gives the notice once and the detail keeps its 5000
    // rows.
    f.SpeedButton2->click();
    selectRow(0);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("필터를 해제하고 작업해 주세요. "));
    EXPECT_EQ(f.detail->rowCount(), 5000);
    // Ctrl+C takes the focused cell.
    f.cxGridTableView1->setCurrentIndex(
        f.detailFilter->index(0, f.grdcol2(QStringLiteral("DUNCDE"))));
    // Ctrl+C copies the focused cell's text, here the one row the filter left.
    QTest::keyClick(f.cxGridTableView1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ZDQ000007"));
}

TEST_F(DeliveryInquiryTest, DailyTotalsNeedACustomerAndStartWithTheTotal) {
    ScopedMsgDlgAnswers answers;
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"),
                {{"GIPDAT", "20240106"}});
    addShipment(QStringLiteral("ZDQ0002"), kCus, QStringLiteral("20240105"));
    addShipment(QStringLiteral("ZDQ0003"), kCus, QStringLiteral("20240106"),
                {{"GIPDAT", "20240106"}});
    TfLI5135& f = open();
    find();
    ASSERT_EQ(f.detail->rowCount(), 3);
    // Page 1 of pc1 is the daily totals; searching there without a customer gives the notice and
    // empties the detail list.
    f.pc1->setCurrentIndex(1);
    f.CUSCDE_SA->clear();
    f.wf_Find_CA();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("거래처를 입력하여 주세요.."));
    EXPECT_EQ(f.detail->rowCount(), 0) << "a daily search empties the detail list";
    f.CUSCDE_SA->setText(kCus);
    f.wf_Find_CA();
    ASSERT_EQ(f.grd2->RecordCount(), 3);
    auto cell = [&](const char* field, int row) {
        return TktGrid::SlotText(f.grd2->GetCellOfTextArray(f.grd2->FindCi(field), row));
    };
    // Row 0 is the total: 3 shipments, 2 of them with GIPDAT; COLCNT is blank on it.
    EXPECT_EQ(cell("ADDDAT1", 0), QStringLiteral("합   계"));
    EXPECT_EQ(cell("ITMCNT", 0), QStringLiteral("3"));
    EXPECT_EQ(cell("ITMCN1", 0), QStringLiteral("2"));
    EXPECT_EQ(cell("COLCNT", 0), QString());
    EXPECT_EQ(cell("ADDDAT1", 1), QStringLiteral("20240105(금)"));
    // Jan 5 has ZDQ0001 (with GIPDAT) and ZDQ0002 (without), giving 2 and 1; Jan 6 has only
    // ZDQ0003, giving 1 and 1.
    EXPECT_EQ(cell("ITMCNT", 1) + cell("ITMCN1", 1), QStringLiteral("21"));
    EXPECT_EQ(cell("ADDDAT1", 2), QStringLiteral("20240106(토)"));
    EXPECT_EQ(cell("ITMCNT", 2) + cell("ITMCN1", 2), QStringLiteral("11"));
    // The daily search leaves both detail counters at zero.
    EXPECT_EQ(f.NumTotCount->Value(), 0);
    EXPECT_EQ(f.NumCurCount->Value(), 0);
}

TEST_F(DeliveryInquiryTest, ADoubleClickOpensTheShipmentOnTheTrackingScreen) {
    ScopedMsgDlgAnswers answers;
    addShipment(QStringLiteral("ZDQ0001"), kCus, QStringLiteral("20240105"));
    // Registering the tracking screens lets the window create them by class name, both for
    // ShowScreen and for the double-click.
    registerTrackingScreens();
    window = std::make_unique<TfLM0002>();
    auto* f = qobject_cast<TfLI5135*>(window->ShowScreen(QStringLiteral("TfLI5135")));
    ASSERT_NE(f, nullptr);
    // A double-click with no rows listed opens no tracking screen.
    f->cxGridTableView1DblClick();
    EXPECT_TRUE(window->findChildren<TfLI5126*>().isEmpty());
    fill(*f);
    f->wf_Find_CA();
    ASSERT_EQ(f->detail->rowCount(), 1);
    f->cxGridTableView1->setCurrentIndex(f->detailFilter->index(0, 2));
    f->cxGridTableView1DblClick();
    auto* tracking = window->findChild<TfLI5126*>();
    ASSERT_NE(tracking, nullptr);
    EXPECT_EQ(tracking->DUNCDE_SA->text(), QStringLiteral("ZDQ0001"));
}

// ---- the export ----

TEST_F(DeliveryInquiryTest, TheExportWritesEveryRowPageByPage) {
    ScopedMsgDlgAnswers answers;
    // 45000 rows against 20000-row export pages.
    addMany(45000, kCus, QStringLiteral("20240115"));
    QTemporaryDir dir;
    TfLI5135& f = open();
    fill(f);
    const QString path = dir.filePath(QStringLiteral("all.xls"));
    PageCounter counter(fKDM->db);
    f.wf_Save_Exl3(path);
    // The export stops only after a page comes back empty, so a final 0-row statement follows the
    // 5000-row page.
    EXPECT_EQ(counter.pages, QList<int>({20000, 20000, 5000, 0}));
    EXPECT_EQ(f.Label8->text(), QStringLiteral("TXT 파일 생성완료 :   45000"));
    // The progress panel is hidden again once the file is written.
    EXPECT_FALSE(f.pln->isVisible());
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("TXT 파일 생성완료."));
    const QByteArray bytes = readAll(path);
    ASSERT_TRUE(bytes.startsWith(kBom));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // 45002 lines: the header, 45000 rows and the empty text after the last line break.
    ASSERT_EQ(lines.size(), 45002) << "header, rows and the empty end";
    EXPECT_TRUE(lines.last().isEmpty());
    const QStringList header = lines[0].split(u'\t');
    EXPECT_EQ(header.size(), 43);
    EXPECT_EQ(header.first(), QStringLiteral("행번"));
    // The export leaves out some of the list's columns; this header is one of them.
    EXPECT_FALSE(header.contains(QStringLiteral("집하자코드")));
    const int duncde = int(header.indexOf(QStringLiteral("연결운송장번호")));
    // lastIndexOf takes the last of the columns with this header name.
    const int address = int(header.lastIndexOf(QStringLiteral("주소")));
    // Rows 20000 and 20001 sit on either side of the first page boundary, so numbering and order
    // must carry on across pages.
    for (int n : {1, 20000, 20001, 45000}) {
        const QStringList cells = lines[n].split(u'\t');
        ASSERT_EQ(cells.size(), 43) << n;
        EXPECT_EQ(cells[0], QString::number(n));
        // Waybill numbers are zero-padded to six digits and written with a leading apostrophe.
        EXPECT_EQ(cells[duncde], QStringLiteral("'ZDQ%1").arg(n, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(cells[address], QStringLiteral("Line %1Seoul").arg(n)) << "one line per row";
        EXPECT_EQ(cells[1], QStringLiteral("N"));
    }
}

TEST_F(DeliveryInquiryTest, ExportEdgesAppendAndNames) {
    ScopedMsgDlgAnswers answers;
    QTemporaryDir dir;
    TfLI5135& f = open();
    fill(f);
    // No rows: the header alone.
    const QString empty = dir.filePath(QStringLiteral("empty.xls"));
    f.wf_Save_Exl3(empty);
    EXPECT_EQ(f.Label8->text(), QStringLiteral("TXT 파일 생성완료 :   0"));
    // An empty search still writes the header, so the file holds exactly one line break.
    EXPECT_EQ(QString::fromUtf8(readAll(empty).mid(3)).count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(answers.calls().back().text, QStringLiteral("TXT 파일 생성완료."));
    // Exactly one page: the second is empty.
    addMany(20000, kCus, QStringLiteral("20240115"));
    {
        PageCounter counter(fKDM->db);
        f.wf_Save_Exl3(dir.filePath(QStringLiteral("page.xls")));
        // 20000 rows fill one page exactly, so a second, empty page is read before the export
        // stops.
        EXPECT_EQ(counter.pages, QList<int>({20000, 0}));
        EXPECT_EQ(f.Label8->text(), QStringLiteral("TXT 파일 생성완료 :   20000"));
    }
    // While it runs, Find and Excel Save do nothing.
    {
        ModalWatch watch = ModalWatch::on<QFileDialog>([](QFileDialog* d) { d->reject(); });
        QStringList ran;
        // The observer runs inside the export's first statement, so Find and Excel Save are called
        // while the export is still running.
        fKDM->db.setObserver([&](const QString& sql, const ExecResult&) {
            ran << sql;
            // Only the first statement calls them, so each is tried once.
            if (ran.size() > 1) return;
            f.wf_Find_CA();
            f.wf_Nick2_CA();
        });
        f.wf_Save_Exl3(dir.filePath(QStringLiteral("busy.xls")));
        fKDM->db.setObserver({});
        // Just the export's two pages ran: Find queried nothing, no file dialog opened and the
        // total stayed 0.
        EXPECT_EQ(ran.size(), 2) << "its two pages alone";
        EXPECT_FALSE(watch.seen());
        EXPECT_EQ(f.NumTotCount->Value(), 0);
    }
    // Through the dialog: a new name typed with ".xls" keeps it; a second export appends a
    // header and the rows again, and the mark stays at the start alone.
    exec(QStringLiteral("DELETE FROM L111 WHERE DUNCDE LIKE 'ZDQ%' AND DUNCDE > 'ZDQ000003'"));
    for (int round = 0; round < 2; ++round) {
        ModalWatch watch = ModalWatch::on<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Save Excel File"));
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(dir.filePath(QStringLiteral("foo.xls")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        // F7, the navigator's "Excel Save".
        f.FRMDAT_SA->setFocus();
        QTest::keyClick(f.FRMDAT_SA, Qt::Key_F7);
        EXPECT_TRUE(watch.seen());
    }
    // The screen remembers the typed name as it was, without a second ".xls".
    EXPECT_EQ(f.ExportFile(), dir.filePath(QStringLiteral("foo.xls")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("foo.xls.xls"))));
    const QByteArray both = readAll(dir.filePath(QStringLiteral("foo.xls")));
    EXPECT_TRUE(both.startsWith(kBom));
    EXPECT_EQ(both.count(kBom), 1);
    const QStringList lines = QString::fromUtf8(both.mid(3)).split(QStringLiteral("\r\n"));
    // Nine lines: header, 3 rows, header again, 3 rows, and the empty text after the last break.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("행번\t")));
    EXPECT_EQ(lines[4], lines[0]);
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("3\t"))) << "numbered anew";
    // A cancelled dialog does nothing.
    answers.clearCalls();
    {
        ModalWatch watch = ModalWatch::on<QFileDialog>([](QFileDialog* d) { d->reject(); });
        // Rejecting the dialog writes nothing and shows no message.
        f.wf_Nick2_CA();
    }
    EXPECT_TRUE(answers.calls().empty());
}

// Its tab closed while the export writes, the screen finishes the file and goes afterwards;
// nothing is freed under the export.
TEST_F(DeliveryInquiryTest, ATabClosedDuringTheExportGoesOnceTheFileIsWritten) {
    ScopedMsgDlgAnswers answers({}, mrYes);
    // 20001 rows need a second page, so the export is still running when the queued close arrives.
    addMany(20001, kCus, QStringLiteral("20240115"));
    registerTrackingScreens();
    window = std::make_unique<TfLM0002>();
    QPointer<TfLI5135> f = qobject_cast<TfLI5135*>(window->ShowScreen(QStringLiteral("TfLI5135")));
    ASSERT_TRUE(f);
    fill(*f);
    bool exporting = true;
    bool freedInExport = false;
    // Set only if the screen is destroyed while exporting is still true.
    QObject::connect(f, &QObject::destroyed, [&] { freedInExport |= exporting; });
    // The close comes while the export lets the window's messages run, its panel shown.
    bool closedWhileWriting = false;
    bool closeSent = false;
    fKDM->db.setObserver([&](const QString&, const ExecResult&) {
        // std::exchange lets only the first statement queue the close.
        if (std::exchange(closeSent, true)) return;
        QTimer::singleShot(0, window.get(), [&] {
            // Records that the progress panel was showing when the close ran, proving it came
            // mid-export.
            closedWhileWriting = f && !f->pln->isHidden();
            window->closeTab(window->PC1->currentIndex());
        });
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("closed.xls"));
    f->wf_Save_Exl3(path);
    exporting = false;
    fKDM->db.setObserver({});
    EXPECT_FALSE(freedInExport);
    ASSERT_TRUE(f);
    EXPECT_TRUE(closedWhileWriting);
    EXPECT_EQ(f->Label8->text(), QStringLiteral("TXT 파일 생성완료 :   20001"));
    ASSERT_FALSE(answers.calls().empty());
    EXPECT_EQ(answers.calls().front().text, QStringLiteral("TXT 파일 생성완료."));
    // The screen goes only after the export returns, so the test waits for that deletion before
    // checking the tab count.
    QTRY_VERIFY(f.isNull());
    EXPECT_EQ(window->tabCount(), 0);
    const QStringList lines = QString::fromUtf8(readAll(path).mid(3)).split(QStringLiteral("\r\n"));
    // 20003 lines: header, all 20001 rows and the empty end, so the close cut nothing short.
    EXPECT_EQ(lines.size(), 20003) << "header, every row and the empty end";
}

TEST_F(DeliveryInquiryTest, AFailedExportLeavesTheFileAsItWas) {
    ScopedMsgDlgAnswers answers;
    addMany(25000, kCus, QStringLiteral("20240115"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.xls"));
    const QByteArray before = writeEarlier(path);

    // The connection lost after the first page: the error is shown, not the completion.
    ExtraDataServer server;
    ASSERT_TRUE(server.running()) << server.failure().toStdString();
    TfLI5135& f = open();
    fill(f);
    fKDM->db.disconnect();
    fKDM->db.setServerUri(server.serviceUrl());
    fKDM->db.setObserver([&](const QString& sql, const ExecResult&) {
        // " LIMIT 0," marks the first page, so the server stops after it and the next page fails.
        if (sql.contains(QStringLiteral(" LIMIT 0,"))) server.stop();
    });
    f.wf_Save_Exl3(path);
    fKDM->db.setObserver({});
    fKDM->db.disconnect();
    // The connection is pointed back at the usual server so later tests run against it.
    fKDM->db.setServerUri(TestEnv::serviceUrl());
    EXPECT_EQ(readAll(path), before);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_TRUE(answers.calls().front().text.startsWith(QStringLiteral("TXT 파일 생성 오류")))
        << answers.calls().front().text.toStdString();
    // After the failure the screen is no longer exporting, so Find and Excel Save work again.
    EXPECT_FALSE(f.Exporting());
}

TEST_F(DeliveryInquiryTest, UserKindsAndTheLayoutsOfTheCustomer) {
    ScopedMsgDlgAnswers answers;
    // The carriers offered in pop-ups are listed when the screen is shown.
    exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMAR5) VALUES "
                        "('C-025', 'Z8', '시험택배', '택배사코드', 'Y')"));
    // A branch user's agency is fixed.
    signIn(QStringLiteral("지사"), {}, kOtherAgency);
    TfLI5135& branch = open();
    // A J104 row under C-025 with REMAR5 'Y' is offered in the pop-up as code, colon, name.
    EXPECT_GE(branch.Combo->findText(QStringLiteral("Z8:시험택배")), 0);
    EXPECT_EQ(branch.BIZSAB_SA->text(), kOtherAgency);
    EXPECT_FALSE(branch.BIZSAB_SA->isEnabled());
    EXPECT_EQ(branch.Filter().agency, kOtherAgency);
    // A customer user's customer is fixed and hidden; the layouts offered are its own.
    signIn(QStringLiteral("거래처"), kCus);
    TfLI5135& f = open();
    EXPECT_FALSE(f.CUSCDE_SA->isVisibleTo(&f));
    EXPECT_EQ(f.CUSSLN_SA->Attribute()->Query.params(), QList<SqlValue>{kCus});
    f.CUSCDE_SA->setText(QString());
    // Even with the hidden box cleared, the search still uses the customer user's own customer.
    EXPECT_EQ(f.Filter().customer, kCus);
    // Entering the layout box offers the layouts of the customer now in the customer box.
    signIn(QStringLiteral("사원"));
    TfLI5135& staff = open();
    staff.activateWindow();
    // Focus events need an active window, so the test waits for it before moving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&staff));
    staff.CUSCDE_SA->setText(kOtherCus);
    staff.CUSSLN_SA->setFocus();
    // QTRY_COMPARE waits, since the layout query is rebound when focus enters the box rather than
    // when the customer is typed.
    QTRY_COMPARE(staff.CUSSLN_SA->Attribute()->Query.params(), QList<SqlValue>{kOtherCus});
}
