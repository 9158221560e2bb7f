/*
 * Reads the Singapore label's settings as string values under Key, with each one falling back to a
 * built-in text when it is absent or empty. It also supplies the postage-paid imprint, either
 * loaded from a picture file the settings name or drawn on a white bitmap.
 */
#include "waybill/LabelFormSettings.h"

#include "platform/RegistryKey.h"

#include <QFont>
#include <QPainter>

namespace LabelFormSettings {

namespace {

// A missing value and a value stored as an empty string read alike here, so both yield the
// fallback.
QString value(const char* name, const QString& fallback) {
    const QString v = RegistryKey(QString::fromLatin1(Key)).readString(QString::fromLatin1(name));
    return v.isEmpty() ? fallback : v;
}

} // namespace

QString singaporeReturnStreet() {
    return value("SingaporeReturnStreet", QStringLiteral("c/o Returns Handling"));
}

QString singaporeReturnCity() {
    return value("SingaporeReturnCity", QStringLiteral("Singapore"));
}

QImage postagePaidImprint() {
    const QString file = value("PostagePaidImage", QString());
    // A named file that fails to load, such as a missing one, falls through to the drawn mark, as
    // does having no file name at all.
    if (!file.isEmpty()) {
        const QImage stored(file);
        if (!stored.isNull()) return stored;
    }
    // 56 x 31 mm at 300 dpi, as the layout places it.
    QImage mark(661, 366, QImage::Format_RGB32);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(QRect(6, 6, mark.width() - 12, mark.height() - 12));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 30, mark.width(), 100), Qt::AlignCenter,
                     QStringLiteral("POSTAGE PAID"));
    font.setPixelSize(48);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 140, mark.width(), 80), Qt::AlignCenter, QStringLiteral("SINGAPORE"));
    painter.drawText(QRect(0, 240, mark.width(), 80), Qt::AlignCenter,
                     QStringLiteral("PERMIT No. ") + value("PostagePaidPermit", QString()));
    return mark;
}

} // namespace LabelFormSettings
