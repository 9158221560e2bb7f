// The order load against the real data server, from fixture workbooks written by the tests: the
// header row and title rows, matching by letters and by header text, the cell reads, trailing
// and inner empty rows, the layout's width and fixed country, column letters from A to ZZ, the
// staged marketplace rows, the open-market mirror, every refusal of the failure table, the
// events after each row and the markers a load resets. Test customers begin with "ZIO".

#include "intake/OrderSheetLoad.h"
#include "intake/TargetFields.h"
#include "shell/rules/TextForms.h"
#include "tests/intake/IntakeRulesSupport.h"
#include "tests/support/XlsFile.h"
#include "tests/support/XlsxFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new RulesEnvironment);

using TF = TargetField;
using Rows = std::vector<QStringList>;

const QString kCus = QStringLiteral("ZIO1");
const int kLayout = 1;
const QString kFailure = QStringLiteral("작업중 에러 발생...");
const QString kNotAWorkbook = QStringLiteral("엑셀 형식(XLSX, XLS) 로 저장된 파일이 아닙니다. 원본 "
                                             "파일을 열어서 엑셀형식으로 저장해 주세요.");

// One matching row of the test layout: the field, its column letters and its header text.
struct Match {
    TF field;
    QString letters;
    QString header;
};

// The customer and its layout, as the masters would have stored them.
struct Customer {
    QList<Match> matches = {
        {TF::MEMNME, "A", "수취인"}, {TF::ORDNME, "B", "주문처"}, {TF::ADMEMO, "C", "메모"}};
    int width = 3;        // J119 rows: LayoutWidth
    QString exlgbn = "1"; // "0": by header text
    QString opnbat = "N"; // "Y": open-market customer
    QString sonprn = "0"; // "1": shipper from the sheet
    QString ctcbae = "";  // "Y": own waybill numbers
    bool withL004 = true;
};

void cleanup() {
    for (const char* table : {"J117", "J118", "J119", "L004", "L003"})
        exec(QStringLiteral("DELETE FROM %1 WHERE CUSCDE LIKE 'ZIO%'").arg(QLatin1String(table)));
    exec(QStringLiteral("DELETE FROM J104 WHERE JOBCDE = 'W-205' AND CDEKEY LIKE 'ZT%'"));
}

void store(const Customer& s) {
    cleanup();
    exec(QStringLiteral("INSERT INTO L003 (CUSCDE, CUSNME, CUSTEL, CTCBAE) VALUES (?, '적재 시험', "
                        "'02-123-4567', ?)"),
         {kCus, s.ctcbae});
    if (s.withL004)
        exec(
            QStringLiteral("INSERT INTO L004 (CUSCDE, EXLGBN, OPNBAT, SONPRN) VALUES (?, ?, ?, ?)"),
            {kCus, s.exlgbn, s.opnbat, s.sonprn});
    exec(QStringLiteral("INSERT INTO J117 (CUSCDE, CUSSLN, LAYNME) VALUES (?, ?, '시험')"),
         {kCus, kLayout});
    for (const Match& m : s.matches)
        exec(QStringLiteral("INSERT INTO J118 (CUSCDE, CUSSLN, MATCDE, EXLCDE, EXLNME) VALUES (?, "
                            "?, ?, ?, ?)"),
             {kCus, kLayout, QString::fromLatin1(TargetFields::info(m.field).code), m.letters,
              m.header});
    for (int i = 1; i <= s.width; ++i)
        exec(QStringLiteral("INSERT INTO J119 (CUSCDE, CUSSLN, EXLSER, EXLCDE, EXLNME) VALUES (?, "
                            "?, ?, ?, '머리')"),
             {kCus, kLayout, i, TextForms::columnLetters(i)});
}

// The load of one screen: its grid, its mirror, the messages it showed and what it left.
struct Loaded {
    IntakeGrid grid;
    OpenMarketSheet mirror;
    RecordedNotices answers;
    OrderSheetLoad load{db(), grid, mirror, answers};
    bool returned = false;
    int rowsDone = 0;

    const OrderSheetLoadResult& result() const { return load.result(); }
    QString at(int row, TF f) const { return grid.field(GridRow{row}, f); }
    QString colrow(int row) const { return grid.text(GridRow{row}, IntakeGrid::kColRow); }
    QStringList messages() const { return answers.texts(); }
};

