/*
 * Spreads each chosen waybill's gift and item lines over as many labels as they need, ten lines a
 * label, printed two columns wide on A4. wf_MakeLabelList runs kLabelQuery through
 * MakeLabelsInOrder, and for each row wf_MakeWaybillLabels reads kItemQuery. Each line is split at
 * the customer's GUUMSK separator by wf_SplitItems and cut into 184-character lines by
 * wf_hanCheck. A continuation label from wf_Rec_Create and wf_over_itmcde_Display starts whenever
 * ten lines are filled. frxUserDataSet1GetValue serves the record at LabelIndex() to the fields
 * wf_Layout places.
 */
#include "waybill/LR5369.h"

#include "framework/edits/KcEdits.h"
#include "platform/DecimalFormat.h"
#include "platform/RemoteDataset.h"
#include "platform/report/ReportValues.h"
#include "shell/KDM.h"
#include "shell/ParcelRoutines.h"
#include "waybill/SingleWaybillRules.h"

#include <QtMath>

namespace {

// Marks a continuation label in yunsok, and the layout prints it where the barcode would be.
const QString kContinued = QStringLiteral("연속");

QString text(const RemoteDataset& row, const char* name) {
    return row.fieldByName(QString::fromLatin1(name)).asString();
}

// The label query's own part; the caller's selection follows.
const QString kLabelQuery =
    QStringLiteral("SELECT A.DUNCDE, A.MEMNME, A.GUKGAA, A.SNDNME, A.ORDCDE, A.ORDNME, A.SERGBN, "
                   "IFNULL(W.REMAR4, '') AS SERNME, IFNULL(D.LAYNME, '') AS LAYNME, "
                   "IFNULL(D.MUKGBN, '') AS MUKGBN, IFNULL(D.GUUMSK, '') AS GUUMSK, "
                   "IFNULL(G.REMARK, '') AS BULNME "
                   "FROM L111 A "
                   "LEFT OUTER JOIN J104 W ON W.JOBCDE = 'W-001' AND W.CDEKEY = A.SERGBN "
                   "LEFT OUTER JOIN J117 D ON D.CUSCDE = A.CUSCDE AND D.CUSSLN = A.CUSSLN "
                   "LEFT OUTER JOIN J108 G ON G.CUSCDE = A.CUSCDE AND G.SERGBN = A.SERGBN");

// A waybill's gift lines, then its item lines. Every line prints, two identical ones as well,
// so that the total quantity is the waybill's.
const QString kItemQuery = QStringLiteral(
    "SELECT T.ITMLST, T.ORDQTY, T.ORDAMT, T.ITMOPT, T.KIND FROM ("
    "SELECT CONCAT('사은품:', LOCITM) AS ITMLST, 0 AS ORDQTY, ITMAMT AS ORDAMT, "
    "ENGITM AS ITMOPT, '0' AS KIND, TITLES AS SORTKEY, 0 AS ADMSLN FROM A112 WHERE DUNCDE = ? "
    "UNION ALL "
    "SELECT ITMLST, ORDQTY, ORDAMT, ITMOPT, '1', ITMLST, ADMSLN FROM L109 WHERE DUNCDE = ?"
    ") T ORDER BY T.KIND, T.SORTKEY, T.ADMSLN");

const ReportFont kGothic8{QStringLiteral("HY견고딕"), 8, false};
const ReportFont kGothic12{QStringLiteral("HY견고딕"), 12, false};
const ReportFont kUnicodeBold8{QStringLiteral("Arial Unicode MS"), 8, true};
const ReportFont kArial10{QStringLiteral("Arial"), 10, false};

// True on a waybill's first label, where wf_Rec_Create left yunsok at "1"; the layout uses it to
// choose between the barcode and the continuation word.
bool firstLabel(const ReportFields& fields) {
    return fields.value(QStringLiteral("yunsok")) == QLatin1String("1");
}

} // namespace

TfLR5369::TfLR5369(QWidget* owner)
    : TLabelPrintForm(owner, QStringLiteral("fLR5369"),
                      QStringLiteral("  A4*8P [B452 BSV4D]-[LR5369]")) {}

bool TfLR5369::wf_print_find() {
    return SetLabelPaper(1, 0, fprintnme, 1040, 2030);
}

QStringList TfLR5369::wf_SplitItems(const QString& text, const QString& separator) {
    if (separator.isEmpty() || !text.contains(separator)) return {text};
    QStringList pieces;
    QString rest = text;
    // With separator "/": "a/b/" gives "a" and "b", the blank rest dropped; "a//b" gives "a", an
    // empty piece and "b"; a leading separator gives an empty first piece.
    for (qsizetype at = rest.indexOf(separator); at >= 0; at = rest.indexOf(separator)) {
        pieces << rest.left(at);
        // Exactly the separator goes: a short one must not eat the next item's first letters.
        rest.remove(0, at + separator.size());
    }
    if (!rest.trimmed().isEmpty()) pieces << rest;
    return pieces;
}

