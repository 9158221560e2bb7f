// TavroUpdate: the program users start. It brings the client's files up to date and starts it.

#include "UpdateKey.h"
#include "launcher/LB9001.h"
#include "launcher/UpdateSignature.h"
#include "platform/KoreanLocale.h"
#include "shell/GuardedApplication.h"

#include <QApplication>

#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[]) {
    // It replaces program files: it must act with the user's own rights, never raised ones.
    if (::geteuid() != ::getuid() || ::getegid() != ::getgid()) {
        std::fputs(
            "TavroUpdate: refusing to run with raised rights (set-user-id or set-group-id)\n",
            stderr);
        return 1;
    }
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sabel 로그인"));
    UseKoreanLocale(app);

    TLauncherOptions options;
    options.appDir = QCoreApplication::applicationDirPath();
    options.launcherFile = QCoreApplication::applicationFilePath();
    options.publicKey = ParseUpdatePublicKey(QString::fromLatin1(kUpdatePublicKey));
    if (options.publicKey.isEmpty())
        std::fputs("TavroUpdate: built without an update key; every update will be refused\n",
                   stderr);

    TForm1 form(options);
    form.show();
    return QApplication::exec();
}
