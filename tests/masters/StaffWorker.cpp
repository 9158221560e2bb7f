// A client process of the agency staff tests: the agency staff rules on a data connection of its
// own.
//
//   staff_worker AGENCY COUNT NAME [step]
//       prints "ready", waits for a line on its input, then saves COUNT new staff members of
//       AGENCY named NAME as the head office does, one save after the other, and prints one line
//       per save: "+ <code>" for a saved member, "! <message>" for a refusal. With "step", each
//       save prints "checked <code>" when the screen's check would run (the code it would get as
//       things stand) and waits for a line on its input, as a user answering a message does.
//
// The server address and login come from the test environment (TestEnv).

#include "masters/AgencyStaff.h"
#include "platform/RemoteConnection.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && args.size() != 5) return 2;
    const bool step = args.size() == 5 && args[4] == QLatin1String("step");
    RemoteConnection db;
    TestEnv::configure(db, QStringLiteral("Server1"), QStringLiteral("worker"));
    say(QStringLiteral("ready"));
    const auto line = [] {
        char text[16];
        return std::fgets(text, sizeof text, stdin) != nullptr;
    };
    if (!line()) return 2;
    const AgencyStaff::Validation checked = [&](const AgencyStaff::Member& m) {
        say(QStringLiteral("checked ") + m.code);
        return line();
    };
    const int count = args[2].toInt();
    for (int i = 0; i < count; ++i) {
        const AgencyStaff::Outcome o = AgencyStaff::save(
            db, {},
            {.agency = args[1], .agencyName = QStringLiteral("시험대리점"), .name = args[3]}, {},
            true, step ? checked : AgencyStaff::Validation());
        say(o.done ? QStringLiteral("+ ") + o.member.code : QStringLiteral("! ") + o.message);
    }
    return 0;
}
