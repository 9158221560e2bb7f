#pragma once

// Reading back what numbers_worker handed out: its numbers are of the domestic form.

#include "shell/rules/TextRoutines.h"
#include "shell/rules/WaybillNumbers.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

struct Drawn {
    qint64 fix, serial;
};

// Decodes a number of the domestic form and checks its digit.
inline bool decodeDomestic(const QString& n, Drawn& d) {
    if (n.size() < 10 || !IsAllDigits(n)) return false;
    d.fix = n.left(n.size() - 9).toLongLong();
    d.serial = n.mid(n.size() - 9, 8).toLongLong();
    return WaybillNumbers::DomesticNumber(d.fix, d.serial) == n;
}

// One line of a draw ("S <number>" or "R <prefix> <first serial> <count> <first number>"): adds
// the numbers it handed out, none for a draw that got nothing. False for a line of another form
// or a run whose first number is not its prefix and serial.
inline bool readDrawLine(const QString& line, std::vector<Drawn>& numbers) {
    const QStringList w = line.split(QLatin1Char(' '));
    if (w[0] == QLatin1String("S") && w.size() == 2) {
        if (w[1] == QLatin1String("-")) return true;
        Drawn d{};
        if (!decodeDomestic(w[1], d)) return false;
        numbers.push_back(d);
        return true;
    }
    if (w[0] != QLatin1String("R") || w.size() != 5) return false;
    const qint64 fix = w[1].toLongLong(), ser = w[2].toLongLong();
    if (ser == 0) return fix == 0 && w[4] == QLatin1String("-");
    if (w[4] != WaybillNumbers::DomesticNumber(fix, ser)) return false;
    for (int k = 0; k < w[3].toInt(); ++k)
        numbers.push_back({fix, ser + k});
    return true;
}

struct HandedOut {
    std::set<std::pair<qint64, qint64>> numbers; // prefix and serial
    std::map<qint64, qint64> lastOfBlock;        // the last serial under each prefix
    int count = 0;
    int failedDraws = 0;
};

// Waits for the draw workers to finish and reads what they handed out. Each must have ended
// normally after `draws` lines of the known forms (at least that many for workers that drew
// on until told to stop), and no number may come twice.
inline void readDraws(const std::vector<std::unique_ptr<QProcess>>& procs, int draws,
                      HandedOut& out, bool atLeast = false) {
    for (const auto& p : procs) {
        p->waitForFinished(10000);
        ASSERT_EQ(p->state(), QProcess::NotRunning);
    }
    for (const auto& p : procs) {
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (atLeast)
            EXPECT_GE(lines.size(), draws);
        else
            EXPECT_EQ(lines.size(), draws);
        for (const QString& line : lines) {
            std::vector<Drawn> numbers;
            const bool known = readDrawLine(line, numbers);
            EXPECT_TRUE(known) << "unexpected line " << line.toStdString();
            if (known && numbers.empty()) ++out.failedDraws;
            for (const Drawn& d : numbers) {
                EXPECT_TRUE(out.numbers.insert({d.fix, d.serial}).second)
                    << "twice: " << d.fix << "/" << d.serial;
                out.lastOfBlock[d.fix] = std::max(out.lastOfBlock[d.fix], d.serial);
                ++out.count;
            }
        }
    }
}
