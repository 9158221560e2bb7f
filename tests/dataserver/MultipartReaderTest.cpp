// The upload's multipart reader on bodies cut into pieces at every size: a boundary split across
// two pieces must be found as surely as one inside a piece, and nothing of it may leak into a
// part's data.
#include "dataserver/MultipartReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One part as the reader's callbacks report it. The defaulted == lets EXPECT_EQ compare whole
// vectors of parts.
struct Part {
    std::string name;
    std::string filename;
    std::string data;
    bool operator==(const Part&) const = default;
};

// Prints only the data size, so a failed comparison stays short even for the 3000-byte part.
std::ostream& operator<<(std::ostream& os, const Part& p) {
    return os << "{" << p.name << ", " << p.filename << ", " << p.data.size() << " bytes}";
}

struct Outcome {
    std::vector<Part> parts;
    bool fed = true;
    bool complete = false;
};

// Feeds body in slices of `piece` bytes and stops at the first slice the reader refuses. The first
// callback opens a part with its name and filename; the second appends bytes to the newest part.
// The guard drops any data reported before a part was opened.
Outcome readInPieces(const std::string& boundary, const std::string& body, std::size_t piece) {
    Outcome out;
    MultipartReader reader(
        boundary,
        [&](std::string_view name, std::string_view filename) {
            out.parts.push_back({std::string(name), std::string(filename), {}});
        },
        [&](std::string_view bytes) {
            if (!out.parts.empty()) out.parts.back().data.append(bytes);
        });
    // For a 10-byte body and piece 3, slices start at 0, 3, 6 and 9, and substr clips the last one
    // to a single byte.
    for (std::size_t at = 0; at < body.size() && out.fed; at += piece)
        out.fed = reader.feed(std::string_view(body).substr(at, piece));
    // Checked after the loop, so a refused slice and a body that lacks its closing delimiter both
    // leave complete false.
    out.complete = reader.complete();
    return out;
}

// The boundary as the reader receives it, without the leading "--" it carries in the body.
const std::string kBoundary = "----VelBoundary7MA4YWxkTrZu0gW";

// The part ends with the CRLF that belongs to the next delimiter line, not to the value.
std::string field(const std::string& name, const std::string& value) {
    return "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
           value + "\r\n";
}

// A non-empty disposition replaces the whole Content-Disposition value, so filename is then
// ignored.
std::string file(const std::string& filename, const std::string& content,
                 const std::string& disposition = "") {
    return "--" + kBoundary + "\r\nContent-Disposition: " +
           (disposition.empty() ? "form-data; name=\"UploadFile\"; filename=\"" + filename + "\""
                                : disposition) +
           "\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n";
}

const std::string kEnd = "--" + kBoundary + "--\r\n";

// Bytes that look like the start of a boundary without being one.
std::string nearMisses() {
    // A cut boundary prefix followed by x, a lone dash, a "--" with nothing after it, and the full
    // boundary without its "--". None of these may end the part.
    std::string s = "\r\n--" + kBoundary.substr(0, 10) + "x\r\n-\r\n--\r\n" + kBoundary + "\r\n";
    // Since 7 is odd, i*7 mod 256 runs through every byte value, including CR, LF and '-', well
    // within 3000 steps.
    for (int i = 0; i < 3000; ++i)
        s.push_back(char(i * 7 & 0xff));
    // Ends with CRLF, "--" and all of the boundary except its last character. The reader must hold
    // these bytes until the mismatch and then give them back as data.
    return s + "\r\n--" + kBoundary.substr(0, kBoundary.size() - 1);
}

