/*
 * Measures printed texts with the shared metric functions to find texts that run past the paper or
 * past the right-most ruled line, and texts holding an unpaired surrogate. longValue and
 * addLongValueRows build the data rows for tests that fill a box with an overlong value.
 */
#include "common/pageframe.h"

#include "platform/textmetrics.h"

#include <QTest>

#include <algorithm>

namespace tvtest {

QString longValue(int pattern, int repeats)
{
    // Pattern 0 repeats four Chinese characters, 1 three code points (four UTF-16 units, as the
    // middle one is a pair), and any other value digits. With 100 repeats, pattern 1 gives 400
    // UTF-16 units.
    const QString unit = pattern == 0   ? QStringLiteral("交通事故")
                         : pattern == 1 ? QStringLiteral("甲\U0002000B乙")
                                        : QStringLiteral("1234");
    return unit.repeated(repeats);
}

qreal rightEnd(const tv::PrintedText &text)
{
    return text.x + tv::lineWidthTwips(text.text, text.size);
}

qreal frameRight(const tv::RecordedPage &page)
{
    // Starting at 0 is why a page without segments yields 0.
    qreal right = 0;
    for (const tv::PrintedSegment &s : page.segments)
        right = std::max({right, s.x1, s.x2});
    return right;
}

QStringList textsPast(const tv::RecordedPage &page, qreal right)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts)
        if (rightEnd(t) > right)
            out << QStringLiteral("%1 @%2,%3 ends at %4").arg(t.text).arg(t.x).arg(t.y).arg(rightEnd(t));
    return out;
}

QStringList textsOutsideFrame(const tv::RecordedPage &page)
{
    QStringList out = textsPast(page, page.width);
    if (page.segments.isEmpty())
        return out;
    // The frame's top and bottom are the lowest and highest y over both ends of every segment.
    qreal top = page.segments.first().y1;
    qreal bottom = top;
    for (const tv::PrintedSegment &s : page.segments) {
        top = std::min({top, s.y1, s.y2});
        bottom = std::max({bottom, s.y1, s.y2});
    }
    tv::RecordedPage inside = page;
    inside.texts.clear();
    for (const tv::PrintedText &t : page.texts)
        if (t.y >= top && t.y < bottom && rightEnd(t) <= page.width)
            inside.texts << t;
    return out + textsPast(inside, frameRight(page));
}

QStringList splitCharacters(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts) {
        for (qsizetype i = 0; i < t.text.size(); ++i) {
            const QChar c = t.text.at(i);
            // A valid pair is skipped over as one. Any other surrogate, high without a low or a
            // stray low, lists the whole text once.
            const bool pairStart = c.isHighSurrogate() && i + 1 < t.text.size() && t.text.at(i + 1).isLowSurrogate();
            if (pairStart) {
                ++i;
            } else if (c.isSurrogate()) {
                out << t.text;
                break;
            }
        }
    }
    return out;
}

QString frameFaults(const tv::RecordedPage &page)
{
    return (textsOutsideFrame(page) + splitCharacters(page)).join(u'\n');
}

void addLongValueRows(const QStringList &boxes)
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("pattern");
    for (const QString &box : boxes)
        for (int pattern = 0; pattern < kLongValuePatterns; ++pattern)
            QTest::addRow("%s, pattern %d", qPrintable(box), pattern) << box << pattern;
}

} // namespace tvtest
