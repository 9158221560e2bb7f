// The update's rules without a window: where a PROGID may go, the file's address, the version an
// update records, the signature and the signing script, the client's address check and its
// process lookup.

#include "LauncherTestSupport.h"
#include "launcher/ClientProcess.h"
#include "launcher/LB9001.h"
#include "launcher/UpdateFiles.h"
#include "launcher/UpdateSignature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UpdateDestination, TakesOnlyPlainRelativePathsOutsideTheProtectedFiles) {
    QTemporaryDir dir;
    // UpdateDestination is passed dir.path() but is expected to answer under the canonical path,
    // so the base for comparison is canonicalised too.
    const QString root = QDir(dir.path()).canonicalPath();
    QDir(root).mkpath(QStringLiteral("Help"));
    QDir(root).mkpath(QStringLiteral("folder"));
    // A link named "outside" that points to the system temp folder. "outside/x" looks relative but
    // resolves outside the root.
    QFile::link(QDir::tempPath(), root + QStringLiteral("/outside"));
    // Given as absolute paths. Their PROGIDs are plain relative paths, yet they must still be
    // refused.
    const QStringList protectedFiles = {root + QStringLiteral("/TavroUpdate"),
                                        root + QStringLiteral("/KALVO/Velmorant.conf")};
    struct Case {
        QString progId;
        bool allowed;
    };
    // Refusals cover an empty PROGID, absolute Unix and drive paths, drive-relative "C:x.exe",
    // backslashes, any ".." or "." part, empty parts from "//" or a trailing "/", a newline, names
    // ending in .sig in either case, the protected files, a path through a link and an existing
    // folder. Nested and non-ASCII names are accepted.
    const Case cases[] = {
        {QStringLiteral("SabelPrj"), true},
        {QStringLiteral("Help/readme.html"), true},
        {QStringLiteral("New/Sub/file.dat"), true},
        {QStringLiteral("한글/파일.txt"), true},
        {QString(), false},
        {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("C:\\Program Files\\x.exe"), false},
        {QStringLiteral("C:x.exe"), false},
        {QStringLiteral("Help\\readme.html"), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("Help/../../x"), false},
        {QStringLiteral("Help/.."), false},
        {QStringLiteral("./x"), false},
        {QStringLiteral("Help//x"), false},
        {QStringLiteral("Help/"), false},
        {QStringLiteral("a\nb"), false},
        {QStringLiteral("SabelPrj.sig"), false},
        {QStringLiteral("Help/readme.html.SIG"), false},
        {QStringLiteral("TavroUpdate"), false},
        {QStringLiteral("KALVO/Velmorant.conf"), false},
        {QStringLiteral("outside/x"), false}, // through a link
        {QStringLiteral("folder"), false},    // a folder is not a file
    };
    // An allowed PROGID must map exactly to root + "/" + progId. A refused one must map to an
    // empty string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId.toStdString());
        const QString dest = UpdateDestination(dir.path(), c.progId, protectedFiles);
        if (c.allowed)
            EXPECT_EQ(dest, root + '/' + c.progId);
        else
            EXPECT_TRUE(dest.isEmpty()) << dest.toStdString();
    }
}

// Each path part is percent-encoded on its own while "/" stays a separator. A space becomes %20,
// "#" becomes %23, and Hangul parts become their percent-encoded UTF-8 bytes.
TEST(UpdateFileUrl, EncodesEachPartOfThePath) {
    const QString base = QStringLiteral("http://h:2001/Velmorant/UpdateFiles/");
    EXPECT_EQ(UpdateFileUrl(base, QStringLiteral("SabelPrj")), base + "SabelPrj");
    EXPECT_EQ(UpdateFileUrl(base, QStringLiteral("Help/a b#.html")), base + "Help/a%20b%23.html");
    EXPECT_EQ(UpdateFileUrl(base, QStringLiteral("도움/말")),
              base + "%EB%8F%84%EC%9B%80/%EB%A7%90");
}

