#include "common/layoutcheck.h"

#include "platform/textmetrics.h"

#include <QSet>

#include <algorithm>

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

// A full-width mark whose ink fills only the left half of its cell.
bool leftHalfInk(char32_t c)
{
    return QStringView(u"：，。、；！？）》」』").contains(QChar(char16_t(c)));
}
} // namespace

QRectF textBox(const tv::PrintedText &text)
{
    return QRectF(text.x, text.y, tv::lineWidthTwips(text.text, text.size),
                  tv::lineHeightTwips(text.size));
}

QList<QRectF> inkBoxes(const tv::PrintedText &text)
{
    QList<QRectF> boxes;
    const qreal height = tv::lineHeightTwips(text.size);
    qreal x = text.x;
    qreal start = -1;
    qreal inkEnd = 0;
    const QList<uint> chars = text.text.toUcs4();
    for (uint c : chars) {
        const qreal w = tv::charWidthTwips(c, text.size);
        const bool blank = c < 0x10000 && (isBlank(QChar(char16_t(c))) || c == u'_');
        if (blank) {
            if (start >= 0)
                boxes << QRectF(start, text.y, inkEnd - start, height);
            start = -1;
        } else {
            if (start < 0)
                start = x;
            inkEnd = leftHalfInk(c) ? x + w / 2 : x + w;
        }
        x += w;
    }
    if (start >= 0)
        boxes << QRectF(start, text.y, inkEnd - start, height);
    return boxes;
}

namespace {
// A tick is meant to stand on a box: "√" alone whose middle lies inside a
// "□" of the other text.
bool tickOnBox(const tv::PrintedText &tick, const tv::PrintedText &other)
{
    if (tick.text != QStringLiteral("√"))
        return false;
    const QPointF middle = textBox(tick).center();
    const qreal height = tv::lineHeightTwips(other.size);
    qreal x = other.x;
    for (uint c : other.text.toUcs4()) {
        const qreal w = tv::charWidthTwips(c, other.size);
        if (c == u'□' && QRectF(x, other.y, w, height).contains(middle))
            return true;
        x += w;
    }
    return false;
}
} // namespace

QStringList overlappingTexts(const tv::RecordedPage &page)
{
    QStringList out;
    QList<QList<QRectF>> ink;
    for (const tv::PrintedText &t : page.texts)
        ink << inkBoxes(t);
    // Glyphs keep a bearing inside their cells: cells side by side that
    // share less than an eighth of an em do not print over each other.
    const auto meet = [](const QList<QRectF> &a, const QList<QRectF> &b) {
        for (const QRectF &ra : a)
            for (const QRectF &rb : b) {
                const QRectF both = ra.intersected(rb);
                const qreal bearing = std::min(ra.height(), rb.height()) / 8;
                if (both.width() > std::max(kTouch, bearing) && both.height() > kTouch)
                    return true;
            }
        return false;
    };
    for (qsizetype i = 0; i < page.texts.size(); ++i)
        for (qsizetype j = i + 1; j < page.texts.size(); ++j)
            if (meet(ink.at(i), ink.at(j)) && !tickOnBox(page.texts.at(i), page.texts.at(j))
                && !tickOnBox(page.texts.at(j), page.texts.at(i)))
                out << where(page.texts.at(i)) + QStringLiteral(" over ") + where(page.texts.at(j));
    return out;
}

QStringList textsCrossingRules(const tv::RecordedPage &page)
{
    QStringList out;
    for (const tv::PrintedText &t : page.texts) {
        bool crossed = false;
        for (const QRectF &box : inkBoxes(t)) {
            for (const tv::PrintedSegment &s : page.segments) {
                if (!crossed && runsThrough(s, box)) {
                    out << where(t) + QStringLiteral(" crossed by %1,%2-%3,%4").arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2);
                    crossed = true;
                }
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
        for (const QRectF &box : inkBoxes(t))
            if (!paper.contains(box)) {
                out << where(t) + QStringLiteral(" off the paper");
                break;
            }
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
    // Every length of the text the rows so far can have shown, as a row may
    // also be read as another item (a page number that equals the next
    // character) and be skipped.
    QSet<qsizetype> reached{0};
    for (const tv::RecordedPage &page : job.pages) {
        for (const tv::PrintedText &t : page.texts) {
            if (reached.contains(need.size()))
                return {};
            const QString ink = inkOf(t.text);
            if (ink.isEmpty())
                continue;
            QSet<qsizetype> next = reached;
            for (qsizetype at : reached) {
                const QStringView left = QStringView(need).mid(at);
                if (left.startsWith(ink))
                    next << at + ink.size(); // the next row
                else if (ink.startsWith(left))
                    next << need.size(); // the last row, something after it
                else if (at == 0)
                    // The first row behind its label.
                    for (qsizetype k = std::min(ink.size(), need.size()); k >= 2; --k)
                        if (ink.endsWith(QStringView(need).left(k))) {
                            next << k;
                            break;
                        }
            }
            reached = next;
        }
    }
    if (reached.contains(need.size()))
        return {};
    const qsizetype at = *std::max_element(reached.begin(), reached.end());
    return QStringLiteral("printed up to 「%1」, then 「%2」 is missing (of %3 characters)")
        .arg(need.left(at).right(20), need.mid(at, 20))
        .arg(need.size());
}

} // namespace tvtest