OrderSheetLoadInput fileInput(const QString& path) {
    OrderSheetLoadInput in;
    in.source = OrderSource::File;
    in.customer = kCus;
    in.layoutNumber = kLayout;
    in.layout.name = QStringLiteral("시험");
    in.filePath = path;
    return in;
}

void run(Loaded& l, const OrderSheetLoadInput& in) {
    OrderSheetLoadProgress p;
    p.rowDone = [&] { ++l.rowsDone; };
    l.returned = l.load.wf_Batch(in, p);
}

class OrderSheetLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store(Customer{});
    }
    void TearDown() override { cleanup(); }

    QString sheet(const Rows& rows, const QString& name = QStringLiteral("orders.xlsx")) {
        const QString path = dir.filePath(name);
        xlsx::writeSheet(path, xlsx::textRows(rows));
        return path;
    }
    QString rawSheet(const std::string& xml, const QString& name = QStringLiteral("raw.xlsx")) {
        const QString path = dir.filePath(name);
        xlsx::writeSheet(path, xml);
        return path;
    }

    QTemporaryDir dir;
};

// ---- header row, title rows, matching ----

TEST_F(OrderSheetLoadTest, TitleRowsAboveTheHeaderAreNoOrderRows) {
    const QString path = sheet({{"주문 목록"},
                                {"2024년 3월"},
                                {"수취인", "주문처", "메모"},
                                {"Kim", "Shop A", "memo 1"},
                                {"Lee", "Shop B", "memo 2"}});
    Loaded l;
    run(l, fileInput(path));
    EXPECT_TRUE(l.returned);
    EXPECT_EQ(l.result().sheetHeaderRow, 3);
    ASSERT_EQ(l.grid.rows(), 2);
    EXPECT_EQ(l.colrow(0), "3") << "the first order row is sheet row 4";
    EXPECT_EQ(l.at(0, TF::MEMNME), "Kim");
    EXPECT_EQ(l.at(1, TF::ADMEMO), "memo 2");
    EXPECT_EQ(l.result().loadRowCount, 4);
    EXPECT_TRUE(l.result().complete());
    EXPECT_FALSE(l.result().loadFailed);
    EXPECT_EQ(l.rowsDone, 2) << "events run after every row";
}

// A field without a sheet column stops the load at its first row, which is reported by its
// sheet row; the rows before it stay.
TEST_F(OrderSheetLoadTest, AFailureOnTheFirstRowBelowTitleRowsReportsItsSheetRow) {
    Customer s;
    s.matches.append({TF::ITMOPT, "d", "옵션"}); // lower case: no column reference
    store(s);
    const QString path =
        sheet({{"주문 목록"}, {""}, {"수취인", "주문처", "메모"}, {"Kim", "Shop A", "memo 1"}});
    Loaded l;
    run(l, fileInput(path));
    EXPECT_FALSE(l.returned);
    EXPECT_TRUE(l.result().loadFailed);
    EXPECT_EQ(l.result().loadFailedRow, 4);
    EXPECT_FALSE(l.result().complete());
    EXPECT_EQ(l.messages(), QStringList{kFailure});
    EXPECT_TRUE(l.answers.calls().front().plain) << "the platform's plain box";
}

// By header text: quotes and blanks around the text fall away, letter case and inner blanks do
// not, and only row 1 is searched.
TEST_F(OrderSheetLoadTest, MatchesHeaderTextsOfRowOne) {
    struct Case {
        const char* name;
        Rows rows;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"quoted and padded", {{"\"수취인\"", "  주문처  ", "\"Memo\" "}, {"Kim", "S", "m"}}, true},
        {"letter case differs", {{"수취인", "주문처", "MEMO"}, {"Kim", "S", "m"}}, false},
        {"inner blank differs", {{"수취인", "주문 처", "Memo"}, {"Kim", "S", "m"}}, false},
        {"header below a title row",
         {{"목록"}, {"수취인", "주문처", "Memo"}, {"Kim", "S", "m"}},
         false},
    };
    Customer s;
    s.exlgbn = "0";
    // The columns are found by their text, so the stored letters point nowhere.
    s.matches = {
        {TF::MEMNME, "Z", "수취인"}, {TF::ORDNME, "Z", "주문처"}, {TF::ADMEMO, "Z", "Memo"}};
    store(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l;
        run(l, fileInput(sheet(c.rows)));
        EXPECT_EQ(l.returned, c.loads);
        EXPECT_EQ(l.result().loadFailed, !c.loads);
        if (c.loads) {
            EXPECT_EQ(l.at(0, TF::MEMNME), "Kim");
            EXPECT_EQ(l.at(0, TF::ORDNME), "S");
            EXPECT_EQ(l.at(0, TF::ADMEMO), "m");
        } else {
            EXPECT_EQ(l.result().loadFailedRow, 2) << "the first data row below row 1";
            EXPECT_EQ(l.messages(), QStringList{kFailure});
        }
    }
}

