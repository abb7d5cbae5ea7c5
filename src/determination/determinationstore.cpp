#include "determination/determinationstore.h"

#include "determination/determinationnumber.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <functional>

namespace tv {

namespace {

// Runs prepare (false: store nothing) and the column writes in one
// transaction, then re-reads the row.
bool writeCaseRow(Connection &db, Recordset &cases, const std::function<bool()> &prepare,
                  const std::function<void()> &write)
{
    if (!cases.isOpen() || cases.eof() || cases.bof())
        throw DbError(QStringLiteral("要保存的案件已不在数据库中，可能已被其他用户删除。"), dbeNoCurrentRecord);
    db.beginTrans();
    try {
        if (!prepare()) {
            db.rollbackTrans();
            return false;
        }
        write();
        cases.update();
        db.commitTrans();
    } catch (...) {
        if (cases.editMode() != EditMode::None)
            cases.cancelUpdate();
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    cases.resync();
    return true;
}

} // namespace

void saveApproval(Connection &db, Recordset &cases, const ApprovalEntry &entry)
{
    writeCaseRow(db, cases, [] { return true; }, [&] {
        cases.setValue(QStringLiteral("spsj"), entry.approvalDate);
        cases.setValue(QStringLiteral("bzs1"), joinCaseSections(entry.sections));
        if (!entry.general)
            return;
        cases.setValue(QStringLiteral("pcfa"), entry.shares);
        cases.setValue(QStringLiteral("swqk"), entry.loss);
        if (!entry.names.isEmpty())
            cases.setValue(QStringLiteral("sgdsrm"), entry.names);
    });
}

void storeBriefFacts(Connection &db, Recordset &cases, const QString &brief)
{
    writeCaseRow(db, cases, [] { return true; },
                 [&] { cases.setValue(QStringLiteral("bzs"), brief.trimmed()); });
}

ConferenceSaveResult saveConference(Connection &db, Recordset &cases, ConferenceEntry &entry)
{
    auto result = ConferenceSaveResult::Stored;
    QString number = entry.number;
    const bool stored = writeCaseRow(
        db, cases,
        [&] {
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
        },
        [&] {
            cases.setValue(QStringLiteral("tasj"), entry.conferenceDate);
            cases.setValue(QStringLiteral("bzs4"), entry.determination);
            cases.setValue(QStringLiteral("rdsbh"), number);
        });
    if (stored)
        entry.number = number;
    return result;
}

} // namespace tv
