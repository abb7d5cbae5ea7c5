#pragma once
// The other casualties of a case (table sgswryb) without any window: the
// translation of a typed grid cell, the check of a new casualty, the case
// totals and the save of tab 伤亡 in one transaction.
#include "platform/connection.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tv {

class Recordset;

inline const QString kUnknownCode = QStringLiteral("请先编辑有关代码，再重新输入！");
// Title of the fee panel with no casualty taken up.
inline const QString kFeePanelTitle = QStringLiteral("《    》事故调解费用编辑");

// The grid columns, in order: caption and bound column.
struct CasualtyColumn {
    const char *caption;
    const char *field;
};
const QList<CasualtyColumn> &casualtyColumns();

// The rows of a case, "order by id".
QString casualtyQuery();

// The cllx of a cllxb code compared exactly, nullopt when no row has it.
using CodeLookup = std::function<std::optional<QString>(const QString &code)>;
std::optional<QString> codeName(Connection &db, const QString &code);

struct CellTranslation {
    QString text;
    bool unknownCode = false;   // a code in range that cllxb lacks: tell the user
    bool operator==(const CellTranslation &) const = default;
};
// What a typed cell of grid column becomes; columns without a rule keep it.
CellTranslation translateCasualtyCell(int column, const QString &typed, const CodeLookup &lookup);

// A new casualty as the entry boxes hold it (texts trimmed as the save trims).
struct NewCasualty {
    QString name;       // Text34(0)
    QString sex;        // Combo13(0)
    QString age;        // Text34(1)
    QString education;  // Combo13(130)
    QString address;    // Text34(2)
    QString consent;    // Combo13(1)
    QString travel;     // Combo13(2)
    QString purpose;    // Combo13(3)
    QString degree;     // Combo13(4)
    QString injury;     // Text34(3)
    QDate birth;        // DTPicker8; invalid when none was given
    bool isBlank() const;
};
// The missing parts of an entry ("姓名", "性别（男或女）", ...); empty when
// it may be inserted.
QStringList missingCasualtyParts(const NewCasualty &entry);
QString incompleteCasualtyMessage(const QStringList &missing);

// What the grid showed when it was read, by row id, to tell the grid's own
// edits from changes stored meanwhile by another save.
using CasualtySnapshot = QHash<qint64, QVariantList>;
CasualtySnapshot snapshotOf(const Recordset &grid);

// The grid's own edits: the cells of stored rows that differ from the
// snapshot (by row id, column name), and the rows begun in the grid.
struct CasualtyEdits {
    QList<QPair<qint64, QVariantHash>> changed;
    QList<QVariantHash> added;
    bool isEmpty() const { return changed.isEmpty() && added.isEmpty(); }
};
CasualtyEdits casualtyEdits(const Recordset &grid, const CasualtySnapshot &loaded);
// Puts edits back into a grid read afresh, as its pending edits; a row no
// longer stored has nowhere to take them.
void applyCasualtyEdits(Recordset &grid, const CasualtyEdits &edits);

// A grid cell edited against a value that another save has changed since
// the grid was read, or an edited row deleted meanwhile: the save is refused
// whole. names are the persons whose rows changed; stored says what is
// stored now, a line "家庭住址：…" per cell.
class CasualtyChanged : public DbError {
public:
    CasualtyChanged(const QStringList &names, const QStringList &stored);
    QStringList names;
    QStringList stored;
};
// The refusal as the officer reads it.
QString casualtyChangedMessage(const CasualtyChanged &changed);
// The refusal when the case itself was saved elsewhere meanwhile: the
// grid is read again with the officer's edits back over it.
inline const QString kCasualtiesSavedElsewhere = QStringLiteral(
    "本案已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。\n"
    "现重新显示本案最新的伤亡信息，你在表格和输入框中输入的内容仍保留，请核对后再保存。");

struct CasualtyTotals {
    int dead = 0;      // qtsw
    int serious = 0;   // qtzs
    int slight = 0;    // qtss
    int all = 0;       // qtswrs
    bool operator==(const CasualtyTotals &) const = default;
};
CasualtyTotals countCasualties(Connection &db, const QString &caseNumber);

// 保存人员信息 in one transaction: the grid's edits and added rows (those
// that differ from the snapshot), the new casualty when given, the totals
// into the current row of cases. An edited cell whose stored value is no
// longer the snapshot's (nor the typed one) throws CasualtyChanged. The
// grid recordset itself is not changed: after a failure (rolled back whole,
// DbError thrown on) it still holds every pending edit.
CasualtyTotals saveCasualties(Connection &db, const Recordset &grid,
                              const CasualtySnapshot &loaded, const NewCasualty *entry,
                              const QString &caseNumber, Recordset &cases);

} // namespace tv
