/*
 * Helpers the notice windows share. label, edit and button create a child of the given parent at a
 * fixed geometry, so the parent owns them. The rest supply what Notices needs. server() takes the
 * data server's URL from the main connection, and the upload and pending wrappers pass it along
 * with the configured file timeout.
 */
#include "masters/NoticeWindows.h"

#include "framework/kit/FileChoice.h"
#include "platform/RegistryKey.h"
#include "shell/KDM.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace NoticeWindows {

QLabel* label(const QString& text, QWidget* parent, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

QLineEdit* edit(const char* name, QWidget* parent, const QRect& at) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(at);
    return e;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent, const QRect& at) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    return b;
}

QString choose(QWidget* parent) {
    return ChooseFileName(parent, {.save = false,
                                   .caption = QStringLiteral("Open all File"),
                                   .filter = QStringLiteral("all Files (*)")});
}

QUrl server() {
    return QUrl(fKDM->db.serverUri());
}

QString today() {
    // The 'yyyyMMdd' form lets callers take left(6) as the folder month.
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

Notices::Upload upload(const QString& path, const QString& month) {
    // Both this and pending use the same server and timeout, so the upload and its pending hold
    // point at one place.
    return Notices::upload(server(), path, month, AppSettings::fileTimeoutMs());
}

Notices::PendingAttachment pending(const Notices::Upload& file, const QString& month) {
    return Notices::PendingAttachment(server(), month, file, AppSettings::fileTimeoutMs());
}

} // namespace NoticeWindows
