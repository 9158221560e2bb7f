#pragma once

// The carrier's public tracking page inside the tracking screen. The browser engine starts
// only with the first address, so a screen that never shows a page never starts it. A page that
// fails to load leaves the panel blank.

#include <QUrl>
#include <QWidget>

class QWebEngineView;

class TrackingPageView : public QWidget {
    Q_OBJECT

public:
    explicit TrackingPageView(QWidget* parent = nullptr);
    ~TrackingPageView() override;

    // Loads the address; an empty or invalid one blanks the panel.
    void navigate(const QUrl& url);
    // The address asked for last, empty when none.
    QUrl requestedUrl() const { return m_requested; }
    // The browser, none until the first address.
    QWebEngineView* view() const { return m_view; }

signals:
    // The page asked for last has loaded (ok) or failed (the panel is blank).
    void pageLoaded(bool ok);

private:
    void blank();

    QWebEngineView* m_view = nullptr;
    QUrl m_requested;
    bool m_blanking = false;
};
