// The blank order workbook of a layout, written through "양식다운로드" on the matching master
// against the real data server and read back from the file: its eight sheets, the first sheet's
// headers by field, the reference lists, and the failures that leave no file.

#include "intake/OrderTemplate.h"
#include "app/LM0002.h"
#include "app/ScreenTabBar.h"
#include "framework/kit/FileChoice.h"
#include "intake/IntakeScreens.h"
#include "platform/WorkbookReader.h"
#include "tests/intake/LayoutScreenFixture.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/XlsxFile.h"
#include "tests/support/XlsxLook.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <xlsxwriter.h>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kRed = QStringLiteral("FFFF0000");
const QString kBlack = QStringLiteral("FF000000");

// The sheet's rows from row 2 on, cells joined by "|", as rows() gives a query's.
QStringList listRows(const Sheet& sheet, int cols) {
    QStringList out;
    for (int r = 2; r <= sheet.rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= cols; ++c)
            cells << sheet.cell(r, c).text;
        out << cells.join('|');
    }
    return out;
}

QStringList headerRow(const Sheet& sheet, int cols) {
    QStringList cells;
    for (int c = 1; c <= cols; ++c)
        cells << sheet.cell(1, c).text;
    return cells;
}

class OrderTemplate : public LayoutScreenTest {
protected:
    void SetUp() override {
        LayoutScreenTest::SetUp();
        exec(QStringLiteral("insert into E111 (ITMSIN) values ('ZIM 화장품'), ('ZIM 의류')"));
        showHeaders(
            {"상품구분", "서비스", "주소3", "주코드", "메모", "국가", "수화인명", "상품명"});
        // D also carries the state-code companion a drop writes; F is matched as F7 matches it,
        // without one.
        exec(QStringLiteral("insert into J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) values "
                            "(?, 1, '12-01', 'A', '상품구분'), (?, 1, '10-01', 'B', '서비스'), "
                            "(?, 1, '10-14', 'C', '주소3'), (?, 1, '10-16', 'D', '주코드'), "
                            "(?, 1, '10-17', 'D', '주코드'), (?, 1, '10-09', 'F', '국가'), "
                            "(?, 1, '10-03', 'G', '수화인명'), (?, 1, '11-01', 'H', '상품명')"),
             QList<SqlValue>(8, kCus));
        screen->wf_Find_CA();
    }
    void TearDown() override {
        exec(QStringLiteral("delete from E111 where ITMSIN like 'ZIM %'"));
        LayoutScreenTest::TearDown();
    }

    // Presses "양식다운로드" with the name chosen in the save dialog; the messages shown.
    std::vector<MsgDlgCall> download(const QString& chosen) {
        ScopedFileAnswers files({chosen});
        ScopedMsgDlgAnswers answers;
        screen->cxButton2->click();
        return answers.calls();
    }

    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

TEST_F(OrderTemplate, WritesTheEightSheets) {
    const std::vector<MsgDlgCall> calls = download(dir.filePath(QStringLiteral("orders")));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, QStringLiteral("저장 완료 하였습니다.."));
    EXPECT_EQ(calls[0].kind, mkInformation);
    const QString file = dir.filePath(QStringLiteral("orders.XLSX"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("orders.XLSX")});

    xlsx::Look look(file);
    EXPECT_EQ(
        look.sheetNames(),
        (QStringList{QStringLiteral("Sheet1H_V4"), QStringLiteral("국가코드"),
                     QStringLiteral("신고용상품명카테고리"), QStringLiteral("HSCODE 품목내역"),
                     QStringLiteral("EMS 신고용 상품명 등록양식"), QStringLiteral("국가별 코드"),
                     QStringLiteral("미국주코드정보"), QStringLiteral("중국행정구영번호")}));
    const WorkbookReader book = WorkbookReader::open(file);

