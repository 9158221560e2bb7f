#pragma once

#include <QList>
#include <QString>

#include <iterator>

// Texts whose JSON form needs care: escapes, every control character, text past the BMP,
// lone surrogates (which go out as '?', as QString::toUtf8 makes them), long text.
inline QList<QString> awkwardTexts() {
    QString controls;
    for (char16_t u = 0; u < 0x20; ++u)
        controls += QChar(u);
    controls += QChar(0x7F);
    const char16_t lone[] = {u'a',   0xD800, u'b',   0xDC00, 0xD83D, 0xDE00,
                             0xD83D, 0xD83D, 0xDE00, 0xDC00, 0xD800, 0xDBFF};
    QString long10k;
    for (int i = 0; i < 10000; ++i)
        long10k += QChar(u"가\"\\a\n"[i % 5]);
    return {QString(),
            QStringLiteral("\"'\"\"''"),
            QStringLiteral("\\ \\\\ \\u0041 \\n \\\""),
            controls,
            QStringLiteral("서울특별시 강남구 테헤란로"),
            QStringLiteral("😀𝄞𠀀 \u2028\u2029 \uFEFF\uFFFF é"),
            QString::fromUtf16(lone, qsizetype(std::size(lone))),
            QString::fromUtf16(lone + 11, 1),
            QStringLiteral("</script>/ {\"op\":\"close\"}"),
            long10k};
}
