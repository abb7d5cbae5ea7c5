#pragma once
// The filing register "交通事故立案登记表" of the filing tab (button
// 报案立案表): one page, a ruled form of six rows whose right-hand cells are
// filled from the filing boxes as they stand. It reads no case row.
#include <QString>
#include <QStringList>

namespace tv {

class DocPrinter;
struct FilingBoxes;

inline const QString kFilingRegisterTitle = QStringLiteral("交通事故立案登记表");

// Prints the register through printer (margin code c21) after a Yes to the
// printer question. True when the page was sent.
bool printFilingRegister(DocPrinter &printer, const FilingBoxes &boxes);

// The losses box as printed rows: pieces split after each ",", "，", ";" or
// "；", numbered "1、", "2、" … unless the text yields a single piece.
QStringList filingLossRows(const QString &lossesBox);

} // namespace tv
