#include "dataserver/FileService.h"

#include "dataserver/JsonText.h"
#include "dataserver/Log.h"
#include "dataserver/PathCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <httplib.h>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

using PathCheck::UniqueFd;

namespace {

void setError(httplib::Response& res, int status, std::string_view kind, std::string_view message) {
    res.status = status;
    res.body = JsonText::error(kind, message);
    res.set_header("Content-Type", "application/json");
}

void sendFile(UniqueFd fd, httplib::Response& res) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        setError(res, 404, "request", "no such file");
        return;
    }
    auto shared = std::make_shared<UniqueFd>(std::move(fd));
    res.status = 200;
    res.set_content_provider(
        std::size_t(st.st_size), "application/octet-stream",
        [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            char buf[64 * 1024];
            const std::size_t want = length < sizeof buf ? length : sizeof buf;
            const ssize_t n = ::pread(shared->get(), buf, want, off_t(offset));
            if (n <= 0) return false; // the file shrank or broke: the connection is cut short
            return sink.write(buf, std::size_t(n));
        });
}

void serve(const std::string& root, const std::vector<std::string>& parts, httplib::Response& res) {
    PathCheck::Opened opened = PathCheck::openFileBeneath(root, parts);
    if (opened.status == 403)
        setError(res, 403, "request", "this path is not allowed");
    else if (opened.status != 200)
        setError(res, 404, "request", "no such file");
    else
        sendFile(std::move(opened.fd), res);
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
std::string uploadName(const std::string& filename) {
    if (filename.find('%') != std::string::npos)
        if (auto decoded = PathCheck::percentDecode(filename)) return *decoded;
    return filename;
}

} // namespace

FileService::FileService(std::string updateDir, std::string uploadDir, Log& log)
    : m_updateDir(std::move(updateDir)), m_uploadDir(std::move(uploadDir)), m_log(log) {}

void FileService::getUpdateFile(std::string_view rawRest, httplib::Response& res) const {
    const auto parts = PathCheck::relativeParts(rawRest);
    if (!parts) {
        setError(res, 403, "request", "this path is not allowed");
        return;
    }
    serve(m_updateDir, *parts, res);
}

void FileService::getUpload(std::string_view rawRest, httplib::Response& res) const {
    const auto parts = PathCheck::relativeParts(rawRest);
    if (!parts) {
        setError(res, 403, "request", "this path is not allowed");
        return;
    }
    if (parts->size() != 2 || !PathCheck::isUploadMonth((*parts)[0])) {
        setError(res, 404, "request", "no such file");
        return;
    }
    serve(m_uploadDir, *parts, res);
}

void FileService::postUpload(const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader& reader) const {
    if (!req.is_multipart_form_data()) {
        // Read and drop the body so the connection stays usable.
        reader([](const char*, std::size_t) { return true; });
        setError(res, 400, "request", "an upload must be multipart/form-data");
        return;
    }

    // The month may come before or after the file: a file that arrives first is written to the
    // upload folder itself and moved into its month folder at the end.
    struct State {
        std::string part;
        std::string month;
        bool sawMonth = false;
        bool sawFile = false;
        std::string name;
        bool nameOk = false;
        UniqueFd dir; // where the temporary file lies
        UniqueFd file;
        std::string temp;
        bool writeFailed = false;
        int writeErrno = 0;
    } st;
    struct Cleanup {
        State& st;
        ~Cleanup() {
            if (!st.temp.empty() && st.dir.valid()) ::unlinkat(st.dir.get(), st.temp.c_str(), 0);
        }
    } cleanup{st};

    const bool configured = !m_uploadDir.empty();
    const bool read = reader(
        [&](const httplib::MultipartFormData& part) {
            st.part = part.name;
            if (part.name == "UploadDate") {
                st.month.clear();
                st.sawMonth = true;
            } else if (part.name == "UploadFile" && !st.sawFile) {
                st.sawFile = true;
                st.name = uploadName(part.filename);
                st.nameOk = PathCheck::isPlainName(st.name);
                if (!st.nameOk || !configured) return true;
                PathCheck::Opened dir =
                    st.sawMonth && PathCheck::isUploadMonth(st.month)
                        ? PathCheck::openOrCreateFolder(m_uploadDir, st.month)
                        : PathCheck::Opened{UniqueFd(::open(m_uploadDir.c_str(),
                                                            O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
                                            200};
                if (!dir.fd.valid()) return true; // answered once the body is read
                st.temp = tempName();
                st.file =
                    UniqueFd(::openat(dir.fd.get(), st.temp.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
                st.dir = std::move(dir.fd);
                if (!st.file.valid()) {
                    st.temp.clear();
                    st.writeFailed = true;
                    st.writeErrno = errno;
                }
            } else {
                st.part.clear(); // other fields and further files are ignored
            }
            return true;
        },
        [&](const char* data, std::size_t n) {
            if (st.part == "UploadDate") {
                if (st.month.size() < 16) st.month.append(data, n < 16 ? n : 16);
            } else if (st.part == "UploadFile" && st.file.valid() && !st.writeFailed) {
                while (n > 0) {
                    const ssize_t w = ::write(st.file.get(), data, n);
                    if (w < 0 && errno == EINTR) continue;
                    if (w <= 0) {
                        st.writeFailed = true;
                        st.writeErrno = errno;
                        break;
                    }
                    data += w;
                    n -= std::size_t(w);
                }
            }
            return true;
        });
    if (!read) {
        setError(res, 400, "request", "the upload could not be read");
        return;
    }
    if (!st.sawMonth || !PathCheck::isUploadMonth(st.month)) {
        setError(res, 400, "request", "UploadDate must be six digits (YYYYMM)");
        return;
    }
    if (!st.sawFile) {
        setError(res, 400, "request", "the upload has no UploadFile part");
        return;
    }
    if (!st.nameOk) {
        setError(res, 403, "request", "this file name is not allowed");
        return;
    }
    if (!configured) {
        setError(res, 503, "server", "this server keeps no uploads");
        return;
    }
    PathCheck::Opened monthDir = PathCheck::openOrCreateFolder(m_uploadDir, st.month);
    if (monthDir.status == 403) {
        setError(res, 403, "request", "this path is not allowed");
        return;
    }
    if (!monthDir.fd.valid() || !st.file.valid() || st.writeFailed || ::fsync(st.file.get()) != 0) {
        const int err = st.writeErrno ? st.writeErrno : errno;
        m_log.write("upload of " + st.month + "/" + st.name + " failed: " + std::strerror(err));
        setError(res, 503, "server",
                 std::string("the upload could not be stored: ") + std::strerror(err));
        return;
    }
    st.file.reset();
    if (::renameat(st.dir.get(), st.temp.c_str(), monthDir.fd.get(), st.name.c_str()) != 0) {
        const int err = errno;
        if (err == EISDIR || err == ENOTEMPTY || err == EEXIST) {
            setError(res, 403, "request", "a folder of that name is in the way");
        } else {
            m_log.write("upload of " + st.month + "/" + st.name + " failed: " + std::strerror(err));
            setError(res, 503, "server",
                     std::string("the upload could not be stored: ") + std::strerror(err));
        }
        return;
    }
    st.temp.clear(); // renamed: nothing to clean up
    const std::string stored = st.month + "/" + st.name;
    m_log.write("upload stored " + stored);
    res.status = 200;
    res.body = "{\"stored\":";
    JsonText::appendString(res.body, stored);
    res.body += "}";
    res.set_header("Content-Type", "application/json");
}
