// Tab 人员: the input rules of the party boxes, the fine coupling of the
// penalty texts and the handlers of the two number boxes.
#include "parties/partiestab.h"

#include "casefile/frmvxlmcl.h"
#include "parties/partyrules.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/entermovesfocus.h"
#include "platform/focuspass.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tv {

namespace {

// Text2 members 8, 9 and 5 are the code boxes of the first, second and third violation. The key
// handler requires box 8 before box 9, and both before box 5.
bool isCodeBox(int index)
{
    return index == 8 || index == 9 || index == 5;
}

// These are the warnings for an unknown code, for typing into the second code box before the
// first, and for typing into the third before the first two.
const QString kBadCode = QStringLiteral(" 你输入的《代码》有错,请重新输入！");
const QString kFirstCodeFirst = QStringLiteral("请首先输入第一违法代码！");
const QString kFirstTwoCodesFirst = QStringLiteral("请首先输入第一、二违法代码！");

// The fine box of a penalty box, and whether it also needs the law of
// violation 2.
struct Coupling {
    int penalty;
    int fine;
    int law;   // -1: no condition
};
// Combo3 141 fills Text3 11 on its own, and 139 fills Text3 4. Combo3 144 fills Text3 17 only once
// Combo3 143 holds a law. These are the penalty and fine boxes of the three violation slots.
const Coupling kCouplings[] = {{141, 11, -1}, {144, 17, 143}, {139, 4, -1}};

// The key code a key event stands for: 13 Enter, 8 Backspace, a typed
// character's code, 0 for keys that type nothing.
int keyCodeOf(const QKeyEvent *e)
{
    // Return and the keypad Enter both count as 13, so either one moves the focus on.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return 13;
    if (e->key() == Qt::Key_Backspace)
        return 8;
    // Chords with Ctrl or Alt give 0, so the filter lets shortcuts through untouched.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString t = e->text();
    // Only the first typed character counts: typing "a" gives 97, while control characters give 0.
    return t.isEmpty() || !t.at(0).isPrint() ? 0 : int(t.at(0).unicode());
}

bool isDigitKey(int code)
{
    // Backspace passes as a digit, so that number and code boxes can still be edited.
    return code == 8 || (code >= '0' && code <= '9');
}

} // namespace

// Events are sorted by the array name and index of the watched box. Key presses go to the per-box
// rules, focus-in selects the number boxes, and focus-out runs the matching Validate. Returning
// true swallows the event.
bool PartiesTab::eventFilter(QObject *watched, QEvent *event)
{
    QString array;
    const int index = arrayIndexOf(watched->objectName(), &array);
    const bool isText4 = watched->objectName() == QLatin1String("Text4");
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = keyCodeOf(key);
        // Keys that type nothing, such as arrows, reach the box unchanged.
        if (code == 0)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // Text2's handler decides for itself whether the key is swallowed.
        if (array == QLatin1String("Text2"))
            return Text2_KeyPress(index, code, key->text());
        if (isText4 || array == QLatin1String("Text3")) {
            // Enter is swallowed after moving the focus, so the box never receives it.
            if (code == 13) {
                focusNext(w);
                return true;
            }
            // Only the number boxes refuse what is not a digit.
            return (isText4 || index == 2) && !isDigitKey(code);
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && (isText4 || (array == QLatin1String("Text3") && index == 2))) {
        // Selecting at once would be undone by the click that gave the focus.
        QPointer<QLineEdit> box = qobject_cast<QLineEdit *>(watched);
        // The QPointer covers a box destroyed before the queued call runs.
        QTimer::singleShot(0, this, [box] {
            if (box)
                box->selectAll();
        });
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // m_validating blocks a second validation while one is running. A warning box takes the
        // focus and sends another FocusOut to the same box.
        if (m_validating || focusOnlyPasses(event))
            return false;
        m_validating = true;
        bool back = false;
        // Only the code boxes of Text2 are checked on leaving; the other Text2 members have no
        // leave rule.
        if (array == QLatin1String("Text2") && isCodeBox(index))
            Text2_Validate(index);
        else if (isText4)
            back = Text4_Validate();
        else if (array == QLatin1String("Text3") && index == 2)
            back = Text3_Validate(index);
        else if (array == QLatin1String("Combo3"))
            Combo3_Change(index);
        m_validating = false;
        // A failed number check sends the focus back through the event loop, after the focus
        // change that caused this event has finished.
        if (back) {
            QPointer<QWidget> box = qobject_cast<QWidget *>(watched);
            QTimer::singleShot(0, this, [box] {
                if (box)
                    box->setFocus();
            });
        }
    }
    return false;
}

