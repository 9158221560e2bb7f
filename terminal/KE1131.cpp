/*
 * Sales input screen: the shared prepaid entry form set to the sales book, with a 150-wide amount
 * column.
 */
#include "terminal/KE1131.h"

TfKE1131::TfKE1131(QWidget* owner)
    : TfPrepaidEntry(owner, {.code = QStringLiteral("KE1131"),
                             .title = QStringLiteral("매출입력"),
                             .dateTitle = QStringLiteral("출금일자"),
                             .amountTitle = QStringLiteral("출금액"),
                             .amountWidth = 150,
                             .book = &PrepaidEntries::sales()}) {
    resize(800, 750);
}
