#pragma once
// The record of the mediation meeting "交通事故调解记录" (打印 of tab 记录)
// and its continuation pages "续    页" (补打印). Page 1 holds ten ruled
// rows for the two opinion items and the free text; what does not fit is
// kept in the case column qmbbzs, and each press of 补打印 prints one page
// of it and keeps what is still left.
#include "mediation/mediationrecord.h"

#include <QDateTime>
#include <QString>

namespace tv {

class Connection;
class DocPrinter;
class Recordset;

inline const QString kMeetingRecordTitle = QStringLiteral("交通事故调解记录");
inline const QString kMeetingContinuationTitle = QStringLiteral("续    页");
inline const QString kMeetingRestColumn = QStringLiteral("qmbbzs");

// The boxes of tab 记录 as they stand.
struct MeetingRecordPage {
    QDateTime start;  // DTPicker9
    QDateTime end;    // DTPicker10
    QString place;    // Text44(1); UnitName prints when it holds only blanks
    QString officer1; // Combo9(192)
    QString officer2; // Combo9(193)
    MediationRecordBoxes record;
};

// What a print did: printed is false when the question was declined or no
// case row is current (补打印 then keeps its state); restLeft tells whether
// a rest was stored for 补打印.
struct MeetingPrintResult {
    bool printed = false;
    bool restLeft = false;
};

// Page 1 (margin code x41). The rest is stored only after the page went out.
MeetingPrintResult printMeetingRecord(DocPrinter &printer, Connection &db, Recordset &cases,
                                      const MeetingRecordPage &boxes);
// One continuation page from the stored rest (margin code x51).
MeetingPrintResult printMeetingContinuation(DocPrinter &printer, Connection &db, Recordset &cases);

} // namespace tv