// The recipient header's wanted text loses its inner blank, so such a header never matches and
// the header row stays 1.
TEST_F(OrderSheetLoadTest, ARecipientHeaderWithAnInnerBlankNeverMatches) {
    Customer s;
    s.matches[0].header = "수취 인";
    store(s);
    Loaded l;
    run(l, fileInput(sheet({{"목록"}, {"수취 인", "주문처", "메모"}, {"Kim", "S", "m"}})));
    EXPECT_EQ(l.result().sheetHeaderRow, 1);
    ASSERT_EQ(l.grid.rows(), 2);
    EXPECT_EQ(l.at(0, TF::MEMNME), "수취 인");
}

// ---- cells and rows ----

TEST_F(OrderSheetLoadTest, ReadsEachCellKindAsText) {
    Customer s;
    s.matches = {{TF::MEMNME, "A", "수취인"}, {TF::ADMEMO, "B", "메모"}};
    store(s);
    struct Case {
        std::string cell; // sheet XML of B2
        QString text;
    };
    const std::vector<Case> cases = {
        {xlsx::numberCell("B2", "45356", true), "2024-03-05"},
        {xlsx::numberCell("B2", "45356.75", true), "2024-03-05"},
        {xlsx::numberCell("B2", "1234.5"), "1234.5"},
        {xlsx::numberCell("B2", "0.12345"), "0.123"},
        {xlsx::numberCell("B2", "12.0"), "12"},
        {xlsx::errorCell("B2", "#DIV/0!"), ""},
        {xlsx::booleanCell("B2", true), ""},
        {xlsx::formulaCell("B2", "A2&amp;\"x\"", ""), ""},
        {xlsx::inlineCell("B2", " \t padded \n"), "padded"},
        {xlsx::inlineCell("B2", "two\nlines"), "two\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string xml = "<row r=\"1\">" + xlsx::inlineCell("A1", "수취인") + "</row>" +
                                "<row r=\"2\">" + xlsx::inlineCell("A2", "Kim") + c.cell + "</row>";
        Loaded l;
        run(l, fileInput(rawSheet(xml)));
        ASSERT_EQ(l.grid.rows(), 1);
        EXPECT_EQ(l.at(0, TF::ADMEMO), c.text);
    }
}

// Rows after the data with values only beyond the layout's width go; an empty row inside the
// data is an order row and gets the row checks' messages.
TEST_F(OrderSheetLoadTest, DropsTrailingRowsBeyondTheLayoutButKeepsInnerEmptyRows) {
    const QString path = sheet({{"수취인", "주문처", "메모"},
                                {"Kim", "S", "m"},
                                {},
                                {"Lee", "S", "m"},
                                {"", "", "", "", "합계 2"},
                                {"", "", "", "note"}});
    Loaded l;
    run(l, fileInput(path));
    EXPECT_EQ(l.result().loadRowCount, 3);
    ASSERT_EQ(l.grid.rows(), 3);
    EXPECT_EQ(l.colrow(1), "2");
    EXPECT_EQ(l.at(1, TF::MEMNME), "");
    EXPECT_TRUE(l.grid.hasError(GridRow{1})) << "the empty row is checked like any other";
    EXPECT_EQ(l.at(2, TF::MEMNME), "Lee");
    EXPECT_TRUE(l.result().complete());
}

TEST_F(OrderSheetLoadTest, LoadsNoRowFromAHeaderOnlySheetOrALayoutWithoutWidth) {
    {
        SCOPED_TRACE("header only");
        Loaded l;
        run(l, fileInput(sheet({{"수취인", "주문처", "메모"}})));
        EXPECT_TRUE(l.returned);
        EXPECT_EQ(l.grid.rows(), 0);
        EXPECT_FALSE(l.result().complete()) << "the create command refuses";
        EXPECT_TRUE(l.messages().isEmpty());
    }
    {
        SCOPED_TRACE("LayoutWidth 0");
        Customer s;
        s.width = 0;
        store(s);
        Loaded l;
        run(l,
            fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}, {"Lee", "S", "m"}})));
        EXPECT_EQ(l.result().layoutWidth, 0);
        EXPECT_EQ(l.grid.rows(), 0);
        EXPECT_EQ(l.result().loadRowCount, 0);
    }
}

