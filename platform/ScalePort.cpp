/*
 * Keeps the scale's serial-line settings under a registry key and opens a QSerialPort with them,
 * passing on each batch of received bytes as chunkReceived. ScaleSettings::read starts from the
 * struct's defaults and replaces a field only when its stored text parses. write stores each
 * setting as the text the same tables give. ScalePort owns at most one QSerialPort: open closes
 * the previous one first, and an error that counts closes the port and emits failed with its
 * reason.
 */
#include "platform/ScalePort.h"

#include "platform/RegistryKey.h"

#include <array>
#include <utility>

namespace {

const QString kPort = QStringLiteral("Port");
const QString kBaudRate = QStringLiteral("BaudRate");
const QString kStopBits = QStringLiteral("StopBits");
const QString kDataBits = QStringLiteral("DataBits");
const QString kParity = QStringLiteral("Parity");
const QString kFlowControl = QStringLiteral("FlowControl");
const QString kCustomBaudRate = QStringLiteral("CustomBaudRate");
const QString kCustom = QStringLiteral("Custom");

// A value missing from the table is written as the first entry's text; for example, an unlisted
// DataBits value gives "8".
template <typename T, std::size_t N>
QString textOf(const std::array<std::pair<T, const char*>, N>& table, T value) {
    for (const auto& [v, text] : table)
        if (v == value) return QString::fromLatin1(text);
    return QString::fromLatin1(table.front().second);
}

template <typename T, std::size_t N>
bool valueOf(const std::array<std::pair<T, const char*>, N>& table, const QString& text, T& out) {
    for (const auto& [v, t] : table)
        if (text.trimmed().compare(QLatin1String(t), Qt::CaseInsensitive) == 0) {
            out = v;
            return true;
        }
    return false;
}

// The first entry of each table is the fallback text for textOf.
constexpr std::array<std::pair<QSerialPort::DataBits, const char*>, 4> kDataBitsTexts{{
    {QSerialPort::Data8, "8"},
    {QSerialPort::Data7, "7"},
    {QSerialPort::Data6, "6"},
    {QSerialPort::Data5, "5"},
}};
constexpr std::array<std::pair<QSerialPort::StopBits, const char*>, 3> kStopBitsTexts{{
    {QSerialPort::OneStop, "1"},
    {QSerialPort::OneAndHalfStop, "1.5"},
    {QSerialPort::TwoStop, "2"},
}};
constexpr std::array<std::pair<QSerialPort::Parity, const char*>, 5> kParityTexts{{
    {QSerialPort::NoParity, "None"},
    {QSerialPort::OddParity, "Odd"},
    {QSerialPort::EvenParity, "Even"},
    {QSerialPort::MarkParity, "Mark"},
    {QSerialPort::SpaceParity, "Space"},
}};
constexpr std::array<std::pair<QSerialPort::FlowControl, const char*>, 3> kFlowTexts{{
    {QSerialPort::NoFlowControl, "None"},
    {QSerialPort::HardwareControl, "Hardware"},
    {QSerialPort::SoftwareControl, "Software"},
}};

} // namespace

// ---- settings --------------------------------------------------------------------------------

QString ScaleSettings::defaultPort() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("ttyS0");
#endif
}

QList<qint32> ScaleSettings::standardBaudRates() {
    return {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
            19200, 38400, 56000, 57600, 115200, 128000, 256000};
}

QString ScaleSettings::baudRateText(qint32 rate) {
    // 9600 gives "9600". 250000 is not listed and gives "Custom", and write then stores the rate
    // under CustomBaudRate.
    return standardBaudRates().contains(rate) ? QString::number(rate) : kCustom;
}
QString ScaleSettings::dataBitsText(QSerialPort::DataBits bits) {
    return textOf(kDataBitsTexts, bits);
}
QString ScaleSettings::stopBitsText(QSerialPort::StopBits bits) {
    return textOf(kStopBitsTexts, bits);
}
QString ScaleSettings::parityText(QSerialPort::Parity parity) {
    return textOf(kParityTexts, parity);
}
QString ScaleSettings::flowControlText(QSerialPort::FlowControl flow) {
    return textOf(kFlowTexts, flow);
}
bool ScaleSettings::parseDataBits(const QString& text, QSerialPort::DataBits& bits) {
    return valueOf(kDataBitsTexts, text, bits);
}
bool ScaleSettings::parseStopBits(const QString& text, QSerialPort::StopBits& bits) {
    return valueOf(kStopBitsTexts, text, bits);
}
bool ScaleSettings::parseParity(const QString& text, QSerialPort::Parity& parity) {
    return valueOf(kParityTexts, text, parity);
}
bool ScaleSettings::parseFlowControl(const QString& text, QSerialPort::FlowControl& flow) {
    return valueOf(kFlowTexts, text, flow);
}

