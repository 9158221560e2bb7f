#pragma once

#include "platform/RegistryKey.h"
#include "tests/support/ClientEnvironment.h"

#include <QApplication>

// The client environment as the login dialog needs it: the program's name, and the data server's
// port in the settings, from which the login builds the lock service's address.
class LoginEnvironment : public ClientEnvironment {
public:
    void SetUp() override {
        ClientEnvironment::SetUp();
        QApplication::setApplicationName(QStringLiteral("Sabel System"));
        RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\dataserver"))
            .writeString(QStringLiteral("Port"), QString::number(TestEnv::port()));
    }
};
