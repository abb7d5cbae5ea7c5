#pragma once
// The fixed lists of the party combos (Combo2 members): coded lists store
// the entry's code, text lists their text.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tv {

using CodedEntries = QList<QPair<QString, int>>;

// Combo2 members whose entries carry codes: 5 to 12 and 14, and 1 (the
// built-in travel modes, kept when cllxb has none).
bool isCodedPartyCombo(int index);
CodedEntries partyComboEntries(int index);
// Combo2 members with a fixed text list: 0, 13 and 15.
QStringList partyComboTexts(int index);

} // namespace tv