TEST(MultipartReader, PartsComeWholeWhateverThePieces) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<Part> parts;
    };
    const std::string tricky = nearMisses();
    const Case cases[] = {
        {"date then file",
         field("UploadDate", "209901") + file("a.txt", "hello") + kEnd,
         {{"UploadDate", "", "209901"}, {"UploadFile", "a.txt", "hello"}}},
        {"file then date, preamble and epilogue",
         "preamble to ignore\r\n" + file("b.bin", tricky) + field("UploadDate", "209902") + kEnd +
             "epilogue",
         {{"UploadFile", "b.bin", tricky}, {"UploadDate", "", "209902"}}},
        {"empty file, Korean name with blanks",
         file("공지 사항.txt", "") + kEnd,
         {{"UploadFile", "공지 사항.txt", ""}}},
        {"back slashes kept as sent",
         file("sub\\escape.txt", "x") + kEnd,
         {{"UploadFile", "sub\\escape.txt", "x"}}},
        {"filename* wins, still encoded",
         file("", "x",
              "form-data; name=\"UploadFile\"; filename=\"plain.txt\"; "
              "filename*=UTF-8''%EA%B3%B5.txt") +
             kEnd,
         {{"UploadFile", "%EA%B3%B5.txt", "x"}}},
        {"case of the header and unquoted name",
         "--" + kBoundary +
             "\r\ncontent-disposition: Form-Data; NAME=UploadDate\r\n\r\n209903\r\n" + kEnd,
         {{"UploadDate", "", "209903"}}},
        {"blanks after the boundary",
         "--" + kBoundary + "  \r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" + kEnd,
         {{"a", "", "1"}}},
    };
    for (const Case& c : cases) {
        // Sizes 1, 2, 3 and 7 split delimiters at many offsets, one size fits a whole delimiter
        // into a single piece, and 4096 and the body size feed the body in large pieces.
        for (const std::size_t piece :
             {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7),
              std::size_t(kBoundary.size() + 3), std::size_t(4096), c.body.size()}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            const Outcome o = readInPieces(kBoundary, c.body, piece);
            // Whatever the slicing, every slice must be accepted and the closing delimiter seen.
            EXPECT_TRUE(o.fed);
            EXPECT_TRUE(o.complete);
            EXPECT_EQ(o.parts, c.parts);
        }
    }
}

TEST(MultipartReader, BrokenBodiesAreNotComplete) {
    struct Case {
        const char* what;
        std::string body;
        bool fed; // whether the reader still took it (it only lacks its end)
    };
    // Bodies that only lack their end are taken but stay incomplete. Part headers the reader
    // rejects, junk after a delimiter, or headers that never end must make feed return false.
    const Case cases[] = {
        {"no closing boundary", field("UploadDate", "209901") + file("a.txt", "cut short"), true},
        {"no boundary at all", "just bytes", true},
        {"a part without Content-Disposition",
         "--" + kBoundary + "\r\nContent-Type: text/plain\r\n\r\nx\r\n" + kEnd, false},
        {"not form-data", "--" + kBoundary + "\r\nContent-Disposition: inline\r\n\r\nx\r\n" + kEnd,
         false},
        {"a header line without a colon",
         "--" + kBoundary + "\r\nContent-Disposition form-data\r\n\r\nx\r\n" + kEnd, false},
        {"junk after the boundary", "--" + kBoundary + "junk\r\n" + kEnd, false},
        {"endless part headers",
         "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + std::string(20000, 'n'),
         false},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t(1), std::size_t(5), c.body.size()}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            const Outcome o = readInPieces(kBoundary, c.body, piece);
            // The loop stops at the refusing slice, so fed is the same for every piece size.
            EXPECT_EQ(o.fed, c.fed);
            EXPECT_FALSE(o.complete);
        }
    }
}

// Only multipart/form-data is accepted, with type and parameter names matched without case. A
// quoted boundary keeps its blanks and semicolons; a missing or empty boundary is refused.
TEST(MultipartReader, BoundaryOfTheContentType) {
    struct Case {
        const char* contentType;
        const char* boundary; // nullptr: refused
    };
    const Case cases[] = {
        {"multipart/form-data; boundary=abc", "abc"},
        {"Multipart/Form-Data;boundary=\"a b;c\"", "a b;c"},
        {"multipart/form-data; charset=utf-8; boundary=xyz", "xyz"},
        {"multipart/form-data", nullptr},
        {"multipart/form-data; boundary=", nullptr},
        {"multipart/mixed; boundary=abc", nullptr},
        {"application/json", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        const auto b = MultipartReader::boundaryOf(c.contentType);
        if (c.boundary) {
            EXPECT_EQ(b, std::optional<std::string>(c.boundary));
        } else {
            // The message is streamed only when the expectation fails, that is when a boundary
            // came back, so *b is valid whenever it is read.
            EXPECT_FALSE(b.has_value()) << *b;
        }
    }
    // 71 characters is one more than the 70 a multipart boundary may have, so this boundary is
    // refused.
    EXPECT_FALSE(
        MultipartReader::boundaryOf("multipart/form-data; boundary=" + std::string(71, 'b')));
}

} // namespace
