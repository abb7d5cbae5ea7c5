/*
 * Builds fixture rows from a seeded xorshift generator, so the same seed always gives the same
 * rows. Each case draws its parties and other casualties first and inserts them, then inserts the
 * case row with totals summed from them. All inserts run in one transaction, which is rolled back
 * and the exception rethrown on any failure. makeFixtureDatabase lays down schema and seed rows,
 * fills them through a private named SQLite connection, then closes and removes that connection.
 */
#include "common/fixture.h"

#include "data/database.h"
#include "data/dataerror.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace tvtest {

namespace {

// A small portable generator (xorshift), so that fixtures do not depend on the
// standard library's distributions.
class Rng {
public:
    // A zero state would stay zero under shift-and-xor, so seed 0 is replaced by a fixed nonzero
    // state.
    explicit Rng(quint32 seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    quint32 next()
    {
        // Each call updates the 32-bit state in place and returns it. The sequence depends only on
        // the seed and the number of calls made before.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // An n of 0 or less gives 0 instead of a division by zero. below(4) is next() % 4, one of 0 to
    // 3.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    // chance(30) is true when below(100) lands in 0 to 29, 30 of the 100 values.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    quint32 m_state;
};

// The word lists split on single spaces. An entry may be more than one character, as some given
// names are.
const QStringList kSurnames = QString::fromUtf8(
    "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 高 林 罗 郑 梁 谢 宋 唐 许 韩 冯 邓 曹")
    .split(QLatin1Char(' '));
const QStringList kGiven = QString::fromUtf8(
    "伟 芳 娜 敏 静 丽 强 磊 军 洋 勇 艳 杰 娟 涛 明 超 秀英 霞 平 刚 桂英 建华 建国 志强 海燕 "
    "晓东 玉兰 文 斌 宇 浩 凯 鹏 婷 雪 琳 晨 阳 俊")
    .split(QLatin1Char(' '));
const QStringList kRoads = QString::fromUtf8(
    "G204 G312 S228 S342 人民路 解放路 建设路 长江路 黄河路 中山路 新华路 县前街")
    .split(QLatin1Char(' '));
const QStringList kTowns = QString::fromUtf8(
    "城关镇 东湖镇 西山乡 南河镇 北岗乡 青石镇 桃园乡")
    .split(QLatin1Char(' '));
const QStringList kOfficers = QString::fromUtf8(
    "李建军 王志刚 张卫东 刘海波 陈国强 赵永红 周立新 吴晓明")
    .split(QLatin1Char(' '));
const QStringList kResponsibilities = QString::fromUtf8("全部 主要 同等 次要 无")
    .split(QLatin1Char(' '));
const QStringList kPlatePrefixes = QString::fromUtf8("苏A 苏B 苏C 苏E 皖A 鲁Q 浙F")
    .split(QLatin1Char(' '));
// Repeated entries weight the draw by pick: 13 is 3 of the 14 entries here.
const QList<int> kMotorModes{11, 12, 13, 13, 13, 14, 14, 19, 21, 22, 22, 23, 43, 70};
const QList<int> kOtherModes{81, 81, 82, 91, 91, 92};
const QList<int> kCauses{1, 2, 9, 11, 12, 13, 14, 15, 17, 20, 23, 24, 29, 30, 31, 34, 51, 56, 71, 99};
const QStringList kDegrees = QString::fromUtf8("死亡 重伤 轻伤 无伤").split(QLatin1Char(' '));
// These codes are strings, turned into integers with toInt when the case row is written.
const QStringList kWeatherCodes{QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("3")};

// One surname followed by one given name.
QString name(Rng &rng) { return rng.pick(kSurnames) + rng.pick(kGiven); }

// An 18-digit identity number with a correct check character.
QString identityNumber(Rng &rng, const QDate &birth)
{
    // Six-character prefix (fixed four digits plus two random), eight-digit birth date and a
    // three-digit sequence make the 17 digits the weights apply to.
    QString s = QStringLiteral("3203%1").arg(rng.below(100), 2, 10, QLatin1Char('0'));
    s += birth.toString(QStringLiteral("yyyyMMdd"));
    s += QStringLiteral("%1").arg(rng.below(1000), 3, 10, QLatin1Char('0'));
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (s.at(i).unicode() - '0') * weights[i];
    // The weighted sum modulo 11 indexes the check string. A remainder of 2 gives 'X'.
    return s + QString::fromLatin1("10X98765432").at(sum % 11);
}

// A failed prepare is thrown as DataError carrying the driver's error text.
QSqlQuery prepare(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw tv::data::DataError(q.lastError().text());
    return q;
}

// Values bind to the ? placeholders by position, so every list passed here must follow the column
// order of its INSERT.
void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw tv::data::DataError(q.lastError().text());
}

QString dateText(const QDate &d) { return d.toString(Qt::ISODate); }

} // namespace

QString seedFilePath()
{
    // __FILE__ is this source file's path at build time, so the seed file is found relative to the
    // source tree rather than the working directory.
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(
        QStringLiteral("../../dist/woktsg-seed.tsv"));
}

FixtureCounts fillFixture(QSqlDatabase &db, const FixtureOptions &options)
{
    // Every random draw below comes in a fixed order. Adding, removing or reordering one changes
    // every later row for the same seed.
    Rng rng(options.seed);
    FixtureCounts counts;
    if (!db.transaction())
        throw tv::data::DataError(db.lastError().text());
    try {
        QSqlQuery caseInsert = prepare(db, QStringLiteral(
            "INSERT INTO sgxxzb (sgbh, xzqh, textnd, tbsj, jbsj, sgsj, sgdd, lm, gls, sw, zs, ss,"
            " jdc, fjdc, zjss, tbdw, tbr, jbr, cbr, cbr2, clfs, anyou, sgfl, xc, tq, zyyy, bcbz,"
            " qtsw, qtzs, qtss, qtswrs, dsrrs, spsj, pcfa, rdsbh)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        QSqlQuery partyInsert = prepare(db, QStringLiteral(
            "INSERT INTO sgdsrb (sgbh, xm, sfzh, csrq, xb, nl, dwdz, jzzl, jl, zr, zr1, jtfs,"
            " cphm, jcrlx, clsh, shcd, tytj, zyyyy, wz1, tf, d1, thly, yd, kg2, jdsj, spbh,"
            " bcbz, cljykg, cdbl)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        QSqlQuery casualtyInsert = prepare(db, QStringLiteral(
            "INSERT INTO sgswryb (sgbh, xm, xb, nl, dwdz, tytj, jtfs, cxmd, shcd, csrq, rylx)"
            " VALUES (?,?,?,?,?,?,?,?,?,?,?)"));

        // Cases per year, rounded up. 100 cases over 5 years gives 104 / 5 = 20, and 101 cases
        // gives 105 / 5 = 21.
        const int perYear = (options.cases + options.years - 1) / qMax(1, options.years);
        QList<int> serial(options.years, 0);
        QList<int> decision(options.years, 0);
        QList<int> inspection(options.years, 0);
        QList<int> determination(options.years, 0);
        for (int n = 0; n < options.cases; ++n) {
            // Consecutive blocks of perYear cases share a year, clamped to the last year. With 101
            // cases and 21 per year, case 100 lands in year index 4.
            const int y = qMin(n / qMax(1, perYear), options.years - 1);
            const int year = options.firstYear + y;
            // The year followed by a five-digit per-year serial: the first case of 2019 is
            // 201900001.
            const QString caseNo = QStringLiteral("%1%2").arg(year).arg(++serial[y], 5, 10, QLatin1Char('0'));
            // Only offsets 0 to 364 are drawn, so December 31 of a leap year never appears.
            const QDate day = QDate(year, 1, 1).addDays(rng.below(365));
            const QString time = QStringLiteral("%1:%2:00")
                                     .arg(rng.below(24), 2, 10, QLatin1Char('0'))
                                     .arg(rng.below(60), 2, 10, QLatin1Char('0'));
            const QString road = rng.pick(kRoads);

            // Parties: 1 to 4, about 2.5 on average.
            const int partyCount = 1 + rng.below(2) + rng.below(2) + (rng.chance(50) ? 1 : 0);
            int dead = 0, serious = 0, slight = 0, motor = 0, nonMotor = 0;
            QString mainParty;
            for (int p = 0; p < partyCount; ++p) {
                // The first party is always drawn from the motor modes. Each later party is drawn
                // from them 65 percent of the time.
                const bool isMotor = p == 0 || rng.chance(65);
                const int mode = isMotor ? rng.pick(kMotorModes) : rng.pick(kOtherModes);
                (mode < 71 ? motor : nonMotor) += mode < 91 ? 1 : 0;
                const int age = 18 + rng.below(55);
                // The party is age full years older than the accident day, minus up to 299 more
                // days.
                const QDate birth = day.addYears(-age).addDays(-rng.below(300));
                // The first party's rank is 0 to 2, later parties 1 to 4. Rank indexes
                // kResponsibilities and sets the share written last: 100 for rank 0, 0 for rank 4,
                // otherwise 30 to 79.
                const int rank = p == 0 ? rng.below(3) : 1 + rng.below(4);
                // The chances are checked in turn and stop at the first hit. So a party consumes
                // one to three draws: 5 percent get 1, then 10 percent of the rest get 2, then 25
                // percent of those left get 3, the remainder 4.
                const int shcd = rng.chance(5) ? 1 : rng.chance(10) ? 2 : rng.chance(25) ? 3 : 4;
                dead += shcd == 1;
                serious += shcd == 2;
                slight += shcd == 3;
                // Only the first party can be processed, 70 percent of the time. Every
                // processed-only column is null otherwise.
                const bool processed = p == 0 && rng.chance(70);
                const bool inspected = isMotor && mode < 71 && rng.chance(40);
                const QString who = name(rng);
                if (p == 0)
                    mainParty = who;
                // For a processed party, the decision serial is incremented once and written to
                // two columns, so both carry the same per-year number.
                run(partyInsert,
                    {caseNo, who, identityNumber(rng, birth),
                     birth.toString(QString::fromUtf8("yyyy年M月d日")), rng.below(4) ? 1 : 0,
                     QString::number(age), rng.pick(kTowns) + QString::number(1 + rng.below(99)) + QString::fromUtf8("号"),
                     mode < 71 ? QVariant(1) : QVariant(), mode < 71 ? QVariant(QString::number(1 + rng.below(20))) : QVariant(),
                     kResponsibilities.at(rank), rank, mode,
                     mode < 91 ? QVariant(rng.pick(kPlatePrefixes) + QStringLiteral("%1").arg(10000 + rng.below(89999))) : QVariant(),
                     mode < 71 ? 1 + rng.below(2) : 3, 1 + rng.below(5), shcd,
                     rng.chance(10) ? QString::fromUtf8("不") : QString::fromUtf8("是"), rng.pick(kCauses),
                     processed ? QVariant(QStringLiteral("1701")) : QVariant(),
                     processed ? QVariant(QString::fromUtf8("道路交通安全法")) : QVariant(),
                     processed ? QVariant(QStringLiteral("90")) : QVariant(),
                     processed ? QVariant(QString::fromUtf8("罚款200元")) : QVariant(),
                     processed ? QVariant(200) : QVariant(),
                     processed ? QVariant(QStringLiteral("%1").arg(++decision[y], 5, 10, QLatin1Char('0'))) : QVariant(),
                     processed ? QVariant(dateText(day.addDays(10))) : QVariant(),
                     processed ? QVariant(QStringLiteral("%1").arg(decision[y], 5, 10, QLatin1Char('0'))) : QVariant(),
                     processed ? QVariant(QStringLiteral("1")) : QVariant(),
                     inspected ? QVariant(QStringLiteral("%1%2").arg(year).arg(++inspection[y], 5, 10, QLatin1Char('0'))) : QVariant(),
                     rank == 0 ? 100.0 : rank == 4 ? 0.0 : 30.0 + rng.below(50)});
                ++counts.parties;
            }

            // Other casualties: about one case in four.
            int otherDead = 0, otherSerious = 0, otherSlight = 0, others = 0;
            // A quarter of the cases get one or two extra casualties.
            if (rng.chance(25)) {
                others = 1 + rng.below(2);
                for (int o = 0; o < others; ++o) {
                    const QString degree = rng.pick(kDegrees);
                    // Each degree is compared with the first three entries of kDegrees. The fourth
                    // counts toward none of the totals.
                    otherDead += degree == kDegrees.at(0);
                    otherSerious += degree == kDegrees.at(1);
                    otherSlight += degree == kDegrees.at(2);
                    const int age = 5 + rng.below(75);
                    run(casualtyInsert,
                        {caseNo, name(rng), rng.chance(50) ? QString::fromUtf8("男") : QString::fromUtf8("女"),
                         QString::number(age), rng.pick(kTowns), QString::fromUtf8("是"),
                         QString::fromUtf8("乘车"), QString::fromUtf8("上、下班"), degree,
                         day.addYears(-age).toString(QString::fromUtf8("yyyy年M月d日")),
                         rng.chance(50) ? QString::fromUtf8("乘车人") : QString::fromUtf8("行人")});
                    ++counts.casualties;
                }
            }

            // A case is general 30 percent of the time, and only a general case can be determined
            // (60 percent of those), about 18 percent in all.
            const bool general = rng.chance(30);
            const bool determined = general && rng.chance(60);
            // Written after its parties and casualties because its counts come from them. The
            // category is 2 when anyone died, else 3 for a general case and 4 otherwise.
            run(caseInsert,
                {caseNo, QStringLiteral("000000"), QString::number(year), dateText(day),
                 dateText(day) + QLatin1Char(' ') + time, dateText(day) + QLatin1Char(' ') + time,
                 road + QStringLiteral("%1KM").arg(rng.below(120)) + QString::fromUtf8("路段"), road,
                 QString::number(rng.below(120)), dead, serious, slight, motor, nonMotor,
                 double(rng.below(400) * 50), QString::fromUtf8("示例县公安局交通警察大队"),
                 rng.pick(kOfficers), rng.pick(kOfficers), rng.pick(kOfficers), rng.pick(kOfficers),
                 general ? QString::fromUtf8("一般") : QString::fromUtf8("简易"),
                 QString::fromUtf8("违反交通规则造成交通事故"), dead ? 2 : general ? 3 : 4,
                 1 + rng.below(3), rng.pick(kWeatherCodes).toInt(), rng.pick(kCauses),
                 QStringLiteral("100000000"), otherDead, otherSerious, otherSlight, others,
                 partyCount, general ? QVariant(dateText(day.addDays(20))) : QVariant(),
                 mainParty + QString::fromUtf8("承担全部赔偿"),
                 determined ? QVariant(QStringLiteral("%1%2").arg(year).arg(++determination[y], 5, 10, QLatin1Char('0'))) : QVariant()});
            ++counts.cases;
        }
        if (!db.commit())
            throw tv::data::DataError(db.lastError().text());
    } catch (...) {
        // The rollback undoes every insert of this call. The original exception is rethrown
        // unchanged.
        db.rollback();
        throw;
    }
    return counts;
}

FixtureCounts makeFixtureDatabase(const QString &path, const FixtureOptions &options)
{
    // The file gets its schema and seed rows before any generated rows are added.
    tv::data::ensureDatabase(path, seedFilePath());
    // The path is part of the connection name, so fixtures at different paths never share a
    // connection.
    const QString connectionName = QStringLiteral("tvtest-fixture-") + path;
    FixtureCounts counts;
    {
        // The handle lives only inside this block, so no QSqlDatabase object still refers to the
        // connection when it is removed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open())
            throw tv::data::DataError(db.lastError().text());
        counts = fillFixture(db, options);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return counts;
}

} // namespace tvtest
