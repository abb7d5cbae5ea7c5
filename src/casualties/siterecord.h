#pragma once
// The site-investigation record: its first page (打印, "s21") and its
// continuation pages (补充打印, "s31"). The notes come from the stored case
// row; what a page leaves is stored in the case's own column for the site
// record, and every page shows its number and the true page total.
#include <QDateTime>
#include <QString>
#include <functional>

namespace tv {

class Connection;
class DocPrinter;
class Recordset;

// The boxes of tab 勘查 the pages print as they stand.
struct SiteBoxes {
    QDateTime accidentTime;   // DTPicker6(0)
    QDateTime start;          // DTPicker6(2)
    QDateTime end;            // DTPicker6(3)
    QString weather;          // Combo7(0), the name shown
    QString place;            // Text17
    QString recorder;         // Combo7(174)
    QString remark;           // Text50
};

// What a print did: whether a page went out and whether notes are left.
struct SitePrintResult {
    bool printed = false;
    bool restLeft = false;
};

// Receives the rest of a page's notes at the moment it is to be kept.
using RestKeeper = std::function<void(const QString &rest)>;
// The pages themselves, after the margins, the question and the guard; true
// when notes are left for a further page.
bool composeSiteFirstPage(DocPrinter &printer, const Recordset &cases, const SiteBoxes &boxes,
                          const RestKeeper &keepRest);
bool composeSiteContinuation(DocPrinter &printer, const Recordset &cases, const SiteBoxes &boxes,
                             int pageNo, const RestKeeper &keepRest);

// 打印: the first page. On success the rest is stored and *pageNo is 0.
SitePrintResult printSiteRecord(DocPrinter &printer, Connection &db, Recordset &cases,
                                const SiteBoxes &boxes, int *pageNo);
// 补充打印: the next continuation page; *pageNo counts the continuation
// pages printed since 打印. The rest is stored only when this page was full.
SitePrintResult printSiteContinuation(DocPrinter &printer, Connection &db, Recordset &cases,
                                      const SiteBoxes &boxes, int *pageNo);

} // namespace tv
