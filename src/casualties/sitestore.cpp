/*
 * Supplies what the 勘查 tab and its record need apart from any window: the coded lists and their
 * case columns, the account text chosen from bzs or bzs1, the notes template, the save, and the
 * wrapping of notes onto pages. siteCodeList, siteCodeColumn, siteTextCombos and sitePickerColumns
 * map controls to columns, and saveSite writes through them. wrapNotes fills one page and hands
 * back what it left. continuationPages counts further pages by calling wrapNotes on that
 * remainder, page after page, with the continuation layout.
 */
#include "casualties/sitestore.h"

#include "casualties/rowsave.h"
#include "platform/recordset.h"
#include "platform/blanks.h"

namespace tv {

// Each list is built once as a function static. Every index other than 0 or 1, including
// out-of-range ones, returns the road-state list.
const QList<QPair<QString, int>> &siteCodeList(int combo7Index)
{
    static const QList<QPair<QString, int>> weather{
        {QStringLiteral("雨"), 1}, {QStringLiteral("雪"), 2}, {QStringLiteral("雾"), 3},
        {QStringLiteral("晴"), 4}, {QStringLiteral("大风"), 5}, {QStringLiteral("阴"), 6},
        {QStringLiteral("其他"), 9}};
    static const QList<QPair<QString, int>> surface{
        {QStringLiteral("沥青"), 1}, {QStringLiteral("水泥"), 2}, {QStringLiteral("沙石"), 3},
        {QStringLiteral("土路"), 4}, {QStringLiteral("其他"), 9}};
    static const QList<QPair<QString, int>> state{
        {QStringLiteral("潮湿"), 1}, {QStringLiteral("积水"), 2}, {QStringLiteral("漫水"), 3},
        {QStringLiteral("冰雪"), 4}, {QStringLiteral("泥泞"), 5}, {QStringLiteral("翻浆"), 6},
        {QStringLiteral("泛油"), 7}, {QStringLiteral("坑槽"), 8}, {QStringLiteral("塌陷"), 9},
        {QStringLiteral("路障"), 10}, {QStringLiteral("平坦"), 11}, {QStringLiteral("其他"), 99}};
    switch (combo7Index) {
    case 0: return weather;
    case 1: return surface;
    default: return state;
    }
}

QString siteCodeColumn(int combo7Index)
{
    const char *columns[] = {"tq", "lmlx", "lmqk"};
    // qBound clamps the index, so -1 maps to "tq" and 7 to "lmqk". This order must match
    // siteCodeList's switch.
    return QString::fromLatin1(columns[qBound(0, combo7Index, 2)]);
}

const QList<SiteTextCombo> &siteTextCombos()
{
    static const QList<SiteTextCombo> combos{
        {172, "kcr1"}, {173, "kcr"}, {174, "zhr"}, {175, "sxr"}};
    return combos;
}

QStringList sitePickerColumns()
{
    return {QStringLiteral("sgsj"), QStringLiteral("jbsj"), QStringLiteral("kcsj1"),
            QStringLiteral("kcsj2")};
}

// Only the plain space counts as blank, so a text holding just tabs or CR LF still counts as text.
bool hasText(const QString &text)
{
    for (QChar c : text)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

QString siteAccountText(const QVariant &bzs, const QVariant &bzs1)
{
    if (!bzs.isNull() && hasText(bzs.toString()))
        return bzs.toString();
    const QString sections = bzs1.isNull() ? QString() : trimBlanks(bzs1.toString());
    if (sections.isEmpty())
        return kAccountHint;
    // For example, bzs1 "车辆相撞**其他" becomes "车辆相撞". A bzs1 with no "**" is returned whole.
    const int stars = sections.indexOf(QStringLiteral("**"));
    if (stars < 0)
        return sections;
    // When "**" starts at position 0 or 1, the result is an empty account rather than the hint.
    // For example, "a**b" has stars = 1 and gives "".
    return stars <= 1 ? QString() : sections.left(stars);
}

QString siteNotesTemplate(const QString &scene, const QString &filmer, const QString &phrase)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("①该现场为") + scene + crlf + QStringLiteral("②现场摄像人：") + filmer
           + crlf + QStringLiteral("③") + phrase + crlf + QStringLiteral("④") + crlf;
}

void saveSite(Connection &db, Recordset &cases, const SiteEntry &entry)
{
    // All the setters run inside the callback given to saveCurrentRow. A combo missing from
    // entry.texts stores an empty string.
    saveCurrentRow(db, cases, [&] {
        for (int i = 0; i < 3; ++i)
            cases.setValue(siteCodeColumn(i), entry.codes[i]);
        for (const SiteTextCombo &c : siteTextCombos())
            cases.setValue(QString::fromLatin1(c.column), entry.texts.value(c.index));
        const QStringList pickers = sitePickerColumns();
        for (int i = 0; i < 4; ++i)
            cases.setValue(pickers.at(i), entry.times[i]);
        cases.setValue(QStringLiteral("kcbz"), entry.remark);
        cases.setValue(QStringLiteral("sgdd"), entry.place);
        cases.setValue(QStringLiteral("bzs3"), entry.notes);
        const QString account = trimBlanks(entry.account);
        // The account is trimmed before the comparison, so the hint surrounded by blanks is also
        // stored as empty.
        cases.setValue(QStringLiteral("bzs"), account == kAccountHint ? QString() : account);
    });
}

NotesPage wrapNotes(const QString &notes, const NotesLayout &layout, const TextWidthFn &width)
{
    NotesPage page;
    // The notes are trimmed, then wrapped to at most layout.rows rows. Whatever did not fit is
    // written to page.rest.
    page.rows = wrapWidthLines(trimBlanks(notes), layout.threshold, layout.lineWidth, false, width,
                               layout.rows, &page.rest);
    // full is true exactly when text was left over. The page may still have fewer rows than
    // layout.rows.
    page.full = !page.rest.isEmpty();
    return page;
}

int continuationPages(const QString &rest, const TextWidthFn &width)
{
    int pages = 0;
    QString left = rest;
    // Each pass takes one continuation page of 22 rows. A rest that wraps to 30 rows therefore
    // counts 2 pages. A rest of only spaces counts 0.
    while (hasText(left)) {
        ++pages;
        left = wrapNotes(left, kNextNotesPage, width).rest;
    }
    return pages;
}

} // namespace tv
