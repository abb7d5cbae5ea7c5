#include "casefile/typedboxes.h"

#include "platform/blanks.h"
#include "platform/controlindex.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace tv {

namespace {

// Longer stored texts are named by their beginning.
constexpr int kShownLength = 40;

bool isNamed(const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

bool isBox(const QWidget *w)
{
    if (!isNamed(w))
        return false;
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget());
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QDateTimeEdit *>(w)
           || qobject_cast<const QCheckBox *>(w);
}

// Only boxes the officer can type into or pick from count as typing.
bool isEditable(const QWidget *w)
{
    if (!w->isEnabled() || !isBox(w))
        return false;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly() && !qobject_cast<const QComboBox *>(w->parentWidget());
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return !c->lineEdit() || !c->lineEdit()->isReadOnly();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return !p->isReadOnly();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return !t->isReadOnly();
    if (auto *d = qobject_cast<const QDateTimeEdit *>(w))
        return !d->isReadOnly();
    return qobject_cast<const QCheckBox *>(w) != nullptr;
}

QVariant valueOf(const QWidget *w)
{
    if (auto *d = qobject_cast<const QDateTimeEdit *>(w))
        return d->dateTime();
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return b->isChecked();
    return storedTextOf(w);
}

void setValue(QWidget *w, const QVariant &v)
{
    if (auto *d = qobject_cast<QDateTimeEdit *>(w)) {
        d->setDateTime(v.toDateTime());
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        b->setChecked(v.toBool());
    } else if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable()) {
        const QString text = v.toString();
        c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text, Qt::MatchExactly));
    } else {
        setStoredText(w, v.toString());
    }
}

// What the box shows, as the officer reads it.
QString shownText(const QWidget *w)
{
    if (auto *d = qobject_cast<const QDateTimeEdit *>(w))
        return d->text();
    if (auto *b = qobject_cast<const QCheckBox *>(w))
        return b->isChecked() ? QStringLiteral("选中") : QStringLiteral("未选");
    QString text = plainLines(storedTextOf(w)).section(QLatin1Char('\n'), 0, 0);
    if (text.size() > kShownLength || storedTextOf(w).contains(QLatin1Char('\r')))
        text = text.left(kShownLength) + QStringLiteral("…");
    return text.isEmpty() ? QStringLiteral("（空）") : text;
}

QString cleanCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    // "结    论" spaced out on screen is 结论; blanks between words stay.
    const bool words = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x80 && c.isLetterOrNumber();
    });
    if (!words)
        text.remove(QLatin1Char(' '));
    return trimBlanks(text);
}

// The other boxes of the box's parent that are shown.
QList<const QWidget *> siblingBoxes(const QWidget *box)
{
    QList<const QWidget *> boxes;
    for (const QWidget *w : box->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != box && isBox(w) && !w->isHidden())
            boxes << w;
    return boxes;
}

// A label on box's row left of it, with another box between (a row's
// caption in a table), or right beside it.
bool boxBetween(const QWidget *box, const QLabel *left)
{
    const QRect g = box->geometry();
    for (const QWidget *w : siblingBoxes(box)) {
        const QRect o = w->geometry();
        if (o.bottom() >= g.top() && o.top() <= g.bottom() && o.left() >= left->geometry().right()
            && o.right() <= g.left())
            return true;
    }
    return false;
}

// A label above box heads it when no box stands on the label's row and
// every box between them stands in box's column.
bool headsBox(const QWidget *box, const QLabel *above)
{
    const QRect g = box->geometry();
    const QRect lg = above->geometry();
    for (const QWidget *w : siblingBoxes(box)) {
        const QRect o = w->geometry();
        if (o.bottom() >= lg.top() && o.top() <= lg.bottom())
            return false;
        const bool between = o.top() >= lg.bottom() && o.bottom() <= g.top();
        const bool overlaps = o.left() < g.right() && o.right() > g.left();
        const bool column = qAbs(o.left() - g.left()) <= 4 && qAbs(o.right() - g.right()) <= 4;
        if (between && overlaps && !column)
            return false;
    }
    return true;
}

