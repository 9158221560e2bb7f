/*
 * Builds the SQL text and its positional parameters for the sender/receiver search and for the
 * delivery data inquiry, its export and its per-day totals. Every builder appends a parameter each
 * time it adds a '?', in the same order, so the statement and its list are always grown together.
 * deliveryWhere holds the inquiry's shared conditions over L111 A and its customer C. The count,
 * the list and the daily totals all take it, and the list's added joins carry no placeholders, so
 * one parameter list serves both count and list.
 */
#include "tracking/DeliveryQuery.h"

#include "shell/rules/TextRoutines.h"

namespace {

const QString kAnd = QStringLiteral(" AND ");

// The shipment's names of its codes; each join finds one row at most.
const char* const kReceiverColumns =
    "SELECT 0 AS COLCNT, A.*, IF(A.INNEND = 'Y', '등록', '미등록') AS INNENDDSC, C.CUSNME, "
    "P.CDENME AS PIKCHKDSC, W.CDENME AS WIPGBNDSC, B.CDENME AS BAECDEDSC, "
    "J.LAYNME AS LAYNMEDSC ";
// Each join is by key and only adds names to the shipment row. The receiver search puts them after
// either FROM L111 A or the L109 item lines.
const char* const kReceiverJoins =
    "LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE "
    "LEFT JOIN J104 P ON P.JOBCDE = 'C-008' AND P.CDEKEY = A.PIKCHK "
    "LEFT JOIN J104 W ON W.JOBCDE = 'C-010' AND W.CDEKEY = A.WIPGBN "
    "LEFT JOIN J104 B ON B.JOBCDE = 'C-001' AND B.CDEKEY = A.BAECDE "
    "LEFT JOIN J117 J ON J.CUSCDE = A.CUSCDE AND J.CUSSLN = A.CUSSLN ";

// One row per shipment: the gifts are joined into one text and the HS code is one item line's,
// so that the list has exactly the rows the count counts and the last page is reached.
const char* const kDeliveryColumns =
    "SELECT 0 AS COLCNT, 'N' AS CHKBOX, IF(A.INNEND = 'Y', '등록', '미등록') AS INNENDDSC, "
    "A.GIPSAB, A.ADDDAT, A.PIKPRN, A.GIPDAT, A.ADMCHH, W.CDENME AS WIPGBNDSC, "
    "CASE P.PUMGBN WHEN '01' THEN '서류' WHEN '02' THEN '택배' ELSE '' END AS PUMNME, "
    "A.BAEDAT, A.SERGBN, S.CDENME AS SERNME, A.GUKGAA, R.GUKNME, A.HALRAT, A.WEIGHT, A.AIRAMT, "
    "A.CHUAMT, A.SGAROO, A.SSEROO, A.HEIGHT, "
    "IF(A.WEIGH2 <> 0, A.WEIGH2, A.WEIGHT) AS WEIGH2, "
    "IF(A.DOOAMT <> 0, A.DOOAMT, A.AIRAMT) AS DOOAMT, "
    "IF(A.CHUAM2 <> 0, A.CHUAM2, A.CHUAMT) AS CHUAM2, E.JNGCDE, A.CUSCDE, C.CUSNME, A.ORDCDE, "
    "A.DUNCDE, A.CHNCDE, A.ORDNME AS ORDNM2, A.SNDNME, A.SNDZIP, A.SNDADD, A.SNDTEL, A.MEMNME, "
    "A.OWNZIP, A.OWNADD, A.OWNTEL, A.OWNEML, "
    "IFNULL((SELECT H.HSCODE FROM L109 H WHERE H.DUNCDE = A.DUNCDE ORDER BY H.ADMSLN LIMIT 1), "
    "'') AS HSCODE, A.ITMLST, "
    "IFNULL((SELECT GROUP_CONCAT(G.TITLES ORDER BY G.TITLES SEPARATOR ',') FROM A112 G "
    "WHERE G.DUNCDE = A.DUNCDE), '') AS TITLES, "
    "A.ITMOP1, A.ORDQTY, A.ORDAMT, A.ITMAMT, A.DAAJNG ";
// There are no placeholders here, so the list binds exactly the count's parameters. In the list's
// columns, a zero WEIGH2, DOOAMT or CHUAM2 falls back to the real weight or fare: WEIGH2 0 with
// WEIGHT 2.5 shows 2.5.
const char* const kDeliveryJoins =
    "LEFT JOIN J104 W ON W.JOBCDE = 'C-010' AND W.CDEKEY = A.WIPGBN "
    "LEFT JOIN J104 S ON S.JOBCDE = 'W-001' AND S.CDEKEY = A.SERGBN "
    "LEFT JOIN R001 R ON R.GUKGAA = A.GUKGAA "
    "LEFT JOIN L135 P ON P.DUNCDE = A.ORDCDE "
    "LEFT JOIN L117 E ON E.DUNCDE = A.DUNCDE AND E.DUNSLN = A.CODAMT ";

// Registration dates the range by GIPDAT and any other kind by ADDDAT. The daily totals group and
// order by the same column.
QString dateColumn(DeliveryDateKind kind) {
    return kind == DeliveryDateKind::Registration ? QStringLiteral("A.GIPDAT")
                                                  : QStringLiteral("A.ADDDAT");
}

// The conditions of the delivery data inquiry over L111 A joined to its customer C.
QString deliveryWhere(const DeliveryFilter& f, DeliveryUse use, QList<SqlValue>& params) {
    QStringList where;
    where << dateColumn(f.dateKind) + QStringLiteral(" BETWEEN ? AND ?");
    // The upper date is padded to 8 characters with PadRightFill, as the progress inquiry does, so
    // that a shortened upper date takes in the dates beginning with it. The lower date is bound as
    // typed.
    params << f.fromDate << PadRightFill(f.toDate, 8);
    auto equal = [&](const QString& column, const QString& value) {
        // A blank or whitespace-only value adds no condition, and the trimmed value is what gets
        // bound.
        if (value.trimmed().isEmpty()) return;
        where << column + QStringLiteral(" = ?");
        params << value.trimmed();
    };
    equal(QStringLiteral("A.CUSCDE"), f.customer);
    equal(QStringLiteral("A.SERGBN"), f.service);
    where << (f.inbound ? QStringLiteral("A.PIKCHK = '4'") : QStringLiteral("A.PIKCHK = '1'"));
    equal(QStringLiteral("A.CUSSLN"), f.layout);
    // The export counts any INNEND other than 'Y' as unregistered, while the screen counts only an
    // empty one. With both flags set, both conditions apply together.
    if (f.unregistered)
        where << (use == DeliveryUse::Export ? QStringLiteral("A.INNEND <> 'Y'")
                                             : QStringLiteral("A.INNEND = ''"));
    if (f.registered) where << QStringLiteral("A.INNEND = 'Y'");
    equal(QStringLiteral("C.BIZSAB"), f.agency);
    equal(QStringLiteral("A.GUKGAA"), f.country);
    if (!f.master.trimmed().isEmpty()) {
        // Either form takes the one parameter, pushed once after the branch.
        if (f.masterKind == MasterKind::Loading) {
            where << QStringLiteral("A.REVNUM = ?");
        } else {
            // A shipment packed in several bags of one master is still one row.
            where << QStringLiteral(
                "EXISTS (SELECT 1 FROM M010 M WHERE M.DUNCDE = A.DUNCDE AND M.MSTNUM = ?)");
        }
        params << f.master.trimmed();
    }
    equal(QStringLiteral("A.DUNCDE"), f.waybill);
    // The export leaves out rows whose customer code is '미등록', unless that very code is the
    // customer being searched.
    if (use == DeliveryUse::Export && f.customer.trimmed() != QStringLiteral("미등록"))
        where << QStringLiteral("A.CUSCDE <> '미등록'");
    return QStringLiteral(" WHERE ") + where.join(kAnd);
}

} // namespace

