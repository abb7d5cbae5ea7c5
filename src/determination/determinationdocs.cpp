/*
 * Shared helpers for the determination documents: they read a case's party rows into DocumentParty
 * values, format the number, date and time rows, strip full-width bracket groups, add the injury
 * note, build party paragraphs and break text into printed rows. The helpers do not call one
 * another; the document printers combine them, passing each party paragraph through breakRows.
 * readDocumentParties leaves its work recordset open and detached, on its first row when it found
 * any.
 */
#include "determination/determinationdocs.h"

#include "docprint/textwrap.h"
#include "platform/codepoints.h"
#include "platform/recordset.h"
#include "platform/blanks.h"

#include <QRegularExpression>

namespace tv {

namespace {

// Column names are given as Latin-1 C strings.
QString text(const Recordset &rs, const char *column)
{
    const QVariant v = rs.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QList<DocumentParty> readDocumentParties(Connection &db, const QString &caseNumber, Recordset &work)
{
    // Closing first lets one Recordset object be reused across calls.
    if (work.isOpen())
        work.close();
    work.open(db, QStringLiteral("SELECT * From sgspb3 where sgbh=? order by zr1,jtfs"), {caseNumber});
    work.detach();
    QList<DocumentParty> parties;
    for (; !work.eof(); work.moveNext())
        parties << DocumentParty{text(work, "XM"),   text(work, "xb1"),  text(work, "csrq"),
                                 text(work, "wh"),   text(work, "mz"),   text(work, "sfzh"),
                                 text(work, "dah"),  text(work, "dwdz"), text(work, "jtgj"),
                                 text(work, "lxdh"), text(work, "cphm"), text(work, "bxzh")};
    // Reading stopped at eof, so the recordset returns to the first party for the caller; an empty
    // result has no row to move to.
    if (!parties.isEmpty())
        work.moveFirst();
    return parties;
}

QString determinationNumberRow(const QString &number)
{
    const QString trimmed = number.trimmed();
    // Empty or blank input counts as not digits, so it prints exactly as passed.
    bool digits = !trimmed.isEmpty();
    for (QChar c : trimmed)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // Leading zeros go (one is kept when the number is all zeros), then six-digit padding applies:
    // " 0012 " gives "000012" and "0000" gives "000000". Longer runs of digits keep their length.
    // Non-digit text keeps its own blanks.
    const QString shown = digits ? QString(trimmed).remove(QRegularExpression(QStringLiteral("^0+(?=.)")))
                                       .rightJustified(6, QLatin1Char('0'))
                                 : number;
    return QStringLiteral("第 ") + shown + QStringLiteral(" 号");
}

QString conferenceDateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // QString::arg on ints adds no leading zeros; the trailing blank is part of the returned text.
    return QStringLiteral("%1 年 %2 月 %3 日 ").arg(date.year()).arg(date.month()).arg(date.day());
}

QString accidentTimeText(const QDateTime &t)
{
    if (!t.isValid())
        return QString();
    return QStringLiteral("%1年%2月%3日%4时%5分")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().hour())
        .arg(t.time().minute());
}

QString withoutBrackets(const QString &source)
{
    QString text = source;
    for (;;) {
        // Only full-width brackets count; ASCII parentheses are kept.
        const qsizetype open = text.indexOf(QStringLiteral("（"));
        if (open < 0)
            return text;
        const qsizetype close = text.indexOf(QStringLiteral("）"), open + 1);
        // "甲（乙）丙" becomes "甲丙"; "甲（乙" and "甲（乙）" both become "甲", since the cut happens at the
        // open bracket.
        if (close < 0 || close == text.size() - 1)
            return text.left(open);
        // Each pass removes the leftmost complete group and searches again from the start.
        text.remove(open, close - open + 1);
    }
}

QString withLoaderInjuryNote(const QString &facts, int slightlyInjured)
{
    // indexOf >= 1 skips a word at position 0, so "受伤…" alone adds no note unless slightlyInjured
    // is at least 1.
    bool injured = slightlyInjured >= 1;
    for (const QString &word : {QStringLiteral("受伤"), QStringLiteral("轻伤"), QStringLiteral("重伤")})
        injured = injured || facts.indexOf(word) >= 1;
    // A note already present in either bracket form is not added a second time.
    if (!injured || facts.contains(kInjuryNote) || facts.contains(kInjuryNoteAscii))
        return facts;
    return facts + kInjuryNote;
}

bool printerInjuryNoteDue(const QString &typedFacts, const QString &cleanedFacts)
{
    // Typed facts are tested because withoutBrackets may have cut text that holds 受伤 or 轻伤.
    const bool injured = typedFacts.contains(QStringLiteral("受伤")) || typedFacts.contains(QStringLiteral("轻伤"))
                         || cleanedFacts.contains(QStringLiteral("重伤"));
    return injured && !cleanedFacts.contains(kInjuryNote) && !cleanedFacts.contains(kInjuryNoteAscii);
}

QString partyParagraph(const DocumentParty &p, bool last)
{
    // Name and sex always print; each later field prints only when it is non-empty.
    QString line = QStringLiteral("    ") + p.xm + QStringLiteral("，") + p.xb1;
    if (!p.csrq.isEmpty())
        line += QStringLiteral("，生于") + p.csrq;
    // "初中" becomes "，初中文化"; "文盲" gets no suffix.
    const QString education = trimBlanks(p.wh);
    if (!education.isEmpty())
        line += QStringLiteral("，") + education
                + (education == QStringLiteral("文盲") ? QString() : QStringLiteral("文化"));
    // "汉" becomes "，汉族"; a value already holding 族 is kept as it is.
    if (!p.mz.isEmpty())
        line += QStringLiteral("，") + p.mz + (p.mz.contains(QStringLiteral("族")) ? QString() : QStringLiteral("族"));
    if (!p.sfzh.isEmpty())
        line += QStringLiteral("，身份证号：") + p.sfzh;
    if (!p.dah.isEmpty())
        line += QStringLiteral("，档案号：") + p.dah;
    if (!p.dwdz.isEmpty())
        line += QStringLiteral("，住址：") + p.dwdz;
    if (!p.jtgj.isEmpty())
        line += QStringLiteral("，交通方式：") + p.jtgj;
    return line + (last ? QStringLiteral("。") : QStringLiteral("；"));
}

QStringList breakRows(const QString &text, qreal breakWidth, qreal lineWidth, int charRule,
                      const std::function<qreal(const QString &)> &width)
{
    QStringList rows;
    QString after = text;
    // Trailing line breaks are dropped so the text does not end in a spurious empty row.
    while (!after.isEmpty() && hasLineBreak(after.back()))
        after.chop(1);
    // Each paragraph from a row of its own; an empty one is an empty row.
    do {
        const TextSplit paragraph = nextParagraph(after);
        after = paragraph.rest;
        QString rest = paragraph.line;
        do {
            // A rest of charRule characters or more passes 0 as the break width to WrapWidth.
            const bool forced = charRule > 0 && charCount(rest) >= charRule;
            const TextSplit split = WrapWidth(rest, forced ? 0 : breakWidth, lineWidth, false, width);
            rows << split.line;
            rest = split.rest;
        } while (!rest.isEmpty());
    } while (!after.isEmpty());
    return rows;
}

QString generalSignatureLine(int partyCount)
{
    // Zero parties and three or more parties share the long default line.
    switch (partyCount) {
    case 1:
        return QStringLiteral("当事人签名：__________ ");
    case 2:
        return QStringLiteral("当事人签名：________   ________");
    default:
        return QStringLiteral("当事人签名：______________________________");
    }
}

QString simpleSignatureLine(int partyCount)
{
    switch (partyCount) {
    case 1:
        return QStringLiteral("当事人签名：_____________");
    case 2:
        return QStringLiteral("当事人签名：_____________  _____________");
    default:
        return QStringLiteral("当事人签名：________  ________  ________");
    }
}

} // namespace tv
