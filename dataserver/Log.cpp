/*
 * Writes time-stamped lines to a log file chosen by open(), or to stderr while none is open; one
 * mutex guards the file pointer in both open() and write().
 */
#include "dataserver/Log.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <sys/time.h>

Log::~Log() {
    if (m_file) std::fclose(m_file);
}

void Log::open(const std::string& path) {
    // An empty path returns early and leaves whatever destination is current in place.
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f)
        throw std::runtime_error("cannot open log file '" + path + "': " + std::strerror(errno));
    // The fopen runs outside the lock; only the swap and the closing of the old file are guarded.
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    m_file = f;
}

void Log::write(std::string_view line) {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    localtime_r(&tv.tv_sec, &tm);
    char stamp[40];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    // Appends milliseconds and a space after the 19-character local time, for example ".042 ".
    std::snprintf(stamp + n, sizeof stamp - n, ".%03d ", int(tv.tv_usec / 1000));

    std::lock_guard lock(m_mutex);
    std::FILE* out = m_file ? m_file : stderr;
    std::fputs(stamp, out);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Flushes every line so it is on the file or terminal before write() returns.
    std::fflush(out);
}