// Prefixes !, % and _ with '!', the ESCAPE character the LIKE conditions name, so that typed text
// matches literally: "5%_a" becomes "5!%!_a".
QString LikeEscaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_') out += u'!';
        out += c;
    }
    return out;
}

// ---- the sender/receiver search ----

bool ReceiverSearchHasCondition(const ReceiverSearch& s) {
    // The check is untrimmed, so a field holding only spaces counts as a condition here, though
    // the builder then adds no LIKE for it.
    return !s.name.isEmpty() || !s.phone.isEmpty() || !s.orderCode.isEmpty();
}

// The item-line search is chosen only when the order code is the sole field left non-blank after
// trimming.
bool ReceiverSearchByItemLines(const ReceiverSearch& s) {
    return !s.orderCode.trimmed().isEmpty() && s.phone.trimmed().isEmpty() &&
           s.name.trimmed().isEmpty();
}

InquiryStatement BuildReceiverSearch(const ReceiverSearch& s) {
    InquiryStatement st;
    QStringList where;
    if (ReceiverSearchByItemLines(s)) {
        // The item lines carrying the code, whatever their date: a shipment with two such lines
        // is listed twice.
        where << QStringLiteral("I.ORDCDE = ?");
        // The order code is bound as typed, untrimmed, and matched exactly rather than by prefix.
        st.params << s.orderCode;
        if (!s.customer.isEmpty()) {
            where << QStringLiteral("A.CUSCDE = ?");
            st.params << s.customer;
        }
        if (!s.agency.isEmpty()) {
            where << QStringLiteral("C.BIZSAB = ?");
            st.params << s.agency;
        }
        // The item lines drive the FROM, so a code whose line has no shipment row still gives a
        // row, with empty shipment columns.
        st.sql = QString::fromUtf8(kReceiverColumns) +
                 QStringLiteral("FROM L109 I LEFT JOIN L111 A ON A.DUNCDE = I.DUNCDE ") +
                 QString::fromUtf8(kReceiverJoins) + QStringLiteral("WHERE ") + where.join(kAnd);
        return st;
    }
    where << QStringLiteral("A.ADDDAT BETWEEN ? AND ?");
    st.params << s.fromDate << PadRightFill(s.toDate, 8);
    if (!s.customer.isEmpty()) {
        where << QStringLiteral("A.CUSCDE = ?");
        st.params << s.customer;
    }
    // The name, order-code and phone conditions go into one bracketed group joined by AND, so
    // every one given must match.
    QStringList group;
    if (!s.name.trimmed().isEmpty()) {
        group << QStringLiteral("A.MEMNME LIKE ? ESCAPE '!'");
        // The name and the order code match from their start: "AB" finds "ABC" but not "CAB".
        st.params << LikeEscaped(s.name) + u'%';
    }
    if (!s.orderCode.trimmed().isEmpty()) {
        group << QStringLiteral("A.ORDCDE LIKE ? ESCAPE '!'");
        st.params << LikeEscaped(s.orderCode) + u'%';
    }
    if (!s.phone.trimmed().isEmpty()) {
        // Hyphens are removed from the typed phone and from both stored numbers, and the pattern
        // matches anywhere. "010-12" becomes "%01012%", bound once for OWNTEL and once for MODTEL.
        const QString digits = QStringLiteral("%") +
                               LikeEscaped(DeleteAllOf(s.phone, QStringLiteral("-"))) +
                               QStringLiteral("%");
        group << QStringLiteral("(REPLACE(A.OWNTEL, '-', '') LIKE ? ESCAPE '!' OR "
                                "REPLACE(A.MODTEL, '-', '') LIKE ? ESCAPE '!')");
        st.params << digits << digits;
    }
    if (!group.isEmpty()) where << QStringLiteral("(") + group.join(kAnd) + QStringLiteral(")");
    if (!s.agency.isEmpty()) {
        where << QStringLiteral("C.BIZSAB = ?");
        st.params << s.agency;
    }
    st.sql = QString::fromUtf8(kReceiverColumns) + QStringLiteral("FROM L111 A ") +
             QString::fromUtf8(kReceiverJoins) + QStringLiteral("WHERE ") + where.join(kAnd);
    return st;
}

