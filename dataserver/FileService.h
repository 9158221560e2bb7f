#pragma once

#include "dataserver/Reply.h"

#include <memory>
#include <string>
#include <string_view>

class Log;

// The file paths: update files for the launcher, and the upload store. None of them needs a
// login; every name is checked against the raw request target before anything is opened.
// Nothing here knows HTTP's wire form: the server hands over targets and body pieces.
class FileService {
public:
    static constexpr std::string_view updatePrefix = "/Velmorant/UpdateFiles/";
    static constexpr std::string_view downloadPrefix = "/Velmorant/FileUpload/";
    static constexpr std::string_view uploadPath = "/Velmorant/Upload";

    FileService(std::string updateDir, std::string uploadDir, Log& log);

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
    std::unique_ptr<Upload> startUpload(std::string_view contentType) const;

private:
    std::string m_updateDir;
    std::string m_uploadDir;
    Log& m_log;
};
