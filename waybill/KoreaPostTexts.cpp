/*
 * Reads the print forms' neutral texts from the installation's registry key, trimmed, and falls
 * back to a built-in default when a value is missing or blank. The mark is loaded from the
 * configured image file, or drawn when no file is set or the file will not load.
 */
#include "waybill/KoreaPostTexts.h"

#include "platform/RegistryKey.h"

#include <QPainter>

namespace {

QString value(const char* name, const char* fallback) {
    const QString v = RegistryKey(QStringLiteral("\\SOFTWARE\\KALVO\\Velmorant\\PrintForms"))
                          .readString(QString::fromLatin1(name))
                          .trimmed();
    return v.isEmpty() ? QString::fromUtf8(fallback) : v;
}

// A ringed square: stands for the mark until a branch stores the post office's own.
QImage drawnMark() {
    // A 240 by 240 white square with a 14-pixel black ring and a black centre square 80 pixels
    // wide.
    QImage image(240, 240, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 14));
    painter.drawEllipse(QRectF(12, 12, 216, 216));
    painter.fillRect(QRectF(80, 80, 80, 80), Qt::black);
    return image;
}

} // namespace

namespace KoreaPostTexts {

QString firmName() {
    return value("FirmName", "Velmorant Logistics");
}

QString postOfficeName() {
    return value("PostOfficeName", "International Mail Center");
}

QImage kPacketMark() {
    const QString file = value("KPacketMarkFile", "");
    if (!file.isEmpty()) {
        const QImage image(file);
        if (!image.isNull()) return image;
    }
    return drawnMark();
}

} // namespace KoreaPostTexts
