/*
 * Formats the page clause as an offset followed by a row count.
 */
#include "tracking/InquiryPage.h"

QString InquiryPage(int offset, int size) {
    return QStringLiteral(" LIMIT %1, %2").arg(offset).arg(size);
}
