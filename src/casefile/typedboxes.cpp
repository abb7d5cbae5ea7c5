#include "casefile/typedboxes.h"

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
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.simplified();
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

// The caption of a box: its buddy label, the label in front of it in its
// layout, or the label left of it on its row (or above it); else the title
// of its frame.
QString captionOf(const QWidget *box)
{
    const QWidget *parent = box->parentWidget();
    if (!parent)
        return QString();
    const auto labels = parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (const QLabel *l : labels)
        if (l->buddy() == box && !cleanCaption(l->text()).isEmpty())
            return cleanCaption(l->text());
    if (const QLabel *l = labelBefore(parent->layout(), box); l && !cleanCaption(l->text()).isEmpty())
        return cleanCaption(l->text());
    const QRect g = box->geometry();
    const QLabel *left = nullptr;
    const QLabel *above = nullptr;
    for (const QLabel *l : labels) {
        if (cleanCaption(l->text()).isEmpty())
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
    if (left)
        return cleanCaption(left->text());
    if (above)
        return cleanCaption(above->text());
    if (auto *frame = qobject_cast<const QGroupBox *>(parent))
        return cleanCaption(frame->title());
    return QString();
}

} // namespace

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
        const QString caption = captionOf(w);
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

void keepTypingOverStored(QWidget *parent, QWidget *page, const TypedBoxes &shown,
                          const std::function<void()> &showStored, const QString &savedElsewhere)
{
    const TypedBoxes typed = TypedBoxes::of(page, TypedBoxes::Which::All).changedFrom(shown);
    showStored();
    warn(parent, typingKeptMessage(typed.restoreInto(page), savedElsewhere));
}

} // namespace tv
