#pragma once

// The columns of a created shipment (L111) and of its item lines (L109): how each value is taken
// from the order rows of the intake grid, cleaned, summed and put in the insert's column order.
// Plain rules over the grid; ShipmentCreation runs them and does the numbering and the inserts.

#include "intake/IntakeGrid.h"
#include "platform/Decimal.h"
#include "platform/SqlValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The two ways of creation: one shipment per bundle of rows, or one per order row.
enum class CreationWay { Bundles, OneParcel };

// ---- text cleaning before a value is stored ----

namespace ShipmentText {
// Q: single and double quotes and backslashes deleted.
QString cleanQ(const QString& s);
// A: "?" becomes a blank, quotes and line breaks deleted, 샾 becomes 샵, backslashes deleted.
QString cleanA(const QString& s);
// A2: as A, but backslashes stay (HS codes and e-mail addresses may hold them).
QString cleanA2(const QString& s);
// M: as A, and 딮 becomes 딥.
QString cleanM(const QString& s);
// S: "?" becomes a blank, single quotes and line breaks deleted; one parcel a row also deletes
// double quotes and backslashes.
QString cleanS(const QString& s, CreationWay way);
// Z: "/", ".", ",", blanks and "-" deleted.
QString cleanZ(const QString& s);
// C: "," deleted.
QString cleanC(const QString& s);
// $: "," deleted, then everything but digits and ".".
QString cleanAmount(const QString& s);
// Single and double quotes deleted, backslashes kept.
QString withoutQuotes(const QString& s);
} // namespace ShipmentText

// Only the digits and "." of a text: currency signs, letters, blanks and signs go.
QString wf_remove_tonghwa(const QString& text);

// ---- numbers of the order rows ----

// Whole grams in kilograms with three decimals; a value that is not whole grams raises
// ConvertError, as the batch must not store a weight the row checks would refuse.
Decimal gramsToKilograms(const Decimal& grams);

// One order row's item values (the working record of a bundle): what its item line stores and
// what the shipment sums.
struct ItemRecord {
    QString itmidx; // the row's COLROW, compared as text
    QString ordser, ordcde, ordnme, admemo, itmlst, itmopt, itmop1, prdcde;
    QString itmsin, hscode, matgil, memidd, itmurl, wonsan;
    int ordqty = 0;
    Decimal ordamt, halamt, itmamt;
    int pooqty = 1;
    Decimal weightGrams, weigh2Grams;
};

// The item values of one row. The unit amount, when ITMAMT is not mapped, is the amount over
// the quantity rounded half away from zero; a quantity of 0 with an amount then raises
// ConvertError, as does any number that does not convert.
ItemRecord readItem(const IntakeGrid& grid, GridRow row, CreationWay way);

// ---- freight payment kind (WIPGBN) ----

// The customer's collect words (L004.CHKBUL split at ",") with "착불" and "02"; with bundles they
// are added only when "착불" is not an entry already.
QStringList collectList(const QString& chkbul, CreationWay way);
// A mapped value "1", "2" or "3" stays; another one is "2" when it equals a collect word
// (ignoring case), else "3". An unmapped field gives "".
QString normalisedWipgbn(const IntakeGrid& grid, GridRow row, const QStringList& collect);
// W1, for the rows' normalised values in bundle order; mukamt is L004.MUKAMT.
QString bundleWipgbn(const QStringList& values, const Decimal& amountSum, const Decimal& mukamt,
                     const QString& pikchk);
// W2: the normalised value; unmapped is "3" for outbound and stays empty inbound.
QString parcelWipgbn(const IntakeGrid& grid, GridRow row, const QStringList& collect,
                     const QString& pikchk);

// ---- the shipper block ----

// The shipper columns, from one of three sources chosen once per batch.
struct ShipperBlock {
    QString sndnme, sndtel, sndmod, sndzip, sndadd, sndad1, sndad2, sndcty;
};
// A shipper title (L008) or the customer master (L003) in the L008 names: CUSNME, CUSTEL,
// CUSZIP, CUSADD, CUSAD1, CUSCTY become SNDNME, SNDTEL, SNDZIP, SNDAD1, SNDAD2, SNDCTY.
struct StoredShipper {
    QString name, tel, zip, ad1, ad2, city;
};
// From the shipper title: the city follows "," with bundles and a blank one parcel a row.
ShipperBlock shipperFromTitle(const StoredShipper& title, CreationWay way);
ShipperBlock shipperFromCustomer(const StoredShipper& customer);
ShipperBlock shipperFromRow(const IntakeGrid& grid, GridRow row, CreationWay way);

// ---- the rows inserted ----

// Column values by name; the insert names them in the order of the way of creation.
class ColumnValues {
public:
    void set(const QString& column, const SqlValue& value) { m_values.insert(column, value); }
    void set(const QString& column, const Decimal& value) { set(column, value.toSqlValue()); }
    void set(const QString& column, int value) { set(column, SqlValue(value)); }
    void set(const QString& column, const QString& value) { set(column, SqlValue(value)); }
    SqlValue value(const QString& column) const { return m_values.value(column); }
    // The value of the column; nullptr when it has none.
    const SqlValue* find(const QString& column) const {
        const auto it = m_values.constFind(column);
        return it == m_values.constEnd() ? nullptr : &it.value();
    }
    // The text of a text value, the digits of a number.
    QString text(const QString& column) const;
    bool has(const QString& column) const { return m_values.contains(column); }

private:
    QHash<QString, SqlValue> m_values;
};

// The 87 L111 columns creation writes, in the insert's order for the way of creation: one
// parcel a row names MEMNME right after ORDNME and DAAJNG right after CHNCDE.
const QStringList& shipmentColumns(CreationWay way);
// The L109 columns of the way: one parcel a row leaves ORDSER, ORDNME, ADMEMO, ITMOPT and ITMOP1.
const QStringList& itemLineColumns(CreationWay way);

// The insert of rows: one statement naming the columns once, its parameters row after row in
// the column order. A column a row lacks is a fault of the builder and raises DataError (Usage)
// before anything is sent.
struct InsertStatement {
    QString sql;
    QList<SqlValue> params;
};
InsertStatement insertStatement(const QString& table, const QStringList& columns,
                                const QList<ColumnValues>& rows);

// The shipment columns one order row gives: the first row's with bundles, the row's one parcel
// a row (recipient, address, telephones, declarations, dimensions and the order's own marks).
void takeRowValues(ColumnValues& v, const IntakeGrid& grid, GridRow row, CreationWay way);
// The columns a bundle takes from its last row (one parcel a row: the row): item options and
// product code, currency, country and service.
void takeLastRowValues(ColumnValues& v, const IntakeGrid& grid, GridRow row, CreationWay way);
void setShipper(ColumnValues& v, const ShipperBlock& shipper);

// The item line of a record. With bundles the line carries the first row's ORDSER (when mapped)
// and ORDNME; one parcel a row leaves them out.
ColumnValues itemLine(const ItemRecord& item, const QString& duncde, int admsln,
                      const QString& firstOrdser, const QString& firstOrdnme);

// The prefix of an own waybill number by service ("04" gives "JC").
QString ownNumberPrefix(const QString& service);
