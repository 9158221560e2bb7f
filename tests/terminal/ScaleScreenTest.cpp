// The weight screen with a scale on a pseudo-terminal pair: the test writes real scale frames on
// the master side, the screen's serial port reads them on the slave side, and the weight box and
// the focus show what the screen took. Unplugging is the master side closed.

#include "platform/RegistryKey.h"
#include "platform/ScalePort.h"
#include "terminal/ScaleSetupDialog.h"
#include "tests/support/ClientEnvironment.h"
#include "tests/support/ModalDriver.h"
#include "tests/terminal/WeighingTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace {

[[maybe_unused]] auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClientEnvironment);

const QString kSetupNeeded = QStringLiteral("통신 설정을 해주시면 에러가 나지 않습니다.");
const QString kScaleFailed = QStringLiteral("저울통신 오류가  발생하였습니다.") + u'\r' +
                             QStringLiteral("해당 메뉴를 닫고 다시 실행해 주세요");

// A scale on the master side of a pseudo-terminal; the screen opens the slave side by its path.
class FakeScale {
public:
    FakeScale() {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) return;
        m_device = QString::fromLocal8Bit(name);
        // Raw from the start: the port gives these settings back when it closes.
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
    }
    ~FakeScale() {
        unplug();
        if (m_slave >= 0) ::close(m_slave);
    }
    FakeScale(const FakeScale&) = delete;
    FakeScale& operator=(const FakeScale&) = delete;

    bool ok() const { return m_master >= 0 && !m_device.isEmpty(); }
    const QString& device() const { return m_device; }

    void send(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0) return;
            done += n;
        }
        m_sent += bytes.size();
    }
    qint64 sent() const { return m_sent; }

    void unplug() {
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }

    // Reads what waits on the slave side, as another program on the port would: the bytes no
    // open port of the screen took. Waits for the first byte up to waitMs.
    QByteArray readWaiting(qsizetype count, int waitMs) {
        QByteArray got;
        while (got.size() < count) {
            pollfd p{m_slave, POLLIN, 0};
            if (::poll(&p, 1, waitMs) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(m_slave, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, n);
        }
        return got;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_device;
    qint64 m_sent = 0;
};

void useScaleAt(const QString& device) {
    ScaleSettings s;
    s.port = device;
    s.write();
}

// Bytes of a noisy line: anything but a carriage return.
QByteArray noise(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        do
            c = char(QRandomGenerator::global()->bounded(256));
        while (c == '\r');
    }
    return bytes;
}

class ScaleScreenTest : public WeighingScreenTest {
protected:
    void TearDown() override {
        WeighingScreenTest::TearDown();
        // The next program run finds no scale again.
        useScaleAt(QString());
    }
    // Sends the bytes and waits until the screen's port has handed them all over.
    void send(const QByteArray& bytes) {
        scale.send(bytes);
        QTRY_COMPARE_WITH_TIMEOUT(screen->scaleLines().bytesSeen(), scale.sent(), 10000);
    }

    FakeScale scale;
};

TEST(ScaleSetupDialogTest, TheStandardButtonsSpeakKorean) {
    ScaleSetupDialog dialog(ScaleSettings::read());
    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "확인");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "취소");
}