QStringList TfLR5369::wf_hanCheck(const QString& text) {
    QStringList chunks;
    // A 400-character piece gives lines of 184, 184 and 32 characters; an empty piece gives none
    // and so takes no line on the label.
    for (qsizetype at = 0; at < text.size(); at += kLineLength)
        chunks << text.mid(at, kLineLength);
    return chunks;
}

TfLR5369::TLR1100Rec TfLR5369::wf_Rec_Create(const RemoteDataset& row) {
    TLR1100Rec rec;
    rec.memnme_1 = text(row, "MEMNME");
    rec.duncde_1 = text(row, "DUNCDE");
    rec.gukgaa_1 = text(row, "GUKGAA");
    rec.sndnme_1 = text(row, "SNDNME");
    rec.bulnme = text(row, "BULNME");
    const QString orderer = text(row, "ORDNME");
    rec.ordcde_1 = text(row, "ORDCDE");
    if (!orderer.isEmpty()) rec.ordcde_1 += QStringLiteral("  (") + orderer + QLatin1Char(')');
    rec.sernme = text(row, "SERNME");
    // Every record starts as a first label; wf_over_itmcde_Display turns the later ones into
    // continuations.
    rec.yunsok = QStringLiteral("1");
    return rec;
}

void TfLR5369::wf_over_itmcde_Display(TLR1100Rec& rec) {
    rec.memnme_1.clear();
    rec.yunsok = kContinued;
}

void TfLR5369::wf_MakeLabelList() {
    m_labels.clear();
    m_labelNumbers.clear();
    MakeLabelsInOrder(kLabelQuery, [this](const RemoteDataset& row) { wf_MakeWaybillLabels(row); });
}

void TfLR5369::wf_MakeWaybillLabels(const RemoteDataset& row) {
    TLR1100Rec rec = wf_Rec_Create(row);
    const QString number = rec.duncde_1;
    const QString separator = text(row, "GUUMSK");

    RemoteDataset QRY3(&fKDM->db);
    QRY3.setSql(kItemQuery);
    // Both placeholders take the same waybill number, one for the gift table and one for the item
    // lines.
    QRY3.setParams({SqlValue(number), SqlValue(number)});
    QRY3.open();

    // Added to the run only once the waybill's labels are all made, so that a failing waybill
    // leaves no half of itself behind.
    QList<TLR1100Rec> labels;
    int totalQty = 0;
    int totalAmt = 0;
    for (QRY3.first(); !QRY3.eof(); QRY3.next()) {
        QString item = text(QRY3, "ITMLST");
        const QString option = text(QRY3, "ITMOPT");
        if (!option.isEmpty()) item += QStringLiteral(" [ ") + option + QStringLiteral(" ]");
        const Decimal qty = SingleWaybill::NumberOf(text(QRY3, "ORDQTY"));
        const Decimal amt = SingleWaybill::NumberOf(text(QRY3, "ORDAMT"));
        for (const QString& piece : wf_SplitItems(item, separator)) {
            const QStringList chunks = wf_hanCheck(piece);
            for (qsizetype c = 0; c < chunks.size(); ++c) {
                // A label is closed only when the next line needs room, so exactly ten lines make
                // one label and an eleventh starts a second; 23 lines give labels of 10, 10 and 3.
                if (rec.itmMemo.size() >= kLinesPerLabel) {
                    labels << rec;
                    rec = wf_Rec_Create(row);
                    wf_over_itmcde_Display(rec);
                }
                rec.itmMemo << chunks[c];
                // Quantity and amount go beside the first line of each separated piece and a blank
                // beside its further lines, so an item split into two pieces shows its quantity
                // twice.
                rec.itmMemo1 << (c == 0 ? FormatDecimal(QStringLiteral("##,##"), qty)
                                        : QStringLiteral(" "));
                rec.itmMemo2 << (c == 0 ? FormatDecimal(QStringLiteral("##,##"), amt)
                                        : QStringLiteral(" "));
            }
        }
        // Gift lines do not count.
        if (text(QRY3, "KIND") == QLatin1String("1")) {
            // Gift lines carry quantity 0, but their amount is ITMAMT, which this check keeps out
            // of the total amount.
            totalQty += int(qty.toInt64());
            totalAmt += int(amt.toInt64());
        }
    }
    // Only the last record gets the totals; earlier labels keep 0, so title6 prints "총수량" without
    // a number there. A waybill with no lines still yields this one label.
    rec.psum1 = totalQty;
    rec.psum2 = totalAmt;
    labels << rec;
    m_labels += labels;
}

