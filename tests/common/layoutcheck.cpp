#include "common/layoutcheck.h"

#include "platform/textmetrics.h"

namespace tvtest {

namespace {
// Boxes meeting along an edge, or by less than this, do not overlap: the
// metric rule rounds nothing, but positions computed from sizes may.
constexpr qreal kTouch = 0.5;

QString where(const tv::PrintedText &t)
{
    return QStringLiteral("「%1」 @%2,%3").arg(t.text).arg(t.x).arg(t.y);
}

bool runsThrough(const tv::PrintedSegment &s, const QRectF &box)
{
    const QRectF inner = box.adjusted(kTouch, kTouch, -kTouch, -kTouch);
    if (inner.isEmpty())
        return false;
    if (s.y1 == s.y2)
        return s.y1 > inner.top() && s.y1 < inner.bottom() && std::max(s.x1, s.x2) > inner.left()
               && std::min(s.x1, s.x2) < inner.right();
    if (s.x1 == s.x2)
        return s.x1 > inner.left() && s.x1 < inner.right() && std::max(s.y1, s.y2) > inner.top()
               && std::min(s.y1, s.y2) < inner.bottom();
    // A slanting rule: any of its sample points inside the box.
    for (int i = 0; i <= 64; ++i) {
        const qreal f = i / 64.0;
        if (inner.contains(QPointF(s.x1 + (s.x2 - s.x1) * f, s.y1 + (s.y2 - s.y1) * f)))
            return true;
    }
    return false;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n' || c == QChar(0x3000) || c == u'\t';
}
} // namespace

QRectF textBox(const tv::PrintedText &text)
{
    return QRectF(text.x, text.y, tv::lineWidthTwips(text.text, text.size),
                  tv::lineHeightTwips(text.size));
}

QStringList overlappingTexts(const tv::RecordedPage &page)
{
    QStringList out;
    for (qsizetype i = 0; i < page.texts.size(); ++i) {
        const QRectF a = textBox(page.texts.at(i));
        for (qsizetype j = i + 1; j < page.texts.size(); ++j) {
            const QRectF both = a.intersected(textBox(page.texts.at(j)));
            if (both.width() > kTouch && both.height() > kTouch)
                out << where(page.texts.at(i)) + QStringLiteral(" over ") + where(page.texts.at(j));
        }
    }
    return out;
}

QStringList textsCrossingRules(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts) {
        const QRectF box = textBox(t);
        for (const tv::PrintedSegment &s : page.segments) {
            if (runsThrough(s, box)) {
                out << where(t) + QStringLiteral(" crossed by %1,%2-%3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
                break;
            }
        }
    }
    return out;
}

QStringList textsOffPaper(const tv::RecordedPage &page)
{
    QStringList out;
    const QRectF paper(0, 0, page.width, page.height);
    for (const tv::PrintedText &t : page.texts)
        if (!paper.contains(textBox(t)))
            out << where(t) + QStringLiteral(" off the paper");
    return out;
}

QString layoutFaults(const tv::RecordedPage &page)
{
    return (overlappingTexts(page) + textsCrossingRules(page) + textsOffPaper(page)).join(u'\n');
}

QString layoutFaults(const tv::RecordedJob &job)
{
    QStringList out;
    for (qsizetype i = 0; i < job.pages.size(); ++i) {
        const QString faults = layoutFaults(job.pages.at(i));
        if (!faults.isEmpty())
            out << QStringLiteral("page %1:\n%2").arg(i + 1).arg(faults);
    }
    return out.join(u'\n');
}

QString inkOf(const QString &stored)
{
    QString ink;
    for (QChar c : stored)
        if (!isBlank(c))
            ink += c;
    return ink;
}

QString printedText(const tv::RecordedJob &job)
{
    QString all;
    for (const tv::RecordedPage &page : job.pages)
        for (const tv::PrintedText &t : page.texts)
            all += inkOf(t.text);
    return all;
}

QString missingText(const tv::RecordedJob &job, const QString &stored, const QString &cut)
{
    QString wanted = stored;
    if (!cut.isEmpty() && wanted.endsWith(cut))
        wanted.chop(cut.size());
    const QString need = inkOf(wanted);
    const QString all = printedText(job);
    if (all.contains(need))
        return {};
    // How far the paper follows the text, to show where it goes wrong.
    qsizetype found = 0;
    while (found < need.size() && all.contains(need.left(found + 1)))
        ++found;
    return QStringLiteral("printed up to 「%1」, then 「%2」 is missing (of %3 characters)")
        .arg(need.left(found).right(20), need.mid(found, 20))
        .arg(need.size());
}

} // namespace tvtest
