#pragma once

#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
class ContentReader;
} // namespace httplib

class Log;

// The file paths: update files for the launcher, and the upload store. None of them needs a
// login; every name is checked against the raw request target before anything is opened.
class FileService {
public:
    static constexpr std::string_view updatePrefix = "/Velmorant/UpdateFiles/";
    static constexpr std::string_view downloadPrefix = "/Velmorant/FileUpload/";

    FileService(std::string updateDir, std::string uploadDir, Log& log);

    // GET/HEAD of a file path; `rawRest` is the still-encoded target after the prefix.
    void getUpdateFile(std::string_view rawRest, httplib::Response& res) const;
    void getUpload(std::string_view rawRest, httplib::Response& res) const;

    // POST /Velmorant/Upload, read as it streams in.
    void postUpload(const httplib::Request& req, httplib::Response& res,
                    const httplib::ContentReader& reader) const;

private:
    std::string m_updateDir;
    std::string m_uploadDir;
    Log& m_log;
};
