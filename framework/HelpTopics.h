#pragma once

// The client's one help mechanism: a topic is an HTML page in the home folder's help folder,
// opened in the desktop's browser. The screens (F10, the navigator's help button) and the main
// window's help entries all come through here.

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class QWidget;

// The folder under the home folder that holds the pages.
inline const QString kHelpFolderName = QStringLiteral("Help");
// The program's own page, opened from the main window's help entry.
inline const QString kProgramHelpTopic = QStringLiteral("QuindarHelp");

// gHomeDir + "/Help"; the current folder stands in for an unset home folder.
QString HelpFolder();
// The page of a topic: HelpFolder() + "/" + topic + ".html".
QString HelpPagePath(const QString& topic);
// The topic of a screen: "IDH_" + its code, the code being characters 2 to 7 of the form name
// ("fLE5103" gives "IDH_LE5103").
QString ScreenHelpTopic(const QString& formName);

// Opens the topic's page in the browser. A missing page, or a browser that would not start, is
// told through ShowMsgDlg with owner as the dialog's owner; answers whether the page was handed on.
bool OpenHelpTopic(const QString& topic, QWidget* owner = nullptr);

// Lets tests take the page's address instead of starting a browser: while an opener is installed,
// OpenHelpTopic hands it the file URL and goes by its answer.
class HelpBrowserSeam {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // Returns the opener installed before; an empty opener restores the desktop's browser.
    static Opener install(Opener opener);
    static const Opener& opener();
};

// Keeps every address OpenHelpTopic hands on while it lives, and puts back the previous opener.
class ScopedHelpCapture {
public:
    ScopedHelpCapture() {
        m_previous = HelpBrowserSeam::install([this](const QUrl& url) {
            m_urls.push_back(url);
            return true;
        });
    }
    ~ScopedHelpCapture() { HelpBrowserSeam::install(std::move(m_previous)); }

    ScopedHelpCapture(const ScopedHelpCapture&) = delete;
    ScopedHelpCapture& operator=(const ScopedHelpCapture&) = delete;

    const std::vector<QUrl>& urls() const { return m_urls; }

private:
    std::vector<QUrl> m_urls;
    HelpBrowserSeam::Opener m_previous;
};
