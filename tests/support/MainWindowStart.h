#pragma once

// The main window shown without its start-up: the login answers "no session" at once, so the
// window stands ready as the host screens open each other in, with nothing read or checked.

#include "app/LM0002.h"
#include "tests/support/QtAppEnvironment.h"

#include <QTest>

#include <gtest/gtest.h>

inline void showMainWindowWithoutStartup(TfLM0002& window) {
    // Qt's default of five seconds is too short for a machine busy with parallel builds; the
    // wait ends as soon as the window is up.
    constexpr int kStartWaitMs = 120000;
    TfLM0002::runLogin = [](TfLM0002*) { return 2; };
    window.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.startupOutcome() != TfLM0002::Startup::NotRun; }, kStartWaitMs));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kStartWaitMs));
    clearPendingQuit(); // the start-up ended the program
}
