#pragma once

// The waybill number stock: every number block in use with its range, current number, numbers
// left, the next block prepared and the warning limit, for the stock monitor. Plain values, read
// from J115 with the blocks of J110 and of J110_CJ.

#include <QList>
#include <QString>

#include <optional>

class RemoteConnection;

namespace NumberStock {

// A number as the block hands it out: the serial left-padded with "0" to the width of the kind
// and appended to the prefix, which some kinds first pad to one or two characters. A kind
// without a width leaves both as they are.
QString Compose(const QString& prefix, const QString& kind, const QString& serial);

// A composed text as a number: digits only, within 64 bits. None otherwise.
std::optional<qint64> AsNumber(const QString& composed);

// A block running out with nothing prepared: at most 50,000 left, or at most its limit, while
// the next block's first number is 0. Unknown numbers are never highlighted.
bool Highlighted(std::optional<qint64> left, std::optional<qint64> nextFrom, qint64 limit);

// A number as the list shows it: thousands separated, 0 as nothing (the "#,#" look).
QString Shown(qint64 number);

struct Block {
    QString TAKCDE; // the limit's number kind
    QString TAKNME; // the block's carrier name
    QString TAKCD1; // the transport kind's name
    QString REMARK;
    // Composed numbers as shown; a composition that is no number shows its text. The numbers
    // left show "0" for a used-up block and nothing when they cannot be known.
    QString FRMNUM, TOONUM, CURNUM, JANNUM, NXTFRM, NXTTOO;
    qint64 LITNUM = 0;
    bool highlighted = false;
};

// One block from the texts of its row.
Block MakeBlock(const QString& kind, const QString& carrierName, const QString& transportName,
                const QString& remark, const QString& prefix, const QString& first,
                const QString& last, const QString& current, const QString& nextPrefix,
                const QString& nextFirst, const QString& nextLast, const QString& limit);

// The blocks in use that have a limit row: those of J110, then those of J110_CJ. A database that
// lacks a column read here throws OutdatedDatabase, naming it and the upgrade.
QList<Block> Load(RemoteConnection& db);

} // namespace NumberStock
