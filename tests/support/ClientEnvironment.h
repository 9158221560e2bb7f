#pragma once

#include "platform/ScalePort.h"
#include "shell/KDM.h"
#include "tests/support/QtAppEnvironment.h"
#include "tests/support/TestDbConnection.h"
#include "tests/support/TestEnv.h"

// A QApplication with private settings and the data module, its connections pointed at the
// fixture's data server (not yet connected). Test programs that need more derive from it.
class ClientEnvironment : public QtAppEnvironment {
public:
    ClientEnvironment() : QtAppEnvironment(true) {}

    void SetUp() override {
        QtAppEnvironment::SetUp();
        fKDM = new TfKDM;
        TestEnv::configure(fKDM->db);
        TestEnv::configure(fKDM->db_lock, QStringLiteral("LockServer"));
        TestEnv::configure(fKDM->Transdb);
        testDbConnection() = &fKDM->db;
        // No scale on a test machine: the weight screen opens no serial port unless a test
        // gives it one of its own.
        ScaleSettings noScale;
        noScale.port.clear();
        noScale.write();
    }
    void TearDown() override {
        testDbConnection() = nullptr;
        delete fKDM;
        fKDM = nullptr;
        QtAppEnvironment::TearDown();
    }
};
