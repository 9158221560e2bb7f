/*
 * Implements the shared work of the roll-label forms. wf_MakeLabelList reads the default carrier
 * setting, then lets MakeLabelsInOrder open the label query; for each requested waybill in order
 * it builds a TLR1100Rec and adds item text and totals, taken either from the row or, for bundled
 * shipments, from the waybill's item lines. frxUserDataSet1GetValue then answers each layout field
 * from the label at the ds1 index, some fields as stored and others formatted on demand.
 */
#include "waybill/LabelPrinterForm.h"

#include "framework/edits/KcEdits.h"
#include "platform/DecimalFormat.h"
#include "platform/RegistryKey.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/ParcelRoutines.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/SingleWaybillRules.h"

#include <QDate>
#include <QSet>
#include <QtMath>

namespace {

QString text(const RemoteDataset& row, const char* name) {
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

Decimal number(const RemoteDataset& row, const char* name) {
    return SingleWaybill::NumberOf(text(row, name));
}

// Amounts as the labels show them unformatted: "1500", "12.5".
QString plain(const Decimal& value) {
    return value.normalized().toString();
}

// Every joined table is a left outer join with IFNULL defaults, so a waybill lacking customer,
// option or currency rows still yields a row, with empty texts and a zero PIKAMT. The statement
// has no WHERE; OpenLabelQuery appends the selection or the number list. A customer with several
// rows in a joined table yields several rows per waybill, and RowsOfNumbers keeps the first of
// them.
const QString kLabelQuery = QStringLiteral(
    "SELECT A.DUNCDE, A.CHNCDE, A.ADDDAT, A.GIPDAT, A.ADMSER, A.ADMCHH, A.MEMNME, A.OWNADD, "
    "A.OWNAD1, A.OWNAD2, A.OWNTEL, A.MODTEL, A.OWNZIP, A.SNDNME, A.SNDZIP, A.SNDADD, A.SNDTEL, "
    "A.WEIGHT, A.WEIGH2, A.DAAJNG, A.BUNRUU, A.ORDCDE, A.ORDQTY, A.ORDAMT, A.WIPGBN, A.ITMAMT, "
    "A.AIRAMT, A.DOOAMT, A.PIKCHK, A.ADMEMO, A.ITMLST, A.SERGBN, "
    "IFNULL(P.CDENME, '') AS WIPGBNDSC, IFNULL(Q.CDENME, '') AS AIRGBNDSC, "
    "CASE A.PIKCHK WHEN '2' THEN '반품픽업' WHEN '3' THEN '맞교환' ELSE '' END AS PIKCHKDSC, "
    "IFNULL(D.LAYNME, '') AS LAYNME, IFNULL(D.MUKGBN, '') AS MUKGBN, "
    "IFNULL(E.AMTPRN, '') AS AMTPRN, IFNULL(E.ORDPRN, '') AS ORDPRN, "
    "IFNULL(C.CUSNME, '') AS CUSNME, IFNULL(C.CUSADD, '') AS CUSADD, "
    "IFNULL(C.CUSAD1, '') AS CUSAD1, IFNULL(C.CUSTEL, '') AS CUSTEL, "
    "IFNULL(C.CUSZIP, '') AS CUSZIP, IFNULL(C.BANADD, '') AS BANADD, "
    "IFNULL(C.ITMNME, '') AS ITMNME, IFNULL(C.PIKAMT, 0) AS PIKAMT, "
    "IFNULL(F.TAKCDE, '') AS FIXTAKCDE, IFNULL(F.SNJUSE, '') AS SNJUSE, "
    "IFNULL(R.TONHWA, '') AS TONHWA "
    "FROM L111 A "
    "LEFT OUTER JOIN J104 P ON P.JOBCDE = 'C-010' AND P.CDEKEY = A.WIPGBN "
    "LEFT OUTER JOIN J104 Q ON Q.JOBCDE = 'C-010' AND Q.CDEKEY = A.AIRGBN "
    "LEFT OUTER JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN "
    "LEFT OUTER JOIN L004 E ON E.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN L003 C ON C.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN L005 F ON F.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN R001 R ON R.GUKGAA = A.GUKGAA");

// "YYYYMMDD" as "YYYY.MM.DD".
QString dotted(const QString& date) {
    // Example: "12345678" becomes "1234.56.78". mid() on a shorter text gives shorter or empty
    // parts, so an empty date reads as "..".
    return date.mid(0, 4) + QLatin1Char('.') + date.mid(4, 2) + QLatin1Char('.') + date.mid(6, 2);
}

QString hyphenated(const QString& code) {
    // Example: "123456" becomes "123-456"; any characters past the sixth are dropped.
    return code.mid(0, 3) + QLatin1Char('-') + code.mid(3, 3);
}

} // namespace

TLabelPrinterForm::TLabelPrinterForm(QWidget* owner, const QString& formName,
                                     const QString& caption)
    : TLabelPrintForm(owner, formName, caption) {
    wf_ReadMargins();
}

bool TLabelPrinterForm::wf_print_find() {
    return SetLabelPaper(1, 0, fprintnme, 1030, 2030);
}

bool TLabelPrinterForm::IsLabelPrinter(const QString& printerName) {
    const QString upper = printerName.toUpper();
    // This is a substring match anywhere in the upper-cased name, so "label-tsc-01" counts as a
    // label printer.
    return upper.contains(QLatin1String("TEC")) || upper.contains(QLatin1String("TSC"));
}

QString TLabelPrinterForm::OwnZipText(const QString& ownzip) {
    QString z = ownzip;
    // Lengths 6 to 9 keep their first (length - 4) characters, left-padded with zeros to five;
    // e.g. "1234567" becomes "(00123)". Any other length, such as 5, stays whole.
    switch (ownzip.size()) {
    case 9:
        z = ownzip.left(5);
        break;
    case 8:
        z = QStringLiteral("0") + ownzip.left(4);
        break;
    case 7:
        z = QStringLiteral("00") + ownzip.left(3);
        break;
    case 6:
        z = QStringLiteral("000") + ownzip.left(2);
        break;
    default:
        break;
    }
    return QLatin1Char('(') + z + QLatin1Char(')');
}

void TLabelPrinterForm::wf_ReadMargins() {
    ReadMargins(QStringLiteral("LR5157"));
}

ReportLayout TLabelPrinterForm::wf_Layout() const {
    return IsLabelPrinter(fprintnme) ? frxReport1() : frxReport3();
}

TLabelPrinterForm::TLR1100Rec TLabelPrinterForm::wf_Rec_Create(const RemoteDataset& row,
                                                               const QString& deftak) const {
    TLR1100Rec rec;
    rec.laynme_1 = text(row, "LAYNME");
    // duncde_1 holds the carrier's number CHNCDE. The own number DUNCDE goes to woncde_1 at the
    // end, and the bundle query keys on it.
    rec.duncde_1 = text(row, "CHNCDE");
    rec.duncde1_1 = NumberText(rec.duncde_1);
    rec.adddat_1 = text(row, "ADDDAT");
    rec.gipdat_1 = text(row, "GIPDAT");
    rec.admser1_1 = text(row, "ADMSER");
    rec.memnme_1 = text(row, "MEMNME");
    rec.addres_1 = text(row, "OWNADD");
    rec.ownad1_1 = text(row, "OWNAD1");
    rec.ownad2_1 = text(row, "OWNAD2");
    rec.owntel_1 = text(row, "OWNTEL");
    rec.modtel_1 = text(row, "MODTEL");
    rec.ownzip_1 = text(row, "OWNZIP");

    // The sender as the shipment names it, else the customer.
    rec.cusnme_1 = text(row, "SNDNME");
    if (rec.cusnme_1.isEmpty()) rec.cusnme_1 = text(row, "CUSNME");
    rec.cusadd_1 = text(row, "SNDADD");
    rec.sndzip_1 = text(row, "SNDZIP");
    // Zip and address switch together, so the shipment's zip is never paired with the customer's
    // address. The customer address joins its two lines with one space.
    if (rec.cusadd_1.isEmpty()) {
        rec.sndzip_1 = text(row, "CUSZIP");
        rec.cusadd_1 = text(row, "CUSADD") + QLatin1Char(' ') + text(row, "CUSAD1");
    }
    rec.custel_1 = text(row, "SNDTEL");
    if (rec.custel_1.isEmpty()) rec.custel_1 = text(row, "CUSTEL");

    rec.tonhwa = text(row, "TONHWA");
    rec.weight_1 = number(row, "WEIGHT");
    // A zero WEIGHT falls back to WEIGH2, which may itself be zero.
    if (rec.weight_1.isZero()) rec.weight_1 = number(row, "WEIGH2");
    rec.daajng = text(row, "DAAJNG");
    rec.bunruu = text(row, "BUNRUU");
    rec.fixtakcde = text(row, "FIXTAKCDE");
    rec.snjuse = text(row, "SNJUSE");
    rec.deftak = deftak;
    rec.banadd_1 = text(row, "BANADD");
    // The order code is kept only when the customer's ORDPRN option is "1"; otherwise it stays
    // empty.
    if (text(row, "ORDPRN") == QLatin1String("1")) rec.ordcde_1 = text(row, "ORDCDE");
    rec.ordqty_1 = text(row, "ORDQTY");
    rec.ordamt_1 = plain(number(row, "ORDAMT"));
    rec.wipgbndsc_1 = text(row, "WIPGBNDSC");
    rec.wipgbndsc1_1 = rec.wipgbndsc_1;

    const QString wipgbn = text(row, "WIPGBN");
    // WIPGBN "2" takes the collect branch, which leaves airgbndsc_1 and airamt_1 empty. Example:
    // PIKAMT 1000, AIRAMT 200 and DOOAMT 300 give itmamt_1 from 1500 in the "#,##" format.
    if (wipgbn == QLatin1String("2")) {
        // Collect: the customer's collect price and the two charges.
        rec.itmamt_1 =
            FormatDecimal(QStringLiteral("#,##"),
                          number(row, "PIKAMT") + number(row, "AIRAMT") + number(row, "DOOAMT"));
    } else {
        rec.airgbndsc_1 = text(row, "AIRGBNDSC");
        rec.airamt_1 = plain(number(row, "AIRAMT"));
        // The item amount is kept only when the customer's AMTPRN option is "1" and WIPGBN is not
        // "3".
        if (text(row, "AMTPRN") == QLatin1String("1") && wipgbn != QLatin1String("3"))
            rec.itmamt_1 = plain(number(row, "ITMAMT"));
    }
    rec.pikchkdsc_1 = text(row, "PIKCHKDSC");
    rec.balcode = QStringLiteral("190");
    rec.itmnme_1 = text(row, "ITMNME");
    rec.admemo_1 = text(row, "ADMEMO");
    rec.sergbn = text(row, "SERGBN");
    rec.woncde_1 = text(row, "DUNCDE");
    return rec;
}

void TLabelPrinterForm::wf_MakeWaybillLabels(const RemoteDataset& row, TLR1100Rec& rec) const {
    // A customer that bundles shipments (MUKGBN "Y") gets totals from the item lines, unless
    // ADMCHH is "998", which takes the single-row path.
    const bool bundles =
        text(row, "MUKGBN") == QLatin1String("Y") && text(row, "ADMCHH") != QLatin1String("998");
    if (bundles) {
        // A bundle's label names its first item and totals all of them.
        RemoteDataset QRY3(&fKDM->db);
        QRY3.setSql(QStringLiteral("SELECT ITMLST, ORDQTY, ORDAMT, ITMOPT, ITMOP1 FROM L109 "
                                   "WHERE DUNCDE = ? ORDER BY ADMSLN"));
        QRY3.setParams({SqlValue(rec.woncde_1)});
        QRY3.open();
        for (QRY3.first(); !QRY3.eof(); QRY3.next()) {
            const int qty =
                static_cast<int>(QRY3.fieldByName(QStringLiteral("ORDQTY")).asInteger());
            const Decimal amt = number(QRY3, "ORDAMT");
            // Only the first line's ITMLST enters the memo, but every line adds to the totals.
            // Example: lines of quantity 2 at 100 and 3 at 50 give psum1 5, psum2 150 and, when
            // TotalsProducts(), psum3 350. With no lines the memo stays empty and the sums stay
            // zero.
            if (rec.itmMemo.isEmpty()) rec.itmMemo << text(QRY3, "ITMLST");
            rec.psum1 += qty;
            rec.psum2 += amt;
            if (TotalsProducts()) rec.psum3 += Decimal(qty) * amt;
        }
        return;
    }
    // CR LF pairs are removed so the item text stays on one line; a lone LF is kept.
    rec.itmMemo << text(row, "ITMLST").remove(QStringLiteral("\r\n"));
    rec.psum1 = static_cast<int>(row.fieldByName(QStringLiteral("ORDQTY")).asInteger());
    rec.psum2 = number(row, "ORDAMT");
    if (TotalsProducts()) rec.psum3 = Decimal(rec.psum1) * rec.psum2;
}

void TLabelPrinterForm::wf_MakeLabelList() {
    m_labels.clear();
    m_labelNumbers.clear();

    RemoteDataset qry_J100(&fKDM->db);
    qry_J100.setSql(QStringLiteral("SELECT DEFTAK FROM J100 WHERE BONKEY = '1'"));
    qry_J100.open();
    // With no J100 row whose BONKEY is '1', every label gets an empty deftak.
    const QString deftak = qry_J100.isEmpty() ? QString() : text(qry_J100, "DEFTAK");

    QList<TLR1100Rec> labels;
    // Labels are collected locally and assigned to m_labels only after the query and every row
    // succeed, so a raised error leaves the form with no labels instead of a partial list.
    MakeLabelsInOrder(kLabelQuery, [&](const RemoteDataset& row) {
        TLR1100Rec rec = wf_Rec_Create(row, deftak);
        // admser_1 numbers the labels 1, 2, ... in print order, which the admser_1 field shows as
        // "(k/n)".
        rec.admser_1 = static_cast<int>(labels.size()) + 1;
        wf_MakeWaybillLabels(row, rec);
        labels << rec;
    });
    m_labels = labels;
}

const TLabelPrinterForm::TLR1100Rec* TLabelPrinterForm::CurrentLabel() const {
    const int index = LabelIndex();
    // ds1's index is 1-based. An index before the first label or past the last yields null, which
    // frxUserDataSet1GetValue answers with a null text.
    return index >= 1 && index <= m_labels.size() ? &m_labels[index - 1] : nullptr;
}

QString TLabelPrinterForm::frxUserDataSet1GetValue(const QString& name) const {
    const TLR1100Rec* label = CurrentLabel();
    if (!label) return {};
    const TLR1100Rec& r = *label;
    // Fields answered as they stand; those these forms never fill answer empty.
    static const QSet<QString> kNeverFilled = {QStringLiteral("tercde"),  QStringLiteral("ternme"),
                                               QStringLiteral("eupdnd"),  QStringLiteral("cencde"),
                                               QStringLiteral("cennme"),  QStringLiteral("geuncd"),
                                               QStringLiteral("giisaa_1")};
    // These names answer an empty but non-null text, unlike the null text returned for a name that
    // no branch answers.
    if (kNeverFilled.contains(name)) return QStringLiteral("");
    // The map is built on each call. Some names are aliases: cusnme1_1, owntel_2 and modtel_2
    // answer cusnme_1, owntel_1 and modtel_1.
    const QHash<QString, const QString*> same = {
        {QStringLiteral("cusnme_1"), &r.cusnme_1},  {QStringLiteral("cusadd_1"), &r.cusadd_1},
        {QStringLiteral("custel_1"), &r.custel_1},  {QStringLiteral("memnme_1"), &r.memnme_1},
        {QStringLiteral("owntel_1"), &r.owntel_1},  {QStringLiteral("modtel_1"), &r.modtel_1},
        {QStringLiteral("ownzip_1"), &r.ownzip_1},  {QStringLiteral("addres_1"), &r.addres_1},
        {QStringLiteral("ownad1_1"), &r.ownad1_1},  {QStringLiteral("ownad2_1"), &r.ownad2_1},
        {QStringLiteral("duncde_1"), &r.duncde_1},  {QStringLiteral("deftak"), &r.deftak},
        {QStringLiteral("snjuse"), &r.snjuse},      {QStringLiteral("balcode"), &r.balcode},
        {QStringLiteral("admemo_1"), &r.admemo_1},  {QStringLiteral("airgbndsc_1"), &r.airgbndsc_1},
        {QStringLiteral("airamt_1"), &r.airamt_1},  {QStringLiteral("ordcde_1"), &r.ordcde_1},
        {QStringLiteral("tonhwa"), &r.tonhwa},      {QStringLiteral("cusnme1_1"), &r.cusnme_1},
        {QStringLiteral("owntel_2"), &r.owntel_1},  {QStringLiteral("modtel_2"), &r.modtel_1},
        {QStringLiteral("duncde1_1"), &r.duncde1_1}};
    if (const auto it = same.constFind(name); it != same.constEnd()) return **it;

    if (name == QLatin1String("adddat_1")) return dotted(r.adddat_1);
    if (name == QLatin1String("gipdat_1")) return dotted(r.gipdat_1);
    // Both zip fields split after the first three characters; ownzip1_1 is the hyphenated form,
    // while ownzip_1 answers the raw text and ownzip the parenthesised one.
    if (name == QLatin1String("sndzip_1")) return hyphenated(r.sndzip_1);
    if (name == QLatin1String("ownzip1_1")) return hyphenated(r.ownzip_1);
    if (name == QLatin1String("cusnme_2"))
        return r.cusnme_1 + QStringLiteral("    (TEL)") + r.custel_1;
    if (name == QLatin1String("banadd_1")) return QStringLiteral("반품처: ") + r.banadd_1;
    // Shows the label's place in the run, e.g. "(2/5)" for the second of five labels.
    if (name == QLatin1String("admser_1"))
        return QStringLiteral("(%1/%2)").arg(r.admser_1).arg(LabelCount());
    if (name == QLatin1String("admser1_1")) return QStringLiteral("연번:") + r.admser1_1;
    // Only the collect description gets the suffix; any other description is returned unchanged.
    if (name == QLatin1String("wipgbndsc1_1"))
        // The collect freight itself is kept nowhere these forms read.
        return r.wipgbndsc_1 == QStringLiteral("착불") ? r.wipgbndsc_1 + QStringLiteral(" 운임 ")
                                                       : r.wipgbndsc_1;
    if (name == QLatin1String("itmamt_1"))
        return r.wipgbndsc_1 == QStringLiteral("착불") ? r.itmamt_1 : QString();
    if (name == QLatin1String("itmmemo")) return r.itmMemo.join(QLatin1Char('\n'));
    if (name == QLatin1String("itmmemo1")) return QStringLiteral("");
    if (name == QLatin1String("totqty_1")) return QStringLiteral("수량: %1EA").arg(r.psum1);
    if (name == QLatin1String("prndat_1"))
        return QStringLiteral("발행일자: ") +
               QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (name == QLatin1String("sndcus"))
        return r.cusnme_1 + QStringLiteral(": ") + r.cusadd_1 + QLatin1Char(' ');
    if (name == QLatin1String("weight_1"))
        return QStringLiteral("중량:") + FormatDecimal(QStringLiteral("#,##0.00"), r.weight_1) +
               QStringLiteral("KG");
    if (name == QLatin1String("totamt"))
        return FormatDecimal(QStringLiteral("#,###.00"), TotalsProducts() ? r.psum3 : r.psum2) +
               QLatin1Char(' ') + r.tonhwa;
    if (name == QLatin1String("packing")) return QStringLiteral("1EA");
    if (name == QLatin1String("ownzip")) return OwnZipText(r.ownzip_1);
    return {};
}
