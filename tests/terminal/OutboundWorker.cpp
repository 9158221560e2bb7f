// A second client process of the outbound scan tests: scans on a data connection of its own.
//
//   outbound_worker AGENCY NUMBER...
//       prints "ready", waits for a line on its input (so that two workers start together), then
//       scans each number in turn and prints one line per scan: "<number> <outcome> <ATOSLN>",
//       outcome R (registered), D (already scanned), N or G (refused), E (database error).
//
// The server address and login come from the test environment (TestEnv).

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "terminal/OutboundScans.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    RemoteConnection db;
    TestEnv::configure(db, QStringLiteral("Server1"), QStringLiteral("worker"));
    db.connect();
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);
    for (int i = 2; i < args.size(); ++i) {
        char outcome = 'E';
        int atosln = 0;
        try {
            const OutboundScan s = OutboundScans::registerScan(db, args[i], args[1]);
            switch (s.outcome) {
            case OutboundScan::Outcome::Registered:
                outcome = 'R';
                break;
            case OutboundScan::Outcome::AlreadyScanned:
                outcome = 'D';
                break;
            case OutboundScan::Outcome::NoWaybill:
                outcome = 'N';
                break;
            case OutboundScan::Outcome::NotReceived:
                outcome = 'G';
                break;
            }
            atosln = s.atosln;
        } catch (const DataError& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        std::printf("%s %c %d\n", args[i].toUtf8().constData(), outcome, atosln);
        std::fflush(stdout);
    }
    return 0;
}
