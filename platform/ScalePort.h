#pragma once

// The terminal scale's serial port: its settings, kept under the scale's own registry key, and
// the open port, which hands every chunk it receives to the user-interface thread as it comes.

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <memory>

struct ScaleSettings {
    // Every value of the scale's settings lives here, in the text forms its setup tools write.
    static constexpr const char* Key = "HKEY_LOCAL_MACHINE\\Software\\Brenlow\\comport";

    // A port name ("ttyS0", "COM1") or a device path ("/dev/ttyUSB0"). Stored empty, it says the
    // workstation has no scale: nothing is opened and nothing is reported.
    QString port = defaultPort();
    qint32 baudRate = 9600; // any rate; one outside the standard list is stored as "Custom"
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;

    static QString defaultPort();
    // The stored settings; a value missing or unreadable keeps its default.
    static ScaleSettings read();
    // Writes every value, changed or not.
    void write() const;

    bool hasPort() const { return !port.trimmed().isEmpty(); }

    // The stored texts of the values, both ways; parsing answers false for a text it does not
    // know.
    static QString baudRateText(qint32 rate); // "9600", or "Custom" for another rate
    static QString dataBitsText(QSerialPort::DataBits bits);
    static QString stopBitsText(QSerialPort::StopBits bits);
    static QString parityText(QSerialPort::Parity parity);
    static QString flowControlText(QSerialPort::FlowControl flow);
    static bool parseDataBits(const QString& text, QSerialPort::DataBits& bits);
    static bool parseStopBits(const QString& text, QSerialPort::StopBits& bits);
    static bool parseParity(const QString& text, QSerialPort::Parity& parity);
    static bool parseFlowControl(const QString& text, QSerialPort::FlowControl& flow);
    static QList<qint32> standardBaudRates();
};

class ScalePort : public QObject {
    Q_OBJECT

public:
    explicit ScalePort(QObject* parent = nullptr);
    ~ScalePort() override;

    // Opens the port with the settings, DTR and RTS off; false with errorString() when the port
    // cannot be opened or set up. An open port is closed first.
    bool open(const ScaleSettings& settings);
    void close();
    bool isOpen() const;
    QString errorString() const { return m_error; }

signals:
    void chunkReceived(const QByteArray& chunk);
    // The open port failed (a cable pulled, a device gone): told once, and the port is closed
    // by then. An unplugged device raises a stream of errors; the rest are not told.
    void failed(const QString& reason);

private:
    void onError(QSerialPort::SerialPortError error);

    std::unique_ptr<QSerialPort> m_port;
    QString m_error;
};
