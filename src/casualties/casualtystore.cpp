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
constexpr Purpose kPurposes[] = {
    {"11", "上、下班"}, {"12", "道路作业"}, {"13", "职务出行"}, {"14", "运输"},
    {"19", "其他"},     {"20", "上、下学"}, {"31", "社交活动"}, {"32", "文娱活动"},
    {"33", "观光旅游"}, {"34", "购物"},     {"35", "闲游"},     {"39", "其他"},
};

CellTranslation lookedUp(const QString &typed, const CodeLookup &lookup)
{
    const std::optional<QString> name = lookup ? lookup(typed) : std::nullopt;
    if (!name)
        return {QString(), true};
    return {*name, false};
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

} // namespace

const QList<CasualtyColumn> &casualtyColumns()
{
    static const QList<CasualtyColumn> columns{
        {"姓名", "xm"},     {"性别", "xb"},     {"年龄", "nl"},     {"家庭住址", "dwdz"},
        {"文化程度", "wh"}, {"同意调解", "tytj"}, {"伤害程度", "shcd"}, {"交通方式", "jtfs"},
        {"出行目的", "cxmd"}, {"受伤情况", "ssqk"}, {"事故编号", "sgbh"}, {"出生日期", "csrq"},
    };
    return columns;
}

QString casualtyQuery()
{
    return QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id");
}

std::optional<QString> codeName(Connection &db, const QString &code)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT cllx From cllxb where dm=? order by id"), {code});
    if (!v.isValid())
        return std::nullopt;
    return v.isNull() ? QString() : v.toString();
}

CellTranslation translateCasualtyCell(int column, const QString &typed, const CodeLookup &lookup)
{
    switch (column) {
    case 1:
        if (typed == QLatin1String("1"))
            return {QStringLiteral("男")};
        if (typed == QLatin1String("0"))
            return {QStringLiteral("女")};
        if (typed == QStringLiteral("男") || typed == QStringLiteral("女"))
            return {typed};
        return {};
    case 5:
        return {typed == QStringLiteral("不") ? typed : QStringLiteral("是")};
    case 6: {
        const double n = val(typed);
        return n > 0 && n < 6 ? lookedUp(typed, lookup) : CellTranslation{};
    }
    case 7: {
        const double n = val(typed);
        return n > 10 && n < 100 ? lookedUp(typed, lookup) : CellTranslation{};
    }
    case 8:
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
    t.dead = db.scalar(sql, {caseNumber, QStringLiteral("死亡")}).toInt();
    t.serious = db.scalar(sql, {caseNumber, QStringLiteral("重伤")}).toInt();
    t.slight = db.scalar(sql, {caseNumber, QStringLiteral("轻伤")}).toInt();
    t.all = db.scalar(QStringLiteral("SELECT count(*) From sgswryb Where sgbh=?"), {caseNumber}).toInt();
    return t;
}

namespace {

// Sends the grid's own edits through a fresh read of the case's rows, so the
// grid recordset keeps its pending state whatever happens to the transaction.
void storeGridEdits(Connection &db, const Recordset &grid, const CasualtySnapshot &loaded,
                    const QString &caseNumber)
{
    if (!grid.isOpen())
        return;
    Recordset target;
    target.open(db, casualtyQuery(), {caseNumber}, LockType::BatchOptimistic);
    Recordset rows = grid.clone();
    const int id = rows.fieldIndex(QStringLiteral("id"));
    const int caseColumn = rows.fieldIndex(QStringLiteral("sgbh"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (rows.isNull(id)) {
            target.addNew();
            for (int i = 0; i < rows.fieldCount(); ++i)
                if (i != id && i != caseColumn && !rows.isNull(i))
                    target.setValue(rows.fieldName(i), rows.value(i));
            // A row begun in the grid belongs to the case it was begun in.
            target.setValue(QStringLiteral("sgbh"), caseNumber);
            target.update();
            continue;
        }
        const qint64 key = rows.value(id).toLongLong();
        const auto before = loaded.constFind(key);
        target.moveFirst();
        if (!target.find(QStringLiteral("id = %1").arg(key)))
            continue;   // removed meanwhile: nothing to edit
        bool edited = false;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            if (i == id || i == caseColumn)
                continue;
            const QVariant now = rows.value(i);
            if (before != loaded.constEnd() && sameValue(now, before->value(i)))
                continue;
            if (sameValue(now, target.value(rows.fieldName(i))))
                continue;
            target.setValue(rows.fieldName(i), now);
            edited = true;
        }
        if (edited)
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
        totals = countCasualties(db, caseNumber);
        cases.setValue(QStringLiteral("qtsw"), totals.dead);
        cases.setValue(QStringLiteral("qtzs"), totals.serious);
        cases.setValue(QStringLiteral("qtss"), totals.slight);
        cases.setValue(QStringLiteral("qtswrs"), totals.all);
    });
    return totals;
}

} // namespace tv
