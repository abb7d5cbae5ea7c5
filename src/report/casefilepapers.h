#pragma once
// The papers of the case file printed from tab 记录: the reading and
// handling sheet "交通事故案卷阅卷处理单" (margin code y51), the accident photo
// cover (sc1) and the case-file cover (cc1). Each is one page of fixed items
// at twip offsets from its origin; the boxes are read as they stand.
#include <QDateTime>
#include <QString>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kReadingSheetTitle = QStringLiteral("交通事故案卷阅卷处理单");
inline const QString kPhotoCoverJob = QStringLiteral("交通事故照片封面");
inline const QString kCaseFileCoverJob = QStringLiteral("交通事故案卷封面");

// The case-window boxes the reading sheet prints.
struct ReadingSheetBoxes {
    QString caseYear;       // Textnd
    QString caseNumber;     // Textkg
    QDateTime accidentTime; // DTPicker1(1)
    QString place;          // Text1(5)
    QString officer;        // Combo1(135)
    QString secondOfficer;  // Combo1(136)
};
bool printReadingSheet(DocPrinter &printer, const ReadingSheetBoxes &boxes);

// The photo cover: the two times from the boxes, place (sgdd) and
// photographer (sxr) from the current case row; nothing without a row.
struct PhotoCoverBoxes {
    QDateTime accidentTime; // DTPicker1(1)
    QDateTime photoTime;    // DTPicker6(2), the start of the site investigation
};
bool printPhotoCover(DocPrinter &printer, const PhotoCoverBoxes &boxes, const Recordset &cases);

// The case-file cover of the current case row; nothing without a row.
bool printCaseFileCover(DocPrinter &printer, const Recordset &cases);

} // namespace tv