// The label placed just before the box in a layout of its parent (the
// layouts put a box's caption in front of it).
const QLabel *labelBefore(const QLayout *layout, const QWidget *box)
{
    if (!layout)
        return nullptr;
    const QLabel *previous = nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == box)
            return previous;
        if (const QLabel *inner = labelBefore(item->layout(), box))
            return inner;
        if (auto *l = qobject_cast<const QLabel *>(item->widget()))
            previous = l;
        else if (item->widget())
            previous = nullptr;
    }
    return nullptr;
}

// The layout that holds box itself, searched from layout down.
QLayout *layoutHolding(QLayout *layout, const QWidget *box)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == box)
            return layout;
        if (QLayout *inner = layoutHolding(item->layout(), box))
            return inner;
    }
    return nullptr;
}

// A year, month or day box followed by its unit on a row "… 年 … 月 … 日":
// the date's name (the year box's own, or the label before it) and the unit.
QString datePartCaption(const QWidget *box)
{
    QLayout *row = layoutHolding(box->parentWidget()->layout(), box);
    if (!row)
        return QString();
    const int at = row->indexOf(const_cast<QWidget *>(box));
    const auto labelAt = [row](int i) {
        QLayoutItem *item = i >= 0 && i < row->count() ? row->itemAt(i) : nullptr;
        return item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    };
    const auto textAt = [&labelAt](int i) {
        const QLabel *l = labelAt(i);
        return l ? cleanCaption(l->text()) : QString();
    };
    // The day's unit may run on into the sentence ("日调解终结。").
    const QString after = textAt(at + 1);
    const bool day = after.startsWith(QStringLiteral("日")) && textAt(at - 1) == QStringLiteral("月");
    const QString unit = day ? QStringLiteral("日") : after;
    const int part = QStringList{QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")}.indexOf(unit);
    if (part < 0)
        return QString();
    QLayoutItem *yearItem = at - 2 * part >= 0 ? row->itemAt(at - 2 * part) : nullptr;
    const QWidget *year = yearItem ? yearItem->widget() : nullptr;
    if (!year || !isBox(year))
        return QString();
    QString date = cleanCaption(year->accessibleName());
    if (date.isEmpty())
        if (const QLabel *l = labelAt(at - 2 * part - 1))
            date = cleanCaption(l->text());
    return date.isEmpty() ? QString() : date + QStringLiteral("（") + unit + QStringLiteral("）");
}

} // namespace

// The caption of a box: the name given to a box without a label of its own
// (its accessible name), a check box's own text, a date part's date and
// unit, its buddy label, the label in front of it in its layout, the label
// left of it on its row with no other box between, or a heading above it
// (with the row's caption in a table); else the title of its frame. A
// label that captions another box never names this one.
QString boxCaption(const QWidget *box)
{
    const QWidget *parent = box->parentWidget();
    if (!parent)
        return cleanCaption(box->accessibleName());
    if (const QString date = datePartCaption(box); !date.isEmpty())
        return date;
    if (!box->accessibleName().isEmpty())
        return cleanCaption(box->accessibleName());
    if (auto *check = qobject_cast<const QCheckBox *>(box); check && !cleanCaption(check->text()).isEmpty())
        return cleanCaption(check->text());
    // A buddy may stand outside the box's own parent (a box paired with
    // another in a row widget of its own).
    for (const QLabel *l : box->window()->findChildren<QLabel *>())
        if (l->buddy() == box && !cleanCaption(l->text()).isEmpty())
            return cleanCaption(l->text());
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    if (const QLabel *l = labelBefore(parent->layout(), box);
        l && !cleanCaption(l->text()).isEmpty() && (!l->buddy() || l->buddy() == box))
        return cleanCaption(l->text());
    const QRect g = box->geometry();
    const QLabel *left = nullptr;
    const QLabel *above = nullptr;
    for (const QLabel *l : labels) {
        if (cleanCaption(l->text()).isEmpty() || l->isHidden() || (l->buddy() && l->buddy() != box))
            continue;
        const QRect lg = l->geometry();
        const bool sameRow = lg.top() <= g.center().y() && lg.bottom() >= g.top();
        if (sameRow && lg.right() <= g.left() + 4) {
            if (!left || lg.right() > left->geometry().right())
                left = l;
        } else if (lg.bottom() <= g.top() + 4 && lg.left() < g.right() && lg.right() > g.left()) {
            if (!above || lg.bottom() > above->geometry().bottom())
                above = l;
        }
    }
    const bool heading = above && headsBox(box, above);
    if (left && !boxBetween(box, left))
        return cleanCaption(left->text());
    // A table's cell: the row's caption and the column's heading.
    if (left && heading)
        return cleanCaption(left->text()) + QStringLiteral("（") + cleanCaption(above->text()) + QStringLiteral("）");
    if (heading)
        return cleanCaption(above->text());
    if (auto *frame = qobject_cast<const QGroupBox *>(parent))
        return cleanCaption(frame->title());
    return QString();
}

