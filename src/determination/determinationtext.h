#pragma once
// 编辑认定 without a window: the responsibility-determination text of a
// general-procedure case from its parties and the cause table, and of a
// simple-procedure case from section 2 and the stored mediation result.
#include <QList>
#include <QString>
#include <QVariant>

namespace tv {

// A party as the general composer reads it from sgdsrb.
struct DeterminationParty {
    QString name;        // xm
    QVariant zr;         // responsibility text; may be Null
    QVariant causeCode;  // zyyyy; may be Null
    QVariant driverKind; // jcrlx
    QVariant travelMode; // jtfs
};

// A row of sgyy.
struct CauseRow {
    QVariant code;      // dm
    QVariant text;      // txt
    QVariant article;   // d1
    QVariant clause;    // d2
    QVariant item;      // d3
};

// The text of the general procedure, parties in the order zr1, jtfs.
QString composeGeneralDetermination(const QList<DeterminationParty> &parties,
                                    const QList<CauseRow> &causes);

// The head of the simple procedure's text: section 2 and CR LF when there is
// one, "经", the agreement phrase for the party count, CR LF.
QString simpleDeterminationHead(const QString &responsibilitySection, int partyCount);

} // namespace tv
