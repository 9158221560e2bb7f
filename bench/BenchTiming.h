#pragma once

// What the benchmarks without a server share: the median time of a few runs and a command line
// of "--name number" pairs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

inline double medianMs(int repeat, const std::function<void()>& run) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i) {
        const auto start = Clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Sets the options named on the command line; false, said on standard error, for another name.
inline bool parseNumberOptions(int argc, char** argv, std::map<std::string, long>& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto it = options.find(argv[i]);
        if (it == options.end()) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
        it->second = std::strtol(argv[i + 1], nullptr, 10);
    }
    return true;
}
