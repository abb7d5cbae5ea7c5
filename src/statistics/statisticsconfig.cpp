#include "statistics/statisticsconfig.h"

#include "data/views.h"

namespace tv {

namespace {

StatisticsOption option(const char *caption, const char *column, const char *heading,
                        const char *countHeading)
{
    StatisticsOption o;
    o.caption = QString::fromUtf8(caption);
    o.column = QString::fromUtf8(column);
    o.heading = QString::fromUtf8(heading);
    o.countHeading = QString::fromUtf8(countHeading);
    return o;
}

// A category of texts looked up by the code in codeColumn; the view's own
// column gives the same text per row. Only for a window without further
// columns: the statement by code counts and sums nothing else.
StatisticsOption codeOption(const char *caption, const char *column, const char *heading,
                            const char *countHeading, const char *codeColumn,
                            QString (*codeText)(const QString &))
{
    StatisticsOption o = option(caption, column, heading, countHeading);
    o.codeColumn = QString::fromUtf8(codeColumn);
    o.codeText = codeText;
    return o;
}

StatisticsTotal total(const char *objectName, const char *label, const char *unit, int column,
                      bool money = false)
{
    return {QString::fromUtf8(objectName), QString::fromUtf8(label), QString::fromUtf8(unit),
            column, money};
}

StatisticsConfig accidents()
{
    StatisticsConfig c;
    c.kind = StatisticsKind::Accidents;
    c.formName = QStringLiteral("Frmnhxjia");
    c.menuItem = QStringLiteral("mnubbEdit");
    c.menuCaption = QStringLiteral("交通事故统计");
    c.windowCaption = QStringLiteral("违章处罚数据统计");
    c.title = QStringLiteral("交通事故数据统计");
    c.view = QStringLiteral("sgtj1");
    const char *count = "事故次数";
    c.options = {
        option("事故分类统计", "yy", "事故分类", count),
        option("处理程序统计", "clfs", "处理程序", count),
        option("事故时段统计", "sj", "事故时段", count),
        option("事故道路统计", "lm", "事故道路", count),
        option("主要原因统计", "sgzyyy", "主要原因", count),
        option("事故天气统计", "tqqk", "天气情况", count),
        option("承办人统计", "cbr", "承办人", count),
        option("事故地点统计", "sgdd", "事故地点", count),
    };
    c.furtherColumns = QStringLiteral(
        ",sum(sw) as 死亡人数,sum(zs+ss) as 受伤人数,sum(qtswrs) as 其他伤亡人数,"
        "sum(jdc) as 损坏机动车,sum(fjdc) as 损坏非机动车,sum(zjss) as 直接经济损失");
    // Column 4 (other casualties) is totalled only in the grid.
    c.totals = {
        total("Text2(1)", "总次数", "起", 1),
        total("Text2(2)", "总死亡", "人", 2),
        total("Text2(3)", "总受伤", "人", 3),
        total("Text2(4)", "总损坏", "辆", 5),
        total("Text2(5)", "总损坏", "辆", 6),
        total("Text2(6)", "总损失", "元", 7, true),
    };
    c.columnLooks = {
        // 其他伤亡人数 takes six characters at the grid's font.
        {0, 1500, dbgGeneral}, {1, 1000, dbgRight}, {2, 1000, dbgRight}, {3, 1000, dbgRight},
        {4, 1300, dbgRight},   {5, 1300, dbgRight}, {6, 1300, dbgRight},
    };
    c.sizableBorder = true;
    c.methodHeading = QStringLiteral("交通事故统计方式：");
    c.conditionsHeading = QStringLiteral("交通事故统计条件：");
    c.totalsLine = false;
    return c;
}

// The party and casualty windows share everything but their view and options.
StatisticsConfig persons(StatisticsKind kind)
{
    StatisticsConfig c;
    c.kind = kind;
    c.totals = {total("Text2", "总人次：", "人次", 1)};
    c.columnLooks = {{0, 3000, dbgGeneral}, {1, 2000, dbgRight}};
    c.windowCaption = QStringLiteral("事故当事人统计");
    c.methodHeading = QStringLiteral("交通事故当事人统计方式：");
    c.conditionsHeading = QStringLiteral("交通事故当事人统计条件：");
    c.totalsLine = true;
    return c;
}

StatisticsConfig parties()
{
    StatisticsConfig c = persons(StatisticsKind::Parties);
    c.formName = QStringLiteral("Frmfueerb");
    c.menuItem = QStringLiteral("mnubbEdit1");
    c.menuCaption = QStringLiteral("事故当事人统计");
    c.title = QStringLiteral("交通事故当事人数据统计");
    c.view = QStringLiteral("sgtj2");
    const char *count = "事故次数";
    c.options = {
        option("事故等级统计", "sgdj", "事故等级", count),
        option("事故责任统计", "zr", "事故责任", "事故人次"),
        codeOption("车辆类型统计", "cllx", "车辆类型", count, "cllxdm", data::vehicleTypeText),
        codeOption("车辆属地统计", "clsd", "车辆属地", count, "clsdkey", data::platePlaceText),
        option("处罚结果统计", "thly", "处罚结果", count),
        codeOption("责任人年龄统计", "nll", "当事人年龄", count, "nl", data::ageBandText),
        option("责任人职业统计", "zy", "当事人类型", count),
        option("责任人驾龄统计", "jl", "当事人驾龄", count),
        option("责任人伤情统计", "sq", "当事人伤情", count),
        codeOption("事故主要原因统计", "zyyy", "主要原因", count, "zyyydm", data::causeText),
    };
    return c;
}

StatisticsConfig casualties()
{
    StatisticsConfig c = persons(StatisticsKind::Casualties);
    c.formName = QStringLiteral("Frmfueerb2");
    c.menuItem = QStringLiteral("mnubbEdit2");
    c.menuCaption = QStringLiteral("其它伤亡人员统计");
    c.title = QStringLiteral("交通事故涉及伤亡人员数据统计");
    c.view = QStringLiteral("sgcx3");
    // A date range reads the casualties in their own order and looks each
    // case up by its number, rather than walking the date index of every
    // case; the list's view keeps sgsj a plain date column.
    c.dateColumn = QStringLiteral("+sgsj");
    const char *count = "人次";
    c.options = {
        option("人员性别统计", "xb", "人员性别", count),
        option("人员年龄统计", "nll", "人员年龄", count),
        option("人员类型统计", "rylx", "人员类型", count),
        option("交通方式统计", "jtfs", "交通方式", count),
        option("出行目的统计", "cxmd", "出行目的", count),
        option("伤害程度统计", "shcd", "伤害程度", count),
        option("事故地点统计", "sgdd", "事故地点", count),
    };
    return c;
}

} // namespace

const StatisticsConfig &statisticsConfig(StatisticsKind kind)
{
    static const StatisticsConfig configs[] = {accidents(), parties(), casualties()};
    return configs[int(kind)];
}

} // namespace tv
