/*
 * These tests exercise RegistryKey, which keeps backslash-separated key paths and their values in
 * a settings file under XDG_CONFIG_HOME, and AppSettings, which reads the data-server address and
 * login from that file. Key paths and value names match regardless of letter case, while sibling
 * keys stay separate. All three tests share one config folder, so the values one test writes
 * remain visible to the next.
 */
#include "platform/RegistryKey.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The settings file lives under XDG_CONFIG_HOME, pointed at a fresh folder before first use.
class RegistryKeyTest : public ::testing::Test {
protected:
    // The variable must be set before any test creates a RegistryKey, which is why it is done once
    // here per suite and not per test.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
    }
    static void TearDownTestSuite() { delete dir; }
    // Created and deleted with the suite; deleting the QTemporaryDir removes the folder and the
    // settings file in it.
    static QTemporaryDir* dir;
};
QTemporaryDir* RegistryKeyTest::dir = nullptr;

TEST_F(RegistryKeyTest, KeysAndValueNamesIgnoreLetterCase) {
    RegistryKey writer(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\info"));
    writer.writeString(QStringLiteral("curServer"), QStringLiteral("10.0.0.5"));
    writer.writeString(QStringLiteral("HomeDir"), QStringLiteral("/home/홍길동/Sabel"));

    // The file the installation scripts write too.
    EXPECT_TRUE(QFile::exists(dir->filePath(QStringLiteral("KALVO/Velmorant.conf"))));

    // Both the key path and the value names are spelled in other cases than the writer's, yet they
    // must find the same entries.
    RegistryKey reader(QStringLiteral("\\SOFTWARE\\Kalvo\\velmorant\\info"));
    EXPECT_EQ(reader.readString(QStringLiteral("curserver")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(reader.readString(QStringLiteral("HOMEDIR")), QStringLiteral("/home/홍길동/Sabel"));
    EXPECT_EQ(reader.readString(QStringLiteral("missing")), QString());

    // A write under another spelling replaces the value, it does not add a second one.
    reader.writeString(QStringLiteral("CURSERVER"), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(writer.readString(QStringLiteral("curServer")), QStringLiteral("10.0.0.6"));
    // Exactly one case-insensitive match shows that the later write replaced the entry rather than
    // adding a second one.
    EXPECT_EQ(writer.valueNames().filter(QStringLiteral("curserver"), Qt::CaseInsensitive).size(),
              1);

    EXPECT_TRUE(writer.valueExists(QStringLiteral("homedir")));
    writer.deleteValue(QStringLiteral("HOMEDIR"));
    EXPECT_FALSE(reader.valueExists(QStringLiteral("HomeDir")));
}

TEST_F(RegistryKeyTest, SiblingKeysStayApart) {
    RegistryKey menu(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\MyMenu"));
    menu.writeString(QStringLiteral("01"), QStringLiteral("LB5101"));
    RegistryKey other(QStringLiteral("\\SOFTWARE\\Other\\Scale"));
    other.writeString(QStringLiteral("Port"), QStringLiteral("/dev/ttyS0"));

    EXPECT_EQ(RegistryKey(QStringLiteral("\\software\\kalvo\\velmorant\\mymenu"))
                  .readString(QStringLiteral("01")),
              QStringLiteral("LB5101"));
    // The sibling key info has no "01", even though MyMenu lies beside it under the same parent.
    EXPECT_EQ(RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\info"))
                  .readString(QStringLiteral("01")),
              QString());
    EXPECT_EQ(RegistryKey(QStringLiteral("\\software\\other\\scale")).readString("port"),
              QStringLiteral("/dev/ttyS0"));

    // Deleting MyMenu removes its values and leaves the unrelated key under Other untouched.
    menu.deleteKey();
    EXPECT_TRUE(
        RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\MyMenu")).valueNames().isEmpty());
    EXPECT_EQ(other.readString(QStringLiteral("Port")), QStringLiteral("/dev/ttyS0"));
}

TEST_F(RegistryKeyTest, DataServerAddressFromSettings) {
    // No dataserver key has been written yet, so the user and password fall back to the built-in
    // login.
    EXPECT_EQ(AppSettings::dataServerUser(), TestEnv::loginUser());
    EXPECT_EQ(AppSettings::dataServerPassword(), TestEnv::loginPassword());
    // Without a Port value the address uses 2001; the 22001 written next replaces it.
    EXPECT_EQ(AppSettings::dataServerUri(QStringLiteral("db.local"), QStringLiteral("LockServer")),
              QStringLiteral("http://db.local:2001/Velmorant/LockServer"));
    RegistryKey dataserver(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\dataserver"));
    dataserver.writeString(QStringLiteral("Port"), QStringLiteral("22001"));
    EXPECT_EQ(AppSettings::dataServerUri(QStringLiteral("h"), QStringLiteral("Server1")),
              QStringLiteral("http://h:22001/Velmorant/Server1"));

    // An installation's own service login replaces the built-in one; an empty value does not.
    dataserver.writeString(QStringLiteral("LoginUser"), QStringLiteral("site7"));
    // The empty password is ignored and the built-in one stays, while the non-empty user replaces
    // the built-in user.
    dataserver.writeString(QStringLiteral("LoginPassword"), QString());
    EXPECT_EQ(AppSettings::dataServerUser(), QStringLiteral("site7"));
    EXPECT_EQ(AppSettings::dataServerPassword(), TestEnv::loginPassword());
}
