/*
 * Builds the print list of the Korea Post waybill forms and sends one report per record and copy
 * to a label printer. wf_print_ca drives the run. wf_MakePrintList calls readBatch for each group
 * of at most NumbersPerStatement numbers, and readBatch hands the reordered rows to the subclass
 * as RavePrintRow. wf_PrintOne then prints each copy's job. A RavePrintRow reads whichever dataset
 * record is current when it is asked.
 */
#include "waybill/RaveWaybillForm.h"

#include "framework/StatementRunner.h"
#include "framework/edits/KcEdits.h"
#include "platform/DecimalFormat.h"
#include "platform/report/PreparedReport.h"
#include "shell/KDM.h"
#include "shell/MsgDlg.h"
#include "shell/ParcelRoutines.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>

namespace {

// The first non-empty value of an item-line column; the lowest line wins, so that a waybill
// always prints the same item.
QString firstItemLine(const char* column) {
    // Each of ITMSIN, WONSAN and HSCODE is its own correlated subquery that skips empty values, so
    // a waybill with no non-empty value in any line gets NULL there.
    return QStringLiteral("(SELECT B.%1 FROM L109 B WHERE B.DUNCDE = A.DUNCDE AND B.%1 <> '' "
                          "ORDER BY B.ADMSLN LIMIT 1) AS %1")
        .arg(QLatin1String(column));
}

} // namespace

QString RavePrintRow::text(const char* column) const {
    return m_ds.fieldByName(QLatin1String(column)).asString();
}

Decimal RavePrintRow::number(const char* column) const {
    return Decimal::parse(text(column)).value_or(Decimal());
}

QString RavePrintRow::formatted(const char* column, const char* format) const {
    return FormatPrintNumber(format, number(column));
}

// Empty parts keep their dash: "82", "", "", "" gives "82---".
QString RavePrintRow::receiverTelephone() const {
    return QStringList{text("OWNTE1"), text("OWNTE2"), text("OWNTE3"), text("OWNTE4")}.join(
        QLatin1Char('-'));
}

// CHGWGT times 1000, e.g. 1.5 gives 1500, and a non-numeric field gives 0.
QString RavePrintRow::chargeableGrams() const {
    return FormatPrintNumber("#,##0", number("CHGWGT") * Decimal(1000));
}

QString RavePrintRow::chargeableFee() const {
    return formatted("CHGAMT", "#,##0");
}

QString FormatPrintNumber(const char* format, const Decimal& value) {
    return FormatDecimal(QString::fromLatin1(format), value);
}

TRaveWaybillForm::TRaveWaybillForm(QWidget* owner) : TRavePrintForm(owner) {}

TRaveWaybillForm::~TRaveWaybillForm() = default;

QString TRaveWaybillForm::PrintQuery(int numbers) {
    // At least one mark is always written, so zero numbers still yield a valid "IN (?)".
    QStringList marks;
    for (int i = 0; i < std::max(numbers, 1); ++i)
        marks << QStringLiteral("?");
    // Both CASE columns use the same comparison, so CHGAMT is WONAMT exactly when CHGWGT is
    // WEIGHT, and equal weights take the second columns. For example, WEIGHT 1.2 and WEIGH2 1.5
    // give CHGWGT 1.5 and CHGAMT WONAM2.
    return QStringLiteral(
               "SELECT A.DUNCDE, A.CHNCDE, A.MEMNME, A.OWNADD, A.OWNZIP, A.GUKGAA, A.OWNTE1, "
               "A.OWNTE2, A.OWNTE3, A.OWNTE4, A.MODTEL, A.OWNEML, A.ORDCDE, A.ORDQTY, A.ORDAMT, "
               "A.SNDNME, A.SNDTEL, A.SNDADD, A.SNDZIP, A.ITMGBN, A.BOOHUM, A.BOOAMT, A.ITMAMT, "
               "A.AIRAMT, A.SERGBN, W.CDENME AS SERNME, R.ENGNME, C.CUSMAL, %1, %2, %3, "
               "CASE WHEN A.WEIGHT > A.WEIGH2 THEN A.WEIGHT ELSE A.WEIGH2 END AS CHGWGT, "
               "CASE WHEN A.WEIGHT > A.WEIGH2 THEN A.WONAMT ELSE A.WONAM2 END AS CHGAMT, "
               "DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS SYSDTM "
               "FROM L111 A "
               "LEFT JOIN J104 W ON W.JOBCDE = 'W-001' AND W.CDEKEY = A.SERGBN "
               "LEFT JOIN R001 R ON R.GUKGAA = A.GUKGAA "
               "LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE "
               "WHERE A.DUNCDE IN (%4)")
        .arg(firstItemLine("ITMSIN"), firstItemLine("WONSAN"), firstItemLine("HSCODE"),
             marks.join(QStringLiteral(", ")));
}

QString TRaveWaybillForm::ListFailureText() {
    return QStringLiteral(" 출력 리스트 작업중 에러가 발생하였습니다. 다시 작어해 주세요.");
}

