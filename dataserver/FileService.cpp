#include "dataserver/FileService.h"

#include "dataserver/Log.h"
#include "dataserver/MultipartReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using PathCheck::UniqueFd;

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
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, 0) != sizeof bytes)
        throw std::runtime_error("no random source");
    static const char hex[] = "0123456789abcdef";
    std::string name = ".upload-";
    for (const unsigned char b : bytes) {
        name.push_back(hex[b >> 4]);
        name.push_back(hex[b & 15]);
    }
    return name + ".part";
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
    MultipartUpload(std::string_view boundary, const std::string& uploadDir, Log& log)
        : m_reader(
              boundary,
              [this](std::string_view name, std::string_view filename) { part(name, filename); },
              [this](std::string_view bytes) { data(bytes); }),
          m_uploadDir(uploadDir), m_log(log) {}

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
    if (!monthDir.fd.valid() || !m_file.valid() || m_writeFailed || ::fsync(m_file.get()) != 0)
        return storeFailed(m_writeErrno ? m_writeErrno : errno);
    m_file.reset();
    if (::renameat(m_dir.get(), m_temp.c_str(), monthDir.fd.get(), m_name.c_str()) != 0) {
        const int err = errno;
        if (err == EISDIR || err == ENOTEMPTY || err == EEXIST)
            return Reply::error(403, "request", "a folder of that name is in the way");
        return storeFailed(err);
    }
    m_temp.clear(); // renamed: nothing to clean up
    const std::string stored = m_month + "/" + m_name;
    m_log.write("upload stored " + stored);
    std::string body = "{\"stored\":";
    JsonText::appendString(body, stored);
    body += "}";
    return Reply::json(200, std::move(body));
}

} // namespace

FileService::FileService(std::string updateDir, std::string uploadDir, Log& log)
    : m_updateDir(std::move(updateDir)), m_uploadDir(std::move(uploadDir)), m_log(log) {}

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

std::unique_ptr<FileService::Upload> FileService::startUpload(std::string_view contentType) const {
    const std::optional<std::string> boundary = MultipartReader::boundaryOf(contentType);
    if (!boundary) return std::make_unique<RefusedUpload>();
    return std::make_unique<MultipartUpload>(*boundary, m_uploadDir, m_log);
}
