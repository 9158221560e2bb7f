// The scale's lines turned into weights, chunk by chunk, as the port hands them over; and the
// scale's settings as stored under their key.

#include "platform/RegistryKey.h"
#include "platform/ScaleLineAssembler.h"
#include "platform/ScalePort.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns the weights from one feed() into text for comparison, so a case can state 2.5 where the
// scale sent +002.500.
QStringList texts(const QList<Decimal>& weights) {
    QStringList out;
    for (const Decimal& w : weights)
        out << w.normalized().toString();
    return out;
}

// Each case feeds its chunks in order to a fresh assembler and checks the weights each chunk
// completes. It then checks what is left pending, and that bytesSeen() counts every byte fed, kept
// or dropped.
TEST(ScaleLineAssembler, ChunksGiveTheWeightsOfTheLinesTheyEnd) {
    struct Case {
        const char* name;
        std::vector<QByteArray> chunks;
        // The weights each chunk gives, in order, one list per chunk.
        std::vector<QStringList> weights;
        // Bytes still held after the last chunk. Every case whose input ends in CR LF expects 1
        // here, the line feed, and the line-feed case shows that byte is dropped once the next
        // line ends.
        qsizetype pendingAfter;
    };
    // Fifteen hundred bytes with no carriage return, which the case named for it expects to
    // overrun the pending bound before 4.000 arrives.
    const QByteArray noise(1500, 'x');
    const Case cases[] = {
        {"status frame", {"ST,GS,+001.234kg\r\n"}, {{"1.234"}}, 1},
        {"unit after blank", {"+0012.3456 kg\r"}, {{"12.3456"}}, 0},
        {"one line in three chunks", {"ST,G", "S,+002.", "500kg\r\n"}, {{}, {}, {"2.5"}}, 1},
        {"next line's digits wait for their own CR",
         {"1.234\r1.2", "00\r"},
         {{"1.234"}, {"1.2"}},
         0},
        {"two lines in one chunk", {"1.5\r\n2.25\r\n"}, {{"1.5", "2.25"}}, 1},
        {"line feed alone is dropped with the next line",
         {"3.1\r", "\n", "3.2\r"},
         {{"3.1"}, {}, {"3.2"}},
         0},
        {"tare below zero weighs nothing", {"ST,GS,-000.500kg\r\n"}, {{"0"}}, 1},
        {"minus after the number is not a sign", {"1.250-\r"}, {{"1.25"}}, 0},
        {"unstable reading is taken", {"US,GS,+000.730kg\r\n"}, {{"0.73"}}, 1},
        {"two points read as nothing", {"1.2.3\r"}, {{"0"}}, 0},
        {"no digits at all", {"ST,GS,kg\r"}, {{"0"}}, 0},
        {"a lone point", {".\r"}, {{"0"}}, 0},
        {"empty line", {"\r"}, {{"0"}}, 0},
        {"noise past the bound is dropped", {noise, "4.000\r"}, {{}, {"4"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleLineAssembler lines;
        qint64 fed = 0;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            EXPECT_EQ(texts(lines.feed(c.chunks[i])), c.weights[i]) << "chunk " << i;
            fed += c.chunks[i].size();
        }
        EXPECT_EQ(lines.pending(), c.pendingAfter);
        EXPECT_EQ(lines.bytesSeen(), fed);
    }
}

// Twenty pieces of 300 digits, 6000 bytes in all with no carriage return, complete no line, and
// after each piece the held text stays within kMaxPending.
TEST(ScaleLineAssembler, PendingTextNeverPassesItsBound) {
    ScaleLineAssembler lines;
    const QByteArray piece(300, '7');
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(lines.feed(piece).isEmpty());
        EXPECT_LE(lines.pending(), ScaleLineAssembler::kMaxPending);
    }
}

class ScaleSettingsTest : public ::testing::Test {
protected:
    // Runs once for the suite and points XDG_CONFIG_HOME at a temporary directory that lives until
    // TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", dir->path().toUtf8());
    }
    static void TearDownTestSuite() { delete dir; }
    // Deletes the settings key before each test, so a test starts with nothing stored and the
    // defaults test reads no value left by another.
    void SetUp() override { RegistryKey(QString::fromLatin1(ScaleSettings::Key)).deleteKey(); }
    static QTemporaryDir* dir;
};
QTemporaryDir* ScaleSettingsTest::dir = nullptr;

