/*
 * Shows tracking pages in a web view made on the first valid address and reports each load's
 * outcome once through pageLoaded. A failed load is replaced by an empty page, and m_blanking
 * swallows that replacement's load events so they never count as a second answer.
 */
#include "tracking/TrackingPageView.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

TrackingPageView::TrackingPageView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TrackingPageView::~TrackingPageView() = default;

void TrackingPageView::navigate(const QUrl& url) {
    m_requested = url;
    // An invalid or empty address empties any existing view and emits no pageLoaded.
    if (!url.isValid() || url.isEmpty()) {
        if (m_view) blank();
        return;
    }
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("WebBrowser1"));
        layout()->addWidget(m_view);
        connect(m_view->page(), &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    // A load given up for the next address is no answer, and neither is the
                    // blank page that replaces a failed one.
                    if (m_blanking || info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
                        info.status() == QWebEngineLoadingInfo::LoadStoppedStatus) {
                        // A blank page's start leaves m_blanking set; its finish in any other
                        // state clears it.
                        if (m_blanking && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                            m_blanking = false;
                        return;
                    }
                    const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
                    if (!ok) blank();
                    emit pageLoaded(ok);
                });
    }
    m_view->load(url);
}

// Set before setHtml so the load events it starts are ignored.
void TrackingPageView::blank() {
    m_blanking = true;
    m_view->setHtml(QString());
}
