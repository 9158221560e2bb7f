// The file paths at the HTTP level, with targets sent exactly as an attacker would type them.
#include "HttpTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace HttpTest;

namespace {

// Reads the whole file in binary mode, so CR LF pairs, NUL bytes and high bytes compare exactly
// against the uploaded content.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps ASCII letters, digits, '.', '-' and '_' and turns every other byte into %XX with uppercase
// hex. It works byte by byte, so each UTF-8 Korean letter becomes three escapes, a blank becomes
// %20, and '/' is escaped too. For that reason it is applied to one name at a time, never to a
// whole path.
std::string percentEncode(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : s) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            // The high nibble comes first, then the low one. For example, a blank (0x20) gives '2'
            // then '0'.
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Builds the request with the target pasted in unchanged, so escapes, backslashes and dot segments
// reach the server as written. Connection: close ends the exchange after one answer.
std::string get(const std::string& rawTarget) {
    return "GET " + rawTarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// Months far ahead, so real uploads never collide with the test's.
const std::string kMonth = "209901";
// SetUp makes kLinkedMonth a directory link to the outside folder. Uploads land in
// kRoundTripMonth, which cleanUp removes with the other two.
const std::string kLinkedMonth = "209902";
const std::string kRoundTripMonth = "209903";

// Builds an update tree and upload month folders that hold real files next to file and directory
// links leading out of both roots. A request that follows a link can then be told apart from one
// that is refused.
class FileServiceHttp : public ::testing::Test {
protected:
    // The outside folder and its secret come first because the links point at them. cleanUp runs
    // before anything is created: fs::create_symlink throws on an existing path, so leftovers from
    // an aborted run would break SetUp.
    void SetUp() override {
        ASSERT_FALSE(env().updateDir.empty());
        ASSERT_FALSE(env().uploadDir.empty());
        updateRoot = fs::path(env().updateDir);
        uploadRoot = fs::path(env().uploadDir);
        // mkdtemp rewrites the XXXXXX in place, so tmpl holds the created path afterwards.
        char tmpl[] = "/tmp/vel-ds-outside-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        outside = tmpl;
        std::ofstream(outside / "secret.txt") << "must not leak";
        cleanUp();

        fs::create_directories(updateRoot / "ds-test" / "sub");
        std::ofstream(updateRoot / "ds-test" / "inside.txt") << "update file";
        // A nested name with Korean letters and a blank checks that a percent-decoded UTF-8 name
        // is served.
        std::ofstream(updateRoot / "ds-test" / "sub" / "새 파일.txt") << "nested";
        // A file link and a directory link inside the update root both lead to the outside folder.
        // Every request through them is expected to give 403.
        fs::create_symlink(outside / "secret.txt", updateRoot / "ds-test" / "link-out");
        fs::create_directory_symlink(outside, updateRoot / "ds-test" / "dirlink");

        fs::create_directories(uploadRoot / kMonth);
        std::ofstream(uploadRoot / kMonth / "stored.txt") << "uploaded file";
        fs::create_symlink(outside / "secret.txt", uploadRoot / kMonth / "link-out");
        fs::create_directory_symlink(outside, uploadRoot / kLinkedMonth);
    }
    void TearDown() override {
        cleanUp();
        fs::remove_all(outside);
    }
    // Uses the error_code overloads so that missing paths do not throw. It runs from both SetUp
    // and TearDown.
    void cleanUp() {
        std::error_code ec;
        fs::remove_all(updateRoot / "ds-test", ec);
        for (const std::string& m : {kMonth, kLinkedMonth, kRoundTripMonth})
            fs::remove_all(uploadRoot / m, ec);
    }

    // Posts a multipart form with an UploadDate field and an UploadFile part. fileFirst swaps
    // their order, so the server cannot count on the date arriving before the file.
    httplib::Result sendUpload(const std::string& month, const std::string& fileName,
                               const std::string& content, bool fileFirst = false) {
        httplib::MultipartFormDataItems items;
        const httplib::MultipartFormData date{"UploadDate", month, "", ""};
        const httplib::MultipartFormData file{"UploadFile", content, fileName,
                                              "application/octet-stream"};
        items.push_back(fileFirst ? file : date);
        items.push_back(fileFirst ? date : file);
        return client()->Post("/Velmorant/Upload", items);
    }

    fs::path updateRoot;
    fs::path uploadRoot;
    fs::path outside;
};

TEST_F(FileServiceHttp, PathAttemptsOutsideTheFoldersAreRefused) {
    struct Case {
        std::string target; // raw request target, sent byte for byte
        int status;
    };
    const std::string u = "/Velmorant/UpdateFiles/";
    const std::string f = "/Velmorant/FileUpload/";
    const Case cases[] = {
        // What must work, so the refusals below are refusals of the path and nothing else.
        {u + "ds-test/inside.txt", 200},
        {u + "ds-test/sub/" + percentEncode("새 파일.txt"), 200},
        {u + "ds-test/inside.txt?v=2", 200},
        {f + kMonth + "/stored.txt", 200},
        {u + "ds-test/missing.txt", 404},
        {f + kMonth + "/missing.txt", 404},

        {u + "../secret.txt", 403},
        {u + "ds-test/../ds-test/inside.txt", 403},
        {u + "ds-test/./inside.txt", 403},
        {u + "%2e%2e/secret.txt", 403},
        {u + "%2E%2E/%2E%2E/etc/passwd", 403},
        {u + ".%2e/secret.txt", 403},
        {u + "ds-test%2Finside.txt", 403},
        {u + "ds-test%2finside.txt", 403},
        {u + "..%2F..%2Fetc%2Fpasswd", 403},
        {u + "ds-test%5Cinside.txt", 403},
        {u + "ds-test%5cinside.txt", 403},
        {u + "ds-test\\inside.txt", 403},
        {u + "..\\..\\etc\\passwd", 403},
        {u + "/etc/passwd", 403},
        {u + "%2Fetc%2Fpasswd", 403},
        {u + "ds-test//inside.txt", 403},
        {u + "ds-test/inside.txt%00.png", 403},
        {u + "ds-test/inside%0A.txt", 403},
        {u + "ds-test/link-out", 403},
        {u + "ds-test/dirlink/secret.txt", 403},
        {u + "%zz", 403},

        {f + kMonth + "/../../secret.txt", 403},
        {f + "..%2F" + kMonth + "%2Fstored.txt", 403},
        {f + kMonth + "%2Fstored.txt", 403},
        {f + kMonth + "%5Cstored.txt", 403},
        {f + kMonth + "\\stored.txt", 403},
        {f + "/etc/passwd", 403},
        {f + kMonth + "/stored.txt%00", 403},
        {f + kMonth + "/link-out", 403},
        {f + kLinkedMonth + "/secret.txt", 403},
        {f + "%2e%2e/%2e%2e/etc/passwd", 403},
    };
    // Each case opens its own connection through rawStatus, so one refusal cannot disturb the
    // next. rawStatus gives 0 when no answer arrives, and SCOPED_TRACE names the target that
    // failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(rawStatus(get(c.target)), c.status);
    }
    // A raw NUL byte in the target is refused one way or another, never served.
    const int nul = rawStatus(get(u + std::string("ds-test/inside.txt\0.png", 23)));
    EXPECT_TRUE(nul == 400 || nul == 403) << nul;

    // The refusal is a JSON error, and a good file comes back whole.
    const auto c = client();
    // Checks that the refusal carries the error kind "request" and none of the secret's text.
    const auto refused = c->Get((u + "..%2Fsecret.txt").c_str());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->body.find("\"kind\":\"request\""), std::string::npos) << refused->body;
    EXPECT_EQ(refused->body.find("must not leak"), std::string::npos);
    const auto good = c->Get((u + "ds-test/inside.txt").c_str());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->body, "update file");
}

