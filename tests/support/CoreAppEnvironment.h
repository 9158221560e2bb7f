#pragma once

// One QCoreApplication for a test program without widgets: requests wait in local event loops
// of the application.

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

class CoreAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};
