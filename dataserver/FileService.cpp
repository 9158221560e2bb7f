#include "dataserver/FileService.h"

#include "dataserver/Log.h"
#include "dataserver/MultipartReader.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using PathCheck::UniqueFd;

// The discard tokens of recent uploads, each for the one file its upload stored. A token is
// good once, and only for a while: long enough for the uploader to write its notice, or learn
// that it could not. Kept in memory: after a restart an upload's file simply stays.
class UploadDiscards {
public:
    struct Stored {
        std::string month, name;
        dev_t device = 0;
        ino_t inode = 0;
    };

    std::string issue(Stored stored) {
        const Clock::time_point now = Clock::now();
        std::string token = randomHex(16);
        std::lock_guard lock(m_mutex);
        std::erase_if(m_tokens, [&](const auto& t) { return t.second.until <= now; });
        // A flood of uploads costs the oldest their tokens, never the server its memory.
        while (m_tokens.size() >= kMaxTokens) {
            auto oldest = m_tokens.begin();
            for (auto it = m_tokens.begin(); it != m_tokens.end(); ++it)
                if (it->second.until < oldest->second.until) oldest = it;
            m_tokens.erase(oldest);
        }
        m_tokens[token] = {std::move(stored), now + kWindow};
        return token;
    }

    // The stored file of a token still good for month/name; the token is spent.
    std::optional<Stored> take(std::string_view token, const std::string& month,
                               const std::string& name) {
        std::lock_guard lock(m_mutex);
        const auto it = m_tokens.find(std::string(token));
        if (it == m_tokens.end() || it->second.until <= Clock::now() ||
            it->second.stored.month != month || it->second.stored.name != name)
            return std::nullopt;
        Stored stored = std::move(it->second.stored);
        m_tokens.erase(it);
        return stored;
    }

    static std::string randomHex(std::size_t bytes) {
        unsigned char buf[32] = {};
        if (bytes > sizeof buf || getrandom(buf, bytes, 0) != ssize_t(bytes))
            throw std::runtime_error("no random source");
        static const char hex[] = "0123456789abcdef";
        std::string out;
        for (std::size_t i = 0; i < bytes; ++i) {
            out.push_back(hex[buf[i] >> 4]);
            out.push_back(hex[buf[i] & 15]);
        }
        return out;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kWindow = std::chrono::minutes(15);
    static constexpr std::size_t kMaxTokens = 4096;
    struct Entry {
        Stored stored;
        Clock::time_point until;
    };
    std::mutex m_mutex;
    std::map<std::string, Entry, std::less<>> m_tokens;
};

namespace {

Reply serve(const std::string& root, const std::vector<std::string>& parts) {
    PathCheck::Opened opened = PathCheck::openFileBeneath(root, parts);
    if (opened.status == 403) return Reply::error(403, "request", "this path is not allowed");
    struct stat st {};
    if (opened.status != 200 || ::fstat(opened.fd.get(), &st) != 0)
        return Reply::error(404, "request", "no such file");
    Reply r;
    r.file = std::move(opened.fd);
    r.fileSize = std::uint64_t(st.st_size);
    return r;
}

std::string tempName() {
    return ".upload-" + UploadDiscards::randomHex(8) + ".part";
}

// Puts the file under its name only while that name is free: a stored file is never replaced,
// not even by two uploads of one name at once. renameat2 where the file system knows
// RENAME_NOREPLACE, else a hard link (which fails on a taken name just the same) and the
// temporary name removed. 0, or the errno.
int placeWithoutReplacing(int fromDir, const char* from, int toDir, const char* to) {
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::linkat(fromDir, from, toDir, to, 0) != 0) return errno;
    ::unlinkat(fromDir, from, 0);
    return 0;
}

// The part's file name, percent-decoded when it was sent encoded.
std::string uploadName(std::string_view filename) {
    if (filename.find('%') != std::string_view::npos)
        if (auto decoded = PathCheck::percentDecode(filename)) return *decoded;
    return std::string(filename);
}

// An upload that is not multipart/form-data: its body is read and dropped, so the connection
// stays usable, and refused.
class RefusedUpload : public FileService::Upload {
public:
    void feed(std::string_view) override {}
    Reply finish() override {
        return Reply::error(400, "request", "an upload must be multipart/form-data");
    }
};

// The month may come before or after the file: a file that arrives first is written to the
// upload folder itself and moved into its month folder at the end.
class MultipartUpload : public FileService::Upload {
public:
    MultipartUpload(std::string_view boundary, const std::string& uploadDir, Log& log,
                    UploadDiscards& discards)
        : m_reader(
              boundary,
              [this](std::string_view name, std::string_view filename) { part(name, filename); },
              [this](std::string_view bytes) { data(bytes); }),
          m_uploadDir(uploadDir), m_log(log), m_discards(discards) {}

