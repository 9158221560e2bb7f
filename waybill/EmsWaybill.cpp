/*
 * Fills and lays out the EMS waybill. EmsRec::fromRow copies a print row's columns into a record,
 * TEmsWaybillForm collects one record per row, and EmsParameters turns a record into named report
 * parameters. The EmsBlocks functions draw the form's sender, addressee, posting and customs boxes
 * on a FormSheet, and their fields name the same parameters, such as SNDNME, CONTCD or SNDZI1 to
 * SNDZI6, so a renamed parameter must be renamed on both sides. Tick boxes get rules that decide
 * per record from ITMGBN and BOOHUM.
 */
#include "waybill/EmsWaybill.h"

#include "shell/ParcelRoutines.h"
#include "shell/rules/TextRoutines.h"
#include "waybill/RaveWaybillForm.h"

EmsRec EmsRec::fromRow(const RavePrintRow& row, int dateChars) {
    EmsRec r;
    r.CHNCDE_1 = row.text("CHNCDE");
    // A negative dateChars keeps SYSDTM whole; otherwise only its first dateChars characters are
    // kept.
    r.ADDDAT_1 = dateChars < 0 ? row.text("SYSDTM") : row.text("SYSDTM").left(dateChars);
    // The telephone, the weight and the fee come from the row's helpers rather than from one
    // column each.
    r.OWNTEL_1 = row.receiverTelephone();
    r.OWNNME_1 = row.text("MEMNME");
    r.OWNADD_1 = row.text("OWNADD");
    r.OWNZIP_1 = row.text("OWNZIP");
    r.CONTRY_1 = row.text("ENGNME");
    r.CONTCD_1 = row.text("GUKGAA");
    r.WEIGHT_1 = row.chargeableGrams();
    r.AIRAMT_1 = row.chargeableFee();
    r.ITMNME_1 = row.text("ITMSIN");
    // The quantity is shown without decimals and the goods amount with two; BOOAMT and ITMAMT use
    // "#,###" further down.
    r.ITMQTY_1 = row.formatted("ORDQTY", "#,##0");
    r.ITMAMT_1 = row.formatted("ORDAMT", "#,##0.00");
    r.DUNCDE_1 = row.text("DUNCDE");
    r.SNDADD_1 = row.text("SNDADD");
    r.SNDZIP_1 = row.text("SNDZIP");
    r.SNDTEL_1 = row.text("SNDTEL");
    r.HSCODE_1 = row.text("HSCODE");
    r.SNDNME_1 = row.text("SNDNME");
    r.ITMGBN_1 = row.text("ITMGBN");
    r.BOOHUM_1 = row.text("BOOHUM");
    r.BOOAMT_1 = row.formatted("BOOAMT", "#,###");
    // Every record carries the same office code, which is printed in the posting block's office
    // box.
    r.POSTGK_1 = QStringLiteral("40031");
    r.SNDEML_1 = row.text("CUSMAL");
    r.WONSAN_1 = row.text("WONSAN");
    r.UNTAMT_1 = row.formatted("ITMAMT", "#,###");
    return r;
}