    // The header sheet: text, width and colour by the field matched to each column.
    struct Header {
        const char* text;
        std::optional<double> width;
        QString colour;
    };
    const Header headers[] = {
        {"상품구분\n(Sample:샘플:1)\n(Gift:선물:2)\n(Merchandise:상품:3)\n(Document:서류:4)", 20,
         kBlack},
        {"서비스구분\n(E:EMS:4)\n(P:EMS 프리미엄:5)\n(K:Kpacket :6)\n(G:국제 :1)", 15, kRed},
        {"주소3 영문 공백포함 90자 이내 )", 25, kBlack},
        {"주코드\n(미국의 경우 : 주코드,  나머지국가는 주명 )", 25, kBlack},
        {"메모", 20, kBlack}, // no field: the header unchanged
        {"국가\n(영문자2자리)", std::nullopt, kRed},
        {"수화인명\n", 20, kRed},
        {"상품명", 30, kRed},
    };
    const Sheet first = book.readSheet(0);
    ASSERT_EQ(first.rows(), 1);
    ASSERT_EQ(first.cols(), 8);
    for (int c = 1; c <= 8; ++c) {
        const Header& h = headers[c - 1];
        SCOPED_TRACE(h.text);
        EXPECT_EQ(first.cell(1, c).text, QString::fromUtf8(h.text));
        EXPECT_EQ(look.columnWidth(1, c), h.width);
        const xlsx::CellLook cell = look.cell(1, xlsx::ref(1, c));
        EXPECT_EQ(cell.fontColor, h.colour);
        EXPECT_TRUE(cell.wrap);
        EXPECT_EQ(cell.vertical, QStringLiteral("center"));
        EXPECT_EQ(cell.border, QString());
    }
    EXPECT_EQ(look.rowHeight(1, 1), 100.0);

    // The reference sheets: fixed headers, widths and borders, then the tables' rows.
    struct List {
        QStringList headers;
        std::vector<double> widths;
        const char* border;
        const char* query;
    };
    const List lists[] = {
        {{"국가", "국가명"}, {}, "", "select GUKGAA, GUKNME from R001"},
        {{"아이톔 카테고리"}, {}, "", "select ITMSIN from E111"},
        {{"대분류", "중분류", "HSCODE", "품목내역-한글", "품목내역-영문"},
         {30, 30, 25, 40, 40},
         "thin",
         "select BUNRU1, BUNRU2, HSCODE, KORITM, SINITM from E110"},
        {{"내품목명", "HSCODE", "신고용상품명"}, {40, 40, 40}, "medium", nullptr},
        {{"국가명", "2코드(국가코드)", "5코드(POD)", "통화)"},
         {30, 30, 30, 30},
         "thin",
         "select ENGNME, GUKGAA, PODCOD, TONHWA from R001"},
        {{"주명", "영어", "약자"},
         {30, 30, 30},
         "thin",
         "select CDENME, CDENM2, CDEKEY from J104 where JOBCDE = 'R-003'"},
        {{"省市区", "区号"}, {100, 30}, "thin", "select CNCODE, ZIPCDE from E112"},
    };
    for (int i = 0; i < int(std::size(lists)); ++i) {
        const List& l = lists[i];
        const int sheetNo = i + 2;
        SCOPED_TRACE(look.sheetNames().value(sheetNo - 1).toStdString());
        const int cols = int(l.headers.size());
        const Sheet sheet = book.readSheet(sheetNo - 1);
        EXPECT_EQ(headerRow(sheet, cols), l.headers);
        const QStringList expected = l.query ? rows(QString::fromUtf8(l.query)) : QStringList();
        if (l.query) {
            EXPECT_FALSE(expected.isEmpty());
        }
        EXPECT_EQ(listRows(sheet, cols), expected);
        EXPECT_EQ(sheet.cols(), cols);
        for (int c = 1; c <= cols; ++c) {
            EXPECT_EQ(look.columnWidth(sheetNo, c),
                      l.widths.empty() ? std::nullopt : std::optional<double>(l.widths[c - 1]));
            for (int r = 1; r <= std::min(sheet.rows(), 2); ++r) {
                const QString border = sheetNo == 4 && r == 1 && c == 3 // plain, alone
                                           ? QString()
                                           : QString::fromUtf8(l.border);
                EXPECT_EQ(look.cell(sheetNo, xlsx::ref(r, c)).border, border) << r << "," << c;
            }
        }
    }
}

// With an empty E112, the last sheet holds only its two headers.
TEST_F(OrderTemplate, AnEmptyRegionTableGivesOnlyTheHeaders) {
    const QStringList regions = rows(QStringLiteral("select ZIPCDE, CNCODE from E112"));
    exec(QStringLiteral("delete from E112"));
    download(dir.filePath(QStringLiteral("orders")));
    for (const QString& row : regions)
        exec(QStringLiteral("insert into E112 (ZIPCDE, CNCODE) values (?, ?)"),
             {row.section('|', 0, 0), row.section('|', 1)});
    const Sheet sheet =
        WorkbookReader::open(dir.filePath(QStringLiteral("orders.XLSX"))).readSheet(7);
    EXPECT_EQ(sheet.rows(), 1);
    EXPECT_EQ(headerRow(sheet, 2), (QStringList{QStringLiteral("省市区"), QStringLiteral("区号")}));
}

