#pragma once

#include "platform/KoreanLocale.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// One QApplication for a whole test program, in Korean as the programs are. With private
// settings, the programs' per-user settings file goes to a fresh folder before anything reads it.
class QtAppEnvironment : public ::testing::Environment {
public:
    explicit QtAppEnvironment(bool privateSettings = false) : m_privateSettings(privateSettings) {}

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (m_privateSettings) {
            m_config = std::make_unique<QTemporaryDir>();
            qputenv("XDG_CONFIG_HOME", m_config->path().toUtf8());
        }
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // As the programs run: Qt's own texts and the dates in Korean.
        UseKoreanLocale(*m_app);
    }
    void TearDown() override {
        m_app.reset();
        m_config.reset();
    }

private:
    bool m_privateSettings;
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QApplication> m_app;
};

// The program ends itself with QCoreApplication::exit(), which outside the application's loop only
// leaves the quit flag set: every later nested loop (QDialog::exec, QMenu::exec) would then return
// at once. Running the application loop for one turn clears the flag.
inline void clearPendingQuit() {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
