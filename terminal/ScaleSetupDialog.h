#pragma once

// The scale port's setup: port, rate, data bits, stop bits, parity and flow control. The port is
// picked from the ports the system lists or typed as a device path (a USB adapter under a name of
// its own, a pseudo-terminal).

#include "platform/ScalePort.h"

#include <QDialog>

class QComboBox;

class ScaleSetupDialog : public QDialog {
    Q_OBJECT

public:
    explicit ScaleSetupDialog(const ScaleSettings& settings, QWidget* parent = nullptr);

    // The values as chosen; a rate that does not read as a number keeps the one given.
    ScaleSettings settings() const;

    QComboBox* Port;
    QComboBox* BaudRate;
    QComboBox* DataBits;
    QComboBox* StopBits;
    QComboBox* Parity;
    QComboBox* FlowControl;

private:
    ScaleSettings m_given;
};
