#pragma once

// Waybill number forms and their check digits: plain functions of values, so that the
// reservations, order creation and the tests share one definition of every form.

#include <QString>

#include <vector>

namespace WaybillNumbers {

// UPU S10 check digit of exactly eight digits (weights 8 6 4 2 3 5 9 7; r = 1 gives 0, r = 0
// gives 5). Throws ConvertError for any other text.
int S10CheckDigit(const QString& eightDigits);

// The forwarder's own form: prefix as text, serial padded to eight digits, then that number
// modulo 7. Computed in 64 bits; "" for negative values or a number beyond 64 bits.
QString DomesticNumber(qint64 fix, qint64 serial);

// Prefix padded to two digits and serial padded to six, then the S10 digit: nine characters,
// or "" when prefix or serial is too long to leave the check digit covering all of it.
QString S10Body(qint64 fix, qint64 serial);

// Singapore courier series "SG": the block prefix is the month "YYYYMM" and the serial a running
// number of five digits, so that characters 7 to 11 of the number are that running number.
// "" when the prefix is not six digits or the serial does not fit in five.
QString SgMonthNumber(qint64 fix, qint64 serial);

// The printable number of serial under prefix in the form of the series ("04" EMS, "05" EMS
// premium, "06" K-Packet, "SG" the month form above, any other the domestic form); "" when the
// values have no valid number in that form.
QString FormatWaybillNumber(const QString& series, qint64 fix, qint64 serial);

// The numbers of the serials (from, to] under prefix fix in the form of the series, as spans of
// one printed shape each (the form's letters and the body's length) over the body read as a
// number: two ranges print a number alike exactly when spans of one shape meet. Empty when a
// serial of the range has no number in that form.
struct PrintedSpan {
    QString shape;
    qint64 first = 0, last = 0;
};
std::vector<PrintedSpan> PrintedSpans(const QString& series, qint64 fix, qint64 from, qint64 to);
bool SpansMeet(const std::vector<PrintedSpan>& a, const std::vector<PrintedSpan>& b);

// Sort code to carrier: "A", "B", "S", "T" give "01"; "X", "C" give "02"; "Z" gives "06".
QString CarrierOfSortCode(const QString& sortCode);

// USPS service type: "612" from one pound on or for the territories' ZIP prefixes, else "748".
QString UspsServiceType(double weightKg, const QString& zip);
// Modulus 10 with weights 3 and 1 from the first digit. Throws ConvertError for a non-digit.
int UspsCheckDigit(const QString& body);
// "420" + the first five ZIP characters + body + its check digit, body being "92" + service type
// + mailer identifier + the reserved number.
QString UspsBarcodeNumber(const QString& serviceType, const QString& mailerId,
                          const QString& reserved, const QString& zip);

// Installation settings of the builders that nothing calls; "" when missing or malformed, which
// makes those builders hand out nothing.
namespace Settings {
QString sgPostAccount();    // "SP" + six digits + "A"
QString sgCourierAccount(); // "CJ" + four digits + "N"
QString uspsMailerId();     // nine digits
QString uspsMailerId2();    // nine digits
} // namespace Settings

} // namespace WaybillNumbers