// A layout with headers and no matching: the headers as they are, black, 20 wide.
TEST_F(OrderTemplate, UnmatchedHeadersStayAsTheyAre) {
    exec(QStringLiteral("delete from J118 where CUSCDE = ?"), {kCus});
    showHeaders({"a", "서비스", "c"});
    download(dir.filePath(QStringLiteral("plain")));
    const QString file = dir.filePath(QStringLiteral("plain.XLSX"));
    const Sheet sheet = WorkbookReader::open(file).readSheet(0);
    EXPECT_EQ(headerRow(sheet, 4), (QStringList{QStringLiteral("a"), QStringLiteral("서비스"),
                                                QStringLiteral("c"), QString()}));
    xlsx::Look look(file);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(look.columnWidth(1, c), 20.0);
        EXPECT_EQ(look.cell(1, xlsx::ref(1, c)).fontColor, kBlack);
    }
}

// A save into a folder that cannot be written shows the writer's error in the plain box; a
// table that cannot be read shows the database's message there. Neither leaves a file.
TEST_F(OrderTemplate, FailuresAreShownAndLeaveNoFile) {
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    std::vector<MsgDlgCall> calls = download(dir.filePath(QStringLiteral("plain/orders")));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].plain);
    EXPECT_EQ(calls[0].text, QStringLiteral(" 파일 저장도중에러발생- WorkbookWriteError error "
                                            "raised, with message : ") +
                                 QString::fromUtf8(lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE)));
    EXPECT_EQ(files(), QStringList{QStringLiteral("plain")});

    exec(QStringLiteral("rename table E112 to ZIM_E112_HELD"));
    calls = download(dir.filePath(QStringLiteral("orders")));
    exec(QStringLiteral("rename table ZIM_E112_HELD to E112"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].plain);
    EXPECT_TRUE(calls[0].text.contains(QStringLiteral("e112"), Qt::CaseInsensitive))
        << calls[0].text.toStdString();
    EXPECT_EQ(files(), QStringList{QStringLiteral("plain")});
}

} // namespace

// Its tab closed in the messages the save lets run once it has told its end, the screen goes
// after the save has returned; nothing is freed under it.
TEST_F(OrderTemplate, ATabClosedAsTheSaveEndsGoesOnceItHasReturned) {
    registerIntakeScreens();
    TfLM0002 window;
    const QPointer<TfLE1118> hosted =
        dynamic_cast<TfLE1118*>(window.ShowScreen(QStringLiteral("TfLE1118")));
    ASSERT_TRUE(hosted);
    hosted->CUSCDE_SA->setText(kCus);
    hosted->CUSSLN_SA->setText(QStringLiteral("1"));
    hosted->CUSSLNDSC_SA->setText(QStringLiteral("시험"));
    hosted->wf_Find_CA();
    bool saving = true;
    bool freedInSave = false;
    QObject::connect(hosted, &QObject::destroyed, [&] { freedInSave |= saving; });
    ScopedFileAnswers chosen({dir.filePath(QStringLiteral("closed"))});
    ScopedMsgDlgAnswers answers;
    const MsgDlgSeam::Handler recorder = MsgDlgSeam::handler();
    MsgDlgSeam::install([&](const MsgDlgCall& call) {
        if (call.text == QStringLiteral("저장 완료 하였습니다.."))
            QTimer::singleShot(0, &window, [&] { window.closeTab(window.PC1->currentIndex()); });
        return recorder(call);
    });
    hosted->cxButton2->click();
    MsgDlgSeam::install(recorder);
    saving = false;
    EXPECT_FALSE(freedInSave);
    ASSERT_TRUE(hosted);
    ASSERT_EQ(answers.calls().size(), 1u);
    QTRY_VERIFY(hosted.isNull());
    EXPECT_EQ(window.tabCount(), 0);
    EXPECT_EQ(files(), QStringList{QStringLiteral("closed.XLSX")});
}
