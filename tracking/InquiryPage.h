#pragma once

// The page clause of the paged shipment inquiries.

#include <QString>

// The inquiries read their lists 5000 rows at a time.
inline constexpr int kInquiryPageSize = 5000;

// " LIMIT offset, size", appended to a list statement kept without it.
QString InquiryPage(int offset, int size = kInquiryPageSize);
