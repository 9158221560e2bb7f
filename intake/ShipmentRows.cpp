/*
 * Turns intake grid cells into the values of L111 shipments and L109 item lines. Text is cleaned
 * by one of the ShipmentText rules, numbers are parsed into Decimal, and a bad cell raises
 * ConvertError. readItem gives one ItemRecord per row, and itemLine turns a record into item-line
 * values. takeRowValues, takeLastRowValues and setShipper fill one shipment's ColumnValues.
 * insertStatement then lays out a list of ColumnValues as one multi-row parameterised insert in
 * the order of shipmentColumns or itemLineColumns; values a row has beyond those columns are
 * ignored.
 */
#include "intake/ShipmentRows.h"

#include "intake/OrderRoutines.h"
#include "platform/DataError.h"
#include "shell/rules/TextRoutines.h"

#include <initializer_list>

using TF = TargetField;

// ---- text cleaning ----

namespace ShipmentText {

namespace {

// Each part is removed everywhere, in the listed order; s is taken by value, so the caller's
// string is left as it was.
QString deleted(QString s, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        s.remove(QString::fromUtf8(p));
    return s;
}

QString withoutLineBreaks(const QString& s) {
    return deleted(s, {"\r\n", "\r", "\n"});
}

// A and A2 differ only in the backslash.
QString addressText(const QString& s) {
    // The order of steps matters: "?" becomes a blank first, then quotes and line breaks go, and 샾
    // is replaced last, so "a?b\"c\r\n" gives "a bc".
    QString out = s;
    out.replace(QLatin1Char('?'), QLatin1Char(' '));
    out = withoutLineBreaks(deleted(out, {"'", "\""}));
    out.replace(QStringLiteral("샾"), QStringLiteral("샵"));
    return out;
}

} // namespace

QString cleanQ(const QString& s) {
    return deleted(s, {"'", "\"", "\\"});
}

QString cleanA(const QString& s) {
    return deleted(addressText(s), {"\\"});
}

QString cleanA2(const QString& s) {
    return addressText(s);
}

QString cleanM(const QString& s) {
    QString out = cleanA(s);
    out.replace(QStringLiteral("딮"), QStringLiteral("딥"));
    return out;
}

// Unlike A, with bundles double quotes and backslashes stay, and 샾 is not touched.
QString cleanS(const QString& s, CreationWay way) {
    QString out = s;
    out.replace(QLatin1Char('?'), QLatin1Char(' '));
    out = withoutLineBreaks(deleted(out, {"'"}));
    return way == CreationWay::OneParcel ? deleted(out, {"\"", "\\"}) : out;
}

QString cleanZ(const QString& s) {
    return deleted(s, {"/", ".", ",", " ", "-"});
}

QString cleanC(const QString& s) {
    return deleted(s, {","});
}

// Commas go before wf_remove_tonghwa keeps only digits and ".", so "₩12,000" gives "12000" and
// "$1,234.50" gives "1234.50".
QString cleanAmount(const QString& s) {
    return wf_remove_tonghwa(cleanC(s));
}

QString withoutQuotes(const QString& s) {
    return deleted(s, {"'", "\""});
}

} // namespace ShipmentText

using namespace ShipmentText;

QString wf_remove_tonghwa(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) out += c;
    return out;
}

// ---- numbers ----

namespace {

// The divisor that turns whole grams into kilograms.
const Decimal kThousand{1000};

// A number cell: empty is 0; anything else must be a number.
Decimal numberOf(const QString& cell, TF field) {
    // A cell of blanks only counts as empty and gives the default Decimal.
    const QString t = cell.trimmed();
    if (t.isEmpty()) return {};
    const std::optional<Decimal> d = Decimal::parse(t);
    // The message quotes the cell as given, untrimmed, together with the field's name.
    if (!d)
        throw ConvertError(
            cell, QStringLiteral("'%1' is no number (%2)").arg(cell, TargetFields::name(field)));
    return *d;
}

int wholeOf(const QString& cell, TF field) {
    // An empty cell passes as the default Decimal from numberOf before the whole-number check.
    const Decimal d = numberOf(cell, field);
    if (!d.isInteger())
        throw ConvertError(
            cell,
            QStringLiteral("'%1' is no whole number (%2)").arg(cell, TargetFields::name(field)));
    return static_cast<int>(d.toInt64());
}

// An unmapped field gives its default; a mapped one its number.
Decimal mappedNumber(const IntakeGrid& grid, GridRow row, TF field, const Decimal& unmapped) {
    // An unmapped field's cell is never read, so it can never raise ConvertError.
    if (!grid.gFieldColumns().mapped(field)) return unmapped;
    return numberOf(grid.field(row, field), field);
}

Decimal grams(const IntakeGrid& grid, GridRow row, TF field) {
    // The value stays in grams; itemLine does the conversion to kilograms later.
    const Decimal g = numberOf(grid.field(row, field), field);
    gramsToKilograms(g); // refuses grams that are not whole before anything sums them
    return g;
}

} // namespace