ScaleSettings ScaleSettings::read() {
    const RegistryKey key(QString::fromLatin1(Key));
    ScaleSettings s;
    // Port is read only when the value exists, so an absent value keeps the default port.
    if (key.valueExists(kPort)) s.port = key.readString(kPort).trimmed();
    const QString rate = key.readString(kBaudRate).trimmed();
    bool ok = false;
    // CustomBaudRate is parsed up front whether or not it is used. ok is reused below for the
    // standard rate.
    const qint32 custom = key.readString(kCustomBaudRate).toInt(&ok);
    // "Custom" takes CustomBaudRate when that is a positive number. Otherwise a positive number is
    // taken as the rate. Anything else keeps the default.
    if (rate.compare(kCustom, Qt::CaseInsensitive) == 0) {
        if (ok && custom > 0) s.baudRate = custom;
    } else if (const qint32 standard = rate.toInt(&ok); ok && standard > 0) {
        s.baudRate = standard;
    }
    // A failed parse leaves the field at its default.
    parseDataBits(key.readString(kDataBits), s.dataBits);
    parseStopBits(key.readString(kStopBits), s.stopBits);
    parseParity(key.readString(kParity), s.parity);
    parseFlowControl(key.readString(kFlowControl), s.flowControl);
    return s;
}

void ScaleSettings::write() const {
    RegistryKey key(QString::fromLatin1(Key));
    key.writeString(kPort, port.trimmed());
    const QString rate = baudRateText(baudRate);
    key.writeString(kBaudRate, rate);
    key.writeString(kStopBits, stopBitsText(stopBits));
    key.writeString(kDataBits, dataBitsText(dataBits));
    key.writeString(kParity, parityText(parity));
    key.writeString(kFlowControl, flowControlText(flowControl));
    // CustomBaudRate exists only beside "Custom"; a standard rate removes it, so no earlier custom
    // rate lingers.
    if (rate == kCustom)
        key.writeString(kCustomBaudRate, QString::number(baudRate));
    else
        key.deleteValue(kCustomBaudRate);
}

// ---- the port --------------------------------------------------------------------------------

ScalePort::ScalePort(QObject* parent) : QObject(parent) {}

ScalePort::~ScalePort() {
    close();
}

bool ScalePort::open(const ScaleSettings& settings) {
    close();
    m_error.clear();
    if (!settings.hasPort()) {
        m_error = QStringLiteral("no port");
        return false;
    }
    auto port = std::make_unique<QSerialPort>();
    // A name or a path: QSerialPort takes "/dev/..." as it is and finds "ttyS0" or "COM1".
    port->setPortName(settings.port.trimmed());
    // The port is opened before it is configured. A setting it refuses closes it again and leaves
    // m_port empty, with the port's error text in m_error.
    if (!port->open(QIODevice::ReadWrite)) {
        m_error = port->errorString();
        return false;
    }
    // && stops at the first refused setting, so errorString describes that one.
    const bool set = port->setBaudRate(settings.baudRate) && port->setDataBits(settings.dataBits) &&
                     port->setStopBits(settings.stopBits) && port->setParity(settings.parity) &&
                     port->setFlowControl(settings.flowControl);
    if (!set) {
        m_error = port->errorString();
        port->close();
        return false;
    }
    // The scale needs no modem lines. A line without them (a USB adapter of some makes, a
    // pseudo-terminal) refuses to set them; that is no fault of the port.
    if (settings.flowControl != QSerialPort::HardwareControl) port->setRequestToSend(false);
    port->setDataTerminalReady(false);
    // The modem-line calls run before errorOccurred is connected, so a refusal never reaches
    // onError. clearError wipes what they left behind.
    port->clearError();
    QSerialPort* p = port.get();
    // The lambda holds the raw port. close disconnects the port from this object before the port
    // goes, so the lambda cannot run afterwards.
    connect(p, &QSerialPort::readyRead, this, [this, p] {
        const QByteArray chunk = p->readAll();
        if (!chunk.isEmpty()) emit chunkReceived(chunk);
    });
    connect(p, &QSerialPort::errorOccurred, this, &ScalePort::onError);
    // m_port is set only once every step has succeeded, so a failed open leaves isOpen false.
    m_port = std::move(port);
    return true;
}

void ScalePort::onError(QSerialPort::SerialPortError error) {
    // UnsupportedOperationError and TimeoutError leave the port open; every other error closes it.
    // The m_port check ignores errors that arrive after close.
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError ||
        error == QSerialPort::TimeoutError || !m_port)
        return;
    const QString reason = m_port->errorString();
    // Closed before telling: the handler may open a message box, and the errors that keep
    // coming meanwhile must find no port.
    close();
    emit failed(reason);
}

void ScalePort::close() {
    if (!m_port) return;
    // m_port is emptied first, so isOpen is false and a re-entrant close or onError finds no port.
    std::unique_ptr<QSerialPort> port = std::move(m_port);
    // Disconnecting first keeps anything the port emits while closing, or before its deletion,
    // from reaching this object.
    port->disconnect(this);
    if (port->isOpen()) port->close();
    // Deleted later: close() may run inside one of the port's own signals.
    port.release()->deleteLater();
}

bool ScalePort::isOpen() const {
    return m_port && m_port->isOpen();
}
