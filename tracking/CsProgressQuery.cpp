#include "tracking/CsProgressQuery.h"

#include "shell/rules/TextRoutines.h"
#include "tracking/InquiryPage.h"

#include <QStringList>

namespace {

// The view's rows with the line it names and the waybill.
const char* const kBase = " FROM V224 V LEFT JOIN L111 B ON B.DUNCDE = V.DUNCDE "
                          "LEFT JOIN L114 C ON C.DUNCDE = V.DUNCDE AND C.SLINEE = V.SLINEE "
                          "LEFT JOIN L222 D ON D.ADDDAT = B.ADDDAT AND D.DUNCDE = V.DUNCDE ";

} // namespace

CsProgressStatements BuildCsProgressStatements(const CsProgressFilter& f) {
    CsProgressStatements s;
    // A shortened upper date is padded with a character above every digit, so that it takes in
    // every date that begins with it; an empty one leaves the range open.
    QStringList where{QStringLiteral("V.CSSDAT BETWEEN ? AND ?")};
    s.params << f.fromDate << PadRightFill(f.toDate, 8);
    if (f.progress.isEmpty()) {
        where << QStringLiteral("C.CSSGBN IN ('1', '2')");
    } else {
        where << QStringLiteral("C.CSSGBN = ?");
        s.params << f.progress;
    }
    if (!f.agency.isEmpty()) {
        where << (f.older ? QStringLiteral("D.SABUNN = ?") : QStringLiteral("C.SABUNN = ?"));
        s.params << f.agency;
    }
    if (!f.customer.isEmpty()) {
        where << (f.older ? QStringLiteral("V.CUSCDE = ?") : QStringLiteral("B.CUSCDE = ?"));
        s.params << f.customer;
    }
    if (!f.csType.isEmpty()) {
        where << QStringLiteral("C.CSSCDE = ?");
        s.params << f.csType;
    }
    const QString filter = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const QString base = QString::fromLatin1(kBase);
    // The list has one row per waybill; so does the count, however many rows the view gives.
    s.count = QStringLiteral("SELECT COUNT(DISTINCT V.DUNCDE) AS ALLCNT") + base + filter;
    QString columns = QStringLiteral(
        "SELECT 0 AS COLCNT, V.DUNCDE, B.ADDDAT, B.ORDCDE, B.MEMNME, "
        "IF(C.CSSGBN = '1', '진행', '완료') AS CSSGBNDSC, T.CDENME AS TAKCDEDSC, CU.CUSNME, "
        "P.CDENME AS PIKCHKDSC, C.CUSRMK AS REMAR1, C.RESRMK AS REMAR2, G.KORNME AS GIINME, "
        "S.CDENME AS CSSCDEDSC");
    QString joins =
        QStringLiteral("LEFT JOIN J104 T ON T.JOBCDE = 'C-025' AND T.CDEKEY = B.TAKCDE "
                       "LEFT JOIN L003 CU ON CU.CUSCDE = B.CUSCDE "
                       "LEFT JOIN J104 P ON P.JOBCDE = 'C-008' AND P.CDEKEY = B.PIKCHK "
                       "LEFT JOIN L101 G ON G.SABUNN = D.SABUNN "
                       "LEFT JOIN J104 S ON S.JOBCDE = 'C-032' AND S.CDEKEY = C.CSSCDE ");
    if (!f.older) {
        columns += QStringLiteral(", B.OWNADD, B.CUSCDE, E.JNGCDE");
        joins += QStringLiteral("LEFT JOIN L117 E ON E.DUNCDE = B.DUNCDE AND E.DUNSLN = B.CODAMT ");
    }
    // Ordered by the waybill, so that every page continues where the one before ended.
    s.list =
        columns + base + joins + filter + QStringLiteral(" GROUP BY V.DUNCDE ORDER BY V.DUNCDE");
    return s;
}

QString CsProgressPage(int offset) {
    return InquiryPage(offset, kCsPageSize);
}

QString CsLinesStatement(bool older) {
    QString sql =
        QStringLiteral("SELECT 0 AS COLCNT, A.*, D.CDENME AS CSSGBNDSC, E.CDENME AS CSSCDEDSC, "
                       "B.KORNME AS KORNME");
    if (!older) sql += QStringLiteral(", F.KORNME AS CLISABDSC");
    sql += QStringLiteral(
        " FROM L114 A LEFT JOIN J104 D ON D.JOBCDE = 'C-015' AND D.CDEKEY = A.CSSGBN "
        "LEFT JOIN J104 E ON E.JOBCDE = 'C-032' AND E.CDEKEY = A.CSSCDE "
        "LEFT JOIN L101 B ON B.SABUNN = A.SABUNN ");
    if (!older) sql += QStringLiteral("LEFT JOIN L101 F ON F.SABUNN = A.CLISAB ");
    // Oldest first, so that the grid's last line is the waybill's latest.
    return sql + QStringLiteral("WHERE A.DUNCDE = ? ORDER BY A.SLINEE");
}