Decimal gramsToKilograms(const Decimal& grams) {
    if (!grams.isInteger())
        throw ConvertError(
            grams.toString(),
            QStringLiteral("'%1' is no whole number of grams").arg(grams.toString()));
    // Whole grams divide exactly to three decimals, so nothing is rounded: 1250 g gives 1.250 kg
    // and 5 g gives 0.005 kg.
    return grams.divide(kThousand, 3);
}

ItemRecord readItem(const IntakeGrid& grid, GridRow row, CreationWay way) {
    const FieldColumns& cols = grid.gFieldColumns();
    auto q = [&](TF f) { return cleanQ(grid.field(row, f)); };
    ItemRecord r;
    // The row's COLROW cell as text, not a parsed number.
    r.itmidx = grid.text(row, IntakeGrid::kColRow);
    r.ordser = grid.field(row, TF::ORDSER);
    // cleanQ for bundles also strips backslashes, while one parcel a row keeps them.
    r.ordcde =
        way == CreationWay::Bundles ? q(TF::ORDCDE) : withoutQuotes(grid.field(row, TF::ORDCDE));
    r.ordnme = grid.field(row, TF::ORDNME);
    r.admemo = q(TF::ADMEMO);
    r.itmlst = q(TF::ITMLST);
    r.itmopt = q(TF::ITMOPT);
    r.itmop1 = q(TF::ITMOP1);
    r.prdcde = q(TF::PRDCDE);
    r.itmsin = q(TF::ITMSIN);
    r.hscode = cleanA2(grid.field(row, TF::HSCODE));
    r.matgil = q(TF::ITMQTL);
    r.memidd = q(TF::MEMIDD);
    r.itmurl = q(TF::ITMURL);
    r.wonsan = q(TF::WONSAN);
    // Commas go before the whole-number check, so "1,200" gives 1200; an unmapped ORDQTY counts as
    // 1.
    r.ordqty =
        cols.mapped(TF::ORDQTY) ? wholeOf(cleanC(grid.field(row, TF::ORDQTY)), TF::ORDQTY) : 1;
    r.ordamt = numberOf(cleanAmount(grid.field(row, TF::ORDAMT)), TF::ORDAMT);
    r.halamt = mappedNumber(grid, row, TF::HALAMT, Decimal{});
    r.pooqty = cols.mapped(TF::POOQTY) ? wholeOf(grid.field(row, TF::POOQTY), TF::POOQTY) : 1;
    r.weightGrams = grams(grid, row, TF::WEIGHT);
    r.weigh2Grams = grams(grid, row, TF::WEIGH2);
    // One parcel a row takes the customer's unit price instead, so it never divides.
    if (way == CreationWay::Bundles) {
        // A mapped ITMAMT is used as given; otherwise the unit amount is derived, and with a zero
        // ORDAMT it keeps the record's default.
        if (cols.mapped(TF::ITMAMT))
            r.itmamt = numberOf(cleanC(grid.field(row, TF::ITMAMT)), TF::ITMAMT);
        else if (!r.ordamt.isZero()) {
            // A quantity of 0 with an amount of 0 never reaches this check, because the zero
            // amount skips the division.
            if (r.ordqty == 0)
                throw ConvertError(
                    grid.field(row, TF::ORDQTY),
                    QStringLiteral("an amount without a quantity has no unit amount"));
            // Rounded to whole units: 100 over 3 gives 33, and 10 over 4 gives 3.
            r.itmamt = r.ordamt.divide(Decimal{r.ordqty}, 0);
        }
    }
    return r;
}

// ---- freight payment kind ----

QStringList collectList(const QString& chkbul, CreationWay way) {
    QStringList list = wf_Rtn_StringList(chkbul, QStringLiteral(","));
    // Example: "착불,COD" stays as it is with bundles, but one parcel a row makes it "착불, COD, 착불,
    // 02". "COD" becomes "COD, 착불, 02" either way; the duplicates do no harm because the list is
    // only searched.
    if (way == CreationWay::OneParcel || !list.contains(QStringLiteral("착불")))
        list << QStringLiteral("착불") << QStringLiteral("02");
    return list;
}

