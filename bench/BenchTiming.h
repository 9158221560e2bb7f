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
#include <utility>
#include <vector>

inline double medianMs(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double timedMs(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The median of `repeat` runs, in milliseconds.
inline double medianMs(int repeat, const std::function<void()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < repeat; ++i)
        ms.push_back(timedMs(run));
    return medianMs(std::move(ms));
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
