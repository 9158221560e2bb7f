#pragma once

// The rules of the waybill print list that need no window.

#include <QString>
#include <QStringList>

namespace PrintList {

// The sort key OPTSER of each row for the order "상품별": every item of every row's ITMLST
// ("$"-separated, blanks dropped) is numbered "00001", "00002" ... in ordinal order of the
// item texts, and a row takes the number of its smallest item. A row without items gets "".
QStringList ItemOrderKeys(const QStringList& numbers, const QStringList& itemLists);

// The refusal of ticked shipments the terminal has already received.
QString ReceivedTickedText(int count);

} // namespace PrintList