QString normalisedWipgbn(const IntakeGrid& grid, GridRow row, const QStringList& collect) {
    if (!grid.gFieldColumns().mapped(TF::WIPGBN)) return {};
    const QString v = grid.field(row, TF::WIPGBN);
    // Only the exact codes pass through unchanged; "착불" (or "cod" when "COD" is listed) gives "2",
    // and any other word gives "3".
    if (v == QLatin1String("1") || v == QLatin1String("2") || v == QLatin1String("3")) return v;
    return collect.contains(v, Qt::CaseInsensitive) ? QStringLiteral("2") : QStringLiteral("3");
}

namespace {
QString finishedWipgbn(const QString& v, const QString& pikchk) {
    // Only the pair "1" with PIKCHK "1" changes: it becomes "3".
    if (v == QLatin1String("1") && pikchk == QLatin1String("1")) return QStringLiteral("3");
    return v;
}
} // namespace

QString bundleWipgbn(const QStringList& values, const Decimal& amountSum, const Decimal& mukamt,
                     const QString& pikchk) {
    QString v;
    // The cases are tried in order. A lone row's value wins, any "3" means prepaid, and a positive
    // MUKAMT decides by the sum. Example: {"2","1"} with MUKAMT 50000 gives "3" for a sum of 60000
    // and "2" for a sum of exactly 50000. Otherwise the last row's value is used.
    if (values.size() == 1)
        v = values.front();
    else if (values.contains(QStringLiteral("3")))
        v = QStringLiteral("3");
    else if (mukamt > Decimal{})
        v = amountSum > mukamt ? QStringLiteral("3") : QStringLiteral("2");
    else if (!values.isEmpty())
        v = values.back();
    // Covers an empty list and a chosen value that is itself empty.
    if (v.isEmpty()) v = QStringLiteral("3");
    return finishedWipgbn(v, pikchk);
}

QString parcelWipgbn(const IntakeGrid& grid, GridRow row, const QStringList& collect,
                     const QString& pikchk) {
    QString v = normalisedWipgbn(grid, row, collect);
    // An unmapped WIPGBN leaves "" from normalisedWipgbn; only PIKCHK "1" fills it with "3", and
    // any other PIKCHK keeps it empty.
    if (!grid.gFieldColumns().mapped(TF::WIPGBN) && pikchk == QLatin1String("1"))
        v = QStringLiteral("3");
    return finishedWipgbn(v, pikchk);
}

// ---- the shipper block ----

namespace {
ShipperBlock stored(const StoredShipper& s, const QString& citySeparator) {
    ShipperBlock b;
    b.sndnme = s.name;
    // Dashes are dropped from the telephone; SNDMOD is never set from a stored shipper and stays
    // empty.
    b.sndtel = DeleteAllOf(s.tel, QStringLiteral("-"));
    b.sndzip = s.zip;
    b.sndad1 = s.ad1;
    b.sndad2 = s.ad2;
    b.sndcty = s.city;
    // Address lines are joined with a blank and trimmed, and the city follows the separator only
    // when it is present. For example, ad1 "Seoul", an empty ad2 and city "KR" with "," give
    // "Seoul,KR".
    b.sndadd = (s.ad1 + QLatin1Char(' ') + s.ad2).trimmed();
    if (!s.city.isEmpty()) b.sndadd += citySeparator + s.city;
    return b;
}
} // namespace

ShipperBlock shipperFromTitle(const StoredShipper& title, CreationWay way) {
    return stored(title, way == CreationWay::Bundles ? QStringLiteral(",") : QStringLiteral(" "));
}

ShipperBlock shipperFromCustomer(const StoredShipper& customer) {
    // The customer master always puts "," before the city, whatever the way of creation.
    return stored(customer, QStringLiteral(","));
}

ShipperBlock shipperFromRow(const IntakeGrid& grid, GridRow row, CreationWay way) {
    ShipperBlock b;
    b.sndnme = grid.field(row, TF::SNDNME);
    b.sndtel = DeleteAllOf(grid.field(row, TF::SNDTEL), QStringLiteral("-"));
    b.sndmod = grid.field(row, TF::SNDMOD);
    // The zip is cleaned by rule Z, so "123-45" gives "12345".
    b.sndzip = cleanZ(grid.field(row, TF::SNDZIP));
    b.sndad1 = cleanS(grid.field(row, TF::SNDAD1), way);
    b.sndad2 = cleanS(grid.field(row, TF::SNDAD2), way);
    b.sndcty = cleanS(grid.field(row, TF::SNDCTY), way);
    b.sndadd = (b.sndad1 + QLatin1Char(' ') + b.sndad2).trimmed();
    // Unlike the stored sources, a row's city always follows a blank, with either way of creation.
    if (!b.sndcty.isEmpty()) b.sndadd += QLatin1Char(' ') + b.sndcty;
    return b;
}