// With no stored values, read() yields ttyS0 at 9600 baud, 8 data bits, one stop bit, no parity
// and no flow control, and that port counts as present.
TEST_F(ScaleSettingsTest, DefaultsAre9600EightNoneOneWithoutFlowControl) {
    const ScaleSettings s = ScaleSettings::read();
    EXPECT_EQ(s.port, QStringLiteral("ttyS0"));
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, QSerialPort::Data8);
    EXPECT_EQ(s.stopBits, QSerialPort::OneStop);
    EXPECT_EQ(s.parity, QSerialPort::NoParity);
    EXPECT_EQ(s.flowControl, QSerialPort::NoFlowControl);
    EXPECT_TRUE(s.hasPort());
}

// Each case writes every field, checks the text stored under each value name, then reads the
// settings back and compares them.
TEST_F(ScaleSettingsTest, EveryValueIsStoredUnderTheKeyAndReadBack) {
    struct Case {
        qint32 rate;
        const char* rateText;
        const char* customText; // "" when no CustomBaudRate is stored
    };
    // 31250 is stored as BaudRate Custom with the number under CustomBaudRate. SetUp runs once per
    // test, not once per case, so the 9600 case writes over the key the custom case left and
    // checks that a standard rate leaves CustomBaudRate empty.
    const Case cases[] = {{19200, "19200", ""}, {31250, "Custom", "31250"}, {9600, "9600", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ScaleSettings s;
        s.port = QStringLiteral("/dev/ttyUSB3");
        s.baudRate = c.rate;
        s.dataBits = QSerialPort::Data7;
        s.stopBits = QSerialPort::TwoStop;
        s.parity = QSerialPort::EvenParity;
        s.flowControl = QSerialPort::SoftwareControl;
        s.write();
        // Read in any letter case, as the registry does.
        const RegistryKey key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\brenlow\\ComPort"));
        EXPECT_EQ(key.readString(QStringLiteral("Port")), QStringLiteral("/dev/ttyUSB3"));
        EXPECT_EQ(key.readString(QStringLiteral("BaudRate")), QLatin1String(c.rateText));
        EXPECT_EQ(key.readString(QStringLiteral("CustomBaudRate")), QLatin1String(c.customText));
        EXPECT_EQ(key.readString(QStringLiteral("DataBits")), QStringLiteral("7"));
        EXPECT_EQ(key.readString(QStringLiteral("StopBits")), QStringLiteral("2"));
        EXPECT_EQ(key.readString(QStringLiteral("Parity")), QStringLiteral("Even"));
        EXPECT_EQ(key.readString(QStringLiteral("FlowControl")), QStringLiteral("Software"));
        const ScaleSettings back = ScaleSettings::read();
        EXPECT_EQ(back.port, s.port);
        EXPECT_EQ(back.baudRate, c.rate);
        EXPECT_EQ(back.dataBits, s.dataBits);
        EXPECT_EQ(back.stopBits, s.stopBits);
        EXPECT_EQ(back.parity, s.parity);
        EXPECT_EQ(back.flowControl, s.flowControl);
    }
}

// An empty Port, a baud rate of "fast" and a parity of "prNone?" are written straight to the key.
// read() keeps 9600 and no parity for the texts it does not know, and a port given settings
// without a port name does not open.
TEST_F(ScaleSettingsTest, UnknownTextsKeepTheDefaultsAndAnEmptyPortMeansNoScale) {
    RegistryKey key(QString::fromLatin1(ScaleSettings::Key));
    key.writeString(QStringLiteral("Port"), QString());
    key.writeString(QStringLiteral("BaudRate"), QStringLiteral("fast"));
    key.writeString(QStringLiteral("Parity"), QStringLiteral("prNone?"));
    const ScaleSettings s = ScaleSettings::read();
    EXPECT_FALSE(s.hasPort());
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.parity, QSerialPort::NoParity);
    ScalePort port;
    EXPECT_FALSE(port.open(s));
    EXPECT_FALSE(port.isOpen());
}

} // namespace