TEST_F(OrderSheetLoadTest, AFixedCountryFillsTheCountryColumnOfEveryRow) {
    Customer s;
    s.matches.append({TF::GUKGAA, "D", "국가"});
    s.width = 4;
    store(s);
    OrderSheetLoadInput in = fileInput(sheet(
        {{"수취인", "주문처", "메모", "국가"}, {"Kim", "S", "m", "JP"}, {"Lee", "S", "m", ""}}));
    in.layoutCountry = QStringLiteral("US");
    Loaded l;
    run(l, in);
    ASSERT_EQ(l.grid.rows(), 2);
    EXPECT_EQ(l.at(0, TF::GUKGAA), "US");
    EXPECT_EQ(l.at(1, TF::GUKGAA), "US");
}

// Letters name columns from A to ZZ; a column beyond the sheet's used ones reads empty.
TEST_F(OrderSheetLoadTest, ReadsColumnsByLettersFromAToZZ) {
    Customer s;
    s.matches = {{TF::MEMNME, "A", "a"},   {TF::ORDNME, "Z", "z"},   {TF::ADMEMO, "AA", "aa"},
                 {TF::ITMOPT, "AZ", "az"}, {TF::ITMOP1, "BA", "ba"}, {TF::URLNME, "ZZ", "zz"}};
    s.width = 53;
    store(s);
    std::string row2;
    for (int col : {1, 26, 27, 52, 53})
        row2 += xlsx::inlineCell(xlsx::ref(2, col), TextForms::columnLetters(col));
    const std::string xml =
        "<row r=\"1\">" + xlsx::inlineCell("A1", "h") + "</row><row r=\"2\">" + row2 + "</row>";
    Loaded l;
    run(l, fileInput(rawSheet(xml)));
    ASSERT_EQ(l.grid.rows(), 1);
    EXPECT_EQ(l.at(0, TF::MEMNME), "A");
    EXPECT_EQ(l.at(0, TF::ORDNME), "Z");
    EXPECT_EQ(l.at(0, TF::ADMEMO), "AA");
    EXPECT_EQ(l.at(0, TF::ITMOPT), "AZ");
    EXPECT_EQ(l.at(0, TF::ITMOP1), "BA");
    EXPECT_EQ(l.at(0, TF::URLNME), "") << "ZZ lies beyond the used columns";
}

// ---- the staged marketplace rows ----

class StagedLoadTest : public OrderSheetLoadTest {
protected:
    static OrderSheetLoadInput stagedInput(const StagedOrders& staged) {
        OrderSheetLoadInput in;
        in.source = OrderSource::Staged;
        in.customer = kCus;
        in.layoutNumber = kLayout;
        in.marketplace = QStringLiteral("85:Lazada");
        in.staged = staged;
        return in;
    }
};

