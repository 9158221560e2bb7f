/*
 * Formats digit-only phone texts into dash-separated groups whose sizes GroupsFor picks from the
 * length and the leading digits. It also builds the tracking screen's waybill statement, the
 * carrier page address and a normalized customer-service time. WaybillQuery appends a WHERE on a
 * whitelisted key column, the user's scope and a newest-first single-row limit to the fixed
 * kWaybillSelect head, with every value bound as a parameter.
 */
#include "tracking/TrackingRules.h"

#include "shell/rules/TextRoutines.h"

namespace {

// Digits between the dashes, by length; 10, 11 and 12 digits depend on the leading digits.
QList<int> GroupsFor(const QString& digits) {
    switch (digits.size()) {
    case 8:
        return {4, 4};
    case 9:
        return {2, 3, 4};
    case 10:
        // "0212345678" starts with "02" and splits 2-4-4 into "02-1234-5678"; "0311234567" splits
        // 3-3-4 into "031-123-4567".
        return digits.startsWith(QStringLiteral("02")) ? QList<int>{2, 4, 4} : QList<int>{3, 3, 4};
    case 11:
        // "01012345678" starts with 0 and becomes "010-1234-5678"; an 11-digit text without a
        // leading 0 splits 2-2-3-4.
        return digits.startsWith(u'0') ? QList<int>{3, 4, 4} : QList<int>{2, 2, 3, 4};
    case 12:
        return digits.startsWith(u'0') ? QList<int>{4, 4, 4} : QList<int>{2, 2, 4, 4};
    default:
        // Any other length gives an empty list, which the formatter takes as "leave the text
        // unchanged".
        return {};
    }
}

// The select list and joins only. It ends in a space so WaybillQuery can append "WHERE" directly.
// Code names come from J104, joined once per JOBCDE, and the two L109 subqueries each take one row
// per waybill.
const QString kWaybillSelect = QStringLiteral(
    "SELECT 0 AS COLCNT, A.*, H.CUSNME, H.CUSTEL AS SNDTEL1, H.CUSADD AS SNDAD11, "
    "H.CUSAD1 AS SNDAD22, H.CUSZIP, I.CDENME AS PIKCHKDSC, C.CDENME AS SERNME, H.ENDDAT, "
    "J.CDENME AS WIPGBNDSC, M.KORNME AS BIZSABDSC, M.SABTEL AS BIZTELDSC, "
    "CASE CONCAT(A.PIKCHK, A.HANCDE) WHEN '1' THEN '일반' WHEN '2' THEN '반품' "
    "ELSE CASE A.HANCDE WHEN '1' THEN '반송' WHEN '2' THEN '착지변경' ELSE '' END END "
    "AS INNENDDSC, "
    "T.JNGCDE AS BAENME, "
    "CASE WHEN A.TAKCDE = '01' THEN '' ELSE Q.CDENME END AS TAKNME, "
    "CASE WHEN COALESCE(A.ORDNME, '') <> '' THEN A.ORDNME ELSE X.LAYNME END AS LAYNME, "
    "A.ENTCDE AS ENTNME, D.GUKNME, "
    "CASE WHEN COALESCE(A.INNEND, '') = '' THEN '미등록' ELSE '등록' END AS INNENDNME, "
    "E.CDENME AS ITMGBNDSC, "
    "(SELECT B.ITMSIN FROM L109 B WHERE B.DUNCDE = A.DUNCDE LIMIT 1) AS ITMSIN, "
    "(SELECT B.HSCODE FROM L109 B WHERE B.DUNCDE = A.DUNCDE LIMIT 1) AS HSCODE "
    "FROM L111 A "
    "LEFT JOIN L003 H ON H.CUSCDE = A.CUSCDE "
    "LEFT JOIN J104 I ON I.JOBCDE = 'C-008' AND I.CDEKEY = A.PIKCHK "
    "LEFT JOIN J104 J ON J.JOBCDE = 'C-010' AND J.CDEKEY = A.WIPGBN "
    "LEFT JOIN L101 L ON L.SABUNN = H.GIPSAB "
    "LEFT JOIN L101 M ON M.SABUNN = H.BIZSAB "
    "LEFT JOIN J104 P ON P.JOBCDE = 'C-001' AND P.CDEKEY = A.BAECDE "
    "LEFT JOIN J104 Q ON Q.JOBCDE = 'C-025' AND Q.CDEKEY = A.TAKCDE "
    "LEFT JOIN L117 T ON T.DUNCDE = A.DUNCDE AND T.DUNSLN = A.CODAMT "
    "LEFT JOIN J117 X ON X.CUSSLN = A.CUSSLN AND X.CUSCDE = A.CUSCDE "
    "LEFT JOIN L101 Y ON Y.SABUNN = A.ENTCDE "
    "LEFT JOIN L003 R ON R.CUSCDE = A.ENTCDE "
    "LEFT JOIN J104 C ON C.JOBCDE = 'W-001' AND C.CDEKEY = A.SERGBN "
    "LEFT JOIN R001 D ON D.GUKGAA = A.GUKGAA "
    "LEFT JOIN J104 E ON E.JOBCDE = 'W-005' AND E.CDEKEY = A.ITMGBN ");

} // namespace

QString rm_format_Telephone(const QString& text) {
    // A dash means the text is already formatted, and it is returned as typed.
    if (text.contains(u'-') || !IsAllDigits(text)) return text;
    const QList<int> groups = GroupsFor(text);
    if (groups.isEmpty()) return text;
    QStringList parts;
    int at = 0;
    for (const int n : groups) {
        parts << text.mid(at, n);
        at += n;
    }
    return parts.join(u'-');
}

SqlFragment WaybillQuery(const QString& keyColumn, const QString& number, const UserSession& user) {
    // The column enters the text only from the fixed list.
    const QString column =
        kWaybillKeyColumns.contains(keyColumn) ? keyColumn : kWaybillKeyColumns.front();
    // The number only ever enters as a bound parameter; the trailing space lets the scope clauses
    // follow.
    SqlFragment statement(
        kWaybillSelect + QStringLiteral("WHERE ") + column + QStringLiteral(" = ? "), {number});
    // A branch user is matched on the joined customer master's BIZSAB, so a waybill with no L003
    // row never shows to such a user; other kinds get no scope clause.
    if (user.kind == UserKind::Customer)
        statement += SqlFragment(QStringLiteral("AND A.CUSCDE = ? "), {user.customer});
    else if (user.kind == UserKind::Branch)
        statement += SqlFragment(QStringLiteral("AND H.BIZSAB = ? "), {user.agency});
    statement.text += QStringLiteral("ORDER BY A.ADDDAT DESC LIMIT 1");
    return statement;
}

QUrl TrackingPageUrl(const QString& prefix, const QString& number) {
    if (prefix.isEmpty()) return {};
    // Percent-encoding keeps a "#" from starting a fragment: "A#1" becomes the prefix followed by
    // "A%231".
    return QUrl(prefix + QString::fromLatin1(QUrl::toPercentEncoding(number)));
}

QString NormalizeCsTime(const QString& text) {
    // "9:30" loses its colon to become "930", gets the leading zero and reads "09:30"; digits past
    // the fourth are dropped, and an empty text gives ":".
    QString digits = QString(text).remove(u':').trimmed();
    if (digits.size() == 3) digits.prepend(u'0');
    return digits.left(2) + u':' + digits.mid(2, 2);
}
