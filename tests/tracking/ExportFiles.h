#pragma once

// The delivery export's files as the tests read and prepare them: UTF-8 with a byte-order mark.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace ExportFiles {

inline const QByteArray kBom("\xEF\xBB\xBF");

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An export of an earlier run at the path, which a failed export must leave as it is; answers
// its bytes.
inline QByteArray writeEarlier(const QString& path) {
    const QByteArray before = kBom + QByteArray("earlier\r\n");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(before), before.size());
    return before;
}

} // namespace ExportFiles
