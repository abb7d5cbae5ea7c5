#pragma once
// What the officer typed on a page, kept across a save refused because the
// case was saved elsewhere meanwhile: the page is shown from the store again
// (so the next save compares against the newer row), then the typed values
// go back into their boxes and the message names the stored values that
// differ. Nothing typed is thrown away, and nothing stored is overwritten
// unseen.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

namespace tv {

// The values of the editable boxes under a page (line edits, combos,
// multi-line boxes, date pickers), each under its box's object name.
class TypedBoxes {
public:
    // Only the boxes open to typing now, or every named box (to notice an
    // edit whatever the boxes' state).
    enum class Which { Editable, All };
    // Given names, only the boxes of those names count.
    static TypedBoxes of(const QWidget *page, Which which = Which::Editable,
                         const QStringList &names = {});

    // The values of the boxes in before that hold something else now (what
    // was typed since they were shown).
    TypedBoxes changedFrom(const TypedBoxes &before) const;
    // Puts the values back into the boxes of page that still exist; for each
    // box that showed something else, one line "caption：shown value".
    QStringList restoreInto(QWidget *page) const;
    // Takes the values newer holds for its boxes (after a save that stores
    // only some of them).
    void update(const TypedBoxes &newer);
    bool isEmpty() const { return m_values.isEmpty(); }
    // The same boxes with the same values, in whatever order: raising a
    // panel reorders the page's children without anything being typed.
    bool operator==(const TypedBoxes &other) const;

private:
    struct Entry {
        QString name;
        QVariant value;
        bool operator==(const Entry &o) const { return name == o.name && value == o.value; }
    };
    QList<Entry> m_values;
};

// The name a message gives a box: its own caption on the page.
QString boxCaption(const QWidget *box);

// The refusal after such a conflict, naming the stored values (as returned
// by restoreInto); savedElsewhere says what was saved meanwhile ("本案"
// when empty).
QString typingKeptMessage(const QStringList &storedValues, const QString &savedElsewhere = QString());

// Shows the stored row through showStored and puts back what was typed on
// page since it showed shown; the stored values that differ, as returned by
// restoreInto.
QStringList putTypingBack(QWidget *page, const TypedBoxes &shown, const std::function<void()> &showStored);

// The same, and tells the officer (a message box on parent).
void keepTypingOverStored(QWidget *parent, QWidget *page, const TypedBoxes &shown,
                          const std::function<void()> &showStored,
                          const QString &savedElsewhere = QString());

} // namespace tv
