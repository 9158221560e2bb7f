/*
 * Sets up the drawn test menu in J130 and reads and writes the J131 rights rows of one test user
 * at a time. install must run before a Tree is read, and remove undoes it. setHeld replaces a
 * user's rows before an operation, and held reads back the sorted codes under 9 for comparison
 * against lists passed through sorted.
 */
#pragma once

// A five-level menu in J130 under the codes 91 to 94, beside the menu the database holds, and the
// rights rows of test users read and set through the test's own connection.
//
//   91 ─ 9101 ─ 910101 ─ 91010101 ─ 9101010101, 9101010102
//   │         └ 910102
//   └ 9102
//   92 ─ 9201                 (an only child)
//   93 (out of use) ─ 9301, 9302
//   94 ─ 9401, 9402 ─ 940201

#include "platform/RemoteConnection.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace RightsFixture {

inline void install(RemoteConnection& db) {
    // Deletes every J130 row whose code starts with 9, not only the fixture's, so a repeated
    // install does not meet existing rows. The DISSER values rise in the order the tree is drawn,
    // and 93 alone has USEGBN 'N'.
    db.execute(QStringLiteral("DELETE FROM J130 WHERE PRONUM LIKE '9%'"));
    db.execute(
        QStringLiteral("INSERT INTO J130 (PRONUM, PROIDD, PRONME, PRODSC, USEGBN, DISSER) VALUES "
                       "('91', 'GRP', '시험 메뉴', '', 'Y', 9100), "
                       "('9101', 'GRP', '시험 폴더', '', 'Y', 9110), "
                       "('910101', 'GRP', '삼단 폴더', '', 'Y', 9111), "
                       "('91010101', 'GRP', '사단 폴더', '', 'Y', 9112), "
                       "('9101010101', 'XX0001', '오단 화면 하나', '', 'Y', 9113), "
                       "('9101010102', 'XX0002', '오단 화면 둘', '', 'Y', 9114), "
                       "('910102', 'XX0003', '삼단 화면', '', 'Y', 9115), "
                       "('9102', 'XX0004', '이단 화면', '', 'Y', 9120), "
                       "('92', 'GRP', '외동 폴더', '', 'Y', 9200), "
                       "('9201', 'XX0005', '외동 화면', '', 'Y', 9210), "
                       "('93', 'GRP', '안쓰는 폴더', '', 'N', 9300), "
                       "('9301', 'XX0006', '고아 화면 하나', '', 'Y', 9310), "
                       "('9302', 'XX0007', '고아 화면 둘', '', 'Y', 9320), "
                       "('94', 'GRP', '넷째 폴더', '', 'Y', 9400), "
                       "('9401', 'XX0008', '넷째 화면', '', 'Y', 9410), "
                       "('9402', 'GRP', '넷째 하위', '', 'Y', 9420), "
                       "('940201', 'XX0009', '넷째 하위 화면', '', 'Y', 9421)"));
}

inline void remove(RemoteConnection& db) {
    db.execute(QStringLiteral("DELETE FROM J130 WHERE PRONUM LIKE '9%'"));
}

// The user's codes under the fixture, sorted.
inline QStringList held(RemoteConnection& db, const QString& userId) {
    const ExecResult r = db.execute(
        QStringLiteral("SELECT PRDLVL FROM J131 WHERE USERID = ? AND PRDLVL LIKE '9%'"), {userId});
    QStringList codes;
    // A missing result set gives an empty list, which is what a user with no rows compares equal
    // to.
    if (const ResultSet* rs = r.firstSet())
        for (int i = 0; i < rs->rowCount; ++i)
            codes << rs->cell(i, 0);
    std::sort(codes.begin(), codes.end());
    return codes;
}

inline void setHeld(RemoteConnection& db, const QString& userId, const QStringList& codes) {
    // Deletes all of the user's rows, codes outside 9 included, then inserts each code with an
    // empty name. An empty list just clears the user.
    db.execute(QStringLiteral("DELETE FROM J131 WHERE USERID = ?"), {userId});
    for (const QString& code : codes)
        db.execute(QStringLiteral("INSERT INTO J131 (USERID, PRDLVL, PRDNME) VALUES (?, ?, '')"),
                   {userId, code});
}

// Takes the list by value, so the caller's list keeps its order.
inline QStringList sorted(QStringList codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

} // namespace RightsFixture
