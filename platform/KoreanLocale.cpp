#include "platform/KoreanLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool UseKoreanLocale(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    // Owned by the application, so a second application (a test program's next one) gets its own.
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_ko"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}
