#pragma once

// The statements of the C/S progress inquiries: a count and a list over the worklist view V224,
// one row per waybill, read a page at a time. The newer screen filters the line's staff and the
// waybill's customer; the older one filters the waybill's assignment staff and, for customer
// users, the customer the view names.

#include "platform/SqlValue.h"

#include <QList>
#include <QString>

struct CsProgressFilter {
    QString fromDate; // CS receipt dates, YYYYMMDD; the upper bound may be shortened
    QString toDate;
    QString progress; // "1", "2", or empty for both
    QString agency;   // the line's staff, or the assignment's on the older screen
    QString customer; // L111.CUSCDE, or V224.CUSCDE on the older screen
    QString csType;   // L114.CSSCDE
    bool older = false;
};

struct CsProgressStatements {
    QString count; // one row, ALLCNT
    QString list;  // without its page clause
    QList<SqlValue> params;
};

inline constexpr int kCsPageSize = 5000; // as every paged inquiry (InquiryPage.h)

CsProgressStatements BuildCsProgressStatements(const CsProgressFilter& filter);
// The page clause appended to the list statement.
QString CsProgressPage(int offset);
// The lines of a waybill, with their names; older drops the claim branch's name.
QString CsLinesStatement(bool older);
