#include "docprint/textwrap.h"

#include "platform/codepoints.h"

#include <QSet>
#include <utility>

namespace tv {

namespace {
bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Units of the line break at i: 2 for CR LF, 1 for a lone CR or LF.
qsizetype breakUnits(const QString &text, qsizetype i)
{
    return text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n') ? 2 : 1;
}

const QString kCrLf = QStringLiteral("\r\n");

bool isAsciiAlnum(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// A character of a run that stays on one row: ASCII letters and digits,
// and the marks inside a number or code (234567.89, 12-3, 1/2, the
// kilometre post K695+300) between two of them.
bool inRun(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (isAsciiAlnum(c))
        return true;
    static const QString joiners = QStringLiteral(".-/:+");
    return joiners.contains(c) && i > 0 && i + 1 < text.size() && isAsciiAlnum(text.at(i - 1))
           && isAsciiAlnum(text.at(i + 1));
}

bool isClosing(QChar c)
{
    // The middle dot of a transliterated name (阿卜杜热合曼·买买提) joins
    // the name's parts: it never begins a row either.
    static const QString marks = QStringLiteral("，。、；：）」』》！？”’】〕,.;:)]}!?%·・‧");
    return marks.contains(c);
}

bool isOpening(QChar c)
{
    static const QString marks = QStringLiteral("（「『《“‘【〔([{");
    return marks.contains(c);
}

// The index of the code point before i (i > 0).
qsizetype before(const QString &text, qsizetype i)
{
    return i >= 2 && text.at(i - 1).isLowSurrogate() && text.at(i - 2).isHighSurrogate() ? i - 2 : i - 1;
}
} // namespace

qsizetype soundBreak(const QString &text, qsizetype cut, const RowFits &fitsRow)
{
    if (cut <= 0 || cut >= text.size() || isBreak(text.at(cut)))
        return cut;
    qsizetype at = cut;
    // Marks first: moving back past them may land inside a run, which the
    // run rule then keeps whole.
    for (int guard = 0; guard < 4 && at > 0; ++guard) {
        if (isClosing(text.at(at)) && !inRun(text, at))
            at = before(text, at);
        else if (isOpening(text.at(before(text, at))))
            at = before(text, at);
        else
            break;
    }
    if (at > 0 && at < text.size() && inRun(text, at) && inRun(text, at - 1)) {
        qsizetype start = at;
        while (start > 0 && inRun(text, start - 1))
            --start;
        qsizetype end = at;
        while (end < text.size() && inRun(text, end))
            ++end;
        if (start > 0 && fitsRow(start, end))
            at = start;
        else if (start == 0)
            at = cut; // the run alone is wider than a row: it breaks where it must
    }
    return at > 0 ? at : cut;
}

namespace {
// Where one name of a list ends and the next begins: 「、」 or a comma
// between names, the blank between two officers, and the middle dot
// between the parts of one name.
bool isNameGap(QChar c)
{
    static const QString gaps = QStringLiteral("、，, \u3000·・‧");
    return gaps.contains(c);
}

// The gaps between two persons' names, not between the parts of one.
bool isPersonGap(QChar c)
{
    static const QString gaps = QStringLiteral("、，, \u3000");
    return gaps.contains(c);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x3000);
}
} // namespace

namespace {
// nameBreak, keeping a whole person's name for the next row first (when
// wholeNames) and else the part of it the cut falls in.
qsizetype nameBreakAt(const QString &text, qsizetype cut, const RowFits &fitsRow, bool wholeNames)
{
    const qsizetype at = soundBreak(text, cut, fitsRow);
    if (at <= 0 || at >= text.size() || isPersonGap(text.at(at)) || isPersonGap(text.at(at - 1)))
        return at;
    if (wholeNames) {
        // A cut between two parts of a later name still splits the person:
        // the name moves whole when a row holds it.
        qsizetype nameStart = at;
        while (nameStart > 0 && !isPersonGap(text.at(nameStart - 1)))
            --nameStart;
        qsizetype nameEnd = at;
        while (nameEnd < text.size() && !isPersonGap(text.at(nameEnd)))
            ++nameEnd;
        if (nameStart > 0 && fitsRow(nameStart, nameEnd))
            return nameStart;
    }
    if (isNameGap(text.at(at)) || isNameGap(text.at(at - 1)))
        return at;
    qsizetype start = at;
    while (start > 0 && !isNameGap(text.at(start - 1)))
        --start;
    if (start == 0)
        return at; // the list's first name: nothing to move back to
    qsizetype end = at;
    while (end < text.size() && !isNameGap(text.at(end)))
        ++end;
    return fitsRow(start, end) ? start : at;
}
} // namespace

qsizetype nameBreak(const QString &text, qsizetype cut, const RowFits &fitsRow)
{
    return nameBreakAt(text, cut, fitsRow, true);
}

bool isBlankOnly(const QString &text)
{
    for (const QChar c : text)
        if (!isBreak(c) && c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QChar(0x3000))
            return false;
    return true;
}

TextSplit WrapUnits(const QString &text, int limit)
{
    int units = 0;
    qsizetype taken = 0;
    while (taken < text.size() && units <= limit && !isBreak(text.at(taken))) {
        units += widthUnits(codePointAt(text, taken));
        taken += codePointUnits(text, taken);
    }
    if (taken < text.size() && isBreak(text.at(taken)))
        return {text.left(taken), text.mid(taken + breakUnits(text, taken))};
    taken = soundBreak(text, taken, [&](qsizetype from, qsizetype to) {
        int run = 0;
        for (qsizetype i = from; i < to; i += codePointUnits(text, i))
            run += widthUnits(codePointAt(text, i));
        return run <= limit + 1;
    });
    return {text.left(taken), text.mid(taken)};
}

TextSplit nextParagraph(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isBreak(text.at(i)))
            return {text.left(i), text.mid(i + breakUnits(text, i))};
    return {text, QString()};
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

QString withoutLineBreaks(const QString &text)
{
    if (!hasLineBreak(text))
        return text;
    QString row = text;
    row.remove(QLatin1Char('\r'));
    row.remove(QLatin1Char('\n'));
    return row;
}

TextSplit WrapWidth(const QString &rest, qreal threshold, qreal minWidth, bool orphanRule,
                    const TextWidthFn &width)
{
    if (width(rest) < threshold)
        return {rest, QString()};
    qsizetype cut = unitIndexOfChar(rest, kMinWrapChars - 1);
    while (cut < rest.size()) {
        cut += codePointUnits(rest, cut);
        if (width(rest.left(cut)) < minWidth)
            continue;
        if (orphanRule && cut < rest.size() && cut + codePointUnits(rest, cut) == rest.size())
            return {rest, QString()};
        cut = soundBreak(rest, cut, [&](qsizetype from, qsizetype to) {
            return width(rest.mid(from, to - from)) <= minWidth;
        });
        return {rest.left(cut), rest.mid(cut)};
    }
    return {rest, QString()};
}

QStringList wrapWidthLines(const QString &text, qreal threshold, qreal minWidth, bool orphanRule,
                           const TextWidthFn &width, int maxLines, QString *left)
{
    QStringList lines;
    QString paragraph;
    QString after = text;
    // Breaks at the end close the last paragraph; no row follows them.
    while (!after.isEmpty() && isBreak(after.back()))
        after.chop(1);
    if (isBlankOnly(after))
        after.clear(); // an empty box: no row
    bool open = false; // a paragraph with rows still to come
    while (maxLines < 0 || lines.size() < maxLines) {
        if (!open) {
            if (after.isEmpty())
                break;
            const TextSplit next = nextParagraph(after);
            paragraph = next.line;
            after = next.rest;
            open = true;
        }
        const TextSplit s = WrapWidth(paragraph, threshold, minWidth, orphanRule, width);
        lines << s.line;
        paragraph = s.rest;
        open = !paragraph.isEmpty();
    }
    if (left)
        *left = !open ? after : after.isEmpty() ? paragraph : paragraph + kCrLf + after;
    return lines;
}

TextSplit CutChars(const QString &text, int n)
{
    qsizetype cut = unitIndexOfChar(text, n);
    if (cut < text.size())
        cut = soundBreak(text, cut, [&](qsizetype from, qsizetype to) {
            return charCount(text.mid(from, to - from)) <= n;
        });
    return {text.left(cut), text.mid(cut)};
}

namespace {
// The index after the longest first part of text no wider than room.
qsizetype widestCut(const QString &text, qreal room, const TextWidthFn &width)
{
    qsizetype cut = 0;
    while (cut < text.size()) {
        const qsizetype next = cut + codePointUnits(text, cut);
        if (width(text.left(next)) > room)
            break;
        cut = next;
    }
    return cut;
}

RowFits fitsIn(const QString &text, qreal room, const TextWidthFn &width)
{
    return [t = &text, room, w = &width](qsizetype from, qsizetype to) { return (*w)(t->mid(from, to - from)) <= room; };
}

// A row of names and the rest, broken by nameBreakAt: the blank between two
// names is the row break itself, the row ending with the one name and the
// next row starting with the other.
TextSplit namesRow(const QString &text, qreal room, const TextWidthFn &width, bool wholeNames)
{
    const qsizetype cut = nameBreakAt(text, widestCut(text, room, width), fitsIn(text, room, width), wholeNames);
    if (cut <= 0 || cut >= text.size())
        return {text.left(cut), text.mid(cut)};
    qsizetype end = cut;
    while (end > 1 && isBlank(text.at(end - 1)))
        --end;
    qsizetype next = cut;
    while (next < text.size() && isBlank(text.at(next)))
        ++next;
    return {text.left(end), text.mid(next)};
}
} // namespace

TextSplit FitWidth(const QString &text, qreal room, const TextWidthFn &width, Breaks breaks)
{
    if (breaks == Breaks::Names)
        return namesRow(text, room, width, true);
    const qsizetype cut = soundBreak(text, widestCut(text, room, width), fitsIn(text, room, width));
    return {text.left(cut), text.mid(cut)};
}

namespace {
// Fills the rows greedily, each row as FitWidth breaks it.
BoxRows greedyRows(const QString &text, qreal room, int rows, const TextWidthFn &width, Breaks breaks)
{
    BoxRows box{{}, text};
    for (int i = 0; i < rows && !box.rest.isEmpty(); ++i) {
        const TextSplit row = FitWidth(box.rest, room, width, breaks);
        box.rows << row.line;
        box.rest = row.rest;
    }
    return box;
}

// The ways a row of names may end, best first: a person's name kept whole
// for the next row; the part of a name after its middle dot kept whole; the
// break of any text, without the blanks around it; the break of any text as
// it falls. The last is the text rule's own row, so trying them in turn
// never does worse than it.
QList<TextSplit> nameRowChoices(const QString &text, qreal room, const TextWidthFn &width)
{
    QList<TextSplit> choices{namesRow(text, room, width, true)};
    const TextSplit plain = FitWidth(text, room, width, Breaks::Text);
    TextSplit trimmed = plain;
    while (trimmed.line.size() > 1 && isBlank(trimmed.line.back()))
        trimmed.line.chop(1);
    while (!trimmed.rest.isEmpty() && isBlank(trimmed.rest.front()))
        trimmed.rest.remove(0, 1);
    for (const TextSplit &choice : {namesRow(text, room, width, false), trimmed, plain})
        if (!choices.contains(choice))
            choices << choice;
    return choices;
}

// The rows of a list of names that hold it whole, each row keeping a name
// whole whenever the rows after it still hold the rest. Every rest is a
// tail of the text: a tail found not to fit its rows is not tried again.
class NameRows {
public:
    NameRows(qreal room, const TextWidthFn &width) : m_room(room), m_width(width) {}

