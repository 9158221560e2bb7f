#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads a multipart/form-data body as it streams in, in pieces of any size: it reports each
// part's start (its field name and file name) and then the part's bytes, without ever holding
// more of a part than a boundary's length. The upload path writes a file part straight to disk
// this way, however large it is.
class MultipartReader {
public:
    using PartStart = std::function<void(std::string_view name, std::string_view filename)>;
    using PartData = std::function<void(std::string_view bytes)>;

    MultipartReader(std::string_view boundary, PartStart onPart, PartData onData);

    // The boundary of a Content-Type value `multipart/form-data; boundary=...` (quoted or not);
    // nullopt when the type is another or the boundary is missing or too long.
    static std::optional<std::string> boundaryOf(std::string_view contentType);

    // The next piece of the body. False once the body turned out malformed; nothing more is
    // reported then.
    bool feed(std::string_view bytes);

    // Whether the closing boundary has come: the body was whole.
    bool complete() const { return m_state == State::Epilogue; }

private:
    enum class State { Preamble, AfterBoundary, Headers, Data, Epilogue, Failed };

    bool step(); // handles what m_held allows; false when it needs more bytes
    bool startPart(std::string_view headers);

    std::string m_delimiter; // CRLF "--" boundary
    PartStart m_onPart;
    PartData m_onData;
    State m_state = State::Preamble;
    std::string m_held;    // bytes not yet handled
    std::size_t m_pos = 0; // where m_held's unhandled bytes begin
};
