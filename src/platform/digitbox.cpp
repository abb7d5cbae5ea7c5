#include "platform/digitbox.h"

#include "platform/asciidigits.h"
#include "platform/focuspass.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace tv {

namespace {
// Full-width digits count as the digits they show.
bool allDigits(const QString &s)
{
    return s.isEmpty() || isAsciiDigits(asciiDigits(s));
}
QString clipboardText(QClipboard::Mode mode)
{
    const QClipboard *clip = QApplication::clipboard();
    return clip ? clip->text(mode) : QString();
}
// Puts typed full-width digits into the box as ASCII; false when the text
// is ASCII already (the box takes it itself).
bool insertAsAscii(QObject *watched, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const QString ascii = asciiDigits(text);
    if (!edit || ascii == text)
        return false;
    edit->insert(ascii);
    return true;
}
QLineEdit *lineEditOf(QObject *watched)
{
    if (auto *edit = qobject_cast<QLineEdit *>(watched))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        return combo->lineEdit();
    return nullptr;
}
// The caption of the label that names w, without its & key and colon.
QString buddyCaption(const QWidget *w)
{
    for (const QWidget *box = w; box; box = box->parentWidget()) {
        const QWidget *top = box->window();
        const auto labels = top->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            if (label->buddy() == box) {
                QString caption = label->text();
                caption.remove(u'&');
                caption.remove(u'：');
                caption.remove(u':');
                return caption.simplified().remove(u' ');
            }
        if (!qobject_cast<const QComboBox *>(box->parentWidget()))
            break;
    }
    return QString();
}
// The standard menu's paste item, known by the paste shortcut its text ends with.
QAction *pasteActionOf(const QMenu *menu)
{
    const QString suffix = QLatin1Char('\t')
                           + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const auto actions = menu->actions();
    for (QAction *a : actions)
        if (a->text().endsWith(suffix))
            return a;
    return nullptr;
}
} // namespace

namespace {
QString shownText(const QString &text)
{
    QString shown = text.simplified();
    if (shown.size() > 20)
        shown = shown.left(20) + QStringLiteral("…");
    return shown;
}
QString boxCalled(const QString &boxName)
{
    return boxName.isEmpty() ? QStringLiteral("此处") : QStringLiteral("《%1》").arg(boxName);
}
// How many digits more the box takes in place of its selection.
int roomFor(const QLineEdit *edit)
{
    return edit->maxLength() - int(edit->text().size()) + int(edit->selectedText().size());
}
// A whole number (as many digits as the box holds) replaces the box
// whatever part of it is selected (a click selects the serial of a case
// number); the box's own cut to its length would make another number of the
// two. False: digits are no whole number and nothing changed.
bool replacedByWhole(QLineEdit *edit, const QString &digits)
{
    if (edit->isReadOnly() || digits.size() != edit->maxLength() || !isAsciiDigits(digits))
        return false;
    edit->selectAll();
    edit->insert(digits);
    return true;
}
// The box is entered anew: not the return from a message box or a menu.
bool entered(const QEvent *event)
{
    return event->type() == QEvent::FocusIn && !focusOnlyPasses(event);
}
} // namespace

QString refusedPasteMessage(const QString &boxName, const QString &pasted)
{
    return QStringLiteral("%1只能输入数字，粘贴的“%2”不是数字，未粘贴！").arg(boxCalled(boxName), shownText(pasted));
}

QString tooLongPasteMessage(const QString &boxName, int maxLength, const QString &pasted)
{
    return QStringLiteral("%1最多只能输入%2位数字，粘贴的“%3”放不下，未粘贴！")
        .arg(boxCalled(boxName))
        .arg(maxLength)
        .arg(shownText(pasted));
}

QString tooLongTypingMessage(const QString &boxName, int maxLength, const QString &typed)
{
    return QStringLiteral("%1最多只能输入%2位数字，输入的“%3”放不下，请先选中要改的数字再输入！")
        .arg(boxCalled(boxName))
        .arg(maxLength)
        .arg(shownText(typed));
}

DigitsOnlyFilter::DigitsOnlyFilter(QObject *parent, const QString &boxName)
    : QObject(parent), m_boxName(boxName)
{
}

DigitsOnlyFilter::DigitsOnlyFilter(QObject *parent, BoxNamer namer)
    : QObject(parent), m_namer(std::move(namer))
{
}

QString DigitsOnlyFilter::boxName(QObject *watched) const
{
    if (!m_boxName.isEmpty())
        return m_boxName;
    // The box the filter was made for, also when the key came to the line
    // edit inside it.
    auto *box = qobject_cast<QWidget *>(parent());
    if (!box)
        box = qobject_cast<QWidget *>(watched);
    if (!box)
        return QString();
    if (m_namer)
        return m_namer(box);
    return box->accessibleName().isEmpty() ? buddyCaption(box) : box->accessibleName();
}

