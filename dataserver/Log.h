#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

// One line per event, time-stamped, to a file or stderr; safe from any thread.
class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Empty path: stderr. Throws std::runtime_error when the file cannot be opened.
    void open(const std::string& path);
    void write(std::string_view line);

private:
    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
};
