/*
 * Checks names taken from request paths and opens files beneath a root folder by walking directory
 * descriptors with openat. relativeParts splits the raw path on literal slashes, decodes each
 * piece with percentDecode and requires isPlainName of the result, and openFileBeneath takes those
 * parts. Each step below root is opened relative to the directory already opened, with O_NOFOLLOW,
 * so no symbolic link below root is followed. UniqueFd closes each descriptor on every early
 * return, and statusFor turns an openat error into 403 or 404.
 */
#include "dataserver/PathCheck.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PathCheck {

void UniqueFd::reset(int fd) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Status for an openat() failure on `name` inside dirFd.
int statusFor(int err, int dirFd, const std::string& name) {
    // Loop and permission errors mean the path exists but may not be used, hence 403; everything
    // else reads as missing.
    if (err == ELOOP || err == EACCES || err == EPERM) return 403;
    if (err == ENOTDIR) {
        // With O_NOFOLLOW|O_DIRECTORY a symbolic link may report ENOTDIR.
        struct stat st {};
        // Looks at the entry itself, not at its target, to tell a symbolic link from a plain file
        // met where a folder was wanted.
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            return 403;
    }
    return 404;
}

} // namespace

std::optional<std::string> percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        // Needs two characters after '%': "%4" at the end fails, while "%41" decodes to 'A'.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = hexValue(s[i + 1]);
        const int lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a slash, which isPlainName then refuses.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

std::optional<std::vector<std::string>> relativeParts(std::string_view raw) {
    // Nothing after '?' takes part in the path checks.
    if (const std::size_t q = raw.find('?'); q != std::string_view::npos) raw = raw.substr(0, q);
    if (raw.empty() || raw.front() == '/') return std::nullopt;
    // Back slashes and control characters are refused in their raw form here; encoded ones are
    // caught by isPlainName after decoding.
    for (const char c : raw)
        if (c == '\\' || isControl(static_cast<unsigned char>(c))) return std::nullopt;

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = raw.find('/', start);
        const std::string_view piece = raw.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Decoding happens after the split, so "%2e%2e" becomes ".." and "a//b" yields an empty
        // piece, and both are refused.
        auto decoded = percentDecode(piece);
        if (!decoded || !isPlainName(*decoded)) return std::nullopt;
        parts.push_back(std::move(*decoded));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool isPlainName(std::string_view name) {
    // 255 bytes is the largest single name common Linux file systems accept.
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || isControl(static_cast<unsigned char>(c))) return false;
    return true;
}

bool isUploadMonth(std::string_view month) {
    if (month.size() != 6) return false;
    // Only checks for digits; the value is not checked as a real month.
    for (const char c : month)
        if (c < '0' || c > '9') return false;
    return true;
}

Opened openFileBeneath(const std::string& root, const std::vector<std::string>& parts) {
    Opened r;
    if (root.empty() || parts.empty()) {
        r.status = 404;
        return r;
    }
    // Root itself is opened normally, so a link at root is followed; the checks start with its
    // parts.
    UniqueFd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) {
        r.status = 404;
        return r;
    }
    // Every part but the last must be a real folder; moving next into dir closes the folder above.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        UniqueFd next(
            ::openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid()) {
            r.status = statusFor(errno, dir.get(), parts[i]);
            return r;
        }
        dir = std::move(next);
    }
    // O_NONBLOCK keeps a FIFO planted in the folder from stalling the open.
    UniqueFd file(
        ::openat(dir.get(), parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) {
        r.status = statusFor(errno, dir.get(), parts.back());
        return r;
    }
    struct stat st {};
    // fstat on the descriptor examines the very file that was opened, so devices, FIFOs and
    // folders all give 404.
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = 404;
        return r;
    }
    r.fd = std::move(file);
    r.status = 200;
    return r;
}

Opened openOrCreateFolder(const std::string& root, const std::string& name) {
    Opened r;
    UniqueFd dir(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || !isPlainName(name)) {
        r.status = 404;
        return r;
    }
    // An existing entry is accepted here, and the O_NOFOLLOW open after it refuses one that is a
    // symbolic link.
    if (::mkdirat(dir.get(), name.c_str(), 0755) != 0 && errno != EEXIST) {
        r.status = statusFor(errno, dir.get(), name);
        return r;
    }
    UniqueFd sub(
        ::openat(dir.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub.valid()) {
        r.status = statusFor(errno, dir.get(), name);
        return r;
    }
    r.fd = std::move(sub);
    r.status = 200;
    return r;
}

} // namespace PathCheck