QString TfLR5369::frxUserDataSet1GetValue(const QString& name) const {
    const int index = LabelIndex();
    if (index < 1 || index > m_labels.size()) return {};
    const TLR1100Rec& rec = m_labels[index - 1];
    // The amounts in itmMemo2 and psum2 are not served to the report.
    if (name == QLatin1String("memnme_1")) return rec.memnme_1;
    // title5 is the waybill number as text, printed apart from the barcode field that encodes it.
    if (name == QLatin1String("duncde_1") || name == QLatin1String("title5")) return rec.duncde_1;
    if (name == QLatin1String("itmlst1")) return rec.itmMemo.join(QLatin1Char('\n'));
    if (name == QLatin1String("itmqty1")) return rec.itmMemo1.join(QLatin1Char('\n'));
    if (name == QLatin1String("ordcde1")) return rec.ordcde_1;
    if (name == QLatin1String("yunsok")) return rec.yunsok;
    if (name == QLatin1String("title1")) return QStringLiteral("No");
    if (name == QLatin1String("title2")) return QStringLiteral("주문번호");
    if (name == QLatin1String("title3")) return QStringLiteral("수량");
    if (name == QLatin1String("title4")) return QStringLiteral("상품명/옵션정보 ");
    if (name == QLatin1String("title6"))
        return rec.psum1 != 0 ? QStringLiteral("총수량: %1").arg(rec.psum1)
                              : QStringLiteral("총수량");
    if (name == QLatin1String("gukgaa")) return rec.gukgaa_1;
    if (name == QLatin1String("sndnme")) return rec.sndnme_1;
    if (name == QLatin1String("sernme")) return rec.sernme;
    // The service alias from J108 prints only when the country code is "JP".
    if (name == QLatin1String("bulnme"))
        return rec.gukgaa_1 == QLatin1String("JP") ? rec.bulnme : QString();
    return {};
}

ReportLayout TfLR5369::wf_Layout() const {
    ReportLayout layout;
    layout.page = ReportPage::a4Portrait();
    layout.pageHeader.heightMm = 13;
    layout.pageHeader.objects << ReportObject::fixedText(
        {119.0, 4.0, 83.0, 5.0}, QStringLiteral("[PAGE#] of [TOTALPAGES#]"), kArial10);

    // Four 68 mm rows under the 13 mm header take 285 mm of the 297 mm A4 height, and two 105 mm
    // columns take the full 210 mm width, giving eight labels a sheet.
    DataBand band;
    band.heightMm = 68;
    band.columns = 2;
    band.columnWidthMm = 105;
    // field returns a reference to the stored object so that noWrap and shown apply to what the
    // band holds.
    auto field = [&](QRectF box, const char* name, const ReportFont& font) -> ReportObject& {
        band.objects << ReportObject::fieldText(box, QString::fromLatin1(name), font);
        return band.objects.last();
    };
    field({8.0, 1.5, 27.0, 5.0}, "memnme_1", kUnicodeBold8);
    // The barcode on a waybill's first label, the word "연속" in its place on the others.
    band.objects << ReportObject::fieldBarcode({35.9, 1.0, 51.4, 6.0}, QStringLiteral("duncde_1"),
                                               BarcodeKind::Code128)
                        .shown(firstLabel);
    // The continuation word lies inside the barcode's area and is shown only when the barcode is
    // hidden, so each label shows exactly one of them.
    field({49.0, 1.7, 38.0, 5.0}, "yunsok", kGothic12).shown([](const ReportFields& f) {
        return !firstLabel(f);
    });
    field({87.9, 2.7, 13.0, 4.0}, "sernme", kGothic8);
    field({7.8, 6.7, 16.0, 3.0}, "title6", kGothic8).noWrap();
    field({25.9, 7.3, 27.0, 3.0}, "sndnme", kGothic8).noWrap();
    field({54.4, 7.5, 9.0, 3.0}, "gukgaa", kGothic8).noWrap();
    field({67.1, 7.2, 31.0, 3.0}, "title5", kGothic8).noWrap();
    band.objects << ReportObject::rectangle({7.6, 11.4, 91.0, 51.0});
    field({9.9, 12.9, 68.0, 4.0}, "ordcde1", kGothic8).noWrap();
    field({78.6, 12.9, 19.0, 4.0}, "bulnme", kGothic8).noWrap();
    band.objects << ReportObject::line({7.8, 17.9, 91.0, 0.0});
    // itmlst1 and itmqty1 receive the label's lines joined by newlines, one row per line, in two
    // 42 mm high columns side by side.
    field({9.3, 19.4, 81.0, 42.0}, "itmlst1", kUnicodeBold8).noWrap();
    field({90.2, 19.0, 7.0, 42.0}, "itmqty1", kGothic8).noWrap();
    layout.data = band;
    return layout;
}