TEST_F(FileServiceHttp, KoreanNameWithBlanksRoundTripsByteForByte) {
    const std::string name = "공지 사항 첨부.txt";
    // The head mixes NUL, 0xff, CR LF and Korean bytes. sizeof head - 1 drops only the array's
    // closing NUL and keeps the embedded ones.
    const char head[] = "\x00\x01\xff\xfe 한글\r\n\x00tail";
    std::string content(head, sizeof head - 1);
    // Appends 64 runs through all 256 byte values, 16384 bytes in all.
    for (int i = 0; i < 256 * 64; ++i)
        content.push_back(char(i & 0xff));

    // Runs twice so both part orders are tried. Between rounds the stored file is removed, because
    // a taken name is refused with 409. The content also grows, so the second round cannot pass on
    // the first round's bytes.
    for (const bool fileFirst : {false, true}) {
        SCOPED_TRACE(fileFirst ? "file part before the date" : "date before the file part");
        const auto r = sendUpload(kRoundTripMonth, name, content, fileFirst);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200) << r->body;
        // The answer names the stored file as month/name, with the name not percent-encoded.
        EXPECT_EQ(nlohmann::json::parse(r->body)["stored"], kRoundTripMonth + "/" + name);

        const auto back = client()->Get(
            ("/Velmorant/FileUpload/" + kRoundTripMonth + "/" + percentEncode(name)).c_str());
        ASSERT_TRUE(back);
        ASSERT_EQ(back->status, 200);
        EXPECT_EQ(back->body.size(), content.size());
        EXPECT_TRUE(back->body == content) << "the downloaded bytes differ";
        EXPECT_TRUE(readFile(uploadRoot / kRoundTripMonth / name) == content);
        fs::remove(uploadRoot / kRoundTripMonth / name);
        content += " (second version)";
    }
}