    ~MultipartUpload() override {
        if (!m_temp.empty() && m_dir.valid()) ::unlinkat(m_dir.get(), m_temp.c_str(), 0);
    }

    void feed(std::string_view bytes) override { m_readOk = m_readOk && m_reader.feed(bytes); }

    Reply finish() override;

private:
    void part(std::string_view name, std::string_view filename);
    void data(std::string_view bytes);
    Reply storeFailed(int err);

    MultipartReader m_reader;
    const std::string& m_uploadDir;
    Log& m_log;
    UploadDiscards& m_discards;
    bool m_readOk = true;
    std::string m_part;
    std::string m_month;
    bool m_sawMonth = false;
    bool m_sawFile = false;
    std::string m_name;
    bool m_nameOk = false;
    UniqueFd m_dir; // where the temporary file lies
    UniqueFd m_file;
    std::string m_temp;
    bool m_writeFailed = false;
    int m_writeErrno = 0;
};

void MultipartUpload::part(std::string_view name, std::string_view filename) {
    m_part = name;
    if (name == "UploadDate") {
        m_month.clear();
        m_sawMonth = true;
        return;
    }
    if (name != "UploadFile" || m_sawFile) {
        m_part.clear(); // other fields and further files are ignored
        return;
    }
    m_sawFile = true;
    m_name = uploadName(filename);
    m_nameOk = PathCheck::isPlainName(m_name);
    if (!m_nameOk || m_uploadDir.empty()) return;
    PathCheck::Opened dir =
        m_sawMonth && PathCheck::isUploadMonth(m_month)
            ? PathCheck::openOrCreateFolder(m_uploadDir, m_month)
            : PathCheck::Opened{
                  UniqueFd(::open(m_uploadDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), 200};
    if (!dir.fd.valid()) return; // answered once the body is read
    m_temp = tempName();
    m_file = UniqueFd(::openat(dir.fd.get(), m_temp.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    m_dir = std::move(dir.fd);
    if (!m_file.valid()) {
        m_temp.clear();
        m_writeFailed = true;
        m_writeErrno = errno;
    }
}

void MultipartUpload::data(std::string_view bytes) {
    if (m_part == "UploadDate") {
        if (m_month.size() < 16) m_month.append(bytes.substr(0, 16));
        return;
    }
    if (m_part != "UploadFile" || !m_file.valid() || m_writeFailed) return;
    while (!bytes.empty()) {
        const ssize_t w = ::write(m_file.get(), bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            m_writeFailed = true;
            m_writeErrno = errno;
            return;
        }
        bytes.remove_prefix(std::size_t(w));
    }
}

Reply MultipartUpload::storeFailed(int err) {
    m_log.write("upload of " + m_month + "/" + m_name + " failed: " + std::strerror(err));
    return Reply::error(503, "server",
                        std::string("the upload could not be stored: ") + std::strerror(err));
}

Reply MultipartUpload::finish() {
    if (!m_readOk || !m_reader.complete())
        return Reply::error(400, "request", "the upload could not be read");
    if (!m_sawMonth || !PathCheck::isUploadMonth(m_month))
        return Reply::error(400, "request", "UploadDate must be six digits (YYYYMM)");
    if (!m_sawFile) return Reply::error(400, "request", "the upload has no UploadFile part");
    if (!m_nameOk) return Reply::error(403, "request", "this file name is not allowed");
    if (m_uploadDir.empty()) return Reply::error(503, "server", "this server keeps no uploads");
    PathCheck::Opened monthDir = PathCheck::openOrCreateFolder(m_uploadDir, m_month);
    if (monthDir.status == 403) return Reply::error(403, "request", "this path is not allowed");
    struct stat st {};
    if (!monthDir.fd.valid() || !m_file.valid() || m_writeFailed || ::fsync(m_file.get()) != 0 ||
        ::fstat(m_file.get(), &st) != 0)
        return storeFailed(m_writeErrno ? m_writeErrno : errno);
    m_file.reset();
    if (const int err =
            placeWithoutReplacing(m_dir.get(), m_temp.c_str(), monthDir.fd.get(), m_name.c_str())) {
        if (err == EEXIST || err == ENOTEMPTY || err == EISDIR)
            return Reply::error(409, "request", "a file of that name is already stored");
        return storeFailed(err);
    }
    m_temp.clear(); // in place: nothing to clean up
    const std::string stored = m_month + "/" + m_name;
    m_log.write("upload stored " + stored);
    std::string body = "{\"stored\":";
    JsonText::appendString(body, stored);
    body += ",\"discard\":";
    JsonText::appendString(body, m_discards.issue({m_month, m_name, st.st_dev, st.st_ino}));
    body += "}";
    return Reply::json(200, std::move(body));
}

} // namespace

FileService::FileService(std::string updateDir, std::string uploadDir, Log& log)
    : m_updateDir(std::move(updateDir)), m_uploadDir(std::move(uploadDir)), m_log(log),
      m_discards(std::make_unique<UploadDiscards>()) {}

FileService::~FileService() = default;

Reply FileService::getUpdateFile(std::string_view rawRest) const {
    const auto parts = PathCheck::relativeParts(rawRest);
    if (!parts) return Reply::error(403, "request", "this path is not allowed");
    return serve(m_updateDir, *parts);
}

Reply FileService::getUpload(std::string_view rawRest) const {
    const auto parts = PathCheck::relativeParts(rawRest);
    if (!parts) return Reply::error(403, "request", "this path is not allowed");
    if (parts->size() != 2 || !PathCheck::isUploadMonth((*parts)[0]))
        return Reply::error(404, "request", "no such file");
    return serve(m_uploadDir, *parts);
}

std::unique_ptr<FileService::Upload> FileService::startUpload(std::string_view contentType) {
    const std::optional<std::string> boundary = MultipartReader::boundaryOf(contentType);
    if (!boundary) return std::make_unique<RefusedUpload>();
    return std::make_unique<MultipartUpload>(*boundary, m_uploadDir, m_log, *m_discards);
}

Reply FileService::discardUpload(std::string_view rawRest, std::string_view token) {
    const auto parts = PathCheck::relativeParts(rawRest);
    if (!parts) return Reply::error(403, "request", "this path is not allowed");
    if (parts->size() != 2 || !PathCheck::isUploadMonth((*parts)[0]))
        return Reply::error(404, "request", "no such file");
    const std::string& month = (*parts)[0];
    const std::string& name = (*parts)[1];
    const std::optional<UploadDiscards::Stored> stored = m_discards->take(token, month, name);
    if (!stored)
        return Reply::error(
            403, "request",
            "a stored file is removed only with its own upload's discard token, soon after");
    // The month folder as it is, never through a link; the file only when it is still the one
    // that upload stored.
    const UniqueFd root(::open(m_uploadDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const UniqueFd dir(root.valid() ? ::openat(root.get(), month.c_str(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                                    : -1);
    struct stat st {};
    if (!dir.valid() || ::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode) || st.st_dev != stored->device || st.st_ino != stored->inode)
        return Reply::error(404, "request", "no such file");
    if (::unlinkat(dir.get(), name.c_str(), 0) != 0) {
        const int err = errno;
        m_log.write("discard of " + month + "/" + name + " failed: " + std::strerror(err));
        return Reply::error(503, "server",
                            std::string("the file could not be removed: ") + std::strerror(err));
    }
    m_log.write("upload discarded " + month + "/" + name);
    std::string body = "{\"discarded\":";
    JsonText::appendString(body, month + "/" + name);
    body += "}";
    return Reply::json(200, std::move(body));
}
