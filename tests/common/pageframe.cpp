#include "common/pageframe.h"

#include "platform/textmetrics.h"

#include <algorithm>

namespace tvtest {

QString longValue(int pattern, int repeats)
{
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
    const qreal frame = frameRight(page);
    return textsPast(page, frame > 0 ? std::min(frame, page.width) : page.width);
}

QStringList splitCharacters(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts) {
        for (qsizetype i = 0; i < t.text.size(); ++i) {
            const QChar c = t.text.at(i);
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

} // namespace tvtest