// Two notices' files of one name never become one: the name is taken by the first upload that
// stores it, even when many arrive at once, and each other one is told so (409) and leaves
// nothing behind, so its uploader takes another name.
TEST_F(FileServiceHttp, ATakenNameIsNeverReplacedNotEvenByUploadsAtOnce) {
    const std::string name = "같은 이름.txt";
    // The second upload sends its file part first and is refused. The stored bytes stay those of
    // the first upload.
    const auto first = sendUpload(kRoundTripMonth, name, "first");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const auto again = sendUpload(kRoundTripMonth, name, "again", true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409) << again->body;
    // parse with exceptions off yields a discarded value on a non-JSON body, and the comparison
    // then fails instead of throwing.
    EXPECT_EQ(nlohmann::json::parse(again->body, nullptr, false)["error"]["kind"], "request");
    EXPECT_EQ(readFile(uploadRoot / kRoundTripMonth / name), "first");

    const std::string racing = "동시.txt";
    // Eight threads, each with its own client. The ready counter is a spin barrier, so all Posts
    // start as close together as possible. Each thread writes only its own slot of status. A
    // failed request leaves 0 there, which then fails the 409 check.
    constexpr int kUploads = 8;
    std::vector<int> status(kUploads, 0);
    std::atomic<int> ready{0};
    std::vector<std::thread> uploads;
    for (int i = 0; i < kUploads; ++i)
        uploads.emplace_back([&, i] {
            const auto c = client();
            httplib::MultipartFormDataItems items{
                {"UploadDate", kRoundTripMonth, "", ""},
                {"UploadFile", "upload " + std::to_string(i), racing, "application/octet-stream"}};
            ++ready;
            while (ready < kUploads)
                std::this_thread::yield();
            if (const auto r = c->Post("/Velmorant/Upload", items))
                status[std::size_t(i)] = r->status;
        });
    for (std::thread& t : uploads)
        t.join();
    // stored stays -1 until a 200 is seen. Exactly one upload may win, the other seven must get
    // 409, and the stored file must hold the winner's text.
    int stored = -1, refused = 0;
    for (int i = 0; i < kUploads; ++i) {
        if (status[std::size_t(i)] == 200) {
            EXPECT_EQ(stored, -1) << "a second upload took the name";
            stored = i;
        } else {
            EXPECT_EQ(status[std::size_t(i)], 409) << "upload " << i;
            ++refused;
        }
    }
    ASSERT_NE(stored, -1);
    EXPECT_EQ(refused, kUploads - 1);
    EXPECT_EQ(readFile(uploadRoot / kRoundTripMonth / racing), "upload " + std::to_string(stored));

    // No temporary file is left behind, in the month or above it.
    std::vector<std::string> names;
    // The month must hold exactly the two stored names, sorted so that the comparison ignores
    // directory order.
    for (const auto& e : fs::directory_iterator(uploadRoot / kRoundTripMonth))
        names.push_back(e.path().filename().string());
    std::vector<std::string> expected{racing, name};
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    // rfind with position 0 is a prefix test: no entry at the upload root may begin with
    // ".upload-".
    for (const auto& e : fs::directory_iterator(uploadRoot))
        EXPECT_EQ(e.path().filename().string().rfind(".upload-", 0), std::string::npos) << e.path();
}

