#pragma once

// Included ahead of every test source (vel_add_test). Qt's checks (QVERIFY, QCOMPARE, QFAIL and
// the QTRY_ waits built on them) report to QtTest's own runner, which these GoogleTest programs
// never start: a failing one would only return from the test body, and the test would pass with
// its later checks never run. Here each of them fails the GoogleTest test where it stands.

#if __has_include(<QTest>) && __has_include(<gtest/gtest.h>)

#include <QTest>

#include <gtest/gtest.h>

#undef QVERIFY
#define QVERIFY(statement)                                                                         \
    do {                                                                                           \
        if (!static_cast<bool>(statement)) {                                                       \
            ADD_FAILURE() << "QVERIFY(" #statement ") failed";                                     \
            return;                                                                                \
        }                                                                                          \
    } while (false)

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!((actual) == (expected))) {                                                           \
            ADD_FAILURE() << "QCOMPARE(" #actual ", " #expected ") failed";                        \
            return;                                                                                \
        }                                                                                          \
    } while (false)

#undef QFAIL
#define QFAIL(message)                                                                             \
    do {                                                                                           \
        ADD_FAILURE() << (message);                                                                \
        return;                                                                                    \
    } while (false)

#endif
