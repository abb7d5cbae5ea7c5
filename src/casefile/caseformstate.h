#pragma once
// The form state of one case window. Every open case window has its own set;
// the tab classes of the other subsystems receive it by reference and read
// and write it as the window's own handlers do.
#include "platform/recordset.h"

#include <QString>

namespace tv {

struct CaseFormState {
    // The open case: one row of sgxxzb, read by every tab and printer.
    // Every tab writes its sgxxzb columns through it (setValue, update), so
    // the optimistic check sees this window's own saves and refuses only a
    // save that would undo another window's.
    Recordset CaseRecordset;
    // Short-lived lookups (vehicle types at loading, number checks of tabs).
    Recordset ScratchRecordset;
    // Every violation code, "order by wa", read once at loading and detached.
    Recordset ViolationRecordset;
    // Detached rows bound to the grid of the tab shown.
    Recordset GridRecordset;
    // Per-tab lookups (cllxb names and the like).
    Recordset LookupRecordset;
    // Reopened by handlers of several tabs; the interview tab leaves lsthjl in it.
    Recordset WorkRecordset;
    // The parties of this window's case, "order by zr1,jtfs"; its current row
    // is the current party. Kept per window so that two open case windows
    // never see or save each other's parties.
    Recordset PartyRecordset;

    int NewCasePending = 0;      // 1 after 新增(&A) until 恢复(&A) or a successful save
    int Loading = 0;             // -1 while GetForms fills the filing tab
    int AddMode = 0;             // -1 while a new case or party is being entered
    int SavedPosition = 0;       // 1-based position of the row last shown
    // The number of the case last shown: 恢复(&A) and the case-number box go
    // back to it by number, whatever order the case rows were read in.
    QString SavedCaseNumber;
    QString NextCaseNo;          // proposed number of the next new case; empty: its year is used up
    QString NextTerminationNo;   // proposed next mediation-termination number; empty: its year is used up
    int PartyCount = 0;
    int PartyIndex = 0;
    QString DocKind;             // open service receipt, or "xwjl" on the way to tab 谈话
    int FreeInterview = 0;
    int CallMode = 0;
    int ReceiptBase = 0;
    int CasualtyCount = 0;
    int CasualtyRow = 0;
    // The party item frame SSFrame16 shows the summary of every person of
    // the case (调解汇总), not the current party's items; showing a party
    // ends it, whatever that party is called.
    bool FeeSummaryShown = false;
    int DeterminationPartyCount = 0;
    // The party names, each followed by two blanks, as 案情编辑 composed them
    // last in this window; empty until then.
    QString PartyNameList;
    QString RefuserNames;
    QString VehicleTypeName;
    int OriginX = 0;
    int OriginY = 0;
    // The penalty decision and approval numbers last shown, taken or found
    // free on tab 人员: a number equal to them counts as unchanged.
    QString OldDecisionNo;
    QString OldApprovalNo;
};

} // namespace tv
