/*
 * Builds KSE's one-per-page labels from the waybills named in fduncdestr. wf_MakeLabelList trims
 * the '$'-separated numbers and runs kLabelQuery through MakeLabelsInOrder. It turns each row into
 * a TLR1100Rec via recordOf and addItems, and the finished list replaces m_labels in one step. The
 * report then asks frxUserDataSet1GetValue for each field, which reads the record at LabelIndex(),
 * and wf_Layout places those fields on a 150 x 103 mm band.
 */
#include "waybill/LR5278.h"

#include "framework/edits/KcEdits.h"
#include "platform/DecimalFormat.h"
#include "platform/RemoteDataset.h"
#include "shell/KDM.h"
#include "shell/ParcelRoutines.h"
#include "shell/rules/ShipmentPricing.h"
#include "waybill/SingleWaybillRules.h"

namespace {

QString text(const RemoteDataset& row, const char* name) {
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

// Numeric columns are read as text first and parsed by SingleWaybill::NumberOf, so the label query
// and the item query share one parsing rule.
Decimal number(const RemoteDataset& row, const char* name) {
    return SingleWaybill::NumberOf(text(row, name));
}

// Every joined table is an outer join and the customer, country, service, layout and price-print
// columns are wrapped in IFNULL, so a waybill missing any of them still yields a row, with empty
// text or zero in those columns.
const QString kLabelQuery = QStringLiteral(
    "SELECT A.DUNCDE, A.CHNCDE, A.REVTEL, A.MEMNME, A.ORDCDE, A.ORDNME, A.WEIGHT, A.ADMCHH, "
    "A.ITMLST, A.ORDQTY, A.ORDAMT, A.WIPGBN, A.AIRAMT, A.DOOAMT, A.ITMAMT, A.PIKCHK, A.ADMEMO, "
    "A.OWNADD, A.OWNTEL, A.MODTEL, A.SNDNME, A.SNDZIP, A.SNDADD, A.SNDTEL, "
    "IFNULL(K.CUSNME, '') AS CUSNME, IFNULL(K.CUSZIP, '') AS CUSZIP, "
    "IFNULL(K.CUSADD, '') AS CUSADD, IFNULL(K.CUSTEL, '') AS CUSTEL, "
    "IFNULL(K.PIKAMT, 0) AS PIKAMT, IFNULL(M.ENGNME, '') AS GUKNME, "
    "IFNULL(M.TONHWA, '') AS TONHWA, IFNULL(N.CDENME, '') AS SERNME, "
    "IFNULL(F.LAYNME, '') AS LAYNME, IFNULL(F.MUKGBN, '') AS MUKGBN, "
    "IFNULL(J.AMTPRN, '') AS AMTPRN "
    "FROM L111 A "
    "LEFT OUTER JOIN J104 C ON C.JOBCDE = 'C-010' AND C.CDEKEY = A.WIPGBN "
    "LEFT OUTER JOIN J104 G ON G.JOBCDE = 'C-010' AND G.CDEKEY = A.AIRGBN "
    "LEFT OUTER JOIN J117 F ON F.CUSCDE = A.CUSCDE AND F.CUSSLN = A.CUSSLN "
    "LEFT OUTER JOIN L004 J ON J.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN L003 K ON K.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN L005 L ON L.CUSCDE = A.CUSCDE "
    "LEFT OUTER JOIN R001 M ON M.GUKGAA = A.GUKGAA "
    "LEFT OUTER JOIN J104 N ON N.JOBCDE = 'W-001' AND N.CDEKEY = A.SERGBN");

const ReportFont kGothic12{QStringLiteral("HY견고딕"), 12, false};
const ReportFont kGothic18{QStringLiteral("HY견고딕"), 18, false};
const ReportFont kUnicodeBold12{QStringLiteral("Arial Unicode MS"), 12, true};

TfLR5278::TLR1100Rec recordOf(const RemoteDataset& row) {
    TfLR5278::TLR1100Rec rec;
    rec.duncde_1 = text(row, "DUNCDE");
    rec.chncde_1 = text(row, "CHNCDE");
    rec.revtel_1 = text(row, "REVTEL");
    rec.memnme_1 = text(row, "MEMNME");
    rec.guknme_1 = text(row, "GUKNME");
    rec.sernme_1 = text(row, "SERNME");
    rec.ordcde_1 = text(row, "ORDCDE");
    const QString orderer = text(row, "ORDNME");
    // The orderer's name, when present, follows after two spaces in brackets: ORDCDE "A100" with
    // ORDNME "X" gives "A100  (X)"; an empty name leaves the code alone.
    if (!orderer.isEmpty()) rec.ordcde_1 += QStringLiteral("  (") + orderer + QLatin1Char(')');
    rec.weight_1 = number(row, "WEIGHT");

    // Each sender field falls back on its own, so a waybill with SNDNME empty but SNDZIP set
    // prints the customer's name with the waybill's own zip.
    const auto orCustomer = [&row](const char* own, const char* customer) {
        const QString value = text(row, own);
        return value.isEmpty() ? text(row, customer) : value;
    };
    rec.cusnme_1 = orCustomer("SNDNME", "CUSNME");
    rec.cuszip_1 = orCustomer("SNDZIP", "CUSZIP");
    rec.cusadd_1 = orCustomer("SNDADD", "CUSADD");
    rec.custel_1 = orCustomer("SNDTEL", "CUSTEL");
    rec.addres_1 = text(row, "OWNADD");
    rec.owntel_1 = text(row, "OWNTEL");
    rec.modtel_1 = text(row, "MODTEL");
    rec.tonhwa = text(row, "TONHWA");
    rec.laynme_1 = text(row, "LAYNME");
    // Only PIKCHK "2" and "3" get a description; any other value leaves pikchkdsc_1 empty.
    const QString pikchk = text(row, "PIKCHK");
    if (pikchk == QLatin1String("2")) rec.pikchkdsc_1 = QStringLiteral("반품픽업");
    if (pikchk == QLatin1String("3")) rec.pikchkdsc_1 = QStringLiteral("맞교환");
    rec.admemo_1 = text(row, "ADMEMO");
    // For WIPGBN "2" the goods value is the air, pickup and door amounts summed, e.g. 12000 + 0 +
    // 3000 = 15000 before the "#,##" pattern. Otherwise it is the item amount, but only where the
    // customer's AMTPRN is "1", and empty in every other case.
    if (text(row, "WIPGBN") == QLatin1String("2"))
        rec.totamt_1 =
            FormatDecimal(QStringLiteral("#,##"),
                          number(row, "AIRAMT") + number(row, "PIKAMT") + number(row, "DOOAMT"));
    else if (text(row, "AMTPRN") == QLatin1String("1"))
        rec.totamt_1 = number(row, "ITMAMT").normalized().toString();
    return rec;
}

// The item text and sums: a combining layout outside single-waybill entry from the item lines,
// every other waybill from its own row.
void addItems(const RemoteDataset& row, TfLR5278::TLR1100Rec& rec) {
    // ADMCHH "998" keeps even a combining layout on the waybill's own row, so the L109 lines are
    // read only for MUKGBN "Y" with any other ADMCHH.
    const bool combines =
        text(row, "MUKGBN") == QLatin1String("Y") && text(row, "ADMCHH") != QLatin1String("998");
    if (!combines) {
        rec.itmnme_1 = text(row, "ITMLST").remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        rec.psum1 = number(row, "ORDQTY");
        rec.psum2 = number(row, "ORDAMT");
        rec.psum3 = rec.psum1 * rec.psum2;
        return;
    }
    RemoteDataset lines(&fKDM->db);
    lines.setSql(QStringLiteral("SELECT ITMLST, ORDQTY, ORDAMT, ITMOPT, ITMOP1 FROM L109 "
                                "WHERE DUNCDE = ? ORDER BY ADMSLN"));
    lines.setParams({SqlValue(rec.duncde_1)});
    lines.open();
    // Quantities and amounts are summed over the lines in ADMSLN order and psum3 line by line (2 x
    // 500 + 1 x 300 = 1300). The item text is the first non-empty ITMLST met.
    for (lines.first(); !lines.eof(); lines.next()) {
        const Decimal qty = number(lines, "ORDQTY");
        const Decimal amt = number(lines, "ORDAMT");
        if (rec.itmnme_1.isEmpty()) rec.itmnme_1 = text(lines, "ITMLST");
        rec.psum1 += qty;
        rec.psum2 += amt;
        rec.psum3 += qty * amt;
    }
}

} // namespace

TfLR5278::TfLR5278(QWidget* owner)
    : TLabelPrintForm(owner, QStringLiteral("fLR5278"), QStringLiteral("국제 -[LR5278]")) {
    ReadMargins(QStringLiteral("LR5278"));
}

bool TfLR5278::wf_print_find() {
    return SetLabelPaper(1, 0, fprintnme, 1030, 1500);
}

QString TfLR5278::WeightText(const Decimal& weight) {
    return QStringLiteral("중량:") +
           FormatDecimal(QStringLiteral("#,##0.00"),
                         ShipmentPricing::roundByMode(QStringLiteral("0"), 2, weight));
}

void TfLR5278::wf_MakeLabelList() {
    m_labels.clear();
    m_labelNumbers.clear();
    // Numbers with blanks around them still name their waybills.
    QStringList trimmed;
    // Example: " A1 $$ B2" becomes "A1$B2", so the query sees neither blank entries nor padded
    // numbers.
    for (const QString& number : fduncdestr.split(QLatin1Char('$')))
        if (!number.trimmed().isEmpty()) trimmed << number.trimmed();
    fduncdestr = trimmed.join(QLatin1Char('$'));
    // Records collect in a local list and reach m_labels only after MakeLabelsInOrder returns; if
    // it raises, m_labels stays as cleared above instead of holding part of the run.
    QList<TLR1100Rec> labels;
    MakeLabelsInOrder(kLabelQuery, [&labels](const RemoteDataset& row) {
        TLR1100Rec rec = recordOf(row);
        addItems(row, rec);
        labels << rec;
    });
    m_labels = labels;
}

QString TfLR5278::frxUserDataSet1GetValue(const QString& name) const {
    const int index = LabelIndex();
    // LabelIndex is one-based; an index outside 1..size, which is every index when there are no
    // labels, yields empty text.
    if (index < 1 || index > m_labels.size()) return {};
    const TLR1100Rec& r = m_labels[index - 1];
    // The hash holds pointers into r, valid for this call only. Names neither in it nor equal to
    // weight_1, such as the sender, goods and sum fields, print as empty.
    const QHash<QString, const QString*> served = {
        {QStringLiteral("duncde_1"), &r.duncde_1}, {QStringLiteral("guknme_1"), &r.guknme_1},
        {QStringLiteral("ordcde_1"), &r.ordcde_1}, {QStringLiteral("chncde_1"), &r.chncde_1},
        {QStringLiteral("revtel_1"), &r.revtel_1}, {QStringLiteral("sernme_1"), &r.sernme_1},
        {QStringLiteral("memnme_1"), &r.memnme_1}};
    if (const auto it = served.constFind(name); it != served.constEnd()) return **it;
    if (name == QLatin1String("weight_1")) return WeightText(r.weight_1);
    return {};
}

ReportLayout TfLR5278::wf_Layout() const {
    ReportLayout layout;
    layout.page = ReportPage::fromPaper({150.0, 103.0}, QPageLayout::Landscape);
    layout.pageHeader.heightMm = 5;
    DataBand band;
    band.heightMm = 95.2;
    band.onePerPage = true;
    // add returns a reference to the stored copy so that chained calls such as noWrap change the
    // object on the band; each reference is used before the next append.
    auto add = [&band](ReportObject object) -> ReportObject& {
        band.objects << std::move(object);
        return band.objects.last();
    };
    add(ReportObject::rectangle({4.0, 7.0, 141.0, 86.0}));
    add(ReportObject::fixedText({9.0, 20.0, 17.0, 9.0}, QStringLiteral("KSE"), kGothic18));
    // The barcode encodes revtel_1, and the text under it repeats the same field for reading by
    // eye.
    add(ReportObject::fieldBarcode({33.1, 15.7, 50.0, 13.0}, QStringLiteral("revtel_1"),
                                   BarcodeKind::Code128));
    add(ReportObject::fieldText({33.1, 30.4, 65.0, 4.0}, QStringLiteral("revtel_1"), kGothic12))
        .noWrap();
    add(ReportObject::line({4.2, 36.5, 141.0, 0.0}));
    add(ReportObject::fixedText({5.9, 38.8, 33.0, 5.0}, QStringLiteral("연결운송장번호:"),
                                kGothic12))
        .noWrap();
    add(ReportObject::fieldText({38.1, 39.0, 73.0, 5.0}, QStringLiteral("duncde_1"), kGothic12))
        .noWrap();
    add(ReportObject::fixedText({5.9, 46.8, 29.0, 5.0}, QStringLiteral("현지송장번호:"), kGothic12))
        .noWrap();
    add(ReportObject::fieldText({38.0, 46.9, 65.0, 5.0}, QStringLiteral("chncde_1"), kGothic12))
        .noWrap();
    add(ReportObject::fixedText({5.8, 55.4, 29.0, 5.0}, QStringLiteral("수취인:"), kGothic12))
        .noWrap();
    add(ReportObject::fieldText({38.2, 54.4, 90.0, 6.0}, QStringLiteral("memnme_1"),
                                kUnicodeBold12))
        .noWrap();
    add(ReportObject::fixedText({7.6, 84.2, 42.0, 5.0}, QStringLiteral("(주)사벨"), kGothic12))
        .noWrap();
    layout.data = band;
    return layout;
}