namespace {
QWidget *windowOf(QObject *watched)
{
    auto *w = qobject_cast<QWidget *>(watched);
    return w ? w->window() : nullptr;
}
} // namespace

bool DigitsOnlyFilter::paste(QObject *watched, const QString &text)
{
    // A box shown read-only takes no paste, as any such box.
    if (const QLineEdit *edit = lineEditOf(watched); edit && edit->isReadOnly())
        return true;
    const QString digits = asciiDigits(trimWhiteSpace(text));
    if (!allDigits(digits)) {
        warn(windowOf(watched), refusedPasteMessage(boxName(watched), text));
        return true;
    }
    QLineEdit *edit = lineEditOf(watched);
    if (!edit)
        return false;
    if (replacedByWhole(edit, digits))
        return true;
    if (digits.size() > roomFor(edit)) {
        warn(windowOf(watched), tooLongPasteMessage(boxName(watched), edit->maxLength(), text));
        return true;
    }
    edit->insert(digits);
    return true;
}

bool DigitsOnlyFilter::typedPastLength(QObject *watched, const QString &digits)
{
    const QLineEdit *edit = lineEditOf(watched);
    if (!edit || digits.isEmpty() || digits.size() <= roomFor(edit))
        return false;
    // A full box ignores the keys that follow, as any full box does: a
    // message for each would stop the officer at every key.
    if (!m_typingRefusedThisVisit) {
        m_typingRefusedThisVisit = true;
        warn(windowOf(watched), tooLongTypingMessage(boxName(watched), edit->maxLength(), digits));
    }
    return true;
}

bool DigitsOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            // The menu's 粘贴 pastes only digits.
            QMenu *menu = edit->createStandardContextMenu();
            if (QAction *pasteItem = pasteActionOf(menu)) {
                const QString text = clipboardText(QClipboard::Clipboard);
                pasteItem->disconnect();
                connect(pasteItem, &QAction::triggered, this, [this, edit, text] { paste(edit, text); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::DragEnter: case QEvent::DragMove: case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // A drop goes in as it is: only ASCII digits, and only what fits
        // (a box would cut the rest).
        const QString dropped = drop->mimeData() ? drop->mimeData()->text() : QString();
        const QLineEdit *edit = lineEditOf(watched);
        const bool fits = !edit || dropped.size() <= edit->maxLength() - edit->text().size()
                                                       + (drop->source() == edit ? edit->selectedText().size() : 0);
        if (drop->mimeData() && asciiDigits(dropped) == dropped && allDigits(dropped) && fits)
            break;
        drop->ignore();
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton)
            break;
        return paste(watched, clipboardText(QClipboard::Selection));
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste))
            return paste(watched, clipboardText(QClipboard::Clipboard));
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Return: case Qt::Key_Enter:
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
            return false;
        default:
            if (key->text().isEmpty())
                return false;
            if (!allDigits(key->text()))
                return true;
            return typedPastLength(watched, asciiDigits(key->text())) || insertAsAscii(watched, key->text());
        }
    }
    if (entered(event))
        m_typingRefusedThisVisit = false;
    if (event->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(event);
        // A whole number committed at once is the same number pasted: it
        // replaces the box, never a refusal of its first digit that does
        // not fit beside the box's own.
        if (QLineEdit *edit = lineEditOf(watched); edit && im->preeditString().isEmpty()
            && replacedByWhole(edit, asciiDigits(trimWhiteSpace(im->commitString()))))
            return true;
        // Characters an input method commits are kept only when they are digits.
        QString digits;
        for (const QChar c : asciiDigits(im->commitString()))
            if (c >= u'0' && c <= u'9')
                digits += c;
        if (typedPastLength(watched, digits))
            digits.clear();
        if (digits != im->commitString())
            im->setCommitString(digits);
    }
    return false;
}

namespace {
void install(QWidget *w, DigitsOnlyFilter *filter)
{
    w->installEventFilter(filter);
    const auto edits = w->findChildren<QLineEdit *>();
    for (QLineEdit *e : edits)
        e->installEventFilter(filter);
}
} // namespace

void makeDigitsOnly(QWidget *w, const QString &boxName)
{
    install(w, new DigitsOnlyFilter(w, boxName));
}

void makeDigitsOnly(QWidget *w, const BoxNamer &namer)
{
    install(w, new DigitsOnlyFilter(w, namer));
}

} // namespace tv