// ---- the rows inserted ----

QString ColumnValues::text(const QString& column) const {
    const SqlValue v = value(column);
    // Integer values come back as their digits; every other type comes back through
    // SqlValue::text.
    return v.type() == SqlValue::Type::Integer ? QString::number(v.integer()) : v.text();
}

const QStringList& shipmentColumns(CreationWay way) {
    static const QStringList bundles = {
        "CUSCDE", "CUSSLN", "ORDSER", "ORDCDE", "ORDNME", "ORDQTY", "ORDAMT", "MEMNME", "OWNTEL",
        "MODTEL", "OWNZIP", "OWNADD", "OWNAD1", "OWNAD2", "OWNAD3", "OWNAD4", "OWNAD5", "ADMEMO",
        "ITMLST", "ITMOPT", "ITMOP1", "SNDNME", "SNDTEL", "SNDMOD", "SNDZIP", "SNDADD", "SNDAD1",
        "SNDAD2", "ADDDAT", "ADMCHH", "ADMSER", "DUNCDE", "PIKCHK", "WIPGBN", "ITMAMT", "CODAMT",
        "ITMCNT", "ENTCDE", "ENTTME", "AIRGBN", "AIRAMT", "DOOGBN", "DOOAMT", "TAKCDE", "BUNRUU",
        "DAAJNG", "GUKGAA", "WEIGH2", "SERGBN", "CHNCDE", "PRDCDE", "OWNEML", "OWNTE1", "OWNTE2",
        "OWNTE3", "OWNTE4", "WEIGHT", "SGAROO", "SSEROO", "HEIGHT", "ITMGBN", "BOOHUM", "ITMTYP",
        "GWANSE", "BOOAMT", "CHLYES", "CHLNUM", "BUNYES", "SUNPOO", "CHLNU2", "BUNYE2", "SUNPO2",
        "CHLNU3", "BUNYE3", "SUNPO3", "CHLNU4", "BUNYE4", "SUNPO4", "CHPOST", "CHLMUN", "BRSNUM",
        "WE2YES", "IOSNUM", "SNDCTY", "ORDDAT", "OWNENG", "NAMEJP"};
    // Both lists are built once on first use. MEMNME moves from after ORDAMT to after ORDNME, and
    // DAAJNG from after BUNRUU to after CHNCDE. indexOf runs after each removal, so each insert
    // lands right behind its anchor.
    static const QStringList oneParcel = [] {
        QStringList l = bundles;
        l.removeOne(QStringLiteral("MEMNME"));
        l.insert(l.indexOf(QStringLiteral("ORDNME")) + 1, QStringLiteral("MEMNME"));
        l.removeOne(QStringLiteral("DAAJNG"));
        l.insert(l.indexOf(QStringLiteral("CHNCDE")) + 1, QStringLiteral("DAAJNG"));
        return l;
    }();
    return way == CreationWay::Bundles ? bundles : oneParcel;
}

const QStringList& itemLineColumns(CreationWay way) {
    static const QStringList bundles = {"DUNCDE", "ORDSER", "ORDCDE", "ORDNME", "ORDQTY", "ORDAMT",
                                        "ADMEMO", "ITMLST", "ITMOPT", "ITMOP1", "ADMSLN", "PRDCDE",
                                        "ITMSIN", "HSCODE", "MATGIL", "MEMIDD", "ITMURL", "WONSAN",
                                        "ITMAMT", "HALAMT", "WEIGHT", "WEIGH2", "POOQTY"};
    static const QStringList oneParcel = [] {
        QStringList l = bundles;
        for (const char* c : {"ORDSER", "ORDNME", "ADMEMO", "ITMOPT", "ITMOP1"})
            l.removeOne(QString::fromLatin1(c));
        return l;
    }();
    return way == CreationWay::Bundles ? bundles : oneParcel;
}

