#include "data/schema.h"

#include "platform/tablewords.h"

#include <QHash>

namespace tv::data {

namespace {

// One entry per table: its name, what its rows are in the officer's words
// (messages about a row say this, never the table's name) and its columns as
// "name TYPE" pairs. Every table carries an autonumber id first, so that a
// row can be written back by its key whatever else the table holds.
struct RawTable {
    const char *name;
    const char *holds;
    const char *columns;
};

const RawTable kRawTables[] = {
    // The accident case, one row per case number sgbh.
    {"sgxxzb", "事故",
     "sgbh TEXT, xzqh TEXT, textnd TEXT, tbsj DATE, jbsj DATETIME, sgsj DATETIME, jbnr TEXT,"
     " sgdd TEXT, lm TEXT, lh TEXT, gls TEXT, ms TEXT, sw INTEGER, zs INTEGER, ss INTEGER,"
     " jdc INTEGER, fjdc INTEGER, zjss CURRENCY, swqk TEXT, barxm TEXT, barxb TEXT, bardh TEXT,"
     " barzz TEXT, barbz TEXT, tbdw TEXT, tbr TEXT, jbr TEXT, jbfs TEXT, shr TEXT, cbr TEXT,"
     " cbr2 TEXT, clfs TEXT, anyou TEXT, saryj TEXT, sgfl INTEGER, xc INTEGER, tq INTEGER,"
     " zyyy INTEGER, bcbz TEXT,"
     // other casualties and parties
     " qtsw INTEGER, qtzs INTEGER, qtss INTEGER, qtswrs INTEGER, dsrrs INTEGER, sgdsrm TEXT,"
     // site investigation
     " kcsj1 DATETIME, kcsj2 DATETIME, kcr TEXT, kcr1 TEXT, zhr TEXT, sxr TEXT, lmlx INTEGER,"
     " lmqk INTEGER, kcbz TEXT, bzs3 TEXT, bzs TEXT, qmbbzs TEXT, kcqmbbzs TEXT,"
     // approval and case conference
     " spsj DATE, bzs1 TEXT, pcfa TEXT, tasj DATE, bzs4 TEXT, rdsbh TEXT, zrrdhz TEXT,"
     // mediation
     " bzs2 TEXT, jasj DATE, zffs TEXT, jytjhjfy CURRENCY, tjzjkg TEXT, bzszj TEXT, tjdsr TEXT,"
     " tjdx TEXT, tjzjsj DATE, sgtjjl TEXT, tjdd TEXT, zctjr1 TEXT, zctjr2 TEXT,"
     // comprehensive report
     " zhbasj DATE, bzs24 TEXT, bzs5 TEXT, bzs6 TEXT, bzs29 TEXT, bzs28 TEXT, bzs27 TEXT,"
     " bgbcbz INTEGER"},
    // A party of a case, addressed by sgbh and xm.
    {"sgdsrb", "当事人",
     "sgbh TEXT, xm TEXT, sfzh TEXT, csrq TEXT, xb INTEGER, nl TEXT, mz TEXT, wh TEXT, dwdz TEXT,"
     " lxdh TEXT, jzzl INTEGER, zl TEXT, dah TEXT, jl TEXT, fzjg TEXT, wz1 TEXT, wz2 TEXT,"
     " qzkg TEXT, zr TEXT, zr1 INTEGER, jtfs INTEGER, cphm TEXT, jcrlx INTEGER, cxmd INTEGER,"
     " xsfx TEXT, cfd TEXT, mdd TEXT, cdbl DOUBLE, cdje CURRENCY, clsh INTEGER, csje CURRENCY,"
     " clbx INTEGER, bxzh TEXT, shcd INTEGER, ssbw INTEGER, ssqk TEXT, zddw TEXT, hwsh TEXT,"
     " tytj TEXT, zyyyy INTEGER,"
     // penalty processing
     " bzs TEXT, bzsa TEXT, bzsb TEXT, bzsc TEXT,"
     " tf TEXT, d1 TEXT, d2 TEXT, d3 TEXT, d4 TEXT, thly TEXT, ty TEXT, gf TEXT, yd CURRENCY,"
     " d13 TEXT, d23 TEXT, d33 TEXT,"
     " tf2 TEXT, d12 TEXT, d22 TEXT, d32 TEXT, d42 TEXT, thly2 TEXT, ty2 TEXT, gf2 TEXT,"
     " yd2 CURRENCY,"
     " tf3 TEXT, d14 TEXT, d24 TEXT, d34 TEXT, thly3 TEXT, gf3 TEXT, yd3 CURRENCY,"
     " kg2 TEXT, jdsj DATE, spbh TEXT, spsj DATE, gg TEXT, bcbz TEXT, tjnr TEXT, jjss CURRENCY,"
     // vehicle inspection
     " cljykg TEXT, cjhm TEXT, fdjhm TEXT, zdx1 TEXT, zdx2 TEXT, zdx3 TEXT, zxx TEXT, dgx TEXT,"
     " qtsb TEXT, jyr1 TEXT, jyr2 TEXT, jysxr TEXT, jydd TEXT, jysj DATETIME, lxxg TEXT,"
     " zdxg TEXT, jd2 TEXT, cfys TEXT,"
     // interview
     " thjl TEXT, xwr TEXT, jlr TEXT, xwsj DATE, kssj DATETIME, jssj DATETIME, xwdd TEXT,"
     " xzz TEXT, gzdw TEXT, zjmc TEXT,"
     // service receipts
     " jdshz TEXT, scpdhz TEXT, cljdhz TEXT, clgjhz TEXT, tjshz TEXT, zrrdhz TEXT"},
    // A person hurt or killed who is not a party.
    {"sgswryb", "其它伤亡人员",
     "sgbh TEXT, xm TEXT, xb TEXT, nl TEXT, wh TEXT, dwdz TEXT, tytj TEXT, jtfs TEXT, cxmd TEXT,"
     " shcd TEXT, ssqk TEXT, csrq TEXT, rylx TEXT, tjnr TEXT, jjss CURRENCY, scpdhz TEXT,"
     // the mediation agreement's receipt, kept apart from the disability one
     " tjshz TEXT"},
    // Phrases of the pick lists and the start-up texts (km 101 to 104).
    {"dworwadc", "常用词语", "km INTEGER, txt TEXT"},
    // Users; word holds a salted hash, never the password itself.
    {"password", "用户",
     "iikg TEXT, name TEXT, word TEXT, sgroup INTEGER, zd TEXT, zddh TEXT, xb TEXT, csny TEXT,"
     " jtzz TEXT"},
    // Case-file catalogue entries.
    {"sgml", "卷宗目录", "sgkg TEXT, kg INTEGER, zrz TEXT, mc TEXT, rq DATE, yh TEXT, bz TEXT"},
    // Interviews of persons who are not parties, one row per name.
    {"lsthjl", "谈话记录",
     "XM TEXT, thjl TEXT, xwr TEXT, jlr TEXT, xwsj DATE, kssj DATETIME, jssj DATETIME"},
    // Interview templates.
    {"thjl", "谈话记录模板", "wzdmid DOUBLE, wzdm TEXT, txt TEXT"},
    // Violation codes with their penalties.
    {"wzxx", "违法行为代码",
     "wa TEXT, txt TEXT, rw INTEGER, qq CURRENCY, qtcf TEXT, dk TEXT, fg TEXT, dm2 TEXT"},
    // Law names offered by the violation-code editor.
    {"dworwabc", "法律名称", "dm INTEGER, txt TEXT"},
    // Accident causes with their legal basis.
    {"sgyy", "事故原因代码", "dm TEXT, txt TEXT, ty TEXT, d1 TEXT, d2 TEXT, d3 TEXT, thly TEXT"},
    // Injury degrees (1 to 5) and travel modes and vehicle types (11 to 99).
    {"cllxb", "事故车型", "dm TEXT, cllx TEXT, bz1 INTEGER"},
    // Print offsets per document code, in units of 10 twips.
    {"dworqmb", "打印边距", "km TEXT, txt1 TEXT, TXTSBJ DOUBLE, TXTZBJ DOUBLE"},
};

// Messages about one row name what the row is.
const bool kWordsRegistered = [] {
    for (const RawTable &raw : kRawTables)
        registerTableWords(QString::fromLatin1(raw.name), QString::fromUtf8(raw.holds));
    return true;
}();

ColumnType parseType(const QString &word)
{
    static const QHash<QString, ColumnType> types{
        {QStringLiteral("TEXT"), ColumnType::Text},
        {QStringLiteral("INTEGER"), ColumnType::Integer},
        {QStringLiteral("DOUBLE"), ColumnType::Double},
        {QStringLiteral("CURRENCY"), ColumnType::Currency},
        {QStringLiteral("DATE"), ColumnType::Date},
        {QStringLiteral("DATETIME"), ColumnType::DateTime},
        {QStringLiteral("BOOLEAN"), ColumnType::Boolean},
    };
    return types.value(word.toUpper(), ColumnType::Text);
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> result;
    for (const RawTable &raw : kRawTables) {
        TableDef table{QString::fromLatin1(raw.name), {{QStringLiteral("id"), ColumnType::AutoId}}};
        const QStringList pairs = QString::fromLatin1(raw.columns).split(QLatin1Char(','));
        for (const QString &pair : pairs) {
            const QStringList parts = pair.simplified().split(QLatin1Char(' '));
            table.columns.push_back({parts.value(0), parseType(parts.value(1))});
        }
        result.push_back(std::move(table));
    }
    return result;
}

} // namespace

const ColumnDef *TableDef::column(const QString &wanted) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString declaredType(ColumnType type)
{
    switch (type) {
    case ColumnType::AutoId: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::Text: return QStringLiteral("TEXT");
    case ColumnType::Integer: return QStringLiteral("INTEGER");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::Currency: return QStringLiteral("CURRENCY");
    case ColumnType::Date: return QStringLiteral("DATE");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Boolean: return QStringLiteral("BOOLEAN");
    }
    return QStringLiteral("TEXT");
}

ColumnType typeFromDeclared(const QString &declared)
{
    const QString upper = declared.trimmed().toUpper();
    if (upper.startsWith(QLatin1String("INTEGER PRIMARY KEY")))
        return ColumnType::AutoId;
    return parseType(upper);
}

const std::vector<TableDef> &tables()
{
    static const std::vector<TableDef> all = buildTables();
    return all;
}

QStringList tableNames()
{
    QStringList names;
    for (const TableDef &t : tables())
        names << t.name;
    return names;
}

const TableDef *findTable(const QString &name)
{
    for (const TableDef &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString createTableSql(const TableDef &table)
{
    QStringList columns;
    for (const ColumnDef &c : table.columns)
        columns << c.name + QLatin1Char(' ') + declaredType(c.type);
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, columns.join(QStringLiteral(", ")));
}

QStringList indexStatements()
{
    // The lookups the windows make: a case by its number, the parties and
    // casualties of a case in list order, a party by case and name, the
    // year's document numbers, pick lists by km, codes by their text.
    return {
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ix_sgxxzb_sgbh ON sgxxzb (sgbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgxxzb_textnd ON sgxxzb (textnd, rdsbh)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgxxzb_sgsj ON sgxxzb (sgsj)"),
        // The case window reads the highest termination number on every opening.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgxxzb_tjzjkg ON sgxxzb (tjzjkg)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgdsrb_order ON sgdsrb (sgbh, zr1, jtfs)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgdsrb_name ON sgdsrb (sgbh, xm)"),
        // Every party column of the statistics view sgtj2, in case order.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgdsrb_statistics ON sgdsrb"
                       " (sgbh, zr, jtfs, cphm, thly, nl, jcrlx, jl, shcd, zyyyy)"),
        // The case columns of sgtj2, date first: a date range of the party
        // statistics reads its cases here and never a case row.
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgxxzb_statistics ON sgxxzb (sgsj, sgbh, sgfl)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgswryb_sgbh ON sgswryb (sgbh, id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_dworwadc_km ON dworwadc (km, id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_password_iikg ON password (iikg)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_password_name ON password (name)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgml_sgkg ON sgml (sgkg, kg)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_lsthjl_xm ON lsthjl (XM)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_thjl_wzdmid ON thjl (wzdmid)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ix_wzxx_wa ON wzxx (wa)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgyy_dm ON sgyy (dm)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cllxb_dm ON cllxb (dm)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cllxb_bz1 ON cllxb (bz1)"),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ix_dworqmb_km ON dworqmb (km)"),
    };
}

std::vector<KeyedIndex> keyedIndexes()
{
    // The statistics views look up a text by its code once per row; these
    // answer from the index alone. Among rows of equal code the index keeps
    // the key order, so the first row found is the one found before.
    return {
        {QStringLiteral("sgyy"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS ix_sgyy_lookup ON sgyy (dm, id, txt)")},
        {QStringLiteral("cllxb"),
         QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cllxb_lookup ON cllxb (dm, id, cllx)")},
    };
}

} // namespace tv::data