TEST_F(ScaleScreenTest, FramesBecomeTheWeightAsIfTypedWithEnter) {
    ASSERT_TRUE(scale.ok());
    useScaleAt(scale.device());
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open();
    ASSERT_TRUE(f.comport->isOpen());

    struct Step {
        QByteArray bytes;
        const char* weight; // the box after the step
        bool lineEnded;     // the focus went on to the number
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const QByteArray good = "ST,GS,+000.750kg\r\n";
    const std::vector<Case> cases = {
        {"status frame", {{"ST,GS,+001.234kg\r\n", "1.234", true}}},
        {"cut after the third decimal", {{"+0012.3456 kg\r", "12.345", true}}},
        {"one line in three chunks",
         {{"ST,GS,+00", "9", false}, {"3.5", "9", false}, {"00kg\r\n", "3.5", true}}},
        {"the next line's start waits for its own end",
         {{"1.234\r1.2", "1.234", true}, {"00\r", "1.2", true}}},
        {"a tare below zero weighs nothing", {{"ST,GS,-000.500kg\r\n", "0", true}}},
        {"unstable readings are taken", {{"US,GS,+002.000kg\r\n", "2", true}}},
        // Noise past the bound is dropped whole; each burst is taken before the next comes.
        {"2 KiB of noise, then a good frame",
         {{noise(1025), "9", false}, {noise(1025), "9", false}, {good, "0.75", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.WEIGHT_SA->setText(QStringLiteral("9"));
        f.WEIGHT_SA->setFocus();
        for (const Step& s : c.steps) {
            send(s.bytes);
            EXPECT_EQ(f.WEIGHT_SA->text(), QLatin1String(s.weight));
            EXPECT_EQ(focused(),
                      s.lineEnded ? QStringLiteral("DUNCDE_SA") : QStringLiteral("WEIGHT_SA"));
        }
    }
    EXPECT_EQ(answers.texts(false), QStringList());
}

TEST_F(ScaleScreenTest, AnUnpluggedScaleIsToldOnceAndTypedWeightsGoOn) {
    ASSERT_TRUE(scale.ok());
    useScaleAt(scale.device());
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open();
    ASSERT_TRUE(f.comport->isOpen());
    send("ST,GS,+001.000kg\r\n");
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("1"));

    scale.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!answers.calls().empty(), 10000);
    EXPECT_FALSE(f.comport->isOpen());
    f.WEIGHT_SA->setFocus();
    f.WEIGHT_SA->setText(QStringLiteral("2.5"));
    QTest::keyClick(f.WEIGHT_SA, Qt::Key_Return);
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("2.5"));
    EXPECT_EQ(focused(), QStringLiteral("DUNCDE_SA"));
    EXPECT_EQ(answers.texts(false), QStringList{kScaleFailed}) << "one message for the unplugging";
    EXPECT_EQ(answers.calls()[0].caption, QStringLiteral("터미널중량등록"));
}

TEST_F(ScaleScreenTest, AMissingDeviceShowsTheSettingsNoticeOnceAndWeightsAreTyped) {
    useScaleAt(QStringLiteral("/dev/velmorant-no-scale"));
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open();
    EXPECT_FALSE(f.comport->isOpen());
    EXPECT_EQ(answers.texts(false), QStringList{kSetupNeeded});
    ASSERT_FALSE(answers.calls().empty());
    EXPECT_EQ(answers.calls()[0].kind, mkInformation);
    f.WEIGHT_SA->setFocus();
    f.WEIGHT_SA->setText(QStringLiteral("0.4567"));
    QTest::keyClick(f.WEIGHT_SA, Qt::Key_Return);
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("0.456"));
    EXPECT_EQ(focused(), QStringLiteral("DUNCDE_SA"));
    EXPECT_EQ(answers.texts(false), QStringList{kSetupNeeded});
}

TEST_F(ScaleScreenTest, SettingsAreStoredUnderTheKeyAndAfterDisconnectingFramesChangeNothing) {
    ASSERT_TRUE(scale.ok());
    useScaleAt(scale.device());
    ScopedMsgDlgAnswers answers;
    TfLE5113W& f = open();
    ASSERT_TRUE(f.comport->isOpen());

    // "통신설정": the values chosen are stored at once; the open port keeps its own.
    auto watch = ModalWatch::on<ScaleSetupDialog>([](ScaleSetupDialog* d) {
        d->Port->setEditText(QStringLiteral("/dev/ttyUSB7"));
        d->BaudRate->setEditText(QStringLiteral("19200"));
        d->Parity->setCurrentText(QStringLiteral("Even"));
        d->StopBits->setCurrentText(QStringLiteral("2"));
        d->accept();
    });
    f.cxButton3->click();
    EXPECT_TRUE(watch.seen());
    const RegistryKey key(QString::fromLatin1(ScaleSettings::Key));
    EXPECT_EQ(key.readString(QStringLiteral("Port")), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(key.readString(QStringLiteral("BaudRate")), QStringLiteral("19200"));
    EXPECT_EQ(key.readString(QStringLiteral("Parity")), QStringLiteral("Even"));
    EXPECT_EQ(key.readString(QStringLiteral("StopBits")), QStringLiteral("2"));
    EXPECT_EQ(key.readString(QStringLiteral("DataBits")), QStringLiteral("8"));
    EXPECT_EQ(key.readString(QStringLiteral("FlowControl")), QStringLiteral("None"));
    ASSERT_EQ(answers.texts(false).size(), 1);
    EXPECT_TRUE(answers.texts(false)[0].startsWith(QStringLiteral("통신 설정을 변경하거나")));
    EXPECT_TRUE(f.comport->isOpen());
    send("ST,GS,+001.100kg\r\n");
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("1.1"));

    // Cancelled, the settings are stored again as they were.
    answers.clearCalls();
    auto cancel = ModalWatch::on<ScaleSetupDialog>([](ScaleSetupDialog* d) {
        d->Port->setEditText(QStringLiteral("/dev/ttyUSB9"));
        d->reject();
    });
    f.cxButton3->click();
    EXPECT_TRUE(cancel.seen());
    EXPECT_EQ(key.readString(QStringLiteral("Port")), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(answers.texts(false).size(), 1);

    // "통신끊기": the frame stays on the line for whoever opens it next.
    f.cxButton2->click();
    EXPECT_FALSE(f.comport->isOpen());
    f.WEIGHT_SA->setText(QStringLiteral("9"));
    const QByteArray frame = "ST,GS,+004.000kg\r\n";
    scale.send(frame);
    EXPECT_EQ(scale.readWaiting(frame.size(), 10000), frame);
    QApplication::processEvents();
    EXPECT_EQ(f.WEIGHT_SA->text(), QStringLiteral("9"));
    EXPECT_EQ(answers.texts(false).size(), 1);
}

} // namespace
