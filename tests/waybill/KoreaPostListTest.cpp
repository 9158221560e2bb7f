// The Korea Post forms' list and values against the real data server: the statements of at most
// 50 numbers, the values each field takes from the shipment, the ticks each layout shows, and
// what a failed list read shows.

#include "platform/RemoteConnection.h"
#include "platform/RemoteDataset.h"
#include "shell/MsgDlg.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ExtraDataServer.h"
#include "tests/support/PdfPrinters.h"
#include "tests/support/StatementLog.h"
#include "tests/waybill/KoreaPostShipments.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Each test stores shipments through the KoreaPostShipments fixture, points a form's qry at the
// dataset ds, and sets fDUNCDEstr to the numbers joined with '$' before calling wf_MakePrintList
// or wf_print_ca. A StatementLog made per case collects what was sent, and printStatements keeps
// only the list reads. parametersOf turns the first record a form reads into the ReportParameters
// it would print, and the tick test asks each layout which ticks it shows for given ITMGBN and
// BOOHUM values. ScopedPdfPrinters and ScopedMsgDlgAnswers capture jobs and message boxes so a
// test can check that nothing was printed or shown. ClientEnvironment is registered as a gtest
// global environment, so it is set up once before any test runs.
[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

using namespace KoreaPostShipments;

// Loops over this list run each check once for every form that makeForm builds in these tests.
const QStringList kForms = {"TfLR5370", "TfLR5371", "TfLR5372", "TfLR5375"};

class KoreaPostListTest : public Fixture {
protected:
    // The print statements a run sent: the parameters of each.
    static QList<QList<SqlValue>> printStatements(const StatementLog& log) {
        QList<QList<SqlValue>> out;
        // A statement counts only when its SQL reads "FROM L111 A", so the sizes compared below
        // are those of the list reads alone.
        for (const Statement& s : log.statements())
            if (s.sql.contains(QLatin1String("FROM L111 A"))) out << s.params;
        return out;
    }
};

TEST_F(KoreaPostListTest, NumbersGoInStatementsOfFiftyAndComeBackInTheirOrder) {
    // With 120 numbers, statements of at most 50 parameters give 50, 50 and 20.
    QStringList many = addMany(120);
    // Asked for backwards: the server's own order would be the other way round.
    std::reverse(many.begin(), many.end());
    // statementSizes is the parameter count of each list statement in order, and records is the
    // DUNCDE_1 of each record read back, in order.
    struct Case {
        const char* what;
        QStringList numbers;
        QList<int> statementSizes;
        QStringList records;
    };
    // The unknown number is still sent but reads no record. For "nothing", the single empty part
    // is kept, so one statement with one parameter runs and no record comes back.
    const Case cases[] = {
        {"120 numbers", many, {50, 50, 20}, many},
        {"one number", {many[7]}, {1}, {many[7]}},
        {"blank parts dropped", {many[3], QStringLiteral(" "), many[4]}, {2}, {many[3], many[4]}},
        {"an unknown number", {QStringLiteral("KPT23XXXXX"), many[9]}, {2}, {many[9]}},
        {"nothing", {QString()}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfLR5370 form;
        form.qry = &ds;
        // A single empty string joins to an empty fDUNCDEstr.
        form.fDUNCDEstr = c.numbers.join(QLatin1Char('$'));
        // A fresh log for each case keeps the statements of earlier cases out of this one.
        StatementLog log;
        ASSERT_TRUE(form.wf_MakePrintList());
        const QList<QList<SqlValue>> statements = printStatements(log);
        QList<int> sizes;
        QStringList sent;
        // Parameters are flattened across statements in order, so sent lists the numbers in the
        // order they were bound.
        for (const QList<SqlValue>& params : statements) {
            sizes << static_cast<int>(params.size());
            for (const SqlValue& p : params)
                sent << p.text();
        }
        EXPECT_EQ(sizes, c.statementSizes);
        // Every number is an element of its own, blank parts aside.
        QStringList expectedSent = c.numbers;
        // With a single part, even a blank one is kept. With several parts, whitespace-only parts
        // are removed, so {many[3], " ", many[4]} leaves two parameters.
        if (expectedSent.size() > 1)
            expectedSent.removeIf([](const QString& n) { return n.trimmed().isEmpty(); });
        EXPECT_EQ(sent, expectedSent);
        QStringList read;
        for (const TfLR5370::TRec& rec : form.PrintList)
            read << rec.DUNCDE_1;
        // The expected order is the reversed request, not the server's order, so the form must
        // return records in the order it was asked.
        EXPECT_EQ(read, c.records);
    }
}

TEST_F(KoreaPostListTest, NothingToPrintRunsOneStatementAndShowsNothing) {
    for (const QString& name : kForms) {
        SCOPED_TRACE(name.toStdString());
        // The printer the form names exists, so an empty list, not a missing printer, is what must
        // keep the job list empty.
        ScopedPdfPrinters printers({QStringLiteral("EMS Printer")});
        ScopedMsgDlgAnswers answers;
        StatementLog log;
        const std::unique_ptr<TRaveWaybillForm> form = makeForm(name);
        form->qry = &ds;
        form->fprintnme = QStringLiteral("EMS Printer");
        // fDUNCDEstr is left unset: one list read must run, then the form must stop with no job,
        // no message, no printed number and no failure flag.
        form->wf_print_ca();
        EXPECT_EQ(printStatements(log).size(), 1);
        EXPECT_TRUE(printers->jobs().isEmpty());
        EXPECT_TRUE(answers.calls().empty());
        EXPECT_TRUE(form->PrintedNumbers.isEmpty());
        EXPECT_FALSE(form->FailureShown);
    }
}

// The parameters of the first record the form reads for the number; for TfLR5372 of copy 1
// ("A") or copy 2 ("B").
ReportParameters parametersOf(const QString& form, const QString& number, RemoteDataset& ds) {
    // read checks that the list holds exactly one record. On any other count it records a test
    // failure, and the caller returns empty ReportParameters instead of indexing PrintList.
    auto read = [&](TRaveWaybillForm& f) {
        f.qry = &ds;
        f.fDUNCDEstr = number;
        EXPECT_TRUE(f.wf_MakePrintList());
        EXPECT_EQ(f.wf_PrintCount(), 1);
        return f.wf_PrintCount() == 1;
    };
    if (form == QLatin1String("TfLR5370")) {
        TfLR5370 f;
        return read(f) ? TfLR5370::Parameters(f.PrintList[0]) : ReportParameters();
    }
    if (form == QLatin1String("TfLR5371")) {
        TfLR5371 f;
        return read(f) ? TfLR5371::Parameters(f.PrintList[0]) : ReportParameters();
    }
    // "TfLR5372A" and "TfLR5372B" both build TfLR5372; the trailing letter picks index 0 or 1 of
    // TfLR5372::Copies(), so "TfLR5372B" gives index 1.
    if (form.startsWith(QLatin1String("TfLR5372"))) {
        TfLR5372 f;
        const int copy = form.endsWith(QLatin1Char('B')) ? 1 : 0;
        return read(f) ? TfLR5372::Parameters(f.PrintList[0], TfLR5372::Copies()[copy])
                       : ReportParameters();
    }
    // Any other name falls through to TfLR5375.
    TfLR5375 f;
    return read(f) ? TfLR5375::Parameters(f.PrintList[0]) : ReportParameters();
}

TEST_F(KoreaPostListTest, FieldsTakeTheirValuesFromTheShipment) {
    // Group separators and points are the forms' own, whatever the user's locale.
    const QLocale before;
    // German swaps ',' and '.' against the expected values, so a form formatting with the default
    // locale would print "2.000 g" instead of "2,000 g".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        const char* what;
        std::function<void(Shipment&)> shipment;
        const char* form;
        QList<QPair<const char*, const char*>> expected; // nullptr: the parameter is not set
    };
    // Each case starts from the default Shipment and changes only what its lambda sets. At weight
    // 2.0, equal to the volume weight, WEIGHT stays 2,000 g but AIRAMT is taken from wonam2 ("2"),
    // while 3.5 gives 3,500 g.
    const Case cases[] = {
        {"actual weight below the volume weight",
         [](Shipment&) {},
         "TfLR5370",
         {{"WEIGHT", "2,000 g"}, {"AIRAMT", "23,000 원"}}},
        {"equal weights take the volume weight",
         [](Shipment& s) { s.weight = "2.0", s.wonamt = "11000", s.wonam2 = "2"; },
         "TfLR5370",
         {{"WEIGHT", "2,000 g"}, {"AIRAMT", "2 원"}}},
        {"actual weight above the volume weight",
         [](Shipment& s) { s.weight = "3.5"; },
         "TfLR5371",
         {{"WEIGHT", "3,500 g"}, {"AIRAMT", "11,000 원"}}},
        {"destination code spread",
         [](Shipment&) {},
         "TfLR5372A",
         {{"CONTCD", "U   S"}, {"CONTRY", "UNITED STATES"}}},
        {"no origin on any line",
         [](Shipment& s) {
             // The only line has an empty origin, so WONSAN falls back to "KR".
             s.items = {{1, "Cream", "3304.99", ""}};
         },
         "TfLR5370",
         {{"WONSAN", "KR"}}},
        {"the lowest line with a value",
         [](Shipment& s) {
             s.items = {
                 {3, "Cream", "3304.10", "JP"}, {2, "Toner", "3304.99", "CN"}, {1, "", "", ""}};
         },
         "TfLR5371",
         {{"ITMNME", "Toner"}, {"HSCODE", "3304.99"}, {"WONSAN", "CN"}}},
        {"five-character sender postal code",
         [](Shipment&) {},
         "TfLR5370",
         {{"SNDZI1", "0"}, {"SNDZI2", "7"}, {"SNDZI5", "2"}, {"SNDZI6", nullptr}}},
        {"six-character sender postal code",
         [](Shipment& s) { s.sndzip = "135081"; },
         "TfLR5372B",
         {{"SNDZI1", "1"}, {"SNDZI6", "1"}, {"SNDZI7", nullptr}}},
        {"no insured value",
         [](Shipment&) {},
         "TfLR5370",
         {{"BOOAMT", ""}, {"ITMAMT", "60.50"}, {"UNTAMT", "12"}, {"ITMQTY", "3"}}},
        {"amounts",
         [](Shipment& s) {
             // booamt 1234567 is grouped as "1,234,567", ordamt 1234.5 gets two decimals as
             // "1,234.50", and itmamt and ordqty are grouped without decimals.
             s.booamt = "1234567", s.ordamt = "1234.5", s.itmamt = "1234", s.ordqty = 1200;
         },
         "TfLR5371",
         {{"BOOAMT", "1,234,567"},
          {"ITMAMT", "1,234.50"},
          {"UNTAMT", "1,234"},
          {"ITMQTY", "1,200"}}},
        {"the customer's e-mail and the posting office",
         [](Shipment&) {},
         "TfLR5370",
         {{"SNDEML", "ship@kpt23.example"}, {"POSTGK", "40031"}, {"OWNTEL", "1-213-555-0147"}}},
        {"sender telephone as stored",
         [](Shipment&) {},
         "TfLR5370",
         {{"SNDTEL", "0226314500"}, {"ADDDA2", nullptr}}},
        {"sender telephone formatted", [](Shipment&) {}, "TfLR5371", {{"SNDTEL", "02-2631-4500"}}},
        {"copy 1 formats the telephone",
         [](Shipment&) {},
         "TfLR5372A",
         {{"SNDTEL", "02-2631-4500"},
          {"STIGBN", "1"},
          {"STITLE", ""},
          {"OWNEML", "emily@example.com"}}},
        {"copy 2 prints it as stored",
         [](Shipment&) {},
         "TfLR5372B",
         {{"SNDTEL", "0226314500"},
          {"STIGBN", "2"},
          {"STITLE", "1.CUSTORMSDECLARATION-세관신고서(뜯지 말것)"}}},
        {"a telephone that is no number prints as stored",
         [](Shipment& s) { s.sndtel = "+82 10 1234"; },
         "TfLR5372A",
         {{"SNDTEL", "+82 10 1234"}}},
        {"K-Packet label",
         [](Shipment& s) {
             // WEIGH2 follows weight, not weigh2: 0.35 kg prints as "350" grams. The label also
             // sets no CONTCD.
             s.weight = "0.35", s.weigh2 = "0.2", s.airamt = "9000.5", s.chncde = "LK012345678KR";
         },
         "TfLR5375",
         {{"WEIGH2", "350"},
          {"SNDNME", "Sabel(한빛무역)"},
          {"MEMNME", "Emily Johnson"},
          {"OWNTEL", "1-213-555-0147"},
          {"MODTEL", "+1 213 555 0147"},
          {"GUKGAA", "US"},
          {"AMOUNT", "60.50"},
          {"ORDQTY", "3"},
          {"CHNCDE", "LK012345678KR"},
          {"SNDTEL", "0226314500"},
          {"CONTCD", nullptr}}},
    };
    // serial gives each case its own shipment number, so no case reads an earlier case's record.
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shipment s;
        s.duncde = number(++serial);
        c.shipment(s);
        add(s);
        const ReportParameters p = parametersOf(QString::fromLatin1(c.form), s.duncde, ds);
        // A null expected value means the parameter must be absent, which differs from empty.
        // STITLE "" must exist with no text, while SNDZI6 must not exist at all.
        for (const auto& [name, value] : c.expected) {
            SCOPED_TRACE(name);
            if (!value)
                EXPECT_FALSE(p.contains(QLatin1String(name)));
            else
                EXPECT_EQ(p.value(QLatin1String(name)), QString::fromUtf8(value));
        }
    }
    // Puts back the default saved in before, so later tests format with the usual locale.
    QLocale::setDefault(before);
}

