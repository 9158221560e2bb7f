/*
 * Exercises PathCheck. relativeParts turns a raw request target into percent-decoded segments or
 * refuses it, and isPlainName and isUploadMonth vet upload file names and month folder names. On a
 * real temporary tree, openFileBeneath and openOrCreateFolder must answer 403 for any symbolic
 * link on the way, 404 for a missing or non-regular target, and 200 with an open descriptor
 * otherwise. The fixture builds a fresh tree before each test and deletes it afterwards.
 */
#include "dataserver/PathCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Decoding happens before the checks, so encoded dots, slashes, backslashes and control bytes are
// refused just like literal ones. A query after '?' is dropped. Segments that are exactly "." or
// "..", empty segments, broken escapes and a 256-byte target are refused, while names that merely
// contain dots pass.
TEST(PathCheck, RawTargetsAreSplitOrRefused) {
    using Parts = std::vector<std::string>;
    struct Case {
        std::string raw;
        std::optional<Parts> expected; // nullopt: refused
    };
    const Case cases[] = {
        {"setup.exe", Parts{"setup.exe"}},
        {"bin/v2/app.dll", Parts{"bin", "v2", "app.dll"}},
        {"%EA%B3%B5%EC%A7%80%20%EC%82%AC%ED%95%AD.txt", Parts{"공지 사항.txt"}},
        {"a%2b%2Bb", Parts{"a++b"}},
        {"file.txt?v=3", Parts{"file.txt"}},
        {".hidden", Parts{".hidden"}},
        {"...", Parts{"..."}},
        {"a..b", Parts{"a..b"}},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"../secret", std::nullopt},
        {"a/../../secret", std::nullopt},
        {"a/./b", std::nullopt},
        {".", std::nullopt},
        {"%2e%2e/secret", std::nullopt},
        {"%2E%2E/secret", std::nullopt},
        {".%2e/secret", std::nullopt},
        {"%2e", std::nullopt},
        {"a%2Fb", std::nullopt},
        {"a%2fb", std::nullopt},
        {"%2Fetc%2Fpasswd", std::nullopt},
        {"a%5Cb", std::nullopt},
        {"a%5cb", std::nullopt},
        {"a\\b", std::nullopt},
        {"..\\secret", std::nullopt},
        {"a//b", std::nullopt},
        {"a/", std::nullopt},
        {"a%00.txt", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"a%0Ab", std::nullopt},
        {"a%7fb", std::nullopt},
        {"a\tb", std::nullopt},
        {"a%", std::nullopt},
        {"a%4", std::nullopt},
        {"a%zzb", std::nullopt},
        {std::string(256, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("target '" + c.raw + "'");
        EXPECT_EQ(PathCheck::relativeParts(c.raw), c.expected);
    }
}

TEST(PathCheck, UploadNamesAndMonths) {
    // Any name passes except an empty one, "." or "..", or one holding a slash, backslash, newline
    // or NUL.
    const std::pair<std::string, bool> names[] = {
        {"공지 사항 첨부.txt", true},
        {"report.xlsx", true},
        {".profile", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"a\nb", false},
        {std::string("a\0", 2), false},
    };
    for (const auto& [name, ok] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PathCheck::isPlainName(name), ok);
    }
    // Exactly six ASCII digits with no range check, so 000000 passes while blanks, dashes and
    // letters fail.
    const std::pair<std::string, bool> months[] = {
        {"202412", true},  {"000000", true}, {"2024", false},    {"2024123", false},
        {"20241a", false}, {"", false},      {" 202412", false}, {"2024-1", false},
    };
    for (const auto& [month, ok] : months) {
        SCOPED_TRACE(month);
        EXPECT_EQ(PathCheck::isUploadMonth(month), ok);
    }
}

// A real folder with files, a sub-folder and symbolic links pointing in and out.
class PathCheckFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's and creates the folder, so each test gets its own base. root
        // sits one level below base so links can point outside it.
        char tmpl[] = "/tmp/vel-pathcheck-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        base = tmpl;
        root = base / "root";
        fs::create_directories(root / "sub");
        std::ofstream(root / "plain.txt") << "inside";
        std::ofstream(root / "sub" / "deep.txt") << "deeper";
        std::ofstream(base / "outside.txt") << "secret";
        // link-out leaves root, link-in and sublink stay inside it, and dirlink points at base,
        // which contains root itself.
        fs::create_symlink(base / "outside.txt", root / "link-out");
        fs::create_symlink(root / "plain.txt", root / "link-in");
        fs::create_directory_symlink(base, root / "dirlink");
        fs::create_directory_symlink(root / "sub", root / "sublink");
        // Opening a named pipe for reading waits for a writer, so the case for it shows whether
        // the open could block.
        ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path base;
    fs::path root;
};

// Every link on the path gives 403, even one whose target lies inside root. Missing entries,
// folders, pipes and files used as folders give 404.
TEST_F(PathCheckFiles, OpensOnlyRegularFilesReachedWithoutLinks) {
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"plain.txt"}, 200},
        {{"sub", "deep.txt"}, 200},
        {{"missing.txt"}, 404},
        {{"sub", "missing.txt"}, 404},
        {{"missing", "deep.txt"}, 404},
        {{"sub"}, 404},            // a folder is no file
        {{"fifo"}, 404},           // nor is a pipe, and opening it must not hang
        {{"plain.txt", "x"}, 404}, // a file used as a folder
        {{"link-out"}, 403},
        {{"link-in"}, 403}, // even a link that stays inside
        {{"dirlink", "outside.txt"}, 403},
        {{"sublink", "deep.txt"}, 403},
    };
    for (const auto& [parts, status] : cases) {
        SCOPED_TRACE(parts.front() + (parts.size() > 1 ? "/" + parts.back() : ""));
        const PathCheck::Opened o = PathCheck::openFileBeneath(root.string(), parts);
        EXPECT_EQ(o.status, status);
        // A valid descriptor is held only on success; every refusal leaves it empty.
        EXPECT_EQ(o.fd.valid(), status == 200);
    }
}

// A second call on the existing folder is still 200. A link occupying the month's name is refused,
// not followed.
TEST_F(PathCheckFiles, MonthFolderIsCreatedButNeverALink) {
    const PathCheck::Opened made = PathCheck::openOrCreateFolder(root.string(), "202412");
    EXPECT_EQ(made.status, 200);
    EXPECT_TRUE(fs::is_directory(root / "202412"));
    EXPECT_EQ(PathCheck::openOrCreateFolder(root.string(), "202412").status, 200);

    fs::create_directory_symlink(base, root / "202501");
    EXPECT_EQ(PathCheck::openOrCreateFolder(root.string(), "202501").status, 403);
}

} // namespace
