#pragma once
// The phrases of the pick lists (table dworwadc, grouped by the list number
// km, in id order) and the rules the pick-list combos follow, free of widgets.
// Every statement binds its values, so a phrase may hold any character.
#include "platform/connection.h"

#include <QString>
#include <QStringList>
#include <climits>
#include <optional>

namespace tv {

// The phrases of list km in id order (a phrase without a value reads as "").
QStringList pickListPhrases(Connection &db, int km);
// Stores text as the last phrase of list km.
void insertPickListPhrase(Connection &db, int km, const QString &text);
// Removes every phrase of list km equal to text (all copies); returns how
// many rows went.
int deletePickListPhrase(Connection &db, int km, const QString &text);

// What the handlers of one combo array do, by the combo's index: below a
// floor the handler does nothing.
struct PickListRules {
    static constexpr int kNever = INT_MAX;
    int deleteFloor = kNever;
    int validateFloor = kNever;
    bool enterMovesOn = true;
    // Every key pressed marks the current party as edited (the party combos).
    bool marksPartyEdited = false;
    // Typing is refused, the list can only be picked from.
    bool pickOnly = false;
};

// The rules of the case window's arrays (Combo1, Combo2, Combo3, Combo5,
// Combo6, Combo7, Combo9, Combo13); an unknown array only moves on at Enter.
PickListRules pickListRules(const QString &arrayName);

// Whether the combo writes its text in capital letters (Combo2(147), the
// licence class).
bool pickListUpperCase(const QString &arrayName, int index);

// The entry a typed number picks: the number the text begins with, when it
// is above 0 and not above entryCount - 1, rounded to a whole position
// (halves to even); entry 0 is the blank first entry.
std::optional<int> pickListNumberPick(const QString &text, int entryCount);

} // namespace tv