TEST_F(StagedLoadTest, CleansStagedValuesAndNumbersTheRows) {
    StagedOrders staged;
    staged.columns = {"MEMNME", "OWNAD1", "ORDCDE", "ITMLST"};
    staged.rows = {{"O'Brien \"Jr\"?", "1 Main St\r\nApt 2\nRear", " A-1 ", "Cream"}};
    Loaded l;
    run(l, stagedInput(staged));
    EXPECT_TRUE(l.returned);
    ASSERT_EQ(l.grid.rows(), 1);
    EXPECT_EQ(l.colrow(0), "1");
    EXPECT_EQ(l.result().sheetHeaderRow, 1);
    EXPECT_EQ(l.result().loadRowCount, 1);
    EXPECT_TRUE(l.result().complete());
    EXPECT_EQ(l.at(0, TF::OWNAD1), "1 Main StApt 2Rear");
    EXPECT_EQ(l.at(0, TF::ITMLST), "Cream");
    EXPECT_EQ(l.at(0, TF::OWNZIP), "") << "no staged column of that name";
    const int name = l.grid.gFieldColumns()[TF::MEMNME];
    // The recipient name is the row checks' to tidy; the staged text reached the grid cleaned.
    EXPECT_FALSE(l.grid.text(GridRow{0}, name).contains(QLatin1Char('\'')));
    EXPECT_FALSE(l.grid.text(GridRow{0}, name).contains(QLatin1Char('?')));
    EXPECT_FALSE(l.result().mirrored) << "a staged load fills no mirror";
}

// Two matching rows of one field: both columns are filled, the later one is the field's.
TEST_F(StagedLoadTest, TheLaterOfTwoMatchingRowsOfOneFieldCounts) {
    exec(QStringLiteral("INSERT INTO J104 (JOBCDE, CDEKEY, CDENME, JOBNME, REMARK, REMAR2) VALUES "
                        "('W-205', 'ZT1', 'ORDCDE', 'ORDCDE2', 'Z', '주문번호2')"));
    StagedOrders staged;
    staged.columns = {"ORDCDE", "ORDCDE2"};
    staged.rows = {{"first", "second"}};
    Loaded l;
    run(l, stagedInput(staged));
    const int later = l.grid.gFieldColumns()[TF::ORDCDE];
    EXPECT_EQ(l.grid.text(GridRow{0}, later), "second");
    int filled = 0;
    for (int c = IntakeGrid::kFirstField; c < l.grid.mukwrdColumn(); ++c)
        filled += l.grid.text(GridRow{0}, c) == "first" ? 1 : 0;
    EXPECT_EQ(filled, 1) << "the earlier column is filled as well";
}

TEST_F(StagedLoadTest, NoStagedRowLoadsNothing) {
    StagedOrders staged;
    staged.columns = {"MEMNME"};
    Loaded l;
    run(l, stagedInput(staged));
    EXPECT_TRUE(l.returned);
    EXPECT_EQ(l.messages(), QStringList{"수집 데이터가 없습니다."});
    EXPECT_EQ(l.grid.rows(), 0);
    EXPECT_FALSE(l.result().complete());
}

// ---- the open-market mirror ----

TEST_F(OrderSheetLoadTest, MirrorsTheRawSheetForOpenMarketCustomersOnly) {
    const Rows rows = {{"목록"}, {"수취인", "주문처", "메모", "extra"}, {" Kim ", "S", "m", "x"}};
    for (const QString opnbat : {"Y", "N"}) {
        SCOPED_TRACE(opnbat.toStdString());
        Customer s;
        s.opnbat = opnbat;
        store(s);
        Loaded l;
        run(l, fileInput(sheet(rows)));
        ASSERT_TRUE(l.returned);
        if (opnbat == "N") {
            EXPECT_FALSE(l.result().mirrored);
            EXPECT_EQ(l.mirror.rows(), 0);
            continue;
        }
        EXPECT_TRUE(l.result().mirrored);
        ASSERT_EQ(l.mirror.rows(), 3) << "every sheet row from row 1";
        ASSERT_EQ(l.mirror.columns(), 4) << "LayoutWidth and the index";
        EXPECT_EQ(l.mirror.text(0, 0), "목록");
        EXPECT_EQ(l.mirror.text(2, 0), "Kim");
        EXPECT_EQ(l.mirror.text(2, 3), "2");
        EXPECT_EQ(l.mirror.columnName(2), "COLUM2C");
        EXPECT_EQ(l.mirror.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "C");
    }
}

TEST_F(OrderSheetLoadTest, AFailedLoadFillsNoMirror) {
    Customer s;
    s.opnbat = "Y";
    s.matches.append({TF::ITMOPT, "", "옵션"});
    store(s);
    Loaded l;
    run(l, fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}})));
    EXPECT_FALSE(l.returned);
    EXPECT_FALSE(l.result().mirrored);
    EXPECT_EQ(l.mirror.rows(), 0);
}

// ---- refusals ----

