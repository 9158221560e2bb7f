#pragma once

// The waybill number blocks (J110) as the number-block master lists them, and the numbers left
// in the active blocks of four carriers. Saves and deletes are the numbering's own
// (NumberRules::saveBlock, deleteBlock), which run inside its lock.

#include <QString>

class RemoteConnection;

namespace NumberBlocks {

// Every block with its carriers' names, in carrier, sub-code and fixed-number order.
extern const QString kListSql;

// What is left in the active block of each box's carrier and sub-code ("#,##0"), "" without one.
struct Remaining {
    QString cj, daehan, postGeneral, postReturn;
};
Remaining remaining(RemoteConnection& db);

} // namespace NumberBlocks
