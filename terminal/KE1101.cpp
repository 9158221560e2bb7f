#include "terminal/KE1101.h"

TfKE1101::TfKE1101(QWidget* owner)
    : TfPrepaidEntry(owner, {.code = QStringLiteral("KE1101"),
                             .title = QStringLiteral("입금입력"),
                             .dateTitle = QStringLiteral("입금일자"),
                             .amountTitle = QStringLiteral("입금액"),
                             .amountWidth = 100,
                             .book = &PrepaidEntries::deposits()}) {
    // The account number column makes the deposit grid the wider of the two.
    resize(1000, 750);
}
