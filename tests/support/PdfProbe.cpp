/*
 * Runs the poppler tools and zbarimg as child processes and parses what they print. words() turns
 * the bounding-box HTML from pdftotext into word boxes numbered by page. find, text and count
 * compare texts with whitespace and control characters removed, through runs(), which finds
 * consecutive words on one page that join into the wanted text. The barcode readers write a PNG
 * into a temporary folder and pass it to zbarimg, whose lines are sorted so that tests need not
 * depend on the order it reports.
 */
#include "tests/support/PdfProbe.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The tool's standard output; an empty text when it cannot run. Waits for the tool to end.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(30000)) return QString();
    process.waitForFinished(120000);
    // The exit code is left untouched when the program never started.
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList zbar(const QString& image) {
    QStringList found =
        run(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("-q"), image})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    found.sort();
    return found;
}

QString unescaped(const QString& html) {
    QString s = html;
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // "&amp;" is replaced last so that "&amp;lt;" becomes "&lt;" and not "<".
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// Qt writes a blank as a glyph-less character that pdftotext gives as a control character.
QString withoutBlanks(QString s) {
    // Removes whitespace and code points 1 to 31.
    s.remove(QRegularExpression(QStringLiteral("[\\s\\x{1}-\\x{1f}]")));
    return s;
}

// Start indexes of the word runs of the page that spell the text, with the run's length.
QList<QPair<int, int>> runs(const QList<PdfProbe::Word>& words, int page, const QString& text) {
    QList<QPair<int, int>> found;
    const QString wanted = withoutBlanks(text);
    // An empty or all-blank text matches nothing.
    if (wanted.isEmpty()) return found;
    for (int i = 0; i < words.size(); ++i) {
        if (page != 0 && words[i].page != page) continue;
        QString joined;
        // A run never crosses onto the next page.
        for (int j = i; j < words.size() && words[j].page == words[i].page; ++j) {
            joined += withoutBlanks(words[j].text);
            // Stops as soon as the joined words stop being a prefix. For the words "EG12", "3456",
            // "789KR" and the wanted "EG123456789KR", start 0 grows through two prefixes and then
            // matches, giving (0, 3).
            if (!wanted.startsWith(joined)) break;
            if (joined == wanted) {
                found.append({i, j - i + 1});
                break;
            }
        }
    }
    return found;
}

} // namespace

namespace PdfProbe {

Info info(const QString& pdf) {
    Info result;
    const QString text = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"),
                                   QRegularExpression::MultilineOption);
    // Any field pdfinfo does not print keeps its default, so an unreadable file gives 0 pages.
    if (const auto m = pages.match(text); m.hasMatch()) result.pages = m.captured(1).toInt();
    if (const auto m = size.match(text); m.hasMatch())
        result.pageSizePt = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    if (const auto m = title.match(text); m.hasMatch()) result.title = m.captured(1).trimmed();
    return result;
}

QList<Word> words(const QString& pdf) {
    QList<Word> result;
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A "<page " token counts up the page, so the first page's words get 1.
    const QRegularExpression token(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        result.append(
            {page, unescaped(m.captured(5)),
             QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return result;
}

std::optional<QRectF> find(const QList<Word>& words, int page, const QString& text) {
    const auto found = runs(words, page, text);
    if (found.isEmpty()) return std::nullopt;
    QRectF box;
    // The box is the union of the words in the first match only.
    for (int k = 0; k < found.front().second; ++k)
        box = box.isNull() ? words[found.front().first + k].boxPt
                           : box.united(words[found.front().first + k].boxPt);
    return box;
}

QString text(const QList<Word>& words, int page) {
    QString joined;
    for (const Word& w : words)
        if (page == 0 || w.page == page) joined += w.text;
    return withoutBlanks(joined);
}

int count(const QList<Word>& words, int page, const QString& text) {
    // Every start index that spells the text counts, so overlapping matches each count.
    return static_cast<int>(runs(words, page, text).size());
}

QStringList barcodes(const QString& pdf, int page, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm adds only ".png" to the stem, with no page suffix.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
         QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, stem});
    return zbar(stem + QStringLiteral(".png"));
}

QStringList barcodes(const QImage& image) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.png"));
    // An image that cannot be saved yields no barcodes.
    if (!image.save(path)) return {};
    return zbar(path);
}

} // namespace PdfProbe
