/*
 * Orders version texts by splitting both at dots and comparing the parts pairwise: numerically
 * when both parts are all digits, otherwise as text. The first part that differs decides, and the
 * result is narrowed to -1, 0 or 1.
 */
#include "shell/rules/Version.h"

#include <QStringList>

namespace {

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Numbers of any length: without leading zeros the longer is larger, else digit by digit.
int compareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == '0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == '0')
        b = b.mid(1);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int sign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

int CompareVersions(const QString& a, const QString& b) {
    // An empty side sorts first: "" against "1" gives 0 - 1 = -1, and two empties give 0.
    if (a.isEmpty() || b.isEmpty()) return int(!a.isEmpty()) - int(!b.isEmpty());
    const QStringList pa = a.split('.');
    const QStringList pb = b.split('.');
    const qsizetype n = std::min(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int c = allDigits(pa[i]) && allDigits(pb[i]) ? compareNumbers(pa[i], pb[i])
                                                           : pa[i].compare(pb[i]);
        if (c != 0) return sign(c);
    }
    // When all shared parts are equal, plain text decides: "1.01" against "1.1" gives -1.
    return sign(a.compare(b));
}
