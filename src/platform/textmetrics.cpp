/*
 * Applies the shared print metric in twips and picks the faces that text is drawn in. Widths come
 * from widthUnits in half-em units, where each em is the point size × 20 twips, and text is split
 * at every line break before lines are measured. deviceFontFamily maps a document's font name to
 * an installed face, and deviceFont builds the drawing QFont from that face with a fallback behind
 * it.
 */
#include "platform/textmetrics.h"
#include "platform/codepoints.h"

#include <QHash>

namespace tv {

namespace {

const QString kSung = QStringLiteral("AR PL SungtiL GB");
const QString kKai = QStringLiteral("AR PL KaitiM GB");
const QString kHeiMono = QStringLiteral("WenQuanYi Zen Hei Mono");
const QString kFallback = QStringLiteral("WenQuanYi Zen Hei");

} // namespace

qreal emTwips(qreal points)
{
    return points * 20.0;
}

qreal charWidthTwips(char32_t ch, qreal points)
{
    // At 12 points an em is 240 twips, so a character of 2 width units measures 240 twips and one
    // of 1 unit measures 120.
    return widthUnits(ch) * emTwips(points) / 2.0;
}

qreal lineWidthTwips(const QString &line, qreal points)
{
    qreal width = 0;
    // toUcs4 makes a character outside the basic plane, which is two UTF-16 units, count once.
    for (char32_t ch : line.toUcs4())
        width += charWidthTwips(ch, points);
    return width;
}

qreal lineHeightTwips(qreal points)
{
    return emTwips(points);
}

QStringList splitPrintLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << line;
            line.clear();
            // CR LF is a single break: "a\r\nb" gives ["a","b"], while "a\n\rb" gives
            // ["a","","b"].
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // The last line is always added: "" gives [""] and "a\n" gives ["a",""].
    lines << line;
    return lines;
}

QString deviceFontFamily(const QString &documentFamily)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("宋体"), kSung},
        {QStringLiteral("新宋体"), kSung},
        {QStringLiteral("仿宋_GB2312"), kSung},
        {QStringLiteral("仿宋"), kSung},
        {QStringLiteral("Times New Roman"), kSung},
        {QStringLiteral("楷体_GB2312"), kKai},
        {QStringLiteral("楷体"), kKai},
        {QStringLiteral("黑体"), kHeiMono},
        {QStringLiteral("Arial"), kHeiMono},
    };
    // The name is trimmed first, so " 黑体 " still maps; any unmapped name falls back to the Sung
    // face.
    return map.value(documentFamily.trimmed(), kSung);
}

QFont deviceFont(const QString &documentFamily, qreal pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({deviceFontFamily(documentFamily), kFallback});
    // The size is rounded and kept at least 1, so a pixel size of 0.3 still gives a 1-pixel font.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace tv
