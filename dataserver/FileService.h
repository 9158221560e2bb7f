#pragma once

#include "dataserver/Reply.h"

#include <memory>
#include <string>
#include <string_view>

class Log;

class UploadDiscards;

// The file paths: update files for the launcher, and the upload store. None of them needs a
// login; every name is checked against the raw request target before anything is opened.
// Nothing here knows HTTP's wire form: the server hands over targets and body pieces.
//
// An upload never replaces a stored file: a name already taken in its month is refused (409),
// so the uploader picks another. Nor is a stored file removed, but by the upload's own discard
// token, which only its answer carries and which is good for a short while: the uploader takes
// back a file whose notice could not be written, and nobody can remove anything else.
class FileService {
public:
    static constexpr std::string_view updatePrefix = "/Velmorant/UpdateFiles/";
    static constexpr std::string_view downloadPrefix = "/Velmorant/FileUpload/";
    static constexpr std::string_view uploadPath = "/Velmorant/Upload";

    // The header of a discard request that carries the upload's token.
    static constexpr std::string_view discardHeader = "X-Upload-Discard";

    FileService(std::string updateDir, std::string uploadDir, Log& log);
    ~FileService();
    FileService(const FileService&) = delete;
    FileService& operator=(const FileService&) = delete;

    // GET/HEAD of a file path; `rawRest` is the still-encoded target after the prefix.
    Reply getUpdateFile(std::string_view rawRest) const;
    Reply getUpload(std::string_view rawRest) const;

    // POST /Velmorant/Upload, written to disk as its body streams in. An upload dropped before
    // finish() (the body broke off or was too large) leaves nothing behind.
    class Upload {
    public:
        virtual ~Upload() = default;
        // The next piece of the body.
        virtual void feed(std::string_view bytes) = 0;
        // The body is whole: stores the file and answers.
        virtual Reply finish() = 0;
    };
    std::unique_ptr<Upload> startUpload(std::string_view contentType);

    // DELETE of an upload path with the token its upload was answered with: the file goes,
    // if it is still the one that upload stored. Any other token, path or file is refused.
    Reply discardUpload(std::string_view rawRest, std::string_view token);

private:
    std::string m_updateDir;
    std::string m_uploadDir;
    Log& m_log;
    std::unique_ptr<UploadDiscards> m_discards;
};
