#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Checks on file names that arrive in requests, and opening files beneath a folder without
// ever leaving it.
namespace PathCheck {

// Owns one file descriptor.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& o) noexcept : m_fd(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept {
        if (this != &o) {
            reset();
            m_fd = o.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// Splits the raw (still percent-encoded) part of a request target after a service's folder
// prefix into decoded path parts. A query after `?` is dropped. Refused (nullopt): an empty or
// absolute path, empty parts, "." or ".." parts (in any encoding), back slashes, encoded
// slashes, control characters or NUL, and broken percent escapes.
std::optional<std::vector<std::string>> relativeParts(std::string_view rawRelative);

// Decodes %XX escapes; nullopt when an escape is broken.
std::optional<std::string> percentDecode(std::string_view s);

// A plain file name: not empty, not "." or "..", no separators, no control characters, at most
// 255 bytes.
bool isPlainName(std::string_view name);

// Exactly six ASCII digits (YYYYMM).
bool isUploadMonth(std::string_view month);

struct Opened {
    UniqueFd fd;
    int status = 0; // 200, 403 (a symbolic link or no access) or 404 (missing, not a file)
};

// Opens root/parts... for reading, following no symbolic link below root and accepting only
// a regular file.
Opened openFileBeneath(const std::string& root, const std::vector<std::string>& parts);

// Opens the folder root/name, creating it when missing; refuses a symbolic link.
Opened openOrCreateFolder(const std::string& root, const std::string& name);

} // namespace PathCheck
