// Files to and from the data server's file paths: uploads read from the file as sent, names that
// carry URL delimiters, the HEAD test of a name, and downloads that only ever replace the target
// with a whole answer.

#include "platform/HttpGet.h"
#include "tests/support/CoreAppEnvironment.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 60000;

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

const QString kMonth = QStringLiteral("209912"); // a folder of its own

QUrl server() {
    return QUrl(TestEnv::baseUrl());
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Uploads the file under its own name; answers what the server says it stored.
QString upload(const QString& path, const QString& name, HttpGetReply* out = nullptr) {
    HttpFormFile part{QStringLiteral("UploadFile"), name, {}, path};
    const HttpGetReply reply =
        HttpPostForm(HttpPathUrl(server(), {QStringLiteral("Velmorant"), QStringLiteral("Upload")}),
                     {{QStringLiteral("UploadDate"), kMonth}}, kTimeoutMs, &part);
    if (out) *out = reply;
    return QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("stored")).toString();
}

QUrl stored(const QString& name) {
    return HttpPathUrl(server(),
                       {QStringLiteral("Velmorant"), QStringLiteral("FileUpload"), kMonth, name});
}

TEST(HttpFile, NamesWithDelimitersComeBackByteIdentical) {
    // The server keeps a stored name; an earlier run's files go first.
    QDir(TestEnv::uploadDir() + u'/' + kMonth).removeRecursively();
    QTemporaryDir dir;
    QByteArray content;
    for (int i = 0; i < 300000; ++i)
        content += char(i * 7);
    for (const QString& name : {QStringLiteral("3월 공지 사항.pdf"), QStringLiteral("a#1.txt"),
                                QStringLiteral("50%+.txt"), QStringLiteral("q?x=1&y.txt")}) {
        SCOPED_TRACE(name.toStdString());
        const QString source = dir.filePath(QStringLiteral("source.bin"));
        write(source, content + name.toUtf8());
        EXPECT_EQ(upload(source, name), kMonth + '/' + name);
        EXPECT_EQ(bytesOf(QDir(TestEnv::uploadDir()).filePath(kMonth + '/' + name)),
                  content + name.toUtf8());

        EXPECT_TRUE(HttpHead(stored(name), kTimeoutMs).ok) << "the name is taken";
        const QString target = dir.filePath(QStringLiteral("back.bin"));
        const HttpGetReply got = HttpGetToFile(stored(name), target, kTimeoutMs);
        EXPECT_TRUE(got.ok) << got.error.toStdString();
        EXPECT_TRUE(got.body.isEmpty());
        EXPECT_EQ(bytesOf(target), content + name.toUtf8());
    }
}

TEST(HttpFile, AMissingOrRefusedNameLeavesEverythingAsItWas) {
    QTemporaryDir dir;
    const HttpGetReply head = HttpHead(stored(QStringLiteral("nowhere.txt")), kTimeoutMs);
    EXPECT_FALSE(head.ok);
    EXPECT_EQ(head.status, 404);

    // A 404 never becomes the file: the one there stays, and nothing is left beside it.
    const QString target = dir.filePath(QStringLiteral("kept.txt"));
    write(target, "earlier");
    const HttpGetReply missing =
        HttpGetToFile(stored(QStringLiteral("nowhere.txt")), target, kTimeoutMs);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(bytesOf(target), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});
    // Nor is a new file made from one.
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    EXPECT_FALSE(HttpGetToFile(stored(QStringLiteral("nowhere.txt")), fresh, kTimeoutMs).ok);
    EXPECT_FALSE(QFile::exists(fresh));

    // A name the server refuses stores nothing.
    const QString source = dir.filePath(QStringLiteral("source.txt"));
    write(source, "x");
    HttpGetReply refused;
    EXPECT_EQ(upload(source, QStringLiteral("a\\b.txt"), &refused), QString());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(QDir(TestEnv::uploadDir()).exists(kMonth + QStringLiteral("/a\\b.txt")));

    // A target that cannot be written is told, and the download does not pretend.
    ASSERT_FALSE(upload(source, QStringLiteral("there.txt")).isEmpty());
    const HttpGetReply unwritable =
        HttpGetToFile(stored(QStringLiteral("there.txt")),
                      dir.filePath(QStringLiteral("no/such/dir/f.txt")), kTimeoutMs);
    EXPECT_FALSE(unwritable.ok);
    EXPECT_FALSE(unwritable.error.isEmpty());
}

TEST(HttpFile, PathSegmentsAreEncodedWhole) {
    const QUrl url = HttpPathUrl(QUrl(QStringLiteral("http://h:1/x?q=1#f")),
                                 {QStringLiteral("Velmorant"), QStringLiteral("a#b?c%d+e/f g")});
    EXPECT_EQ(url.toEncoded(), QByteArray("http://h:1/Velmorant/a%23b%3Fc%25d%2Be%2Ff%20g"));
}

} // namespace
