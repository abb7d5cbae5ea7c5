#pragma once
// The site investigation of a case without any window: the coded lists,
// the account shown from bzs or the facts of bzs1, the notes template, the
// save of the tab, and the wrap of the notes onto the record's pages.
#include "docprint/textwrap.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tv {

class Connection;
class Recordset;

inline const QString kSiteTitle = QStringLiteral("道路交通事故现场勘查笔录");
inline const QString kAccountHint =
    QStringLiteral("（请先使用《审批》中的“案情编辑”进行初步编辑！）");
// The case column holding the site record's unprinted notes.
inline const QString kSiteRestColumn = QStringLiteral("kcqmbbzs");

// The fixed lists of Combo7(0), (1), (2): text and code in list order, and
// the case column each stores.
const QList<QPair<QString, int>> &siteCodeList(int combo7Index);
QString siteCodeColumn(int combo7Index);

// The pick-list combos Combo7(172) to (175) and their columns.
struct SiteTextCombo {
    int index;
    const char *column;
};
const QList<SiteTextCombo> &siteTextCombos();
// The pickers DTPicker6(0) to (3) and their columns.
QStringList sitePickerColumns();

// What Text18 shows: bzs when it holds more than spaces, else the facts of
// bzs1 (trimmed, cut before its first "**"), else the hint.
QString siteAccountText(const QVariant &bzs, const QVariant &bzs1);

// The four numbered template lines, each ended by CR LF.
QString siteNotesTemplate(const QString &scene, const QString &filmer, const QString &phrase);
// Whether a text holds anything but spaces.
bool hasText(const QString &text);

struct SiteEntry {
    QDateTime times[4];   // sgsj, jbsj, kcsj1, kcsj2
    QVariant codes[3];    // tq, lmlx, lmqk: the chosen code, Null when none
    QMap<int, QString> texts;   // Combo7(172..175) by index
    QString place;        // Text17
    QString account;      // Text18
    QString notes;        // Text16, stored form
    QString remark;       // Text50
};
// 保存 of the tab into the open case row, in one transaction. The hint
// shown in place of an account is never stored.
void saveSite(Connection &db, Recordset &cases, const SiteEntry &entry);

// One page of notes: its rows and what it left.
struct NotesPage {
    QStringList rows;
    QString rest;   // the notes' own form: paragraphs separated by CR LF
    bool full = false;
};
struct NotesLayout {
    qreal threshold;
    qreal lineWidth;
    int rows;
};
inline constexpr NotesLayout kFirstNotesPage{8700, 8200, 12};
inline constexpr NotesLayout kNextNotesPage{8300, 8300, 22};
NotesPage wrapNotes(const QString &notes, const NotesLayout &layout, const TextWidthFn &width);
// The continuation pages the rest of a page will take.
int continuationPages(const QString &rest, const TextWidthFn &width);

} // namespace tv
