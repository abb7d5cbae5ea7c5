/*
 * Writes the approval, brief-facts and conference boxes to the open case row through writeCaseRow,
 * which takes a lambda that sets columns and, for the conference, a second lambda that decides
 * whether the row is stored.
 */
#include "determination/determinationstore.h"

#include "casefile/casestore.h"
#include "determination/determinationnumber.h"
#include "platform/blanks.h"
#include "platform/connection.h"
#include "platform/recordset.h"

namespace tv {

void saveApproval(Connection &db, Recordset &cases, const ApprovalEntry &entry)
{
    writeCaseRow(db, cases, [&] {
        cases.setValue(QStringLiteral("spsj"), entry.approvalDate);
        cases.setValue(QStringLiteral("bzs1"), joinCaseSections(entry.sections));
        // The loss text 案情编辑 composed into tab 立案 is kept by either save.
        cases.setValue(QStringLiteral("swqk"), entry.loss);
        // The simple frame's save stops here, so pcfa and sgdsrm keep their stored values.
        if (!entry.general)
            return;
        cases.setValue(QStringLiteral("pcfa"), entry.shares);
        if (!entry.names.isEmpty())
            cases.setValue(QStringLiteral("sgdsrm"), entry.names);
    });
}

void storeBriefFacts(Connection &db, Recordset &cases, const QString &brief)
{
    writeCaseRow(db, cases, [&] { cases.setValue(QStringLiteral("bzs"), trimBlanks(brief)); });
}

ConferenceSaveResult saveConference(Connection &db, Recordset &cases, ConferenceEntry &entry)
{
    auto result = ConferenceSaveResult::Stored;
    QString number = entry.number;
    // The setter captures number by reference, so it writes whatever number the check lambda
    // settled on.
    const bool stored = writeCaseRow(
        db, cases,
        [&] {
            cases.setValue(QStringLiteral("tasj"), entry.conferenceDate);
            cases.setValue(QStringLiteral("bzs4"), entry.determination);
            cases.setValue(QStringLiteral("rdsbh"), number);
        },
        [&] {
            // Allocation takes precedence; a typed number is tested only when check is set and
            // allocate is not.
            if (entry.allocate) {
                const auto next = allocateDeterminationNumber(db, entry.caseYear, entry.caseNumber);
                if (!next) {
                    result = ConferenceSaveResult::SerialsUsedUp;
                    return false;
                }
                number = *next;
            } else if (entry.check
                       && determinationNumberTaken(db, entry.caseYear, number, entry.caseNumber)) {
                result = ConferenceSaveResult::NumberTaken;
                return false;
            }
            return true;
        });
    // The caller sees the allocated number only when the row was actually stored.
    if (stored)
        entry.number = number;
    return result;
}

} // namespace tv
