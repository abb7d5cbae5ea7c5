/*
 * Reads and writes interview text in three places: temporary records in table lsthjl, found by the
 * name in XM; the party's row in the recordset the caller passes; and numbered templates in thjl.
 * Changes to lsthjl are guarded optimistically. historyRow captures a row's id and its written
 * columns as read, and storeHistory and deleteAsRead compare these with the row as it now stands
 * before they change it. saveParty writes the party's boxes and record in one transaction, and
 * deletes the recalled temporary record inside that same transaction.
 */
#include "interviews/interviewstore.h"

#include "platform/blanks.h"
#include "platform/basic.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/dateformats.h"
#include "platform/recordset.h"
#include "platform/transaction.h"

namespace tv {

namespace {

const QString kHistoryQuery = QStringLiteral("SELECT * From lsthjl ");
// The columns a save writes, as a window's copy holds them.
const QStringList kHistoryColumns{QStringLiteral("XM"),  QStringLiteral("thjl"), QStringLiteral("xwr"),
                                  QStringLiteral("jlr"), QStringLiteral("xwsj"), QStringLiteral("kssj"),
                                  QStringLiteral("jssj")};
const QString kHistoryChanged = QStringLiteral("这份谈话记录已在其他窗口或由其他用户修改并保存，本次保存没有写入任何内容。");

// A null value gives an empty string rather than whatever text the variant would convert to.
QString textOf(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A null or invalid value gives otherwise, and a plain date becomes that day at 00:00.
QDateTime dateTimeOr(const QVariant &v, const QDateTime &otherwise)
{
    if (v.isNull())
        return otherwise;
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt : otherwise;
}

// Shared by historyRecord and partyRecord. A missing xwsj falls back to today, and missing kssj or
// jssj fall back to now to the minute, so the boxes are never left without a time.
InterviewRecord recordOf(const Recordset &rs)
{
    InterviewRecord r;
    r.text = textOf(rs.value(QStringLiteral("thjl")));
    r.interviewer = textOf(rs.value(QStringLiteral("xwr")));
    r.recorder = textOf(rs.value(QStringLiteral("jlr")));
    const QDateTime now = Clock::nowToTheMinute();
    r.date = dateTimeOr(rs.value(QStringLiteral("xwsj")), QDateTime(Clock::today(), QTime(0, 0))).date();
    r.start = dateTimeOr(rs.value(QStringLiteral("kssj")), now);
    r.end = dateTimeOr(rs.value(QStringLiteral("jssj")), now);
    return r;
}

// The columns the interview itself is stored in, with their values, in
// the order of the tables.
QVariantList recordValues(const InterviewRecord &r)
{
    // This order matches kHistoryColumns after XM and the columns array in saveParty, so
    // reordering it would write values into the wrong columns.
    return {r.text, r.interviewer, r.recorder, QVariant(r.date), QVariant(r.start), QVariant(r.end)};
}

} // namespace

// Box i of PersonBoxes reads and writes column i here, and partyBoxes and saveParty both index by
// this order.
const std::array<const char *, kPersonBoxCount> &personColumns()
{
    static const std::array<const char *, kPersonBoxCount> columns{
        "dwdz", "sfzh", "xm", "csrq", "xb", "wh", "xzz", "gzdw", "lxdh", "xwdd", "mz"};
    return columns;
}

QString partyBoxText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    QString text;
    if (value.metaType().id() == QMetaType::QDate)
        text = formatShortDate(value.toDate());
    else
        text = value.toString();
    // A stored 0 shows as an empty box, just as null does.
    return text == QLatin1String("0") ? QString() : text;
}

QString sexText(const QVariant &code)
{
    // Only a code whose text trims to "1" gives 男, and null, "0" or any other value gives 女.
    return !code.isNull() && code.toString().trimmed() == QLatin1String("1") ? QStringLiteral("男")
                                                                               : QStringLiteral("女");
}

int sexCode(const QString &text)
{
    // Only the exact text 女 gives 0, and any other text, empty included, gives 1, so 男 and 女
    // survive the round trip through sexText.
    return text == QStringLiteral("女") ? 0 : 1;
}

QString appendQuestion(const QString &text, const QString &question, const QString &answer)
{
    QString out = text;
    if (!out.isEmpty())
        out += QStringLiteral("\r\n");
    // For example, empty text with question A and answer B gives "问：A\r\n答：B". Text that is not
    // empty first gets a CR LF before the new pair.
    return out + QStringLiteral("问：") + question + QStringLiteral("\r\n答：") + answer;
}

void readHistory(Recordset &rs, Connection &db)
{
    if (rs.isOpen())
        rs.close();
    rs.open(db, kHistoryQuery, {}, LockType::Optimistic);
    rs.detach();
}

QStringList historyNames(Recordset &rs)
{
    QStringList names;
    if (!rs.isOpen())
        return names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << textOf(rs.value(QStringLiteral("XM")));
    return names;
}

bool findHistory(Recordset &rs, const QString &name)
{
    // On true, rs stands on the first row whose XM equals name exactly, and historyRecord and
    // historyRow read that row.
    if (!rs.isOpen() || rs.recordCount() == 0)
        return false;
    // Compared here rather than through a criteria text, so that any name,
    // quotes included, is found as it stands.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (textOf(rs.value(QStringLiteral("XM"))) == name)
            return true;
    return false;
}

InterviewRecord historyRecord(const Recordset &rs)
{
    return recordOf(rs);
}

HistoryRow historyRow(const Recordset &rs)
{
    HistoryRow row;
    row.id = rs.value(QStringLiteral("id")).toLongLong();
    // The stored values are kept in kHistoryColumns order, with the name first, because
    // storeHistory and deleteAsRead compare them by index.
    for (const QString &column : kHistoryColumns)
        row.stored << rs.value(column);
    return row;
}

void storeHistory(Connection &db, const std::optional<HistoryRow> &read, const QString &name,
                  const InterviewRecord &record)
{
    QVariantList values = recordValues(record);
    // The values are now the name followed by the six record values, matching the placeholders of
    // both the UPDATE and the INSERT. The id is appended last for the UPDATE only.
    values.prepend(name);
    runInTransaction(db, {}, [&] {
        // Read inside the write lock: nobody can store between the look and the write.
        if (read) {
            Recordset now;
            now.open(db, QStringLiteral("SELECT %1 FROM lsthjl WHERE id=?").arg(kHistoryColumns.join(QLatin1Char(','))),
                     {read->id});
            // A row deleted since it was read counts as changed, and the save is refused.
            bool same = !now.eof();
            for (int i = 0; same && i < kHistoryColumns.size(); ++i)
                same = now.value(kHistoryColumns.at(i)) == read->stored.value(i);
            if (!same)
                throw DbError(kHistoryChanged, dbeRowChanged);
            values << read->id;
            db.execute(QStringLiteral("UPDATE lsthjl SET XM=?, thjl=?, xwr=?, jlr=?, xwsj=?, kssj=?,"
                                      " jssj=? WHERE id=?"),
                       values);
            return;
        }
        // For a new record, any row already stored under this name means someone saved it
        // meanwhile, so the save is refused rather than making a duplicate.
        if (db.scalar(QStringLiteral("SELECT count(*) FROM lsthjl WHERE XM=?"), {name}).toInt() > 0)
            throw DbError(kHistoryChanged, dbeRowChanged);
        db.execute(QStringLiteral("INSERT INTO lsthjl (XM, thjl, xwr, jlr, xwsj, kssj, jssj)"
                                  " VALUES (?,?,?,?,?,?,?)"),
                   values);
    });
}

void deleteHistory(Connection &db, const QString &name)
{
    // Removes every row with that name, not just one id.
    db.execute(QStringLiteral("DELETE FROM lsthjl WHERE xm=?"), {name});
}

InterviewRecord partyRecord(const Recordset &parties)
{
    return recordOf(parties);
}

PersonBoxes partyBoxes(const Recordset &parties)
{
    PersonBoxes boxes;
    for (int i = 0; i < kPersonBoxCount; ++i)
        boxes[size_t(i)] = partyBoxText(parties.value(QString::fromLatin1(personColumns()[size_t(i)])));
    // The xb column has already been read through partyBoxText, and is replaced here by its 男 or 女
    // text.
    boxes[size_t(kSexBox - kFirstPersonBox)] = sexText(parties.value(QStringLiteral("xb")));
    return boxes;
}

namespace {

// Deletes the temporary record as it was read; false when it was changed or
// stored anew under its name since, and is kept.
bool deleteAsRead(Connection &db, const HistoryRow &read)
{
    Recordset now;
    now.open(db, QStringLiteral("SELECT %1 FROM lsthjl WHERE id=?").arg(kHistoryColumns.join(QLatin1Char(','))),
             {read.id});
    if (now.eof()) {
        // Deleted meanwhile: gone as it should be, unless a record of
        // that name was stored since.
        return db.scalar(QStringLiteral("SELECT count(*) FROM lsthjl WHERE XM=?"), {read.stored.value(0)}).toInt()
               == 0;
    }
    for (int i = 0; i < kHistoryColumns.size(); ++i)
        if (now.value(kHistoryColumns.at(i)) != read.stored.value(i))
            return false;
    db.execute(QStringLiteral("DELETE FROM lsthjl WHERE id=?"), {read.id});
    return true;
}

} // namespace

QString recalledRecordKeptMessage(const QString &party, const QString &recalledName)
{
    return QStringLiteral("“") + party + QStringLiteral("”的谈话记录已经保存。\n调用的“") + recalledName
           + QStringLiteral("”的谈话记录在调用以后已在其他窗口或由其他用户修改并保存，没有删除，"
                            "仍保留在谈话记录中，请核对。");
}

RecalledRecord saveParty(Connection &db, Recordset &parties, const PersonBoxes &boxes,
                         const InterviewRecord &record, const std::optional<HistoryRow> &recalled)
{
    RecalledRecord outcome = RecalledRecord::None;
    bool begun = false;
    try {
        db.beginTrans();
        begun = true;
        for (int i = 0; i < kPersonBoxCount; ++i) {
            const QString column = QString::fromLatin1(personColumns()[size_t(i)]);
            const QString text = trimBlanks(boxes[size_t(i)]);
            // The sex box is stored as its numeric code, not as its text.
            if (i + kFirstPersonBox == kSexBox)
                parties.setValue(column, sexCode(text));
            else
                parties.setValue(column, text);
        }
        const QVariantList values = recordValues(record);
        const char *const columns[] = {"thjl", "xwr", "jlr", "xwsj", "kssj", "jssj"};
        for (int i = 0; i < int(values.size()); ++i)
            parties.setValue(QString::fromLatin1(columns[i]), values.at(i));
        parties.update();
        // Because the delete runs inside the party's transaction, a failed party save leaves the
        // recalled record in place. When the recalled record differs from how it was read, it is
        // reported as Kept and the party save still commits.
        if (recalled)
            outcome = deleteAsRead(db, *recalled) ? RecalledRecord::Moved : RecalledRecord::Kept;
        db.commitTrans();
        begun = false;
        parties.resync();
    } catch (...) {
        // Any pending edit is dropped and the transaction rolled back before the error is passed
        // on to the caller. This happens only if beginTrans succeeded.
        if (parties.isOpen() && parties.editMode() != EditMode::None)
            parties.cancelUpdate();
        if (begun && db.inTransaction())
            db.rollbackTrans();
        // The row in memory may hold what was rolled back: read it again.
        try {
            // A failure while re-reading is swallowed so that the original error is the one
            // rethrown.
            if (parties.isOpen() && !parties.eof() && !parties.bof())
                parties.resync();
        } catch (...) {
        }
        throw;
    }
    return outcome;
}

const NumberLimit &templateNumberLimit()
{
    // Template numbers run from 1 to 999999999 and belong to box Text45.
    static const NumberLimit limit{QStringLiteral("Text45"), QStringLiteral("模板编号"), 1, 999999999};
    return limit;
}

std::optional<double> templateNumber(const QString &boxText)
{
    const double n = val(boxText.trimmed());
    // A value of 0 counts as having no template number.
    if (n == 0)
        return std::nullopt;
    return n;
}

QString templateNumberText(double number)
{
    return numberToText(number);
}

std::optional<QString> readTemplate(Connection &db, double number)
{
    Recordset rs;
    // When several rows share this number, only the lowest id is read, which is the same row
    // replaceTemplate changes.
    rs.open(db, QStringLiteral("SELECT * From thjl where wzdmid=? order by id"), {number});
    if (rs.eof())
        return std::nullopt;
    return textOf(rs.value(QStringLiteral("txt")));
}

void insertTemplate(Connection &db, double number, const QString &violationCode,
                    const QString &text)
{
    // Inserting does not check the number, so a second row with an existing number is allowed but
    // is never read by readTemplate.
    db.execute(QStringLiteral("INSERT INTO thjl (wzdm, txt, wzdmid) VALUES (?,?,?)"),
               {violationCode, text, number});
}

void replaceTemplate(Connection &db, double number, const QString &text)
{
    db.execute(QStringLiteral("UPDATE thjl SET txt=? WHERE id=(SELECT id FROM thjl WHERE wzdmid=?"
                              " ORDER BY id LIMIT 1)"),
               {text, number});
}

} // namespace tv