// ---- the delivery data inquiry ----

bool DeliveryRangeAccepted(const QString& fromDate, const QString& toDate) {
    // The dates are compared as text; a date that is no date is refused rather than searched.
    if (!IsValidYmd(fromDate) || !IsValidYmd(toDate)) return false;
    // A ConvertError from DateWithinDays also counts as refused.
    try {
        return DateWithinDays(fromDate, toDate, 31);
    } catch (const ConvertError&) {
        return false;
    }
}

// These are the same fields, in the same order, as DeliveryColumns(), index for index.
const QStringList& DeliveryFields() {
    static const QStringList fields = {
        "COLCNT", "CHKBOX",    "INNENDDSC", "GIPSAB", "ADDDAT", "PIKPRN", "GIPDAT",
        "ADMCHH", "WIPGBNDSC", "PUMNME",    "BAEDAT", "SERGBN", "SERNME", "GUKGAA",
        "GUKNME", "HALRAT",    "WEIGHT",    "AIRAMT", "CHUAMT", "SGAROO", "SSEROO",
        "HEIGHT", "WEIGH2",    "DOOAMT",    "CHUAM2", "JNGCDE", "CUSCDE", "CUSNME",
        "ORDCDE", "DUNCDE",    "CHNCDE",    "ORDNM2", "SNDNME", "SNDZIP", "SNDADD",
        "SNDTEL", "MEMNME",    "OWNZIP",    "OWNADD", "OWNTEL", "OWNEML", "HSCODE",
        "ITMLST", "TITLES",    "ITMOP1",    "ORDQTY", "ORDAMT", "ITMAMT", "DAAJNG"};
    return fields;
}