// The date and the sender telephone come from the caller, not from the record's ADDDAT_1 and
// SNDTEL_1.
ReportParameters EmsParameters(const EmsRec& r, const QString& addDat, const QString& sndTel) {
    ReportParameters p;
    p.insert(QStringLiteral("CHNCDE"), r.CHNCDE_1);
    p.insert(QStringLiteral("ADDDAT"), addDat);
    p.insert(QStringLiteral("OWNTEL"), r.OWNTEL_1);
    p.insert(QStringLiteral("OWNNME"), r.OWNNME_1);
    p.insert(QStringLiteral("OWNADD"), r.OWNADD_1);
    p.insert(QStringLiteral("OWNZIP"), r.OWNZIP_1);
    p.insert(QStringLiteral("CONTRY"), r.CONTRY_1);
    // The destination box prints the code's two letters spread apart.
    p.insert(QStringLiteral("CONTCD"),
             r.CONTCD_1.left(1) + QStringLiteral("   ") + r.CONTCD_1.mid(1, 1));
    // Units are appended as text: the weight gets " g" and the fee " 원".
    p.insert(QStringLiteral("WEIGHT"), r.WEIGHT_1 + QStringLiteral(" g"));
    p.insert(QStringLiteral("AIRAMT"), r.AIRAMT_1 + QStringLiteral(" 원"));
    p.insert(QStringLiteral("ITMNME"), r.ITMNME_1);
    p.insert(QStringLiteral("ITMQTY"), r.ITMQTY_1);
    p.insert(QStringLiteral("ITMAMT"), r.ITMAMT_1);
    p.insert(QStringLiteral("DUNCDE"), r.DUNCDE_1);
    p.insert(QStringLiteral("SNDNME"), r.SNDNME_1);
    p.insert(QStringLiteral("SNDEML"), r.SNDEML_1);
    p.insert(QStringLiteral("SNDADD"), r.SNDADD_1);
    p.insert(QStringLiteral("HSCODE"), r.HSCODE_1);
    p.insert(QStringLiteral("ITMGBN"), r.ITMGBN_1);
    p.insert(QStringLiteral("BOOHUM"), r.BOOHUM_1);
    p.insert(QStringLiteral("BOOAMT"), r.BOOAMT_1);
    p.insert(QStringLiteral("POSTGK"), r.POSTGK_1);
    p.insert(QStringLiteral("SNDTEL"), sndTel);
    p.insert(QStringLiteral("UNTAMT"), r.UNTAMT_1);
    // An empty origin prints as KR.
    p.insert(QStringLiteral("WONSAN"), r.WONSAN_1.isEmpty() ? QStringLiteral("KR") : r.WONSAN_1);
    // One parameter per character: a zip "12345" gives SNDZI1 to SNDZI5, which leaves the sender
    // block's sixth box with no SNDZI6 to show.
    for (qsizetype i = 0; i < r.SNDZIP_1.size(); ++i)
        p.insert(QStringLiteral("SNDZI%1").arg(i + 1), r.SNDZIP_1.at(i));
    return p;
}

TEmsWaybillForm::TEmsWaybillForm(QWidget* owner, int dateChars)
    : TRaveWaybillForm(owner), m_dateChars(dateChars) {}

void TEmsWaybillForm::wf_AddRecord(const RavePrintRow& row) {
    // Records are appended in the order the rows arrive, each with its date cut to the form's
    // dateChars.
    PrintList.append(EmsRec::fromRow(row, m_dateChars));
}

QString EmsSenderPhone(const QString& stored) {
    try {
        // Only ConvertError is caught; any other exception from FormatPhoneNo propagates.
        return FormatPhoneNo(stored);
    } catch (const ConvertError&) {
        // An overseas or spelled-out number is still the sender's: it prints as given.
        return stored;
    }
}

namespace {

QString value(const ReportFields& f, const char* name) {
    return f.value(QLatin1String(name));
}

// ITMGBN "1" to "4" shows only the tick of its kind; any other value shows all four.
ReportObject::Rule contentKind(const QString& kind) {
    // The kind is captured by value and the rule runs once per record: ITMGBN "2" ticks only Gift,
    // while "" or "5" ticks all four boxes.
    return [kind](const ReportFields& f) {
        const QString gbn = value(f, "ITMGBN");
        const bool known = gbn == QLatin1String("1") || gbn == QLatin1String("2") ||
                           gbn == QLatin1String("3") || gbn == QLatin1String("4");
        return !known || gbn == kind;
    };
}

// The head of a party's block: its heading, then the name, telephone and address of the
// parameters prefix + "NME", "TEL" and "ADD".
void party(FormSheet& s, QRectF b, const QString& heading, const char* prefix, double addressMm) {
    // All offsets are relative to the block's top-left. The name takes 58% of the width and the
    // telephone the last 40% on the same line at 4.5. The address starts at 11.5 and is addressMm
    // high.
    const double x = b.left();
    const double y = b.top();
    const double w = b.width();
    const QString p = QLatin1String(prefix);
    s.box(b);
    s.text({x + 1, y + 0.8, w - 2, 3.5}, heading, 6.5, true);
    s.labelled({x + 1, y + 4.5, w * 0.58, 7}, QStringLiteral("Name 성명"),
               p + QStringLiteral("NME"));
    s.labelled({x + 1 + w * 0.6, y + 4.5, w * 0.4 - 2, 7}, QStringLiteral("Tel. 전화번호"),
               p + QStringLiteral("TEL"));
    s.labelled({x + 1, y + 11.5, w - 2, addressMm}, QStringLiteral("Address 주소"),
               p + QStringLiteral("ADD"), 7);
}

} // namespace

