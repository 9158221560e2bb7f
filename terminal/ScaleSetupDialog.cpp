/*
 * Shows a form of six combo boxes filled from the given ScaleSettings and reads them back through
 * settings(). settings() starts from a copy of those settings, so any field the form lacks keeps
 * its value. The port and rate combos accept typed text; the other four offer only their listed
 * values.
 */
#include "terminal/ScaleSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>

namespace {

// After addItems a combo already shows its first item. On a fixed combo, a current value not in
// the list leaves that first item selected; an editable combo shows the value as its text instead.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items,
                 const QString& current, bool editable) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    box->addItems(items);
    const int at = box->findText(current);
    if (at >= 0)
        box->setCurrentIndex(at);
    else if (editable)
        box->setEditText(current);
    return box;
}

} // namespace

ScaleSetupDialog::ScaleSetupDialog(const ScaleSettings& settings, QWidget* parent)
    : QDialog(parent), m_given(settings) {
    setObjectName(QStringLiteral("ScaleSetupDialog"));
    setWindowTitle(QStringLiteral("통신설정"));
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << info.portName();
    // The configured port is put first even when the system does not list it now, so it stays
    // selected when the dialog opens.
    if (!ports.contains(settings.port)) ports.prepend(settings.port);
    QStringList rates;
    // Only the standard rates are listed; a non-standard current rate goes into the editable text.
    for (const qint32 r : ScaleSettings::standardBaudRates())
        rates << QString::number(r);
    Port = combo(this, "Port", ports, settings.port, true);
    BaudRate = combo(this, "BaudRate", rates, QString::number(settings.baudRate), true);
    DataBits =
        combo(this, "DataBits",
              {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
              ScaleSettings::dataBitsText(settings.dataBits), false);
    StopBits =
        combo(this, "StopBits", {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")},
              ScaleSettings::stopBitsText(settings.stopBits), false);
    Parity = combo(this, "Parity",
                   {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                    QStringLiteral("Mark"), QStringLiteral("Space")},
                   ScaleSettings::parityText(settings.parity), false);
    FlowControl =
        combo(this, "FlowControl",
              {QStringLiteral("None"), QStringLiteral("Hardware"), QStringLiteral("Software")},
              ScaleSettings::flowControlText(settings.flowControl), false);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("포트"), Port);
    form->addRow(QStringLiteral("속도"), BaudRate);
    form->addRow(QStringLiteral("데이터 비트"), DataBits);
    form->addRow(QStringLiteral("정지 비트"), StopBits);
    form->addRow(QStringLiteral("패리티"), Parity);
    form->addRow(QStringLiteral("흐름 제어"), FlowControl);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

ScaleSettings ScaleSetupDialog::settings() const {
    ScaleSettings s = m_given;
    // The port is taken as typed, only trimmed, so an empty text gives an empty port.
    s.port = Port->currentText().trimmed();
    bool ok = false;
    const qint32 rate = BaudRate->currentText().trimmed().toInt(&ok);
    // Zero, negative numbers and text such as "96OO" leave the given rate.
    if (ok && rate > 0) s.baudRate = rate;
    // Each parser writes into the copy's field, from the same texts that the constructor offered.
    ScaleSettings::parseDataBits(DataBits->currentText(), s.dataBits);
    ScaleSettings::parseStopBits(StopBits->currentText(), s.stopBits);
    ScaleSettings::parseParity(Parity->currentText(), s.parity);
    ScaleSettings::parseFlowControl(FlowControl->currentText(), s.flowControl);
    return s;
}