// Returns true to swallow the key. Enter checks the box's content and moves on; other keys are
// filtered only in the three code boxes.
bool PartiesTab::Text2_KeyPress(int index, int key, const QString &text)
{
    Q_UNUSED(text);
    QLineEdit *box = text2(index);
    if (key == 13) {
        if (isCodeBox(index)) {
            const QString code = box->text();
            // A code of one to three characters, e.g. "12", is cleared along with its label. Enter
            // then passes through, so the focus stays here.
            if (!code.isEmpty() && code.size() < 4) {
                box->clear();
                violationLabel(index)->clear();
                return false;
            }
            if (code.isEmpty()) {
                focusNext(box);
                return true;
            }
            const std::optional<QString> found = violationText(code);
            if (!found) {
                box->clear();
                violationLabel(index)->clear();
                // m_validating is set around the warning so the focus-out it causes does not
                // validate the box a second time.
                m_validating = true;
                warn(&window(), kBadCode);
                m_validating = false;
                box->setFocus();
                return false;
            }
            violationLabel(index)->setText(*found);
            focusNext(box);
            return true;
        }
        // Member 1 is the identity number. A recognised one fills the birth date into Text2 14,
        // the sex into Combo2 12 and the age into Text2 3. A recognised but invalid one writes its
        // dashed date into Text2 14 and keeps the focus. An unrecognised one fills nothing.
        if (index == 1) {
            const std::optional<IdentityFacts> facts = identityFacts(box->text(), Clock::today());
            if (facts && !facts->valid) {
                text2(14)->setText(facts->dashedDate);
                m_validating = true;
                warn(&window(), QStringLiteral("日期格式错误！"));
                m_validating = false;
                box->setFocus();
                return false;
            }
            if (facts) {
                text2(14)->setText(facts->birthDate);
                QComboBox *sex = combo2(12);
                // A text missing from the combo gives index -1, which leaves the combo without a
                // selection.
                sex->setCurrentIndex(sex->findText(facts->male ? QStringLiteral("男") : QStringLiteral("女")));
                text2(3)->setText(QString::number(facts->age));
            }
        }
        focusNext(box);
        return true;
    }
    if (!isCodeBox(index))
        return false;
    // Non-digits are swallowed in code boxes.
    if (!isDigitKey(key))
        return true;
    m_validating = true;
    // m_validating stays set through these warnings. A digit in the second code box while the
    // first is empty is swallowed, and the focus goes to the first box.
    if (index == 9 && text2(8)->text().isEmpty()) {
        warn(&window(), kFirstCodeFirst);
        text2(8)->setFocus();
        m_validating = false;
        return true;
    }
    // For the third code box, the focus goes to whichever of the first two is empty, with the
    // first box taking precedence.
    if (index == 5 && (text2(8)->text().isEmpty() || text2(9)->text().isEmpty())) {
        (text2(8)->text().isEmpty() ? text2(8) : text2(9))->setFocus();
        warn(&window(), kFirstTwoCodesFirst);
        m_validating = false;
        return true;
    }
    m_validating = false;
    return false;
}

// This is the leave rule of a code box and matches the Enter branch, with two differences. An
// empty box also clears its label. An unknown code gets its focus back through a queued call,
// since this runs inside a FocusOut.
void PartiesTab::Text2_Validate(int index)
{
    QLineEdit *box = text2(index);
    if (box->isReadOnly())
        return;
    if (box->text().size() < 4) {
        box->clear();
        violationLabel(index)->clear();
        return;
    }
    const std::optional<QString> found = violationText(box->text());
    if (!found) {
        box->clear();
        violationLabel(index)->clear();
        warn(&window(), kBadCode);
        QPointer<QLineEdit> back = box;
        QTimer::singleShot(0, this, [back] {
            if (back)
                back->setFocus();
        });
        return;
    }
    violationLabel(index)->setText(*found);
}

// Runs on leaving a Combo3 member; only the penalty combos in kCouplings act. Nothing changes when
// the penalty is empty, the required law is empty, or coupledFine finds no amount for the text.
void PartiesTab::Combo3_Change(int index)
{
    for (const Coupling &c : kCouplings) {
        if (c.penalty != index)
            continue;
        const QString text = combo3(index)->currentText();
        if (text.isEmpty() || (c.law >= 0 && combo3(c.law)->currentText().isEmpty()))
            return;
        if (const std::optional<QString> fine = coupledFine(text))
            text3(c.fine)->setText(*fine);
        return;
    }
}

namespace {

// The shared Validate of the two number boxes; true sends the focus back.
bool validateNumber(QWidget *window, QLineEdit *box, const QString &remembered, const QString &year,
                    const NumberSeries &series, qint64 partyId, const QString &takenText)
{
    // A number that is not five characters long returns the focus without a warning: "123" keeps
    // the focus until it is fixed.
    const QString number = box->text();
    if (number.size() != 5)
        return true;
    // The remembered number and the no-number mark pass without a database lookup.
    if (number == remembered || number == kNoNumber)
        return false;
    try {
        if (!yearNumberTaken(openDbConnection(), year, series, number, partyId))
            return false;
    } catch (const std::exception &e) {
        // A failed lookup is shown and the focus is held, since the number could not be checked.
        ShowError(e);
        return true;
    }
    warn(window, takenText);
    // Selecting the taken number lets the next typing replace it.
    box->selectAll();
    return true;
}

} // namespace

bool PartiesTab::Text4_Validate()
{
    // Checks the decision number against the decision series of the case year. The remembered
    // value is the one last loaded or stored.
    return validateNumber(&window(), find<QLineEdit>(QStringLiteral("Text4")), state().OldDecisionNo,
                          caseYear(), kDecisionSeries, shownPartyId(),
                          QStringLiteral(" 你输入的《决定书编号》已经存在,请重新输入《编号》！"));
}

bool PartiesTab::Text3_Validate(int index)
{
    // Only Text3 member 2, the approval number, has a leave rule here.
    if (index != 2)
        return false;
    return validateNumber(&window(), text3(2), state().OldApprovalNo, caseYear(), kApprovalSeries,
                          shownPartyId(),
                          QStringLiteral(" 你输入的《审批表编号》已经存在,请重新输入《编号》！"));
}

} // namespace tv