// A file is taken back only by its own upload: with the token that upload's answer carried,
// once, while it is still the file that upload stored. Nothing else can be removed.
TEST_F(FileServiceHttp, AnUploadIsTakenBackOnlyWithItsOwnToken) {
    // Uploads one file and returns the discard token from the answer, or an empty string when none
    // came back.
    const auto upload = [&](const std::string& name, const std::string& content) {
        const auto r = sendUpload(kRoundTripMonth, name, content);
        EXPECT_TRUE(r && r->status == 200);
        const auto body = nlohmann::json::parse(r ? r->body : "", nullptr, false);
        EXPECT_TRUE(body.contains("discard")) << (r ? r->body : "");
        return body.value("discard", std::string());
    };
    // Sends a DELETE with the token in X-Upload-Discard and leaves the header out when the token
    // is empty. It returns 0 when no answer arrived.
    const auto discard = [&](const std::string& rawRest, const std::string& token) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("X-Upload-Discard", token);
        const auto r = client()->Delete(("/Velmorant/FileUpload/" + rawRest).c_str(), headers);
        return r ? r->status : 0;
    };
    const std::string a = upload("a.txt", "a"), b = upload("b 파일.txt", "b");
    ASSERT_FALSE(a.empty());
    ASSERT_NE(a, b);
    const std::string m = kRoundTripMonth + "/";
    struct Case {
        std::string rawRest, token;
        int status;
    };
    // Refused cases: no token, the other file's token, the token with an extra character, a
    // same-length string of '0's, and the right token on another month's file. Traversal through
    // an encoded slash or a dot segment is refused too, as are both links.
    const Case refused[] = {
        {m + "a.txt", "", 403},           {m + "a.txt", b, 403},
        {m + "a.txt", a + "0", 403},      {m + "a.txt", std::string(a.size(), '0'), 403},
        {kMonth + "/stored.txt", a, 403}, {kMonth + "/a.txt", a, 403},
        {m + "..%2Fa.txt", a, 403},       {m + "../" + m + "a.txt", a, 403},
        {kMonth + "/link-out", a, 403},   {kLinkedMonth + "/secret.txt", a, 403},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.rawRest + " with '" + c.token + "'");
        EXPECT_EQ(discard(c.rawRest, c.token), c.status);
    }
    // After every refusal the target, an unrelated stored file and the outside secret are all
    // unchanged.
    EXPECT_EQ(readFile(uploadRoot / kRoundTripMonth / "a.txt"), "a");
    EXPECT_EQ(readFile(uploadRoot / kMonth / "stored.txt"), "uploaded file");
    EXPECT_EQ(readFile(outside / "secret.txt"), "must not leak");

    EXPECT_EQ(discard(m + "a.txt", a), 200);
    EXPECT_FALSE(fs::exists(uploadRoot / kRoundTripMonth / "a.txt"));
    // A second DELETE with a token that was already used is refused.
    EXPECT_EQ(discard(m + "a.txt", a), 403) << "a token is good once";
    EXPECT_EQ(discard(m + percentEncode("b 파일.txt"), b), 200);
    EXPECT_FALSE(fs::exists(uploadRoot / kRoundTripMonth / "b 파일.txt"));

    // A file that is no longer the one the upload stored stays.
    const std::string c = upload("c.txt", "c");
    // rename replaces c.txt in one step with a file the upload never wrote. Its token must then
    // find no match (404), and the new content stays.
    std::ofstream(uploadRoot / kRoundTripMonth / "c.new") << "someone else's";
    fs::rename(uploadRoot / kRoundTripMonth / "c.new", uploadRoot / kRoundTripMonth / "c.txt");
    EXPECT_EQ(discard(m + "c.txt", c), 404);
    EXPECT_EQ(readFile(uploadRoot / kRoundTripMonth / "c.txt"), "someone else's");
}

