#pragma once
// Pick-list combos: a combo whose control index is a list number km shows
// the phrases of that list (table dworwadc), and every such combo shares one
// key and validation handling: Enter moves on, Delete removes the selected
// phrase from the table, and leaving the box picks an entry by its number or
// its exact text, or offers to store the typed text as a new phrase.
//
// A window attaches the handling to each combo of its arrays:
//     tv::attachPickList(combo, 147, this);   // combo named "Combo2(147)"
// The combo's object name gives the array and so the index floors
// (picklistdata.h); below a floor the Delete and validation handling do
// nothing. The host gives the window's Loading flag and the party-edit mark.
#include "shell/picklistdata.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QKeyEvent;

namespace tv {

// What a pick-list combo asks of its window.
class PickListHost {
public:
    virtual ~PickListHost() = default;
    // The window's Loading flag: -1 while it fills its controls from a record,
    // when leaving a combo must neither pick nor ask.
    virtual int pickListLoading() const = 0;
    // Any key in a party combo marks the current party as edited (caption of
    // 新增 becomes 恢复(&A), 保存 enabled, 处理 disabled).
    virtual void markPartyEdited() {}
};

// The text a loader remembers as shown for the record ("Tag"); leaving the
// combo with that text unchanged does nothing.
void setComboTag(QComboBox *combo, const QString &text);
QString comboTag(const QComboBox *combo);
// A locked combo keeps its text: typing is refused and leaving it does nothing.
void setComboLocked(QComboBox *combo, bool locked);
bool isComboLocked(const QComboBox *combo);

// Appends every phrase of list km (by default the combo's control index) to
// the combo's list in id order. A failure goes to ShowError; what was
// appended before it stays.
void FillPickList(QComboBox *combo);
void FillPickList(QComboBox *combo, int km);
// Stores the combo's current text as a new phrase of list km and appends it
// to the combo's list. A failure goes to ShowError and appends nothing;
// returns whether the phrase was stored.
bool AddPickListEntry(QComboBox *combo);
bool AddPickListEntry(QComboBox *combo, int km);

// The shared handling of one combo; a child of the combo.
class PickListBehaviour : public QObject {
    Q_OBJECT
public:
    PickListBehaviour(QComboBox *combo, int index, PickListHost *host, const PickListRules &rules);

    QComboBox *combo() const { return m_combo; }
    int index() const { return m_index; }
    const PickListRules &rules() const { return m_rules; }

    // The entry shown in the box, or -1 when the text was typed and is not
    // the current entry.
    int selectedEntry() const;

    // The Delete key: true when it was taken (an entry is selected and the
    // index is not below the Delete floor).
    bool keyDown(int key);
    // Leaving the box; returns the Cancel flag (true: the focus belongs in
    // the box again). A text unchanged since the box got the focus neither
    // picks nor asks.
    bool validate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QObject *watched, QKeyEvent *event);
    void takeFocusBack();
    void keepUntouchedPick();

    QComboBox *m_combo;
    int m_index;
    PickListHost *m_host;
    PickListRules m_rules;
    bool m_upper;
    bool m_validating = false;
    QString m_textOnEntry;   // the text when the box got the focus
    bool m_entered = false;  // the box has had the focus (m_textOnEntry holds)
    bool m_paused = false;   // the focus went to another window or the popup
};

// Gives the combo the shared handling with the rules of its array (from its
// object name) and returns it; the combo owns it. The combo is made editable
// (unless pick-only), keeps typed texts out of its list and completes
// nothing, so what was typed is exactly what is checked.
PickListBehaviour *attachPickList(QComboBox *combo, int index, PickListHost *host);
PickListBehaviour *attachPickList(QComboBox *combo, int index, PickListHost *host,
                                  const PickListRules &rules);
// The handling attached to combo, or nullptr.
PickListBehaviour *pickListBehaviour(const QComboBox *combo);

} // namespace tv