    bool fill(const QString &rest, int rowsLeft, QStringList &rows)
    {
        if (rest.isEmpty())
            return true;
        if (rowsLeft <= 0 || m_failed.contains({rest.size(), rowsLeft}))
            return false;
        for (const TextSplit &choice : nameRowChoices(rest, m_room, m_width)) {
            if (choice.rest.size() >= rest.size())
                continue; // a row that takes nothing leaves the same rest
            rows << choice.line;
            if (fill(choice.rest, rowsLeft - 1, rows))
                return true;
            rows.removeLast();
        }
        m_failed.insert({rest.size(), rowsLeft});
        return false;
    }

private:
    qreal m_room;
    const TextWidthFn &m_width;
    QSet<std::pair<qsizetype, int>> m_failed;
};
} // namespace

BoxRows boxRows(const QString &text, qreal room, int rows, const TextWidthFn &width, Breaks breaks)
{
    if (breaks == Breaks::Names) {
        QStringList found;
        if (NameRows(room, width).fill(text, rows, found))
            return {found, QString()};
    }
    return greedyRows(text, room, rows, width, breaks);
}

QStringList roomLines(const QString &text, qreal room, const TextWidthFn &width)
{
    QStringList rows;
    QString rest = text;
    while (!rest.isEmpty()) {
        const TextSplit para = nextParagraph(rest);
        rest = para.rest;
        QString line = para.line;
        do {
            TextSplit row = FitWidth(line, room, width);
            if (row.line.isEmpty() && !line.isEmpty()) {
                const qsizetype one = codePointUnits(line, 0);
                row = {line.left(one), line.mid(one)};
            }
            rows << row.line;
            line = row.rest;
        } while (!line.isEmpty());
    }
    return rows;
}

qreal sizeForLength(int length, std::initializer_list<SizeStep> steps, qreal otherwise)
{
    for (const SizeStep &step : steps)
        if (length <= step.maxLength)
            return step.size;
    return otherwise;
}

} // namespace tv
