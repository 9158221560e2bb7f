#pragma once

// Reads printed PDF files back with the poppler and zbar tools, as a person would check a print:
// the page size and count, where each text landed, and what the barcodes say.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QImage;

namespace PdfProbe {

struct Info {
    int pages = 0;
    QSizeF pageSizePt; // of the first page
    QString title;
};
// pdfinfo; pages 0 when the file cannot be read.
Info info(const QString& pdf);

struct Word {
    int page = 0; // from 1
    QString text;
    QRectF boxPt;
};
// pdftotext -bbox.
QList<Word> words(const QString& pdf);

// The words of the page whose texts, joined, spell the text with its blanks removed (the PDF
// carries no blank glyphs); the box around them.
std::optional<QRectF> find(const QList<Word>& words, int page, const QString& text);
// The page's text (every page for 0) without blanks.
QString text(const QList<Word>& words, int page);
// How many times the text is spelled on the page (0 for every page).
int count(const QList<Word>& words, int page, const QString& text);

// zbarimg over the page rendered by pdftoppm at dpi: "CODE-128:EG123456789KR", ...; sorted.
QStringList barcodes(const QString& pdf, int page, int dpi);
// zbarimg over an image.
QStringList barcodes(const QImage& image);

inline double mm(double pt) {
    return pt * 25.4 / 72.0;
}

} // namespace PdfProbe
