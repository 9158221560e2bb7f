#pragma once

// The rules' test programs: a QCoreApplication (no widgets) with private settings, and the
// connections the data module would hand the rules, pointed at the fixture's data server.

#include "platform/RemoteConnection.h"
#include "tests/support/TestDbConnection.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class RulesEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        for (auto* c : {&db, &lock, &trans, &admin})
            *c = std::make_unique<RemoteConnection>();
        TestEnv::configure(*db, QStringLiteral("Server1"), QStringLiteral("rules"));
        TestEnv::configure(*lock, QStringLiteral("LockServer"), QStringLiteral("rules"));
        TestEnv::configure(*trans, QStringLiteral("Server1"), QStringLiteral("rules"));
        TestEnv::configure(*admin, QStringLiteral("Server1"), QStringLiteral("admin"));
        testDbConnection() = admin.get();
    }
    // The sessions close while the HTTP layer still stands.
    void TearDown() override {
        testDbConnection() = nullptr;
        for (auto* c : {&db, &lock, &trans, &admin})
            c->reset();
        m_app.reset();
        m_config.reset();
    }

    // The screens' connection, the lock connection, the second Server1 connection, and one for
    // the test's own set-up and checks.
    static inline std::unique_ptr<RemoteConnection> db, lock, trans, admin;

private:
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QCoreApplication> m_app;
};

inline RemoteConnection& db() {
    return *RulesEnvironment::db;
}
inline RemoteConnection& lock() {
    return *RulesEnvironment::lock;
}
inline RemoteConnection& trans() {
    return *RulesEnvironment::trans;
}
inline RemoteConnection& admin() {
    return *RulesEnvironment::admin;
}