TEST_F(OrderSheetLoadTest, RefusesWhatIsNoWorkbookAndLoadsNothing) {
    const QString text = dir.filePath(QStringLiteral("orders.xlsx"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("수취인,주문처\nKim,S\n");
    }
    const QString good = sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}}, "good.xlsx");
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    const QString cut = dir.filePath(QStringLiteral("cut.xlsx"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(bytes.size() / 2));
    }
    for (const QString& path : {text, cut, dir.filePath(QStringLiteral("missing.xlsx"))}) {
        SCOPED_TRACE(path.toStdString());
        Loaded l;
        run(l, fileInput(path));
        EXPECT_FALSE(l.returned);
        EXPECT_EQ(l.messages(), QStringList{kNotAWorkbook});
        EXPECT_EQ(l.grid.rows(), 0);
        EXPECT_EQ(l.grid.columnCount(), 3) << "no columns of the layout";
        EXPECT_FALSE(l.result().complete());
        EXPECT_FALSE(l.result().loadFailed);
    }
}

TEST_F(OrderSheetLoadTest, AnEmptySheetIsRefusedWithTheFirstRowMessage) {
    Loaded l;
    run(l, fileInput(rawSheet("")));
    EXPECT_FALSE(l.returned);
    EXPECT_EQ(l.messages(), QStringList{"첫행에는 빈 데이터가 올수 없습니다.."});
}

TEST_F(OrderSheetLoadTest, ReadsAnXlsWorkbookLikeAnXlsx) {
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        xls::book(xls::label(1, 1, "수취인") + xls::label(2, 1, "Kim") + xls::number(2, 3, 12.5)));
    f.close();
    Loaded l;
    run(l, fileInput(path));
    EXPECT_TRUE(l.returned);
    ASSERT_EQ(l.grid.rows(), 1);
    EXPECT_EQ(l.at(0, TF::MEMNME), "Kim");
    EXPECT_EQ(l.at(0, TF::ADMEMO), "12.5");
}

// The mappings the options require end the load before any row, leaving markers the create
// command refuses.
TEST_F(OrderSheetLoadTest, RefusesLayoutsThatLackTheRequiredFields) {
    struct Case {
        QList<Match> extra;
        QString sonprn;
        QString ctcbae;
        QString message;
    };
    const Match name{TF::SNDNME, "D", "송화주"}, zip{TF::SNDZIP, "E", "송화우편"},
        address{TF::SNDAD1, "F", "송화주소"}, phone{TF::SNDTEL, "G", "송화전화"};
    const std::vector<Case> cases = {
        {{}, "1", "", " 엑셀정보로 송화주 출력 설정시 송화주명은 필수 입력사항입니다. ."},
        {{name},
         "1",
         "",
         " 엑셀정보로 송화주 출력 설정시 송화주 우편번호는 필수 입력사항입니다. ."},
        {{name, zip},
         "1",
         "",
         " 엑셀정보로 송화주 출력 설정시 송화주 주소는 필수 입력사항입니다. ."},
        {{name, zip, address},
         "1",
         "",
         " 엑셀정보로 송화주 출력 설정시 송화주 전화번호는 필수 입력사항입니다. ."},
        {{}, "0", "Y", "마스터 송장업로드 설정시에는 운송장 또한 매칭 되어야 합니다.. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Customer s;
        s.matches += c.extra;
        s.sonprn = c.sonprn;
        s.ctcbae = c.ctcbae;
        store(s);
        Loaded l;
        run(l, fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}})));
        EXPECT_TRUE(l.returned);
        EXPECT_EQ(l.messages(), QStringList{c.message});
        EXPECT_EQ(l.rowsDone, 0);
        EXPECT_FALSE(l.result().complete());
        EXPECT_EQ(l.grid.text(GridRow{0}, IntakeGrid::kColRow), "") << "no row was read";
    }
}

// ---- markers, events and a second start ----

