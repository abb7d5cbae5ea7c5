#include "data/views.h"

namespace tv::data {

namespace {

// Code-to-text expressions shared by the views. The fixed lists are those of
// the case and party windows; travel modes and causes come from their tables,
// which the reference-table editors may change.
const char kGrade[] =
    "CASE c.sgfl WHEN 1 THEN '特大' WHEN 2 THEN '重大' WHEN 3 THEN '一般'"
    " WHEN 4 THEN '轻微' WHEN 0 THEN '待定' END";
const char kWeather[] =
    "CASE c.tq WHEN 1 THEN '雨' WHEN 2 THEN '雪' WHEN 3 THEN '雾' WHEN 4 THEN '晴'"
    " WHEN 5 THEN '大风' WHEN 6 THEN '阴' WHEN 9 THEN '其他' END";
const char kPartySex[] = "CASE p.xb WHEN 1 THEN '男' WHEN 0 THEN '女' END";
const char kInjury[] =
    "CASE p.shcd WHEN 1 THEN '死亡' WHEN 2 THEN '重伤' WHEN 3 THEN '轻伤'"
    " WHEN 4 THEN '无伤' WHEN 5 THEN '失踪' END";
const char kDamage[] =
    "CASE p.clsh WHEN 1 THEN '报废' WHEN 2 THEN '严重损坏' WHEN 3 THEN '一般损坏'"
    " WHEN 4 THEN '轻微损坏' WHEN 5 THEN '无损坏' END";
const char kLicence[] =
    "CASE p.jzzl WHEN 1 THEN '正式' WHEN 2 THEN '正式实习' WHEN 3 THEN '学习' WHEN 4 THEN '临时'"
    " WHEN 5 THEN '正式未年审' WHEN 6 THEN '农机' WHEN 7 THEN '军队' WHEN 8 THEN '武警' END";
const char kDriver[] =
    "CASE p.jcrlx WHEN 1 THEN '职业驾驶员' WHEN 2 THEN '非职业驾驶员' WHEN 3 THEN '非驾驶员' END";

// Two-hour bands of the accident time, "08-10时".
const char kTimeBand[] =
    "CASE WHEN c.sgsj IS NULL OR length(c.sgsj) < 13 THEN NULL"
    " ELSE printf('%02d-%02d时', CAST(substr(c.sgsj, 12, 2) AS INTEGER) / 2 * 2,"
    " CAST(substr(c.sgsj, 12, 2) AS INTEGER) / 2 * 2 + 2) END";

QString s(const char *text) { return QString::fromUtf8(text); }

std::vector<ViewDef> buildViews()
{
    std::vector<ViewDef> v;
    const QString vehicle = vehicleTypeText(QStringLiteral("p.jtfs"));
    const QString partyCause = causeText(QStringLiteral("p.zyyyy"));
    const QString caseCause = causeText(QStringLiteral("c.zyyy"));
    const QString platePlace = platePlaceText(QStringLiteral("p.cphm"));

    // One row per party with texts for its codes, for the documents and the
    // approval and mediation grids. The 32 grid columns come first, in grid order.
    v.push_back({QStringLiteral("sgspb3"),
                 QStringLiteral(
                     "SELECT p.xm AS xm, %1 AS xb1, p.nl AS nl, p.dwdz AS dwdz, %2 AS swqk,"
                     " %3 AS jtgj, p.cphm AS cphm, %4 AS clshcd, p.xsfx AS xsfx, p.cfd AS cfd,"
                     " p.mdd AS mdd, CAST(p.jcrlx AS TEXT) AS jcrlx, p.tf AS tf, p.d1 AS d1,"
                     " p.d3 AS d3, p.thly AS thly, p.tf2 AS tf2, p.d12 AS d12, p.d32 AS d32,"
                     " p.thly2 AS thly2, p.zr AS ZR, p.cdbl AS cdbl, p.d13 AS d13, p.d23 AS d23,"
                     " p.d33 AS d33, p.d14 AS d14, p.d24 AS d24, p.d34 AS d34, p.d2 AS d2,"
                     " p.d22 AS d22, p.zyyyy AS zyyyy, p.csrq AS csrq,"
                     " p.sgbh AS sgbh, p.tytj AS tytj, p.zr1 AS zr1, p.jtfs AS jtfs,"
                     " %5 AS jzzll, p.sfzh AS sfzh, %6 AS zyyy, p.shcd AS shcd, p.cdje AS cdje,"
                     " p.wh AS wh, p.mz AS mz, p.dah AS dah, p.lxdh AS lxdh, p.bxzh AS bxzh,"
                     " p.gzdw AS gzdw, p.rowid AS id"
                     " FROM sgdsrb p")
                     .arg(s(kPartySex), s(kInjury), vehicle, s(kDamage), s(kLicence),
                          partyCause)});

    // One row per party with its case: the case year and the document numbers
    // that the numbering steps search (serials by year, whole numbers).
    v.push_back({QStringLiteral("sgdsrbh"),
                 QStringLiteral(
                     "SELECT p.sgbh AS sgbh, p.xm AS xm, c.textnd AS textnd,"
                     " CAST(p.kg2 AS TEXT) AS kg2c, CAST(p.spbh AS TEXT) AS spbhc,"
                     " CAST(p.cljykg AS INTEGER) AS cljykgc,"
                     " CAST(substr(p.cljykg, 1, 4) AS INTEGER) AS cljykgcn,"
                     " CAST(substr(p.cljykg, 5) AS INTEGER) AS cljykgch,"
                     " CAST(c.rdsbh AS INTEGER) AS rdsbhc,"
                     " CAST(substr(c.rdsbh, 1, 4) AS INTEGER) AS rdsbhcn,"
                     " CAST(substr(c.rdsbh, 5) AS INTEGER) AS rdsbhch"
                     " FROM sgdsrb p JOIN sgxxzb c ON c.sgbh = p.sgbh")});

    // The accident list: one row per case.
    v.push_back({QStringLiteral("sgcx2"),
                 QStringLiteral(
                     "SELECT c.sgbh AS sgbh, c.sgsj AS sgsj, c.sgdd AS sgdd,"
                     " IFNULL(c.sw, 0) + IFNULL(c.zs, 0) + IFNULL(c.ss, 0) AS swrs,"
                     " IFNULL(c.qtsw, 0) + IFNULL(c.qtzs, 0) + IFNULL(c.qtss, 0) AS swrys,"
                     " IFNULL(c.jdc, 0) + IFNULL(c.fjdc, 0) AS clshs, c.zjss AS zjss,"
                     " %1 AS sgdj,"
                     " (SELECT p.xm FROM sgdsrb p WHERE p.sgbh = c.sgbh"
                     "  ORDER BY p.zr1, p.jtfs LIMIT 1) AS xm1,"
                     " (SELECT COUNT(*) FROM sgdsrb p WHERE p.sgbh = c.sgbh) AS rc1,"
                     " c.pcfa AS pcfa, %2 AS txt, c.cbr AS cbr, c.clfs AS clfs, c.tbsj AS tbsj,"
                     " c.spsj AS spsj"
                     " FROM sgxxzb c ORDER BY c.sgbh")
                     .arg(s(kGrade), caseCause)});

    // The party list: one row per party with its case's time, place and grade.
    v.push_back({QStringLiteral("sgdsrcx"),
                 QStringLiteral(
                     "SELECT p.sgbh AS sgbh, p.xm AS xm, %1 AS xb, p.nl AS nl, p.dwdz AS dwdz,"
                     " p.sfzh AS sfzh, p.dah AS dah, %2 AS jtfss, p.cphm AS cphm, %3 AS sh,"
                     " %4 AS ch, c.sgsj AS sgsj, c.sgdd AS sgdd, %5 AS sgdj, p.zr AS zr"
                     " FROM sgdsrb p LEFT JOIN sgxxzb c ON c.sgbh = p.sgbh"
                     " ORDER BY p.sgbh, p.zr1, p.jtfs")
                     .arg(s(kPartySex), vehicle, s(kInjury), s(kDamage), s(kGrade))});

    // The casualty list and its statistics: one row per other casualty.
    // sgsj keeps the column's declared type, which makes it a date in the
    // list (筛选 compares dates, the grid shows 8:05:00); the statistics
    // write their date condition on +sgsj instead (statisticsconfig.cpp).
    v.push_back({QStringLiteral("sgcx3"),
                 QStringLiteral(
                     "SELECT o.sgbh AS sgbh, o.xm AS xm, o.xb AS xb, o.nl AS nl, o.rylx AS rylx,"
                     " o.shcd AS shcd, o.jtfs AS jtfs, o.cxmd AS cxmd, c.sgsj AS sgsj,"
                     " c.sgdd AS sgdd, %1 AS nll"
                     " FROM sgswryb o LEFT JOIN sgxxzb c ON c.sgbh = o.sgbh"
                     " ORDER BY o.sgbh, o.rowid")
                     .arg(ageBandText(QStringLiteral("o.nl")))});

    // Accident statistics: one row per case. Counts and sums without a value
    // count 0, so every total is a number. sgsj is +c.sgsj: a date condition
    // then reads the rows in their own order instead of searching the date
    // index and fetching every case it names, which for a range of several
    // years costs several times a plain scan, while a month still takes only
    // one scan. No list reads this view.
    v.push_back({QStringLiteral("sgtj1"),
                 QStringLiteral(
                     "SELECT c.sgbh AS sgbh, +c.sgsj AS sgsj, %1 AS yy, c.clfs AS clfs,"
                     " %4 AS sj,"
                     " c.lm AS lm, %2 AS sgzyyy, %3 AS tqqk, c.cbr AS cbr, c.sgdd AS sgdd,"
                     " IFNULL(c.sw, 0) AS sw, IFNULL(c.zs, 0) AS zs, IFNULL(c.ss, 0) AS ss,"
                     " IFNULL(c.qtswrs, 0) AS qtswrs, IFNULL(c.jdc, 0) AS jdc,"
                     " IFNULL(c.fjdc, 0) AS fjdc, IFNULL(c.zjss, 0) AS zjss"
                     " FROM sgxxzb c")
                     .arg(s(kGrade), caseCause, s(kWeather), s(kTimeBand))});

    // Party statistics: one row per party with its case's time and grade,
    // and the stored values behind the vehicle and cause texts and the age
    // band, so that a run can count by stored value and work out each text
    // once. clsdkey is the plate cut to its place where that is plain, the
    // whole plate otherwise: the place of either is the plate's place, and
    // counting by it sorts short keys only. Every party column read here is
    // in the index ix_sgdsrb_statistics and every case column in
    // ix_sgxxzb_statistics (date first): a date condition reads the cases of
    // the range from that index and their parties from the other, and never
    // a table row.
    v.push_back({QStringLiteral("sgtj2"),
                 QStringLiteral(
                     "SELECT p.sgbh AS sgbh, c.sgsj AS sgsj, %1 AS sgdj, p.zr AS zr,"
                     " %2 AS cllx, %7 AS clsd,"
                     " p.thly AS thly, %3 AS nll, %4 AS zy, p.jl AS jl, %5 AS sq, %6 AS zyyy,"
                     " p.jtfs AS cllxdm, p.zyyyy AS zyyydm, p.nl AS nl,"
                     " CASE WHEN p.cphm GLOB '[^ ][^ ]*' THEN substr(p.cphm, 1, 2)"
                     " ELSE p.cphm END AS clsdkey"
                     " FROM sgdsrb p LEFT JOIN sgxxzb c ON c.sgbh = p.sgbh")
                     .arg(s(kGrade), vehicle, ageBandText(QStringLiteral("p.nl")), s(kDriver),
                          s(kInjury), partyCause, platePlace)});
    return v;
}

} // namespace

const std::vector<ViewDef> &views()
{
    static const std::vector<ViewDef> all = buildViews();
    return all;
}

QString ageBandText(const QString &age)
{
    const QString n = QStringLiteral("CAST(%1 AS INTEGER)").arg(age);
    return QStringLiteral(
               "CASE WHEN %1 IS NULL OR %2 <= 0 THEN NULL WHEN %2 < 18 THEN '不满18岁'"
               " WHEN %2 <= 25 THEN '18-25岁' WHEN %2 <= 35 THEN '26-35岁'"
               " WHEN %2 <= 45 THEN '36-45岁' WHEN %2 <= 55 THEN '46-55岁'"
               " WHEN %2 <= 65 THEN '56-65岁' ELSE '66岁以上' END")
        .arg(age, n);
}

QString platePlaceText(const QString &plate)
{
    // Two non-blank characters at the start (nearly every plate) take the
    // quick first branch; the second finds at least two non-blank characters
    // anywhere, which is a trimmed length of two or more. Feeding the trimmed
    // text to further text functions cost more than all else in the party
    // statistics by plate.
    return QStringLiteral("CASE WHEN %1 GLOB '[^ ][^ ]*' THEN substr(%1, 1, 2)"
                          " WHEN %1 GLOB '*[^ ]*[^ ]*' THEN substr(ltrim(%1), 1, 2) END")
        .arg(plate);
}

QString vehicleTypeText(const QString &code)
{
    return QStringLiteral("(SELECT t.cllx FROM cllxb t WHERE t.dm = CAST(%1 AS TEXT) LIMIT 1)").arg(code);
}

QString causeText(const QString &code)
{
    return QStringLiteral("(SELECT y.txt FROM sgyy y WHERE y.dm = CAST(%1 AS TEXT) LIMIT 1)").arg(code);
}

QString createViewSql(const ViewDef &view)
{
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(view.name, view.select);
}

} // namespace tv::data