namespace EmsBlocks {

void sender(FormSheet& s, QRectF b, const QString& country) {
    const double x = b.left();
    const double y = b.top();
    const double w = b.width();
    // With an address height of 10 starting at 11.5, the address ends at 21.5, which is exactly
    // where the e-mail line begins.
    party(s, b, QStringLiteral("FROM  보내는 사람 (Sender)"), "SND", 10);
    s.labelled({x + 1, y + 21.5, w - 2, 6}, QStringLiteral("E-mail"), QStringLiteral("SNDEML"), 7);
    // The city, country and postal row sits 7 above the block's bottom; the city is always SEOUL,
    // and the country is printed text, not a field.
    const double row = y + b.height() - 7;
    s.text({x + 1, row, 16, 3}, QStringLiteral("City"), 5.5);
    s.text({x + 1, row + 3, 16, 3.5}, QStringLiteral("SEOUL"), 7, true);
    s.text({x + 17, row, 22, 3}, QStringLiteral("Country"), 5.5);
    s.text({x + 17, row + 3, 24, 3.5}, country, 7, true);
    s.text({x + w - 38, row, 36, 3}, QStringLiteral("Postal code 우편번호"), 5.5);
    // Six boxes 6 apart, each 5.2 wide: the first starts at w-37 and the last ends at w-1.8, just
    // inside the block's right edge.
    for (int i = 0; i < 6; ++i) {
        const QRectF digit(x + w - 37 + i * 6, row + 2.6, 5.2, 4.2);
        s.box(digit, 0.15);
        s.field(digit, QStringLiteral("SNDZI%1").arg(i + 1), 8, true).aligned(Qt::AlignCenter);
    }
}

void receiver(FormSheet& s, QRectF b, bool withEmail) {
    const double x = b.left();
    const double y = b.top();
    const double w = b.width();
    // The taller address of 12 ends at 23.5; the optional e-mail line sits directly above the
    // bottom row.
    party(s, b, QStringLiteral("TO  받는 사람 (Addressee)"), "OWN", 12);
    const double row = y + b.height() - 7;
    if (withEmail)
        s.labelled({x + 1, row - 6.5, w - 2, 6.5}, QStringLiteral("E-mail"),
                   QStringLiteral("OWNEML"), 7);
    s.labelled({x + 1, row, w * 0.4, 6.5}, QStringLiteral("Postal code 우편번호"),
               QStringLiteral("OWNZIP"));
    s.labelled({x + 1 + w * 0.42, row, w * 0.58 - 2, 6.5}, QStringLiteral("Country 국가명"),
               QStringLiteral("CONTRY"));
}

void posting(FormSheet& s, QRectF b) {
    const double x = b.left();
    const double y = b.top();
    // Five equal columns, each label inset by 1, separated by the four thin lines drawn last.
    const double w = b.width() / 5;
    s.box(b);
    s.labelled({x + 1, y + 0.5, w - 2, b.height() - 1}, QStringLiteral("Date posted 접수일자"),
               QStringLiteral("ADDDAT"), 7.5);
    s.labelled({x + w + 1, y + 0.5, w - 2, b.height() - 1}, QStringLiteral("Office 접수국"),
               QStringLiteral("POSTGK"));
    s.labelled({x + 2 * w + 1, y + 0.5, w - 2, b.height() - 1},
               QStringLiteral("Destination 도착국"), QStringLiteral("CONTCD"), 9);
    // A thin inner frame, 12 wide and starting 3.2 below the top, boxes the destination code.
    s.box({x + 2 * w + 0.6, y + 3.2, 12, b.height() - 3.8}, 0.15);
    s.labelled({x + 3 * w + 1, y + 0.5, w - 2, b.height() - 1}, QStringLiteral("Weight 중량"),
               QStringLiteral("WEIGHT"));
    s.labelled({x + 4 * w + 1, y + 0.5, w - 2, b.height() - 1}, QStringLiteral("Postage 요금"),
               QStringLiteral("AIRAMT"));
    for (int i = 1; i < 5; ++i)
        s.vline(x + i * w, y, b.height(), 0.15);
}

void declaration(FormSheet& s, QRectF b, InsuranceTicks insurance) {
    const double x = b.left();
    const double y = b.top();
    const double w = b.width();
    s.box(b);
    s.text({x + 1, y + 0.8, w - 2, 3.5}, QStringLiteral("CUSTOMS DECLARATION CN23  세관신고서"),
           6.5, true);
    // The goods line: description, quantity, weight, value, HS code, origin.
    const double c[] = {0.0, 0.36, 0.46, 0.58, 0.71, 0.86, 1.0};
    // The captions and fields pair with consecutive edges of c, which therefore needs one entry
    // more than either array. With w at 100, the quantity column spans 36 to 46.
    const char* captions[] = {"Description of contents 내용품명",
                              "Qty 수량",
                              "Weight 중량",
                              "Value(USD) 가격",
                              "HS tariff No.",
                              "Origin 원산지"};
    const char* fields[] = {"ITMNME", "ITMQTY", "WEIGHT", "ITMAMT", "HSCODE", "WONSAN"};
    for (int i = 0; i < 6; ++i) {
        const double cx = x + w * c[i];
        const double cw = w * (c[i + 1] - c[i]);
        s.labelled({cx + 0.8, y + 5, cw - 1.6, 9}, QString::fromUtf8(captions[i]),
                   QLatin1String(fields[i]), 7);
        // Dividers go before every column but the first; the header lines at 4.8 and 14.2 bound
        // the same 9.4 height.
        if (i > 0) s.vline(cx, y + 4.8, 9.4, 0.15);
    }
    s.hline(x, y + 4.8, w, 0.15);
    s.hline(x, y + 14.2, w, 0.15);

    // The content kinds and the insurance.
    const double row = y + 15.5;
    const struct {
        const char* name;
        const char* caption;
        const char* kind;
    } kinds[] = {{"Sample", "Sample 견본", "1"},
                 {"Gift", "Gift 선물", "2"},
                 {"Merchandise", "Merchandise 상품", "3"},
                 {"Export", "Goods under export declaration 수출신고물품", "4"}};
    // Each tick and its caption advance by that kind's width, so the boxes start at 1.5, 23.5,
    // 43.5 and 70.5 from the left.
    double kx = x + 1.5;
    const double widths[] = {22, 20, 27, 60};
    for (int i = 0; i < 4; ++i) {
        s.tick(QString::fromLatin1(kinds[i].name), {kx, row},
               contentKind(QString::fromLatin1(kinds[i].kind)));
        s.text({kx + 4, row, widths[i] - 5, 3.5}, QString::fromUtf8(kinds[i].caption), 6);
        kx += widths[i];
    }
    const double iy = row + 5;
    s.text({x + 1.5, iy, 30, 3.5}, QStringLiteral("Insured 보험가입"), 6);
    ReportObject::Rule yes;
    ReportObject::Rule no;
    // With ThreeWay, "Y" ticks only YES, "N" ticks only NO, and any other value ticks both.
    // Otherwise "Y" ticks YES and every other value ticks NO, so exactly one box shows.
    if (insurance == InsuranceTicks::ThreeWay) {
        yes = [](const ReportFields& f) { return value(f, "BOOHUM") != QLatin1String("N"); };
        no = [](const ReportFields& f) { return value(f, "BOOHUM") != QLatin1String("Y"); };
    } else {
        yes = [](const ReportFields& f) { return value(f, "BOOHUM") == QLatin1String("Y"); };
        no = [](const ReportFields& f) { return value(f, "BOOHUM") != QLatin1String("Y"); };
    }
    s.tick(QStringLiteral("YES"), {x + 24, iy}, yes);
    s.text({x + 28, iy, 10, 3.5}, QStringLiteral("YES"), 6);
    s.tick(QStringLiteral("NO"), {x + 38, iy}, no);
    s.text({x + 42, iy, 10, 3.5}, QStringLiteral("NO"), 6);
    s.text({x + 55, iy, 36, 3.5}, QStringLiteral("Insured value 보험가액 (KRW)"), 6);
    // Shows BOOAMT as EmsParameters formatted it, with "#,###".
    s.field({x + 92, iy - 0.3, 40, 4}, QStringLiteral("BOOAMT"), 8, true);
}

} // namespace EmsBlocks