TEST_F(FileServiceHttp, HeadTellsTheSizeAndSendsNoBody) {
    // 200000 bytes, so a body sent by mistake after a HEAD would be large enough to spoil the next
    // answer.
    const std::string content(200000, 'h');
    std::ofstream(updateRoot / "ds-test" / "big.bin", std::ios::binary) << content;
    // One connection serves every request, so stray body bytes would be read as the start of the
    // next reply.
    RawConnection c;
    const std::string u = "/Velmorant/UpdateFiles/ds-test/";
    struct Case {
        std::string target;
        int status;
    };
    const Case cases[] = {{u + "big.bin", 200}, {u + "%2e%2e/secret.txt", 403}, {u + "none", 404}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target);
        ASSERT_TRUE(c.send("HEAD " + k.target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        // read(true) takes the Content-Length as announcing no body, since a HEAD answer has none.
        const RawConnection::Reply head = c.read(true);
        EXPECT_EQ(head.status, k.status) << head.head;
        if (k.status == 200) {
            EXPECT_EQ(head.field("Content-Length"), std::to_string(content.size()));
        }
        // Nothing of a body follows: the next answer on the connection is read cleanly.
        ASSERT_TRUE(c.send("GET " + u + "inside.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        const RawConnection::Reply next = c.read();
        ASSERT_EQ(next.status, 200) << next.head;
        EXPECT_EQ(next.body, "update file");
    }
    // The same connection then returns the full file for a GET, with all 200000 bytes.
    ASSERT_TRUE(c.send("GET " + u + "big.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const RawConnection::Reply whole = c.read();
    EXPECT_EQ(whole.status, 200);
    EXPECT_TRUE(whole.body == content) << whole.body.size() << " bytes";
}

// An upload streams in as it was sent: in writes of odd sizes, with or without a length, and
// with bytes in the file that nearly spell the boundary.
TEST_F(FileServiceHttp, UploadInPiecesIsStoredWhole) {
    const std::string boundary = "VelPieces0123";
    std::string content;
    for (int i = 0; i < 300000; ++i)
        content.push_back(char((i * 31) & 0xff));
    // Appends lines that begin like a delimiter, "--" plus the first 8 and then the first 12
    // characters of the 13-character boundary. The server must keep them as file content.
    content += "\r\n--" + boundary.substr(0, 8) + "\r\n--" + boundary.substr(0, 12) + "\r\n";
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"UploadFile\"; "
                             "filename=\"pieces.bin\"\r\n\r\n" +
                             content + "\r\n--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"UploadDate\"\r\n\r\n" +
                             kRoundTripMonth + "\r\n--" + boundary + "--\r\n";
    const std::string head = "POST /Velmorant/Upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: multipart/form-data; boundary=" +
                             boundary + "\r\n";
    std::string chunkedBody;
    // Chunked framing: pieces of 7777 bytes, each preceded by its size in hex (1e61). The last
    // piece is shorter, and the final zero-size chunk ends the body.
    for (std::size_t at = 0; at < body.size(); at += 7777) {
        const std::string piece = body.substr(at, 7777);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        chunkedBody += size + piece + "\r\n";
    }
    chunkedBody += "0\r\n\r\n";
    struct Case {
        const char* what;
        std::string request;
    };
    const Case cases[] = {
        {"with a length",
         head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body},
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n" + chunkedBody},
    };
    // Both cases share the connection, so the second request follows the first answer.
    RawConnection c;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the month before each case so pieces.bin can be stored again under the same name.
        fs::remove_all(uploadRoot / kRoundTripMonth);
        // Odd sizes, so that pieces end inside the boundary and inside the header.
        for (std::size_t at = 0, size = 1; at < k.request.size(); at += size, size = size * 3 + 1)
            ASSERT_TRUE(c.send(k.request.substr(at, size)));
        const RawConnection::Reply r = c.read();
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.json["stored"], kRoundTripMonth + "/pieces.bin");
        EXPECT_TRUE(readFile(uploadRoot / kRoundTripMonth / "pieces.bin") == content);
    }
}

TEST_F(FileServiceHttp, UploadDateMustBeSixDigits) {
    // Too short, too long, a letter, empty, a leading blank, a dash, and full-width digits that
    // are multibyte in UTF-8.
    const std::string dates[] = {"2099",    "2099033", "20990a",      "",
                                 " 209903", "2099-3",  "２０９９０３"};
    for (const std::string& d : dates) {
        SCOPED_TRACE("UploadDate '" + d + "'");
        const auto r = sendUpload(d, "report.txt", "data");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << r->body;
    }
    // No date at all.
    httplib::MultipartFormDataItems onlyFile = {
        {"UploadFile", "data", "report.txt", "application/octet-stream"}};
    const auto r = client()->Post("/Velmorant/Upload", onlyFile);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    // Nothing was stored anywhere under the uploadRoot folder.
    for (const auto& e : fs::recursive_directory_iterator(uploadRoot))
        EXPECT_NE(e.path().filename(), "report.txt") << e.path();
}

TEST_F(FileServiceHttp, UploadNamesThatAreNotPlainNamesAreRefused) {
    const std::string names[] = {"..",
                                 ".",
                                 "../escape.txt",
                                 "sub/escape.txt",
                                 "sub\\escape.txt",
                                 "%2e%2e",
                                 "..%2Fescape.txt"};
    for (const std::string& n : names) {
        SCOPED_TRACE("file name '" + n + "'");
        const auto r = sendUpload(kRoundTripMonth, n, "data");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 403) << r->body;
    }
    // Checks both the upload root and its parent, the two places the dot names could reach.
    EXPECT_FALSE(fs::exists(uploadRoot / "escape.txt"));
    EXPECT_FALSE(fs::exists(uploadRoot.parent_path() / "escape.txt"));

    // Into a month folder that is a link to elsewhere.
    const auto linked = sendUpload(kLinkedMonth, "x.txt", "data");
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->status, 403);
    EXPECT_FALSE(fs::exists(outside / "x.txt"));
}

} // namespace
