#include "shell/picklist.h"

#include "platform/controlarray.h"
#include "platform/entermovesfocus.h"
#include "platform/focuspass.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tv {

namespace {
const char kTagProperty[] = "Tag";
const char kLockedProperty[] = "Locked";

// Set while a combo takes the focus back after its validation: the box the
// focus had moved to must not validate in turn, as it was never really entered.
bool g_returningFocus = false;

// The keys that count as typed into the box (characters, Enter, Backspace,
// Esc), not the moving and function keys.
bool isTypedKey(const QKeyEvent *e)
{
    const int k = e->key();
    if (k == Qt::Key_Delete || k == Qt::Key_Tab || k == Qt::Key_Backtab)
        return false;
    return !e->text().isEmpty() || isEnterKey(e) || k == Qt::Key_Backspace;
}
} // namespace

void setComboTag(QComboBox *combo, const QString &text)
{
    combo->setProperty(kTagProperty, text);
}

QString comboTag(const QComboBox *combo)
{
    return combo->property(kTagProperty).toString();
}

void setComboLocked(QComboBox *combo, bool locked)
{
    combo->setProperty(kLockedProperty, locked);
    if (combo->lineEdit())
        combo->lineEdit()->setReadOnly(locked);
}

bool isComboLocked(const QComboBox *combo)
{
    return combo->property(kLockedProperty).toBool()
           || (combo->lineEdit() && combo->lineEdit()->isReadOnly());
}

void FillPickList(QComboBox *combo)
{
    const int km = arrayIndex(combo);
    if (km >= 0)
        FillPickList(combo, km);
}

void FillPickList(QComboBox *combo, int km)
{
    try {
        combo->addItems(pickListPhrases(openDbConnection(), km));
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

bool AddPickListEntry(QComboBox *combo)
{
    const int km = arrayIndex(combo);
    return km >= 0 && AddPickListEntry(combo, km);
}

bool AddPickListEntry(QComboBox *combo, int km)
{
    const QString text = combo->currentText();
    try {
        insertPickListPhrase(openDbConnection(), km, text);
    } catch (const std::exception &e) {
        ShowError(e);
        return false;
    }
    // Appended at the end; the list is not sorted again. The box keeps the
    // typed text whatever entry was current.
    combo->addItem(text);
    if (combo->isEditable() && combo->currentText() != text)
        combo->setEditText(text);
    return true;
}

PickListBehaviour::PickListBehaviour(QComboBox *combo, int index, PickListHost *host,
                                     const PickListRules &rules)
    : QObject(combo), m_combo(combo), m_index(index), m_host(host), m_rules(rules)
{
    QString array;
    arrayIndexOf(combo->objectName(), &array);
    m_upper = pickListUpperCase(array, index);

    if (!combo->isEditable())
        combo->setEditable(true);
    // A typed text joins the list only through the add question, and nothing
    // completes it: the check compares exactly what was typed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->installEventFilter(this);
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->installEventFilter(this);
        if (m_upper) {
            connect(edit, &QLineEdit::textEdited, this, [edit](const QString &text) {
                const QString upper = text.toUpper();
                if (upper != text) {
                    const int cursor = edit->cursorPosition();
                    edit->setText(upper);
                    edit->setCursorPosition(cursor);
                }
            });
        }
    }
    if (m_rules.pickOnly)
        combo->setAttribute(Qt::WA_InputMethodEnabled, false);
}

int PickListBehaviour::selectedEntry() const
{
    const int i = m_combo->currentIndex();
    return i >= 0 && m_combo->currentText() == m_combo->itemText(i) ? i : -1;
}

bool PickListBehaviour::keyDown(int key)
{
    if (key != Qt::Key_Delete || m_index < m_rules.deleteFloor)
        return false;
    const int entry = selectedEntry();
    if (entry < 0)
        return false;
    const QString text = m_combo->itemText(entry);
    if (!askYesNo(m_combo->window(),
                  QStringLiteral("你已经选择删除《") + text
                      + QStringLiteral(" 》汉字条目,立即开始吗？")))
        return true;
    try {
        deletePickListPhrase(openDbConnection(), m_index, text);
    } catch (const std::exception &e) {
        // The entry stays listed while its rows stay stored.
        ShowError(e);
        return true;
    }
    m_combo->removeItem(entry);
    // No other entry takes the deleted one's place in the box.
    m_combo->setCurrentIndex(-1);
    m_combo->setFocus(Qt::OtherFocusReason);
    return true;
}

bool PickListBehaviour::validate()
{
    if (m_index < m_rules.validateFloor || m_validating)
        return false;
    if (m_host && m_host->pickListLoading() == -1)
        return false;
    if (isComboLocked(m_combo))
        return false;
    QString text = m_combo->currentText();
    if (m_combo->property(kTagProperty).isValid() && text == comboTag(m_combo))
        return false;
    // A text the officer did not change on this visit was not typed: a
    // stored phrase that is not in the list is left as it is, unasked.
    if (m_entered && text == m_textOnEntry)
        return false;
    if (text.isEmpty())
        return false;

    m_validating = true;
    bool cancel = false;
    if (m_upper && text != text.toUpper()) {
        text = text.toUpper();
        m_combo->setEditText(text);
    }
    auto select = [this](int entry) {
        m_combo->setCurrentIndex(entry);
        m_combo->setEditText(m_combo->itemText(entry));
    };
    if (const std::optional<int> entry = pickListNumberPick(text, m_combo->count())) {
        select(*entry);
    } else if (const int found = m_combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
               found >= 0) {
        select(found);
    } else if (askYesNo(m_combo->window(), QStringLiteral("你输入的新条目要添加进汉字编码中吗？"))) {
        AddPickListEntry(m_combo, m_index);
        cancel = true;
    }
    if (m_upper && m_combo->currentText() != m_combo->currentText().toUpper())
        m_combo->setEditText(m_combo->currentText().toUpper());
    m_validating = false;
    return cancel;
}

void PickListBehaviour::keepUntouchedPick()
{
    // Leaving an editable list, the list box itself selects the entry its
    // text names and reports that as a pick. With the text as it was on
    // entering, nothing was chosen: the entry is selected first, quietly,
    // so no pick is reported and the window sees no edit.
    if (!m_combo->isEditable() || m_combo->currentText() != m_textOnEntry
        || m_textOnEntry.isEmpty())
        return;
    const int entry = m_combo->findText(m_textOnEntry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0 || entry == m_combo->currentIndex())
        return;
    const QSignalBlocker quiet(m_combo);
    m_combo->setCurrentIndex(entry);
}

void PickListBehaviour::takeFocusBack()
{
    g_returningFocus = true;
    m_combo->setFocus(Qt::OtherFocusReason);
    g_returningFocus = false;
}

bool PickListBehaviour::keyPress(QObject *, QKeyEvent *e)
{
    if (m_rules.marksPartyEdited && m_host && isTypedKey(e))
        m_host->markPartyEdited();
    if (isEnterKey(e)) {
        if (!m_rules.enterMovesOn)
            return false;
        focusNext(m_combo);
        return true;
    }
    if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier)
        return keyDown(Qt::Key_Delete);
    if (m_rules.pickOnly && !e->text().isEmpty() && e->key() != Qt::Key_Backspace
        && e->key() != Qt::Key_Escape && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab)
        return true;
    return false;
}