TEST_F(KoreaPostListTest, DatesComeFromTheServer) {
    Shipment s;
    s.duncde = number(1);
    s.weight = "0.35";
    s.weigh2 = "0";
    s.airamt = "9000";
    add(s);
    // The date comes from the server through fKDM, so the expected values follow the server's
    // clock, not the client's.
    const QString today = fKDM->gm_Rtn_SysDateTime(QStringLiteral("YYYYMMDD"));
    ASSERT_EQ(today.size(), 8);
    // YYYYMMDD is reshaped into YYYY-MM-DD and YYYY.MM.DD.
    const QString dashed = today.left(4) + '-' + today.mid(4, 2) + '-' + today.mid(6, 2);
    const QString dotted = today.left(4) + '.' + today.mid(4, 2) + '.' + today.mid(6, 2);

    EXPECT_EQ(parametersOf("TfLR5370", s.duncde, ds).value("ADDDAT"), dashed);
    EXPECT_EQ(parametersOf("TfLR5372A", s.duncde, ds).value("ADDDAT"), dashed);
    const ReportParameters p5371 = parametersOf("TfLR5371", s.duncde, ds);
    EXPECT_EQ(p5371.value("ADDDAT"), dashed);
    // ADDDA2 is the dashed date, a space and eight more characters, making 10 + 1 + 8 = 19.
    EXPECT_TRUE(p5371.value("ADDDA2").startsWith(dashed + ' '));
    EXPECT_EQ(p5371.value("ADDDA2").size(), 19);
    // The remark puts weight 0.35 as 350g and airamt 9000 as KPIC9000 around the dotted date.
    EXPECT_EQ(parametersOf("TfLR5375", s.duncde, ds).value("REMARK"),
              QStringLiteral("K-PACKET(350g)/ ") + dotted + QStringLiteral("/ KPIC9000"));
}

