#pragma once
// The simple-procedure processing document "交通事故简易程序处理书"
// (打印 of frame SSFrame11): values only, filled into the pre-printed form,
// in 宋体 at 12 or 9 points.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kSimpleProcedureJob = QStringLiteral("交通事故简易程序处理书");

struct SimpleProcedureBoxes {
    QString authority;      // Text10(18)
    QString officer;        // Text10(19)
    QDateTime accidentTime; // DTPicker5; invalid prints nothing
    QString place;          // Text10(4)
    QString weather;        // Text10(5)
    QList<QStringList> parties;    // DataGrid3 rows (11 cells), grid order
    QList<QStringList> casualties; // DataGrid4 rows (9 cells), grid order
    QString facts;          // Text13
    QString shares[3];      // Label23(0) to (2)
    QString mediation;      // Text14
    QString year;           // Text12(9)
    QString month;          // Text12(10)
    QString day;            // Text12(11)
};

// Prints the page (margin code s71) after a Yes to the printer question,
// while cases has a current row. True when the page was sent.
bool printSimpleProcedure(DocPrinter &printer, const SimpleProcedureBoxes &boxes, const Recordset &cases);

} // namespace tv
