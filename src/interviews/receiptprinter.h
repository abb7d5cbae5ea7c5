#pragma once
// The service receipt "送达回执" (button 打印 of the receipt panel, margin
// code c11): one page with the title, the number line and a ruled frame of
// twelve rows, each a label and the panel's value beside it, printed as
// the panel's boxes stand.
#include "interviews/servicereceipt.h"

namespace tv {

class DocPrinter;
class Recordset;

inline const QString kServiceReceiptTitle = QStringLiteral("送达回执");

// Prints the receipt after a Yes to the printer question, and only while
// source (the row the receipt belongs to: a party, or another casualty)
// has a current row. True when the page was sent.
bool Setpjdshz(DocPrinter &printer, const ReceiptFields &fields, const Recordset *source);

// The page alone, from the origin set (no question, no guard).
void drawServiceReceipt(DocPrinter &printer, const ReceiptFields &fields);

// The document title's rows: one at y 3900, or an upper and a lower one
// (3750, 4030) for a title holding a line break or longer than 27
// characters (29 above, the rest below).
struct TitleRows {
    QString upper;
    QString lower;
    bool split = false;
};
TitleRows receiptTitleRows(const QString &title);

} // namespace tv
