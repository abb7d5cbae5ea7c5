#pragma once
// 案情编辑 without a window: from the accident time and place, the parties'
// rows as the approval grid shows them, the cause names and the other
// casualties it composes the case facts, the responsibility, the proposed
// penalties, the shares, the loss text, the brief facts and the name list.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tv {

// Columns of a party row of sgspb3 in the grid's order (DataGrid2).
enum PartyGridColumn : int {
    pgXm = 0, pgXb1 = 1, pgNl = 2, pgDwdz = 3, pgSwqk = 4, pgJtgj = 5, pgCphm = 6,
    pgClshcd = 7, pgXsfx = 8, pgCfd = 9, pgMdd = 10, pgJcrlx = 11, pgTf = 12, pgD1 = 13,
    pgD3 = 14, pgThly = 15, pgTf2 = 16, pgD12 = 17, pgD32 = 18, pgThly2 = 19, pgZr = 20,
    pgCdbl = 21, pgD13 = 22, pgD23 = 23, pgD33 = 24, pgD14 = 25, pgD24 = 26, pgD34 = 27,
    pgD2 = 28, pgD22 = 29, pgZyyyy = 30, pgCsrq = 31,
    kPartyGridColumns = 32
};

// One other casualty (sgswryb) as the facts name it.
struct CasualtyFacts {
    QString name;                   // XM, Null as empty
    std::optional<QString> injury;  // shcd; nothing when Null
    QString description;            // ssqk
};

struct CaseFactsInput {
    std::optional<QDateTime> accidentTime;   // sgsj; nothing when Null
    QString place;                            // sgdd
    QList<QStringList> rows;                  // grid rows, cells by PartyGridColumn
    // The cause name of a code 1 to 99 (the cause pick list), empty when none.
    std::function<QString(int)> causeName;
    QList<CasualtyFacts> casualties;          // in id order
    QString shares;                           // Text11 as it stands
    QString loss;                             // Text1(7) as it stands
};

struct CaseFacts {
    bool composed = false;     // false: no party rows, only names was emptied
    QString facts;             // Text9
    QString responsibility;    // Text19
    QString penalties;         // Text5
    QString shares;            // Text11
    QString loss;              // Text1(7)
    QString brief;             // Text18, and bzs trimmed
    QString names;             // PartyNameList
};

CaseFacts composeCaseFacts(const CaseFactsInput &input);

// The parts of composing that the printers and tests reach by themselves.
QString accidentTimeText(const std::optional<QDateTime> &time, bool multi);
// The penalty sentence of one row ("根据《…》…的处罚；"), empty without a
// first violation.
QString penaltySentence(const QStringList &row, bool multi);

} // namespace tv
