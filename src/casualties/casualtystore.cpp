/*
 * Handles the casualties of a case in table sgswryb without any widgets: the grid columns and
 * query, translation of typed codes into names, the check of a new entry, the case totals and the
 * save. When the grid is read, snapshotOf records it; at save time casualtyEdits compares the grid
 * with that snapshot, and storeGridEdits writes the differences through a fresh read of the case's
 * rows. saveCasualties runs this together with the insert and the totals inside saveCurrentRow. A
 * cell is written only while its stored value still equals the snapshot's; otherwise
 * CasualtyChanged is thrown before updateBatch sends anything, and the caller lays the edits back
 * with applyCasualtyEdits.
 */
#include "casualties/casualtystore.h"

#include "casualties/rowsave.h"
#include "platform/basic.h"
#include "platform/recordset.h"

namespace tv {

namespace {

// Purposes of travel by their grid codes; the names are those of the entry
// list, so grid and entry store the same words.
struct Purpose {
    const char *code;
    const char *name;
};
// Codes are matched as exact strings, so 11 translates and 11.0 does not; codes 19 and 39 both
// give 其他.
constexpr Purpose kPurposes[] = {
    {"11", "上、下班"}, {"12", "道路作业"}, {"13", "职务出行"}, {"14", "运输"},
    {"19", "其他"},     {"20", "上、下学"}, {"31", "社交活动"}, {"32", "文娱活动"},
    {"33", "观光旅游"}, {"34", "购物"},     {"35", "闲游"},     {"39", "其他"},
};

CellTranslation lookedUp(const QString &typed, const CodeLookup &lookup)
{
    // With no lookup, or no cllxb row for the code, the result is a null text with unknownCode
    // set, so the caller clears the cell and warns.
    const std::optional<QString> name = lookup ? lookup(typed) : std::nullopt;
    if (!name)
        return {QString(), true};
    return {*name, false};
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal and a null never equals a value; otherwise the text comparison lets the
    // number 3 and the string "3" count as the same.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

} // namespace

const QList<CasualtyColumn> &casualtyColumns()
{
    // The order is the grid's column order: index 1 is 性别, 5 同意调解, 6 伤害程度, 7 交通方式 and 8 出行目的, the
    // columns translateCasualtyCell has rules for.
    static const QList<CasualtyColumn> columns{
        {"姓名", "xm"},     {"性别", "xb"},     {"年龄", "nl"},     {"家庭住址", "dwdz"},
        {"文化程度", "wh"}, {"同意调解", "tytj"}, {"伤害程度", "shcd"}, {"交通方式", "jtfs"},
        {"出行目的", "cxmd"}, {"受伤情况", "ssqk"}, {"事故编号", "sgbh"}, {"出生日期", "csrq"},
    };
    return columns;
}

QString casualtyQuery()
{
    // Ordering by id gives each read the same row order.
    return QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id");
}

std::optional<QString> codeName(Connection &db, const QString &code)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT cllx From cllxb where dm=? order by id"), {code});
    if (!v.isValid())
        return std::nullopt;
    // A row whose cllx is null gives an empty name rather than nullopt, so that code is not
    // reported as unknown.
    return v.isNull() ? QString() : v.toString();
}

CellTranslation translateCasualtyCell(int column, const QString &typed, const CodeLookup &lookup)
{
    switch (column) {
    // 1 becomes 男 and 0 becomes 女, the two names are kept, and anything else becomes an empty text
    // without a warning.
    case 1:
        if (typed == QLatin1String("1"))
            return {QStringLiteral("男")};
        if (typed == QLatin1String("0"))
            return {QStringLiteral("女")};
        if (typed == QStringLiteral("男") || typed == QStringLiteral("女"))
            return {typed};
        return {};
    case 5:
        // Anything but 不, including an empty cell, becomes 是.
        return {typed == QStringLiteral("不") ? typed : QStringLiteral("是")};
    case 6: {
        // Codes with a val above 0 and below 6 are looked up in cllxb; other values are cleared
        // without a warning.
        const double n = val(typed);
        return n > 0 && n < 6 ? lookedUp(typed, lookup) : CellTranslation{};
    }
    case 7: {
        // Here the range is above 10 and below 100, looked up in the same cllxb table as column 6.
        const double n = val(typed);
        return n > 10 && n < 100 ? lookedUp(typed, lookup) : CellTranslation{};
    }
    case 8:
        // Only the listed codes translate; any other text, a purpose name included, becomes empty.
        for (const Purpose &p : kPurposes)
            if (typed == QLatin1String(p.code))
                return {QString::fromUtf8(p.name)};
        return {};
    default:
        return {typed};
    }
}

bool NewCasualty::isBlank() const
{
    // The birth date is not among these, so an entry holding only a picked date still counts as
    // blank.
    for (const QString *s : {&name, &sex, &age, &education, &address, &consent, &travel,
                             &purpose, &degree, &injury})
        if (!s->isEmpty())
            return false;
    return true;
}

QStringList missingCasualtyParts(const NewCasualty &entry)
{
    QStringList missing;
    if (entry.name.isEmpty())
        missing << QStringLiteral("姓名");
    // Sex has to be exactly 男 or 女; for an entry holding only a name, the result is 性别（男或女）, 交通方式
    // and 伤害程度.
    if (entry.sex != QStringLiteral("男") && entry.sex != QStringLiteral("女"))
        missing << QStringLiteral("性别（男或女）");
    if (entry.travel.isEmpty())
        missing << QStringLiteral("交通方式");
    if (entry.degree.isEmpty())
        missing << QStringLiteral("伤害程度");
    return missing;
}

QString incompleteCasualtyMessage(const QStringList &missing)
{
    return QStringLiteral("新增的伤亡人员缺少：") + missing.join(QStringLiteral("、"))
           + QStringLiteral("，该人员没有保存，请补充后再按“保存人员信息”！");
}

CasualtySnapshot snapshotOf(const Recordset &grid)
{
    CasualtySnapshot snapshot;
    if (!grid.isOpen())
        return snapshot;
    // Rows with a null id have not been stored yet and are left out; values are kept by field
    // position, which casualtyEdits and storeGridEdits index with the grid's own positions.
    Recordset rows = grid.clone();
    const int id = rows.fieldIndex(QStringLiteral("id"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.isNull(id))
            continue;
        QVariantList values;
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << rows.value(i);
        snapshot.insert(rows.value(id).toLongLong(), values);
    }
    return snapshot;
}

CasualtyTotals countCasualties(Connection &db, const QString &caseNumber)
{
    CasualtyTotals t;
    const QString sql = QStringLiteral("SELECT count(*) From sgswryb Where sgbh=? and shcd=?");
    // These counts run inside the save transaction, so they include rows inserted by the same
    // save; all also counts degrees such as 无伤 and 失踪.
    t.dead = db.scalar(sql, {caseNumber, QStringLiteral("死亡")}).toInt();
    t.serious = db.scalar(sql, {caseNumber, QStringLiteral("重伤")}).toInt();
    t.slight = db.scalar(sql, {caseNumber, QStringLiteral("轻伤")}).toInt();
    t.all = db.scalar(QStringLiteral("SELECT count(*) From sgswryb Where sgbh=?"), {caseNumber}).toInt();
    return t;
}

CasualtyEdits casualtyEdits(const Recordset &grid, const CasualtySnapshot &loaded)
{
    CasualtyEdits edits;
    if (!grid.isOpen())
        return edits;
    Recordset rows = grid.clone();
    const int id = rows.fieldIndex(QStringLiteral("id"));
    const int caseColumn = rows.fieldIndex(QStringLiteral("sgbh"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QVariantHash cells;
        // A row begun in the grid is taken whole: every non-null cell except id, with no snapshot
        // comparison.
        if (rows.isNull(id)) {
            for (int i = 0; i < rows.fieldCount(); ++i)
                if (i != id && !rows.isNull(i))
                    cells.insert(rows.fieldName(i), rows.value(i));
            edits.added << cells;
            continue;
        }
        const qint64 key = rows.value(id).toLongLong();
        const auto before = loaded.constFind(key);
        for (int i = 0; i < rows.fieldCount(); ++i) {
            if (i == id || i == caseColumn)
                continue;
            // A row the snapshot lacks counts as edited in every cell; the
            // save then writes only what differs from the stored row.
            if (before != loaded.constEnd() && sameValue(rows.value(i), before->value(i)))
                continue;
            // Worked through: snapshot dwdz A and grid dwdz B gives changed (id, {dwdz: B}); rows
            // whose cells all match add nothing.
            cells.insert(rows.fieldName(i), rows.value(i));
        }
        if (!cells.isEmpty())
            edits.changed << qMakePair(key, cells);
    }
    return edits;
}

void applyCasualtyEdits(Recordset &grid, const CasualtyEdits &edits)
{
    if (!grid.isOpen())
        return;
    for (const auto &[key, cells] : edits.changed) {
        grid.moveFirst();
        // Each search starts from the first row; ids the fresh read no longer has are skipped.
        if (!grid.find(QStringLiteral("id = %1").arg(key)))
            continue;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            grid.setValue(it.key(), it.value());
        grid.update();
    }
    for (const QVariantHash &cells : edits.added) {
        grid.addNew();
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            grid.setValue(it.key(), it.value());
        grid.update();
    }
    // The grid starts at the first row after the edits are laid back.
    grid.moveFirst();
}

// The description is empty and the number is dbeRowChanged, so the caller's number check catches
// it together with the case-row refusal, and a dynamic_cast tells the two apart.
CasualtyChanged::CasualtyChanged(const QStringList &names_, const QStringList &stored_)
    : DbError(QString(), dbeRowChanged), names(names_), stored(stored_)
{
}

QString casualtyChangedMessage(const CasualtyChanged &changed)
{
    QStringList quoted;
    for (const QString &name : changed.names)
        quoted << QStringLiteral("“") + name + QStringLiteral("”");
    QString text = quoted.join(QStringLiteral("、"))
                   + QStringLiteral("的伤亡信息已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。\n"
                                    "你输入的内容仍保留在表格中，请核对后再保存。");
    if (!changed.stored.isEmpty())
        text += QStringLiteral("\n已保存的内容与你输入的不同：\n") + changed.stored.join(QLatin1Char('\n'));
    return text;
}

namespace {

QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QString casualtyCaption(const QString &field)
{
    for (const CasualtyColumn &c : casualtyColumns())
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.caption);
    return field;
}

// Sends the grid's own edits through a fresh read of the case's rows, so the
// grid recordset keeps its pending state whatever happens to the transaction.
// Each edited cell is written only over the value it was edited against.
void storeGridEdits(Connection &db, const Recordset &grid, const CasualtySnapshot &loaded,
                    const QString &caseNumber)
{
    const CasualtyEdits edits = casualtyEdits(grid, loaded);
    if (edits.isEmpty())
        return;
    Recordset target;
    // A separate recordset holds the writes, so the grid recordset keeps its pending edits even if
    // the transaction fails.
    target.open(db, casualtyQuery(), {caseNumber}, LockType::BatchOptimistic);
    // A position in the grid, used to read the snapshot list, which is kept by the grid's field
    // positions.
    const int nameColumn = grid.fieldIndex(QStringLiteral("xm"));
    struct Change {
        QString name;
        QStringList stored;
        bool gone = false;
    };
    QList<Change> changes;
    for (const auto &[key, cells] : edits.changed) {
        const auto before = loaded.constFind(key);
        // Named as the officer saw the row.
        QString name = before != loaded.constEnd() ? textOf(before->value(nameColumn)) : QString();
        target.moveFirst();
        if (!target.find(QStringLiteral("id = %1").arg(key))) {
            if (name.isEmpty())
                name = textOf(cells.value(QStringLiteral("xm")));
            // A row deleted meanwhile gives a line saying so, with gone set so no name prefix is
            // added below.
            changes << Change{name, {QStringLiteral("“") + name + QStringLiteral("”已被删除")}, true};
            continue;
        }
        if (name.isEmpty())
            name = textOf(target.value(QStringLiteral("xm")));
        QStringList stored;
        bool edited = false;
        // In the grid's column order, so the message reads as the grid does.
        for (int i = 0; i < grid.fieldCount(); ++i) {
            const QString field = grid.fieldName(i);
            const auto typed = cells.constFind(field);
            if (typed == cells.cend())
                continue;
            const QVariant now = target.value(field);
            if (sameValue(*typed, now))
                continue;   // stored so already
            // Worked through: snapshot A and typed B; a stored A gets B written, while a stored C
            // is a conflict reported as 家庭住址：C.
            if (before != loaded.constEnd() && !sameValue(now, before->value(i))) {
                stored << casualtyCaption(field) + QStringLiteral("：") + textOf(now);
                continue;
            }
            target.setValue(field, *typed);
            edited = true;
        }
        // A row with any conflicting cell is not updated; any conflict in any row throws below,
        // before updateBatch, so no edit is sent.
        if (!stored.isEmpty())
            changes << Change{name, stored, false};
        else if (edited)
            target.update();
    }
    if (!changes.isEmpty()) {
        QStringList names, stored;
        for (const Change &c : changes) {
            names << c.name;
            // Several persons: each line says whose value it is.
            for (const QString &line : c.stored)
                stored << (changes.size() > 1 && !c.gone ? c.name + QStringLiteral("的") : QString()) + line;
        }
        throw CasualtyChanged(names, stored);
    }
    for (const QVariantHash &cells : edits.added) {
        target.addNew();
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            target.setValue(it.key(), it.value());
        // A row begun in the grid belongs to the case it was begun in.
        target.setValue(QStringLiteral("sgbh"), caseNumber);
        target.update();
    }
    target.updateBatch();
}

} // namespace

CasualtyTotals saveCasualties(Connection &db, const Recordset &grid,
                              const CasualtySnapshot &loaded, const NewCasualty *entry,
                              const QString &caseNumber, Recordset &cases)
{
    CasualtyTotals totals;
    saveCurrentRow(db, cases, [&] {
        // Grid edits go first, so a conflict throws before the new casualty is inserted.
        storeGridEdits(db, grid, loaded, caseNumber);
        if (entry)
            db.execute(QStringLiteral("insert into sgswryb (sgbh,xm,xb,nl,wh,dwdz,tytj,jtfs,cxmd,"
                                      "shcd,ssqk,csrq) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {caseNumber, entry->name, entry->sex, entry->age, entry->education,
                        entry->address, entry->consent, entry->travel, entry->purpose,
                        entry->degree, entry->injury,
                        entry->birth.isValid() ? QVariant(QStringLiteral("%1年%2月%3日")
                                                              .arg(entry->birth.year())
                                                              .arg(entry->birth.month())
                                                              .arg(entry->birth.day()))
                                               : QVariant()});
        // Counted after the grid edits and the insert, so the totals include both.
        totals = countCasualties(db, caseNumber);
        cases.setValue(QStringLiteral("qtsw"), totals.dead);
        cases.setValue(QStringLiteral("qtzs"), totals.serious);
        cases.setValue(QStringLiteral("qtss"), totals.slight);
        cases.setValue(QStringLiteral("qtswrs"), totals.all);
    });
    return totals;
}

} // namespace tv