// An empty wanted name takes the default at once. Otherwise the first listed printer containing it
// wins, e.g. "label" matches "Office LABEL 2".
QString TRaveWaybillForm::wf_ChoosePrinter(const QString& wanted) {
    const LabelPrinterSeam& printers = LabelPrinterSeam::current();
    if (!wanted.isEmpty())
        for (const QString& name : printers.printerNames())
            if (name.contains(wanted, Qt::CaseInsensitive)) return name;
    return printers.defaultPrinterName();
}

// Both members are reset first, so a caller reading them after a throw or an early return sees
// only this run.
void TRaveWaybillForm::wf_print_ca() {
    PrintedNumbers.clear();
    FailureShown = false;
    if (!wf_MakePrintList()) {
        ShowMsgDlg(ListFailureText(), mkConfirmation, TMessageButtons{mbYes},
                   QStringLiteral("확인"), this);
        FailureShown = true;
        return;
    }
    QStringList failures;
    for (int i = 0; i < wf_PrintCount(); ++i) {
        const QStringList failed = wf_PrintOne(i);
        if (failed.isEmpty())
            PrintedNumbers << wf_NumberOf(i);
        else
            failures += failed;
    }
    // The caller must not mark these printed: it hears of them once the rest is out.
    if (!failures.isEmpty())
        throw std::runtime_error(failures.join(QStringLiteral("; ")).toStdString());
}

// Any std::exception from wf_BeforeList or a batch empties the list again, so a partly read list
// is never printed.
bool TRaveWaybillForm::wf_MakePrintList() {
    wf_ClearList();
    try {
        wf_BeforeList();
        const QStringList numbers = wf_Rtn_StringList(fDUNCDEstr);
        for (qsizetype from = 0; from < numbers.size(); from += NumbersPerStatement)
            readBatch(numbers.mid(from, NumbersPerStatement));
        return true;
    } catch (const std::exception&) {
        wf_ClearList();
        return false;
    }
}

void TRaveWaybillForm::readBatch(const QStringList& numbers) {
    // The caller's qry is used when set; otherwise the form's own dataset is used, connected to
    // fKDM's database or to none.
    RemoteDataset* ds = qry;
    if (!ds) {
        m_ownQry.setConnection(fKDM ? &fKDM->db : nullptr);
        ds = &m_ownQry;
    }
    QList<SqlValue> params;
    for (const QString& number : numbers)
        params << SqlValue(number);
    const QString sql = PrintQuery(static_cast<int>(numbers.size()));
    ds->setSql(sql);
    ds->setParams(params);
    TkcStatementSeam::notify(sql, params);
    ds->open();

    // The server answers in its own order; the waybills print in the order they were asked for.
    QHash<QString, int> place;
    // Walking backwards keeps the first position of a number asked twice. Upper-cased keys let a
    // row match its number in any letter case.
    for (int i = static_cast<int>(numbers.size()) - 1; i >= 0; --i)
        place.insert(numbers[i].toUpper(), i);
    const int rows = ds->recordCount();
    QList<int> order(rows);
    QList<int> rank(rows);
    for (int r = 0; r < rows; ++r) {
        ds->setRecNo(r);
        rank[r] = place.value(ds->fieldByName(QStringLiteral("DUNCDE")).asString().toUpper(),
                              static_cast<int>(numbers.size()));
    }
    std::iota(order.begin(), order.end(), 0);
    // Rows whose DUNCDE was not asked rank last, and the stable sort keeps the server's order
    // among equal ranks. For example, asked "B", "A" with rows A, B gives ranks 1, 0 and the order
    // B, A.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[a] < rank[b]; });
    for (const int r : order) {
        ds->setRecNo(r);
        wf_AddRecord(RavePrintRow(*ds));
    }
    ds->setRecNo(rows);
}

// The printer is chosen once per record. A failed copy is recorded as "number (copy/copies):
// message", e.g. "(2/3)" for the second of three, and later copies still print.
QStringList TRaveWaybillForm::wf_PrintOne(int index) {
    QStringList failures;
    const QString printer = wf_ChoosePrinter(fprintnme);
    for (int copy = 0; copy < wf_CopiesPerRecord(); ++copy) {
        try {
            const Job job = wf_JobOf(index, copy);
            const PreparedReport report =
                PreparedReport::prepare(job.layout, nullptr, job.parameters);
            if (!LabelPrinterSeam::current().printReport(printer, report, job.title))
                throw std::runtime_error("the printer " + printer.toStdString() +
                                         " did not take the job");
        } catch (const std::exception& e) {
            failures << QStringLiteral("%1 (%2/%3): %4")
                            .arg(wf_NumberOf(index))
                            .arg(copy + 1)
                            .arg(wf_CopiesPerRecord())
                            .arg(QString::fromUtf8(e.what()));
        }
    }
    return failures;
}
