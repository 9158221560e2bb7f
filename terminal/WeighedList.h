#pragma once

// The statements of the terminal weight list, free of widgets: the conditions of a search, the
// count, and the rows page by page. Every order ends with the waybill number, so that pages of
// one search neither repeat nor skip a parcel whatever column the user sorts by.

#include "shell/rules/PopupQuery.h"
#include "shell/rules/UserSession.h"

#include <QString>

struct WeighedListFilter {
    QString fromDate; // GIPDAT from, "YYYYMMDD"
    QString toDate;   // GIPDAT to; "" leaves the range open at its end
    QString customer;
    QString number; // a waybill number: the other filters are then left out
    QString service;
    QString country;
    int order = -1; // 0 customer name .. 5 service, -1 none
    // A customer user's own code: every search stays within it.
    QString scopeCustomer;
    // A branch user's searches stay within the customers his popup offers.
    UserSession user;
};

namespace WeighedList {

inline constexpr int kPageSize = 5000;

// " WHERE ..." over L111 as A.
SqlFragment conditions(const WeighedListFilter& filter);
// SELECT COUNT(*) of the matching parcels.
SqlFragment countStatement(const WeighedListFilter& filter);
// The rows with the list's columns, ordered, without the page limit.
SqlFragment rowStatement(const WeighedListFilter& filter);
// The rows of one parcel, as the weight screen adds it to the list.
SqlFragment parcelStatement(const QString& duncde);
// The page of the row statement from offset on.
SqlFragment page(const SqlFragment& rows, int offset);

} // namespace WeighedList
