// Figures of the text routines, one per line: the median time of DeleteAllOf and of ReplaceEvery
// over a text whose deletions keep forming new occurrences ("aaa…bbb…" and "ab"), at a size and at
// twice that size, and the ratio of the two times. A ratio near 2 says the routine stays linear;
// searching again from the start after each deletion would make it near 4.
// Usage: text_bench [--chars 200000] [--repeat 5]

#include "bench/BenchTiming.h"
#include "shell/rules/TextRoutines.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

QString worstCase(qsizetype n) {
    return QString(n, u'a') + QString(n, u'b');
}

void measure(const char* name, qsizetype n, int repeat,
             const std::function<QString(const QString&)>& routine) {
    const QString once = worstCase(n);
    const QString twice = worstCase(2 * n);
    const double a = medianMs(repeat, [&] { (void)routine(once); });
    const double b = medianMs(repeat, [&] { (void)routine(twice); });
    std::printf("%s, %lld chars: %.1f ms\n", name, static_cast<long long>(2 * n), a);
    std::printf("%s, %lld chars: %.1f ms\n", name, static_cast<long long>(4 * n), b);
    std::printf("%s, ratio for twice the text: %.2f\n", name, b / a);
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, long> options = {{"--chars", 200000}, {"--repeat", 5}};
    if (!parseNumberOptions(argc, argv, options)) return 1;
    const qsizetype n = std::max(1L, options["--chars"]);
    const int repeat = int(std::max(1L, options["--repeat"]));
    measure("DeleteAllOf", n, repeat, [](const QString& s) { return DeleteAllOf(s, "ab"); });
    measure("ReplaceEvery", n, repeat, [](const QString& s) { return ReplaceEvery(s, "ab", "b"); });
    return 0;
}
