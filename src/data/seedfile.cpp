/*
 * Turns the seed file into blocks of converted rows, then writes those blocks into the database.
 * readSeedFile reads the lines once: a "[table]" line opens a block checked against the schema,
 * the next content line names the block's writable columns, and each later line becomes a row of
 * unescaped values converted to their column kinds, with its file line kept for messages. Any
 * fault throws DataError naming the file and line, so a file with a bad line yields no blocks.
 * insertSeedRows then prepares one INSERT per block and binds each row in turn.
 */
#include "data/seedfile.h"

#include "data/dataerror.h"
#include "data/schema.h"
#include "platform/sqlitemessages.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace tv::data {

namespace {

// A backslash takes the next character: "t" and "n" become a tab and a line break, and any other
// character stands for itself, so a doubled backslash gives one. A lone backslash at the end is
// kept.
QString unescape(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const QChar ch = field.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar next = field.at(++i);
            if (next == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (next == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else
                out += next;
        } else {
            out += ch;
        }
    }
    return out;
}

[[noreturn]] void fail(const QString &path, int line, const QString &what)
{
    throw DataError(QStringLiteral("种子数据文件 %1 第 %2 行：%3").arg(path).arg(line).arg(what));
}

// An empty field is Null whatever the kind. Numbers are trimmed and parsed; dates are only checked
// and then stored as written, so "2003-05-01" stays that text. AutoId never passes.
QVariant convert(const QString &text, const ColumnDef &column, const QString &path, int line)
{
    if (text.isEmpty())
        return QVariant();
    bool ok = true;
    QVariant value;
    switch (column.type) {
    case ColumnType::Integer:
    case ColumnType::Boolean:
        value = text.trimmed().toLongLong(&ok);
        break;
    case ColumnType::Double:
    case ColumnType::Currency:
        value = text.trimmed().toDouble(&ok);
        break;
    case ColumnType::Date:
        ok = QDate::fromString(text, Qt::ISODate).isValid();
        value = text;
        break;
    case ColumnType::DateTime:
        ok = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid();
        value = text;
        break;
    case ColumnType::AutoId:
        ok = false;
        break;
    case ColumnType::Text:
        value = text;
        break;
    }
    if (!ok)
        fail(path, line, QStringLiteral("列 %1 的值“%2”不合格式").arg(column.name, text));
    return value;
}

} // namespace

QList<SeedBlock> readSeedFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("无法读取种子数据文件 %1").arg(path));
    // A '\r' left at a line's end is chopped below, so Windows and Unix line ends read alike.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    QList<SeedBlock> blocks;
    const TableDef *table = nullptr;
    std::vector<const ColumnDef *> columns;
    bool expectHeader = false;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank and "#" lines are skipped anywhere, even between a table line and its header.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'))) {
            const QString name = line.trimmed().mid(1).chopped(1).trimmed();
            table = findTable(name);
            if (!table)
                fail(path, lineNo, QStringLiteral("未知的表 %1").arg(name));
            // The block exists before its header, so a table line with no header leaves a block
            // without columns, which insertSeedRows skips.
            blocks.append(SeedBlock{table->name, {}, {}, {}});
            expectHeader = true;
            continue;
        }
        if (!table)
            fail(path, lineNo, QStringLiteral("数据行之前缺少 [表名]"));
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (expectHeader) {
            columns.clear();
            for (const QString &f : fields) {
                const ColumnDef *c = table->column(f.trimmed());
                // The id column is refused like an unknown one: a seed row never sets the key.
                if (!c || c->type == ColumnType::AutoId)
                    fail(path, lineNo, QStringLiteral("表 %1 没有可写的列 %2").arg(table->name, f.trimmed()));
                columns.push_back(c);
                blocks.last().columns << c->name;
            }
            expectHeader = false;
            continue;
        }
        // A header of 3 columns with the line "a<tab>b" fails with 3 expected and 2 found; a
        // trailing tab counts as one more empty field.
        if (fields.size() != int(columns.size()))
            fail(path, lineNo,
                 QStringLiteral("应有 %1 个值，实有 %2 个").arg(columns.size()).arg(fields.size()));
        QVariantList row;
        for (int f = 0; f < fields.size(); ++f)
            row << convert(unescape(fields.at(f)), *columns[size_t(f)], path, lineNo);
        blocks.last().rows << row;
        blocks.last().lines << lineNo;
    }
    return blocks;
}

void insertSeedRows(QSqlDatabase &db, const QList<SeedBlock> &blocks)
{
    for (const SeedBlock &block : blocks) {
        if (block.columns.isEmpty())
            continue;
        QStringList marks;
        for (int i = 0; i < block.columns.size(); ++i)
            marks << QStringLiteral("?");
        QSqlQuery query(db);
        // Table and column names are the schema's spellings, taken from findTable and column().
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(block.table, block.columns.join(QLatin1Char(',')),
                                     marks.join(QLatin1Char(',')));
        if (!query.prepare(sql))
            throw DataError(sqlErrorText(query.lastError()));
        for (int r = 0; r < block.rows.size(); ++r) {
            const QVariantList &row = block.rows.at(r);
            for (int c = 0; c < row.size(); ++c)
                query.bindValue(c, row.at(c));
            // The first row that fails throws with its file line; rows already written stay within
            // the caller's transaction.
            if (!query.exec())
                throw DataError(QStringLiteral("种子数据第 %1 行无法写入表 %2：%3")
                                    .arg(block.lines.at(r))
                                    .arg(block.table, sqlErrorText(query.lastError())));
        }
    }
}

} // namespace tv::data
