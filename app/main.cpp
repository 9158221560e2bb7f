#include "app/LM0002.h"
#include "app/RegisterScreens.h"
#include "framework/edits/TextFit.h"
#include "platform/KoreanLocale.h"
#include "shell/GuardedApplication.h"
#include "shell/KDM.h"
#include "shell/Session.h"

#include <QScreen>

int main(int argc, char* argv[]) {
    // The tracking screen's browser shares its graphics context with the program's windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sabel System"));
    UseKoreanLocale(app);
    SetCommandLine(QApplication::arguments());
    RegisterAllScreens();
    // Controls grow to show their texts in the font this machine has.
    TextFit::install();

    // The data module first, the main window second.
    fKDM = new TfKDM(&app);
    fLM0002 = new TfLM0002;
    // Maximised also where no window manager does it (a bare X server).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        fLM0002->setGeometry(screen->availableGeometry());
    fLM0002->showMaximized();
    const int rc = QApplication::exec();
    delete fLM0002;
    return rc;
}
