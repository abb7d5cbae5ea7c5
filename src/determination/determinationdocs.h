#pragma once
// What the determination documents share: the boxes of the case window they
// print, the party rows of the case as the documents print them, and the
// rules more than one of them follows (number row, accident time, the
// bracket remover, the party paragraph, the injury notes, signature lines).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tv {

class Connection;
class Recordset;

inline const QString kInjuryNote = QStringLiteral("（伤情详见医院疾病诊断证明）");
inline const QString kInjuryNoteAscii = QStringLiteral("(伤情详见医院疾病诊断证明)");
inline const QString kNoPartiesToPrint =
    QStringLiteral("本案还没有当事人，不能打印。");

// The boxes of tabs 立案 and 通案 as they stand when a document prints.
struct DeterminationBoxes {
    QString number;         // Text41
    QDateTime accidentTime; // DTPicker1(1)
    QString weather;        // Combo1(3)
    QString place;          // Text1(5)
    QString officer;        // Label2(32)
    QString officer2;       // Label2(31)
    QString handler;        // Combo1(135), the case's first officer on tab 立案
    QString handler2;       // Combo1(136)
    QDate conferenceDate;   // DTPicker7
    QString facts;          // Text20, stored form (CR LF)
    QString determination;  // Text21, stored form
    // The conference card's boxes of tab 通案.
    QString unitLabel;      // Label2(30)
    QString caseType;       // Label2(33)
    QStringList party;      // Text33(0) to Text33(6)
    QString participants;   // Text23
    QString decision;       // Text22
};

// One party row of sgspb3; a Null column reads as the empty text.
struct DocumentParty {
    QString xm, xb1, csrq, wh, mz, sfzh, dah, dwdz, jtgj, lxdh, cphm, bxzh;
};

// Opens work on the case's rows of sgspb3 (by responsibility rank, then
// travel mode), detached, and returns them. Throws DbError.
QList<DocumentParty> readDocumentParties(Connection &db, const QString &caseNumber, Recordset &work);

// "第 000012 号": a number of digits has at least six, zeros in front; any
// other text prints as typed.
QString determinationNumberRow(const QString &number);
// "2005 年 4 月 1 日 " (no leading zeros); empty for no date.
QString conferenceDateText(const QDate &date);
// 2005年3月7日9时5分 (no leading zeros); empty for no time.
QString accidentTimeText(const QDateTime &time);

// Removes every complete "（…）" group; an unclosed "（" (or one closed only
// by the last character) cuts the text there.
QString withoutBrackets(const QString &text);

// The injury note of the tab loader: an injury word after the first
// character, or slightly injured counted, and the note not yet there.
QString withLoaderInjuryNote(const QString &facts, int slightlyInjured);
// The injury note of the printers: "受伤" or "轻伤" in the facts as typed, or
// "重伤" in the cleaned facts, and the note not in the cleaned facts.
bool printerInjuryNoteDue(const QString &typedFacts, const QString &cleanedFacts);

// The paragraph of one party: "    name，sex，生于…" ending with "。" for
// the last party and "；" for the others.
QString partyParagraph(const DocumentParty &party, bool last);

// The rows of a text broken as the conference documents break it: the
// whole rest while narrower than breakWidth, else the shortest prefix of at
// least 21 characters that is lineWidth wide; a rest of charRule characters
// or more (0: no such rule) breaks without its whole width being measured.
// Each paragraph starts a row of its own, an empty one an empty row.
QStringList breakRows(const QString &text, qreal breakWidth, qreal lineWidth, int charRule,
                      const std::function<qreal(const QString &)> &width);

// The parties' signature line by party count.
QString generalSignatureLine(int partyCount);
QString simpleSignatureLine(int partyCount);

} // namespace tv
