// A client process of the prepaid entry tests: one row saved through the entry rule on a data
// connection of its own.
//
//   prepaid_worker BOOK CUSTOMER DATE AMOUNT [read-committed]
//       BOOK is "K110" or "K113"; prints "serial <n>" with the serial saved, or "failed <text>".
//       With "read-committed" the session reads committed rows, as a lax database would have it.
//
// The server address and login come from the test environment (TestEnv).

#include "platform/DataError.h"
#include "platform/RemoteConnection.h"
#include "terminal/PrepaidEntries.h"
#include "tests/support/TestEnv.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) return 2;
    const PrepaidEntries::Book& book =
        args[1] == QLatin1String("K113") ? PrepaidEntries::sales() : PrepaidEntries::deposits();
    RemoteConnection db;
    TestEnv::configure(db, QStringLiteral("Server1"), QStringLiteral("prepaid-worker"));
    try {
        if (args.value(5) == QLatin1String("read-committed"))
            db.execute(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        const int serial = PrepaidEntries::insertDrawingSerial(
            db, book,
            {.customer = args[2], .date = args[3], .amount = args[4].toLongLong(), .texts = {}});
        std::printf("serial %d\n", serial);
    } catch (const DataError& e) {
        std::printf("failed %s\n", e.message().toUtf8().constData());
    }
    std::fflush(stdout);
    return 0;
}