DeliveryStatements BuildDeliveryStatements(const DeliveryFilter& f, DeliveryUse use) {
    DeliveryStatements s;
    const QString where = deliveryWhere(f, use, s.params);
    // The count needs only the customer join, which deliveryWhere's C.BIZSAB condition refers to.
    const QString base = QStringLiteral("FROM L111 A LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE ");
    // The count runs over the same FROM and WHERE as the list, without the name joins, so it takes
    // the list's parameters unchanged.
    s.count = QStringLiteral("SELECT COUNT(*) AS ALLCNT ") + base + where;
    // The waybill ends the order, so that pages read by LIMIT neither skip nor repeat a row.
    s.list = QString::fromUtf8(kDeliveryColumns) + base + QString::fromUtf8(kDeliveryJoins) +
             where + QStringLiteral(" ORDER BY A.ADDDAT, A.CUSCDE, A.ADMCHH, A.ORDSER, A.DUNCDE");
    return s;
}

// Totals per day of the chosen date column, under the screen's conditions, where the unregistered
// filter means an empty INNEND.
InquiryStatement BuildDailyTotals(const DeliveryFilter& f) {
    InquiryStatement st;
    const QString where = deliveryWhere(f, DeliveryUse::Screen, st.params);
    // The other columns are MIN over the day's shipments, giving one value each. ADDDAT1 is the
    // date with KSYOIL in brackets, or "()" when J107 has no row for it. SUM(A.GIPDAT <> '') adds
    // 1 per true comparison: a day of 10 shipments, 7 of them with a GIPDAT, gives ITMCNT 10 and
    // ITMCN1 7.
    const QString day = dateColumn(f.dateKind);
    // The registered count is taken in the same pass: of a day's shipments, those with a
    // registration date.
    st.sql =
        QStringLiteral(
            "SELECT MIN(A.CUSCDE) AS CUSCDE, MIN(A.GIPDAT) AS GIPDAT, MIN(A.ADDDAT) AS ADDDAT, "
            "MIN(A.ADMCHH) AS ADMCHH, "
            "MIN(CONCAT(A.ADDDAT, '(', IFNULL(K.KSYOIL, ''), ')')) AS ADDDAT1, "
            "COUNT(*) AS ITMCNT, SUM(A.GIPDAT <> '') AS ITMCN1 "
            "FROM L111 A LEFT JOIN L003 C ON C.CUSCDE = A.CUSCDE "
            "LEFT JOIN J107 K ON K.CALDAT = A.ADDDAT") +
        where + QStringLiteral(" GROUP BY ") + day + QStringLiteral(" ORDER BY ") + day;
    return st;
}