bool PickListBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: {
        const auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty())
            break;
        if (m_rules.marksPartyEdited && m_host)
            m_host->markPartyEdited();
        if (m_rules.pickOnly)
            return true;
        break;
    }
    case QEvent::FocusIn: {
        if (watched != m_combo)
            break;
        // The focus coming back from the box's own list or from another
        // window the box lost it to is the same visit: what was typed
        // before still counts. Any other entry starts a visit.
        if (!(m_paused && focusOnlyPasses(event))) {
            m_textOnEntry = m_combo->currentText();
            m_entered = true;
        }
        m_paused = false;
        break;
    }
    case QEvent::FocusOut: {
        if (watched != m_combo)
            break;
        keepUntouchedPick();
        // Only a move to another control counts, not the window or a popup
        // taking the focus for a while.
        m_paused = focusOnlyPasses(event);
        if (g_returningFocus || m_validating || m_paused)
            break;
        // Checked once the focus has settled on the next control, so a
        // question never opens in the middle of the focus change.
        QTimer::singleShot(0, this, [this] {
            if (validate())
                takeFocusBack();
        });
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

PickListBehaviour *attachPickList(QComboBox *combo, int index, PickListHost *host)
{
    QString array;
    arrayIndexOf(combo->objectName(), &array);
    return attachPickList(combo, index, host, pickListRules(array));
}

PickListBehaviour *attachPickList(QComboBox *combo, int index, PickListHost *host,
                                  const PickListRules &rules)
{
    if (PickListBehaviour *existing = pickListBehaviour(combo))
        delete existing;
    return new PickListBehaviour(combo, index, host, rules);
}

PickListBehaviour *pickListBehaviour(const QComboBox *combo)
{
    return combo->findChild<PickListBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace tv