// Compares versions part by part as numbers. "1.10" beats "1.9" because 10 > 9, and "2.0.10" beats
// both "2.0.9" and "2.0.1", in any row order. No rows give an empty string, and an empty version
// loses to "1.0".
TEST(HighestVersion, ComparesVersionsPartByPartWhateverTheRowOrder) {
    struct Case {
        QStringList versions;
        QString expected;
    };
    const Case cases[] = {
        {{}, QString()},           {{"1.9", "1.10"}, "1.10"},
        {{"1.10", "1.9"}, "1.10"}, {{"2.0.1", "2.0.10", "2.0.9"}, "2.0.10"},
        {{"", "1.0"}, "1.0"},
    };
    for (const Case& c : cases) {
        std::vector<TUpdateRow> rows;
        for (const QString& v : c.versions)
            rows.push_back({QStringLiteral("f"), v});
        EXPECT_EQ(HighestVersion(rows), c.expected) << c.versions.join(',').toStdString();
    }
}

// Accepted forms are hex in either case, base64 of the raw 32 bytes, base64 of the same key behind
// a fixed 12-byte prefix, and any of these with surrounding whitespace. Wrong lengths (62 hex
// digits are 31 bytes, or 31 bytes in base64), empty text and text in neither form give an empty
// array.
TEST(UpdateSignature, ParsesTheKeyFormsTheBuildTakes) {
    const QByteArray raw = Publisher().publicKey();
    const QByteArray spki = QByteArray::fromHex("302a300506032b6570032100") + raw;
    struct Case {
        QString text;
        bool valid;
    };
    const Case cases[] = {
        {QString::fromLatin1(raw.toHex()), true},
        {QString::fromLatin1(raw.toHex().toUpper()), true},
        {QString::fromLatin1(raw.toBase64()), true},
        {QString::fromLatin1(spki.toBase64()), true},
        {QStringLiteral("  ") + QString::fromLatin1(raw.toHex()) + QStringLiteral("\n"), true},
        {QString(), false},
        {QString::fromLatin1(raw.toHex().left(62)), false},
        {QString::fromLatin1(raw.left(31).toBase64()), false},
        {QStringLiteral("not a key"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ParseUpdatePublicKey(c.text), c.valid ? raw : QByteArray());
    }
}

// One good signature is checked against each thing it depends on: the PROGID, the key, all 64 of
// its bytes, a non-empty key, an existing file and the file's current content. Changing any one
// must fail.
TEST(UpdateSignature, HoldsOnlyForTheSignedContentProgIdAndKey) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/f");
    WriteAll(file, "content");
    const QString id = QStringLiteral("Help/f.html");
    const QByteArray good = Publisher().signContent(id, "content");
    EXPECT_TRUE(VerifyUpdateFile(file, id, good, Publisher().publicKey()));
    EXPECT_FALSE(
        VerifyUpdateFile(file, QStringLiteral("Help/g.html"), good, Publisher().publicKey()));
    EXPECT_FALSE(VerifyUpdateFile(file, id, good, Stranger().publicKey()));
    EXPECT_FALSE(VerifyUpdateFile(file, id, good.left(63), Publisher().publicKey()));
    EXPECT_FALSE(VerifyUpdateFile(file, id, good, QByteArray()));
    EXPECT_FALSE(VerifyUpdateFile(dir.path() + "/missing", id, good, Publisher().publicKey()));
    WriteAll(file, "content, changed");
    EXPECT_FALSE(VerifyUpdateFile(file, id, good, Publisher().publicKey()));
}