InsertStatement insertStatement(const QString& table, const QStringList& columns,
                                const QList<ColumnValues>& rows) {
    InsertStatement s;
    s.params.reserve(columns.size() * rows.size());
    for (const ColumnValues& values : rows)
        for (const QString& c : columns) {
            // Parameters go row by row in column order: all of row 1's columns, then all of row
            // 2's.
            const SqlValue* v = values.find(c);
            if (!v)
                throw DataError(DataError::Kind::Usage,
                                QStringLiteral("%1 insert without a value for %2").arg(table, c));
            s.params << *v;
        }
    // For three columns and two rows this builds "values (?, ?, ?), (?, ?, ?)", which matches the
    // parameter count.
    QString marks = QStringLiteral("(?");
    for (qsizetype i = 1; i < columns.size(); ++i)
        marks += QStringLiteral(", ?");
    marks += QLatin1Char(')');
    QStringList tuples;
    tuples.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        tuples << marks;
    s.sql = QStringLiteral("insert into %1 (%2) values %3")
                .arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
    return s;
}

void takeRowValues(ColumnValues& v, const IntakeGrid& grid, GridRow row, CreationWay way) {
    const FieldColumns& cols = grid.gFieldColumns();
    auto raw = [&](TF f) { return grid.field(row, f); };
    auto setQ = [&](TF f) { v.set(TargetFields::name(f), cleanQ(raw(f))); };
    auto setRaw = [&](TF f) { v.set(TargetFields::name(f), raw(f)); };
    auto setNumber = [&](TF f) { v.set(TargetFields::name(f), mappedNumber(grid, row, f, {})); };

    // ORDCDE keeps its backslashes here, as in one parcel's readItem.
    v.set(QStringLiteral("ORDCDE"), withoutQuotes(raw(TF::ORDCDE)));
    setRaw(TF::ORDNME);
    setQ(TF::MEMNME);
    QString phone;
    // Each telephone part is stored cleaned and also appended, so "010", "1234", "5678" and ""
    // give "01012345678" for both OWNTEL and MODTEL.
    for (TF f : {TF::OWNTE1, TF::OWNTE2, TF::OWNTE3, TF::OWNTE4}) {
        setQ(f);
        phone += cleanQ(raw(f));
    }
    v.set(QStringLiteral("OWNTEL"), phone);
    v.set(QStringLiteral("MODTEL"), phone);
    v.set(QStringLiteral("OWNZIP"), cleanZ(raw(TF::OWNZIP)));
    QStringList lines;
    for (TF f : {TF::OWNAD1, TF::OWNAD2, TF::OWNAD3, TF::OWNAD4, TF::OWNAD5}) {
        const QString line = cleanA(raw(f));
        v.set(TargetFields::name(f), line);
        // Blank address lines are still stored in their own columns but are left out of OWNADD, so
        // the join never doubles a blank.
        if (!line.trimmed().isEmpty()) lines << line;
    }
    v.set(QStringLiteral("OWNADD"), lines.join(QLatin1Char(' ')).trimmed());
    v.set(QStringLiteral("OWNEML"), cleanA2(raw(TF::OWNEML)));
    setRaw(TF::AIRGBN);
    // An unmapped dimension or amount is stored as the default Decimal.
    for (TF f : {TF::SGAROO, TF::SSEROO, TF::HEIGHT, TF::BOOAMT, TF::SUNPOO, TF::SUNPO2, TF::SUNPO3,
                 TF::SUNPO4})
        setNumber(f);
    v.set(QStringLiteral("ITMGBN"),
          cols.mapped(TF::ITMGBN) ? cleanQ(raw(TF::ITMGBN)) : QStringLiteral("3"));
    for (TF f : {TF::BOOHUM, TF::ITMTYP, TF::GWANSE, TF::CHLYES, TF::CHLNUM, TF::BUNYES, TF::CHLNU2,
                 TF::BUNYE2, TF::CHLNU3, TF::BUNYE3, TF::CHLNU4, TF::BUNYE4, TF::CHPOST, TF::CHLMUN,
                 TF::BRSNUM, TF::WE2YES, TF::IOSNUM})
        setQ(f);
    for (TF f : {TF::ORDDAT, TF::OWNENG, TF::NAMEJP})
        setRaw(f);
    // With bundles this function leaves ITMLST and ADMEMO unset; one parcel a row cleans ADMEMO by
    // rule M.
    if (way == CreationWay::OneParcel) {
        setQ(TF::ITMLST);
        v.set(QStringLiteral("ADMEMO"), cleanM(raw(TF::ADMEMO)));
    }
}