// A load resets what the last one left before its first statement: a failed load's flag, the
// markers and the field columns, also when it ends before its rows.
TEST_F(OrderSheetLoadTest, ALoadResetsTheMarkersOfTheLastOne) {
    Loaded l;
    Customer failing;
    failing.matches.append({TF::ITMOPT, "", "옵션"});
    store(failing);
    run(l, fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}})));
    ASSERT_TRUE(l.result().loadFailed);

    store(Customer{});
    run(l, fileInput(dir.filePath(QStringLiteral("missing.xlsx"))));
    EXPECT_FALSE(l.result().loadFailed);
    EXPECT_EQ(l.result().loadFailedRow, 0);
    EXPECT_EQ(l.result().loadRowCount, 0);
    EXPECT_EQ(l.result().loadLastRow, 0);
    EXPECT_FALSE(l.grid.gFieldColumns().mapped(TF::MEMNME));

    run(l, fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}})));
    EXPECT_TRUE(l.result().complete());
    EXPECT_FALSE(l.result().loadFailed);
}

// While the events after a row run, a second start does nothing, and a stop ends the load as
// one the create command refuses.
TEST_F(OrderSheetLoadTest, ASecondStartDuringTheEventsDoesNothingAndStopEndsTheLoad) {
    const QString path = sheet(
        {{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}, {"Lee", "S", "m"}, {"Park", "S", "m"}});
    Loaded l;
    bool second = true;
    OrderSheetLoadProgress p;
    p.rowDone = [&] {
        ++l.rowsDone;
        EXPECT_TRUE(l.load.running());
        if (l.rowsDone == 1) second = l.load.wf_Batch(fileInput(path), {});
        if (l.rowsDone == 2) l.load.stop();
    };
    l.returned = l.load.wf_Batch(fileInput(path), p);
    EXPECT_FALSE(second);
    EXPECT_EQ(l.rowsDone, 2);
    EXPECT_FALSE(l.returned);
    EXPECT_TRUE(l.result().stopped);
    EXPECT_FALSE(l.result().complete());
    EXPECT_FALSE(l.load.running());
    EXPECT_TRUE(l.result().errorLine.isEmpty());
    EXPECT_TRUE(l.messages().isEmpty());
}

// The marks after the rows and the error line: two rows with the same waybill number are both
// marked, and the rows in error are listed by grid position.
TEST_F(OrderSheetLoadTest, ListsTheRowsInErrorAfterTheMarks) {
    Loaded l;
    run(l,
        fileInput(sheet({{"수취인", "주문처", "메모"}, {"Kim", "S", "m"}, {}, {"Lee", "S", "m"}})));
    EXPECT_EQ(l.result().errorLine, wf_error_count(l.grid));
    EXPECT_TRUE(l.result().errorLine.contains(QLatin1String("2")));
    ASSERT_NE(l.load.rowChecks(), nullptr) << "kept for the screen's re-checks";
    ASSERT_NE(l.load.reference(), nullptr);
    EXPECT_EQ(l.load.reference()->cuscde, kCus);
}

} // namespace

// ---- the demo workbooks ----

// Each demo workbook loads under its demo layout; the exporter's has exactly its second order in
// error (a Hangul recipient name going abroad), so a demo user corrects one row and creates. The
// order screen reads no workbook for a customer without a phone, so each customer has one.
TEST(DemoOrderWorkbooks, LoadUnderTheirDemoLayouts) {
    struct Case {
        const char* file;
        const char* customer;
        int layout;
        int rows;
        const char* errorLine;
    };
    const std::vector<Case> cases = {
        {"QX00001-1-hanbit.xlsx", "QX00001", 1, 3, "2"},
        {"SYS0001-1-ems-standard.xlsx", "SYS0001", 1, 2, nullptr},
        {"SYS0001-2-open-market.xlsx", "SYS0001", 2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_NE(rows(QStringLiteral("SELECT CUSTEL FROM L003 WHERE CUSCDE = ?"),
                       {QString::fromLatin1(c.customer)})
                      .value(0),
                  QString());
        Loaded l;
        OrderSheetLoadInput in = fileInput(QStringLiteral(VEL_DEMO_ORDERS "/") + c.file);
        in.customer = QString::fromLatin1(c.customer);
        in.layoutNumber = c.layout;
        run(l, in);
        EXPECT_TRUE(l.returned);
        EXPECT_TRUE(l.messages().isEmpty()) << l.messages().join(" / ").toStdString();
        EXPECT_EQ(l.grid.rows(), c.rows);
        EXPECT_TRUE(l.result().complete());
        if (c.errorLine) {
            EXPECT_EQ(l.result().errorLine, QString::fromLatin1(c.errorLine));
        }
    }
}