// Runs the signing script with a key from the openssl command and checks its signature files with
// the launcher's verifier, so the script and the launcher must agree on the signed message. The
// test is skipped where openssl is not on PATH.
TEST(UpdateSignature, TheSigningScriptWritesWhatTheLauncherChecks) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) GTEST_SKIP() << "no openssl command";
    QTemporaryDir keyDir;
    QTemporaryDir update;
    const QString key = keyDir.path() + QStringLiteral("/private.pem");
    ASSERT_EQ(QProcess::execute(openssl, {"genpkey", "-algorithm", "ed25519", "-out", key}), 0);
    QProcess pub;
    // The DER public key is passed base64-encoded, and ParseUpdatePublicKey must reduce it to the
    // 32 raw bytes.
    pub.start(openssl, {"pkey", "-in", key, "-pubout", "-outform", "DER"});
    ASSERT_TRUE(pub.waitForFinished(10000));
    const QByteArray publicKey =
        ParseUpdatePublicKey(QString::fromLatin1(pub.readAllStandardOutput().toBase64()));
    ASSERT_EQ(publicKey.size(), 32);

    QDir(update.path()).mkpath(QStringLiteral("Help"));
    WriteAll(update.path() + "/SabelPrj", "program bytes");
    // A name with Hangul and a space, in a subfolder, checks that the script signs such PROGIDs
    // the way the launcher verifies them.
    WriteAll(update.path() + "/Help/읽기 a.html", "page");
    ASSERT_EQ(QProcess::execute(QStringLiteral("bash"),
                                {QStringLiteral(SIGN_UPDATE_SCRIPT), key, update.path()}),
              0);
    for (const QString& id : {QStringLiteral("SabelPrj"), QStringLiteral("Help/읽기 a.html")}) {
        SCOPED_TRACE(id.toStdString());
        const QString file = update.path() + '/' + id;
        EXPECT_TRUE(VerifyUpdateFile(file, id, ReadAll(file + kSignatureSuffix), publicKey));
    }
    // A signature is not itself signed, and one file's does not serve another.
    EXPECT_FALSE(QFile::exists(update.path() + "/SabelPrj.sig.sig"));
    // The Help page's signature and PROGID must not verify SabelPrj's content.
    EXPECT_FALSE(VerifyUpdateFile(update.path() + "/SabelPrj", QStringLiteral("Help/읽기 a.html"),
                                  ReadAll(update.path() + "/Help/읽기 a.html.sig"), publicKey));
}

// An empty URL, or one with a space, tab, double quote or newline, is refused. A plain http
// address is accepted.
TEST(ClientCommandLine, TakesAnAddressOnlyAsOneCleanArgument) {
    struct Case {
        QString url;
        bool usable;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:2001/Velmorant/Server1"), true},
        {QString(), false},
        {QStringLiteral("http://a b"), false},
        {QStringLiteral("http://a\tb"), false},
        {QStringLiteral("http://a\"b"), false},
        {QStringLiteral("http://a\nb"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUsableServerUrl(c.url), c.usable) << c.url.toStdString();
}

TEST(ClientProcess, FindsAndEndsOnlyTheClientOfThatFolder) {
    QTemporaryDir ours, theirs;
    FakeClient mine(ours.path());
    FakeClient other(theirs.path());
    // Nothing has been started from this path yet, so the lookup gives 0.
    EXPECT_EQ(FindProcessId(mine.path()), 0);
    mine.startWaiting(true);
    other.startWaiting();
    EXPECT_EQ(FindProcessId(mine.path()), mine.pid());
    EXPECT_EQ(FindProcessId(other.path()), other.pid());

    // It ignores SIGTERM: after the grace period it is killed.
    QElapsedTimer clock;
    clock.start();
    // mine ignores SIGTERM, so it only ends after the 300 ms grace period. The elapsed time shows
    // the grace period was waited out, and other must still be running afterwards.
    EXPECT_TRUE(EndClientProcesses(mine.path(), 300, 2000));
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(FindProcessId(mine.path()), 0);
    EXPECT_EQ(FindProcessId(other.path()), other.pid());
    EXPECT_TRUE(EndClientProcesses(mine.path())); // none left: nothing to do
}
