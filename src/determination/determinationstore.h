#pragma once
// The writes of tabs 审批 and 通案 to the open case's row, each in one
// transaction that also re-reads the row; a failure rolls back whole, leaves
// the recordset on the row as it was and throws DbError (dbeRowChanged when
// another window saved the case since it was read).
#include "determination/casesections.h"

#include <QDate>
#include <QString>

namespace tv {

class Connection;
class Recordset;

// What the approval boxes hold when 保存 is pressed.
struct ApprovalEntry {
    QDate approvalDate;      // spsj
    CaseSections sections;   // bzs1
    bool general = false;    // the general frame's save also writes pcfa and sgdsrm
    QString shares;          // pcfa
    QString loss;            // swqk, tab 立案's loss box: written by both saves
    QString names;           // sgdsrm; an empty list (案情编辑 not run) keeps the stored one
};
void saveApproval(Connection &db, Recordset &cases, const ApprovalEntry &entry);

// The brief facts composed by 案情编辑, stored at once as bzs (trimmed).
void storeBriefFacts(Connection &db, Recordset &cases, const QString &brief);

struct ConferenceEntry {
    QDate conferenceDate;    // tasj
    QString determination;   // bzs4
    QString number;          // rdsbh; the allocated number when allocate
    bool allocate = false;   // give the case the year's next number
    bool check = false;      // test a typed number against the other cases
    QString caseYear;        // Textnd
    QString caseNumber;      // Textkg
};
enum class ConferenceSaveResult { Stored, NumberTaken, SerialsUsedUp };
// Tests or allocates the number and stores it in the same transaction, so
// two windows never store one number.
ConferenceSaveResult saveConference(Connection &db, Recordset &cases, ConferenceEntry &entry);

} // namespace tv