void takeLastRowValues(ColumnValues& v, const IntakeGrid& grid, GridRow row, CreationWay way) {
    for (TF f : {TF::ITMOPT, TF::ITMOP1, TF::PRDCDE})
        v.set(TargetFields::name(f), cleanQ(grid.field(row, f)));
    // Without a mapped DAAJNG the currency is "USD". A mapped one loses its quotes and dashes, and
    // with one parcel a row its backslashes too.
    QString currency = QStringLiteral("USD");
    if (grid.gFieldColumns().mapped(TF::DAAJNG)) {
        currency = DeleteAllOf(withoutQuotes(grid.field(row, TF::DAAJNG)), QStringLiteral("-"));
        if (way == CreationWay::OneParcel) currency = DeleteAllOf(currency, QStringLiteral("\\"));
    }
    v.set(QStringLiteral("DAAJNG"), currency);
    v.set(QStringLiteral("GUKGAA"), grid.field(row, TF::GUKGAA));
    // The service goes through ZeroPad with width 2, which gives it the two-character form that
    // ownNumberPrefix keys on.
    v.set(QStringLiteral("SERGBN"), ZeroPad(grid.field(row, TF::SERGBN), 2));
}

void setShipper(ColumnValues& v, const ShipperBlock& s) {
    // All eight shipper columns are always set, even empty ones, so insertStatement finds every
    // one of them.
    v.set(QStringLiteral("SNDNME"), s.sndnme);
    v.set(QStringLiteral("SNDTEL"), s.sndtel);
    v.set(QStringLiteral("SNDMOD"), s.sndmod);
    v.set(QStringLiteral("SNDZIP"), s.sndzip);
    v.set(QStringLiteral("SNDADD"), s.sndadd);
    v.set(QStringLiteral("SNDAD1"), s.sndad1);
    v.set(QStringLiteral("SNDAD2"), s.sndad2);
    v.set(QStringLiteral("SNDCTY"), s.sndcty);
}

ColumnValues itemLine(const ItemRecord& item, const QString& duncde, int admsln,
                      const QString& firstOrdser, const QString& firstOrdnme) {
    ColumnValues v;
    v.set(QStringLiteral("DUNCDE"), duncde);
    v.set(QStringLiteral("ADMSLN"), admsln);
    // ORDSER and ORDNME are set with either way; one parcel's column list leaves them out, and
    // insertStatement ignores values that no column names.
    v.set(QStringLiteral("ORDSER"), firstOrdser);
    v.set(QStringLiteral("ORDNME"), firstOrdnme);
    v.set(QStringLiteral("ORDCDE"), item.ordcde);
    v.set(QStringLiteral("ORDQTY"), item.ordqty);
    v.set(QStringLiteral("ORDAMT"), item.ordamt);
    v.set(QStringLiteral("ADMEMO"), item.admemo);
    v.set(QStringLiteral("ITMLST"), item.itmlst);
    v.set(QStringLiteral("ITMOPT"), item.itmopt);
    v.set(QStringLiteral("ITMOP1"), item.itmop1);
    v.set(QStringLiteral("PRDCDE"), item.prdcde);
    v.set(QStringLiteral("ITMSIN"), item.itmsin);
    v.set(QStringLiteral("HSCODE"), item.hscode);
    v.set(QStringLiteral("MATGIL"), item.matgil);
    v.set(QStringLiteral("MEMIDD"), item.memidd);
    v.set(QStringLiteral("ITMURL"), item.itmurl);
    v.set(QStringLiteral("WONSAN"), item.wonsan);
    v.set(QStringLiteral("ITMAMT"), item.itmamt);
    v.set(QStringLiteral("HALAMT"), item.halamt);
    // Weights are converted here; a fractional gram value has already raised ConvertError in
    // readItem, so these calls pass.
    v.set(QStringLiteral("WEIGHT"), gramsToKilograms(item.weightGrams));
    v.set(QStringLiteral("WEIGH2"), gramsToKilograms(item.weigh2Grams));
    v.set(QStringLiteral("POOQTY"), item.pooqty);
    return v;
}

QString ownNumberPrefix(const QString& service) {
    static const QHash<QString, QString> prefixes = {{"01", "JC"}, {"04", "JC"}, {"02", "JR"},
                                                     {"05", "JR"}, {"03", "JN"}, {"06", "JN"},
                                                     {"13", "JK"}, {"14", "JK"}, {"08", "JX"}};
    // Any service not listed, including an empty one, gives "JC": "13" gives "JK", but "07" gives
    // "JC".
    return prefixes.value(service, QStringLiteral("JC"));
}