TypedBoxes TypedBoxes::of(const QWidget *page, Which which, const QStringList &names)
{
    TypedBoxes typed;
    if (!page)
        return typed;
    const auto add = [&](const QWidget *w) {
        if (which == Which::All ? isBox(w) : isEditable(w))
            typed.m_values.append({w->objectName(), valueOf(w)});
    };
    // Named boxes are looked up (the page may be the whole window), in the
    // order of the names.
    if (!names.isEmpty()) {
        for (const QString &name : names)
            if (const QWidget *w = findNamed<QWidget>(page, name))
                add(w);
        return typed;
    }
    for (const QWidget *w : page->findChildren<QWidget *>())
        add(w);
    return typed;
}

bool TypedBoxes::operator==(const TypedBoxes &other) const
{
    if (m_values.size() != other.m_values.size())
        return false;
    QHash<QString, QVariant> theirs;
    for (const Entry &e : other.m_values)
        theirs.insert(e.name, e.value);
    for (const Entry &e : m_values) {
        const auto it = theirs.constFind(e.name);
        if (it == theirs.cend() || it.value() != e.value)
            return false;
    }
    return true;
}

TypedBoxes TypedBoxes::changedFrom(const TypedBoxes &before) const
{
    QHash<QString, QVariant> earlier;
    for (const Entry &e : before.m_values)
        earlier.insert(e.name, e.value);
    TypedBoxes changed;
    for (const Entry &e : m_values) {
        const auto it = earlier.constFind(e.name);
        if (it != earlier.cend() && it.value() != e.value)
            changed.m_values.append(e);
    }
    return changed;
}

QStringList TypedBoxes::restoreInto(QWidget *page) const
{
    QStringList stored;
    if (!page)
        return stored;
    for (const Entry &e : m_values) {
        QWidget *w = page->findChild<QWidget *>(e.name);
        if (!w || valueOf(w) == e.value)
            continue;
        const QString caption = boxCaption(w);
        stored << (caption.isEmpty() ? QString() : caption + QChar(0xFF1A)) + shownText(w);
        setValue(w, e.value);
    }
    return stored;
}

void TypedBoxes::update(const TypedBoxes &newer)
{
    for (const Entry &n : newer.m_values) {
        bool found = false;
        for (Entry &e : m_values) {
            if (e.name == n.name) {
                e.value = n.value;
                found = true;
            }
        }
        if (!found)
            m_values.append(n);
    }
}

QString typingKeptMessage(const QStringList &storedValues, const QString &savedElsewhere)
{
    QString text = (savedElsewhere.isEmpty() ? QStringLiteral("本案") : savedElsewhere)
                   + QStringLiteral(
                       "已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。\n"
                       "你输入的内容仍保留在框中，请核对后再保存。");
    if (!storedValues.isEmpty())
        text += QStringLiteral("\n已保存的内容与你输入的不同：\n") + storedValues.join(QLatin1Char('\n'));
    return text;
}

QStringList putTypingBack(QWidget *page, const TypedBoxes &shown, const std::function<void()> &showStored)
{
    const TypedBoxes typed = TypedBoxes::of(page, TypedBoxes::Which::All).changedFrom(shown);
    showStored();
    return typed.restoreInto(page);
}

void keepTypingOverStored(QWidget *parent, QWidget *page, const TypedBoxes &shown,
                          const std::function<void()> &showStored, const QString &savedElsewhere)
{
    warn(parent, typingKeptMessage(putTypingBack(page, shown, showStored), savedElsewhere));
}

} // namespace tv
