#pragma once
// The case-file catalogue (table sgml), free of widgets: the entries of one
// case in a disconnected batch recordset, a new entry from the input boxes,
// the batch save of grid edits, and the printed form "交通事故案卷目录".
#include "platform/numberlimits.h"

#include <QDate>
#include <QString>

namespace tv {

class Connection;
class DocPrinter;
class Recordset;

inline const QString kCatalogueTitle = QStringLiteral("交通事故案卷目录");

// (Re)opens entries on the case's rows "order by kg", batch-optimistic,
// detached.
void openCatalogue(Recordset &entries, Connection &db, const QString &caseNumber);

// What the input boxes hold for a new entry.
struct CatalogueEntry {
    QString serial; // 序号, as typed
    QString maker;  // 责任者
    QString name;   // 名称
    QDate date;     // 日期
    QString pages;  // 页号
    QString remark; // 备注
};

// The range of 序号 (column kg) in the box or grid column named box.
NumberLimit catalogueSerialLimit(const QString &box);

enum class AddOutcome {
    Added,
    BadSerial, // 序号 not 1 to 99: nothing stored
    NoPages,   // 页号 empty: nothing stored, the boxes keep their texts
};
// What addCatalogueEntry would make of the entry, storing nothing.
AddOutcome checkCatalogueEntry(const CatalogueEntry &entry);
// Checks and stores the entry (texts untrimmed). Throws DbError.
AddOutcome addCatalogueEntry(Connection &db, const QString &caseNumber, const CatalogueEntry &entry);

// Sends the pending grid edits in one batch. On failure nothing of the
// batch is stored, the edits stay pending (laid over the stored rows when
// rows were changed or deleted elsewhere) and DbError is thrown.
void saveCatalogue(Recordset &entries, Connection &db);

// Prints the entries as they stand (pending edits included), 24 rows to the
// ruled table; the entries after the 24th go on a further page laid out
// like the first, from its table's first row, after the next-page question.
bool printCatalogue(DocPrinter &printer, const Recordset &entries);

} // namespace tv