TEST_F(KoreaPostListTest, TicksShowByContentKindAndInsurance) {
    struct Case {
        const char* form;
        const char* itmgbn;
        const char* boohum;
        QSet<QString> shown;
    };
    const QSet<QString> allKinds = {"Sample", "Gift", "Merchandise", "Export"};
    // Codes 1 to 4 tick Sample, Gift, Merchandise and Export in turn; any other code, empty
    // included, ticks all four. On TfLR5370 only "Y" and "N" pick one insurance box, so "" and "y"
    // show both. TfLR5371 and TfLR5372 show YES for "Y" and NO for "N", "" or "X". TfLR5375 shows
    // Gift whatever the values.
    const Case cases[] = {
        {"TfLR5370", "1", "Y", {"Sample", "YES"}},
        {"TfLR5370", "2", "N", {"Gift", "NO"}},
        {"TfLR5370", "3", "", {"Merchandise", "YES", "NO"}},
        {"TfLR5370", "4", "y", {"Export", "YES", "NO"}},
        {"TfLR5370", "9", "Y", allKinds + QSet<QString>{"YES"}},
        {"TfLR5370", "", "N", allKinds + QSet<QString>{"NO"}},
        {"TfLR5371", "1", "Y", {"Sample", "YES"}},
        {"TfLR5371", "3", "N", {"Merchandise", "NO"}},
        {"TfLR5371", "2", "", {"Gift", "NO"}},
        {"TfLR5371", "5", "X", allKinds + QSet<QString>{"NO"}},
        {"TfLR5372A", "4", "Y", {"Export", "YES"}},
        {"TfLR5372A", "2", "N", {"Gift", "NO"}},
        {"TfLR5372B", "0", "", allKinds + QSet<QString>{"NO"}},
        {"TfLR5372B", "1", "Y", {"Sample", "YES"}},
        {"TfLR5375", "1", "Y", {"Gift"}},
        {"TfLR5375", "", "N", {"Gift"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.itmgbn + " " + c.boohum);
        const QString form = QString::fromLatin1(c.form);
        // TfLR5372 has two layouts, A and B, and each is checked on its own.
        const FormLayout layout = form == "TfLR5370"    ? TfLR5370::Layout()
                                  : form == "TfLR5371"  ? TfLR5371::Layout()
                                  : form == "TfLR5372A" ? TfLR5372::LayoutA()
                                  : form == "TfLR5372B" ? TfLR5372::LayoutB()
                                                        : TfLR5375::Layout();
        // Only ITMGBN and BOOHUM are given, so the result shows which ticks depend on these two
        // values alone.
        const ReportParameters p = {{"ITMGBN", c.itmgbn}, {"BOOHUM", c.boohum}};
        QSet<QString> shown;
        for (auto it = layout.ticks.cbegin(); it != layout.ticks.cend(); ++it)
            if (layout.tickShown(it.key(), p)) shown << it.key();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(KoreaPostListTest, AStoppedServerShowsTheMessageAndPrintsNothing) {
    // The server lives only inside the block that follows: conn is configured while it runs, and
    // the server's lifetime ends at the closing brace, leaving conn aimed at a server that is
    // gone.
    RemoteConnection conn;
    {
        ExtraDataServer server;
        ASSERT_TRUE(server.running()) << server.failure().toStdString();
        server.configure(conn);
    }
    // Reads through this dataset fail, which drives each form's list-read failure path.
    RemoteDataset stopped(&conn);
    Shipment s;
    s.duncde = number(1);
    // The shipment is stored through the fixture's dataset, so a record exists and only the failed
    // connection can leave the list empty.
    add(s);
    for (const QString& name : kForms) {
        SCOPED_TRACE(name.toStdString());
        ScopedPdfPrinters printers({QStringLiteral("EMS Printer")});
        // Queues mrYes as the answer to the one message box expected.
        ScopedMsgDlgAnswers answers({mrYes});
        const std::unique_ptr<TRaveWaybillForm> form = makeForm(name);
        form->qry = &stopped;
        form->fprintnme = QStringLiteral("EMS Printer");
        form->fDUNCDEstr = s.duncde;
        form->wf_print_ca();
        // The failure must be shown exactly once per form: a confirmation with only a Yes button,
        // owned by the form. FailureShown records that it was shown, and no record survives the
        // failed read.
        ASSERT_EQ(answers.calls().size(), 1u);
        const MsgDlgCall& call = answers.calls().front();
        EXPECT_EQ(call.text,
                  QStringLiteral(" 출력 리스트 작업중 에러가 발생하였습니다. 다시 작어해 주세요."));
        EXPECT_EQ(call.kind, mkConfirmation);
        EXPECT_EQ(call.buttons, TMessageButtons{mbYes});
        EXPECT_EQ(call.caption, QStringLiteral("확인"));
        EXPECT_EQ(call.owner.data(), form.get());
        EXPECT_TRUE(printers->jobs().isEmpty());
        EXPECT_TRUE(form->PrintedNumbers.isEmpty());
        EXPECT_TRUE(form->FailureShown);
        EXPECT_EQ(form->wf_PrintCount(), 0);
    }
}

} // namespace
