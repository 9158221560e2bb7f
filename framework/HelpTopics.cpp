/*
 * Builds help page paths under the home folder and opens them through a test-installed opener or
 * the desktop's URL handler. The opener lives in a function-local static, so install and opener
 * share one slot for all callers, made on first use.
 */
#include "framework/HelpTopics.h"

#include "shell/MsgDlg.h"
#include "shell/Session.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {
HelpBrowserSeam::Opener& installedOpener() {
    static HelpBrowserSeam::Opener opener;
    return opener;
}

void tellUser(const QString& text, const QString& path, QWidget* owner) {
    // The message, then the path in native form on a new line.
    ShowMsgDlg(text + QLatin1Char('\n') + QDir::toNativeSeparators(path), mkWarning,
               TMessageButtons(mbOK), QApplication::applicationName(), owner);
}
} // namespace

QString HelpFolder() {
    const QDir home = gHomeDir.isEmpty() ? QDir::current() : QDir(gHomeDir);
    return QDir::cleanPath(home.absoluteFilePath(kHelpFolderName));
}

QString HelpPagePath(const QString& topic) {
    return HelpFolder() + QLatin1Char('/') + topic + QStringLiteral(".html");
}

QString ScreenHelpTopic(const QString& formName) {
    // mid takes at most six characters, so a short form name gives a shorter code.
    return QStringLiteral("IDH_") + formName.mid(1, 6);
}

bool OpenHelpTopic(const QString& topic, QWidget* owner) {
    const QString path = HelpPagePath(topic);
    // The existence check comes first, so an opener never sees a missing page.
    if (!QFileInfo(path).isFile()) {
        tellUser(QStringLiteral("도움말 파일이 없습니다."), path, owner);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened =
        HelpBrowserSeam::opener() ? HelpBrowserSeam::opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) tellUser(QStringLiteral("도움말을 열 수 없습니다."), path, owner);
    return opened;
}

HelpBrowserSeam::Opener HelpBrowserSeam::install(Opener opener) {
    // Hands back the previous opener so ScopedHelpCapture can restore it.
    return std::exchange(installedOpener(), std::move(opener));
}

const HelpBrowserSeam::Opener& HelpBrowserSeam::opener() {
    return installedOpener();
}
