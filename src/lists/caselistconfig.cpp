/*
 * Builds the three list setups once and hands them out by kind, and turns a kind and a handed-over
 * case number into the list's opening query. accidents(), parties() and casualties() fill one
 * CaseListConfig each; the two detail lists start from detailList(), and all three take their
 * buttons from buttons(). caseListConfig() keeps each result in a function-local static, so a
 * returned reference stays valid for the rest of the program.
 */
#include "lists/caselistconfig.h"

namespace tv {

namespace {

// Captions and fields come in as UTF-8 literals; the width is in twips, the unit the window
// compares with a measured typical value when it widens a column.
DataGridColumn col(const char *caption, const char *field, double width)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(field), QString(), true, width, dbgGeneral};
}

// Typical longest values of the key columns.
const QString kCaseNumber = QStringLiteral("202400001");
// tbsj and spsj are measured with kDate, which has no time part, so they need less room than sgsj.
const QString kTime = QStringLiteral("2024-12-28 23:59:59");
const QString kDate = QStringLiteral("2024-12-28"); // a date column shows no time
const QString kName = QStringLiteral("欧阳长风");
const QString kIdentity = QStringLiteral("41010219800229123X");
// Used only for the party list's cphm; it is not in wholeFields, so it widens only as far as the
// wide paper allows.
const QString kPlate = QStringLiteral("豫A·12345挂");

// Every list gets the same three buttons, plus its case button at caseLeft. Only the accident list
// passes openers as true; the window connects the two opener buttons only when it finds them.
QList<CaseListButton> buttons(double caseLeft, bool openers)
{
    QList<CaseListButton> b{
        {kCloseButton, QStringLiteral("关闭"), 120, 855},
        {kPrintButton, QStringLiteral("打印"), 960, 855},
        {kRefreshButton, QStringLiteral("刷新"), 1800, 855},
        {kCaseButton, QStringLiteral("事故详细信息"), caseLeft, 1215},
    };
    if (openers) {
        b.append({kPartiesButton, QStringLiteral("当事人信息"), 7920, 1215});
        b.append({kCasualtiesButton, QStringLiteral("其他人员信息"), 9960, 1215});
    }
    return b;
}

CaseListConfig accidents()
{
    CaseListConfig c;
    c.kind = CaseListKind::Accidents;
    c.formName = QStringLiteral("Frmvxlmcx");
    c.windowCaption = QStringLiteral("交通事故信息查询数据");
    c.titleCaption = QStringLiteral("交 通 事 故 信 息 查 询");
    c.view = QStringLiteral("sgcx2");
    c.columns = {
        col("登记编号", "sgbh", 990),    col("事故时间", "sgsj", 960),
        col("事故地点", "sgdd", 1545),   col("当事人伤亡数", "swrs", 1230),
        col("其它伤亡数", "swrys", 1020), col("损坏车辆数", "clshs", 1095),
        col("直接损失", "zjss", 1035),   col("事故分类", "sgdj", 885),
        col("主要当事人", "xm1", 1020),  col("当事人数", "rc1", 870),
        col("赔偿方式", "pcfa", 1515),   col("事故原因", "txt", 1440),
        col("主要承办人", "cbr", 1515),  col("处理方式", "clfs", 1515),
        col("立案时间", "tbsj", 1515),   col("审批时间", "spsj", 1515),
    };
    c.typicalValues = {{QStringLiteral("sgbh"), kCaseNumber}, {QStringLiteral("sgsj"), kTime},
                       {QStringLiteral("xm1"), kName},        {QStringLiteral("cbr"), kName},
                       {QStringLiteral("tbsj"), kDate},       {QStringLiteral("spsj"), kDate}};
    // Of the six widened fields, only sgsj, tbsj and spsj are left to share the wide paper's
    // remaining room.
    c.wholeFields = {QStringLiteral("sgbh"), QStringLiteral("xm1"), QStringLiteral("cbr")};
    c.buttons = buttons(5760, true);
    return c;
}

const QString kWait = QStringLiteral("正在导入市直驾驶员市区违章详细信息,请稍候...");

// The party and casualty lists: filtered by the chosen case, keys seen by
// the window first, title shown in the status bar when active.
CaseListConfig detailList(CaseListKind kind, const QString &form, const QString &caption,
                          const QString &view)
{
    CaseListConfig c;
    c.kind = kind;
    c.formName = form;
    c.windowCaption = caption;
    c.titleCaption = caption;
    c.view = view;
    // With a wait text the detail lists show a please-wait window while they read; the accident
    // list leaves it empty and shows none.
    c.waitText = kWait;
    c.filterable = true;
    c.keyPreview = true;
    c.statusOnActivate = true;
    return c;
}

CaseListConfig parties()
{
    CaseListConfig c = detailList(CaseListKind::Parties, QStringLiteral("Frmvxlmcx1"),
                                  QStringLiteral("交通事故当事人详情信息查询"),
                                  QStringLiteral("sgdsrcx"));
    c.columns = {
        col("事故编号", "sgbh", 1005), col("当事人", "xm", 690),      col("性别", "xb", 420),
        col("年龄", "nl", 435),        col("单位地址", "dwdz", 1980), col("身份证号", "sfzh", 1950),
        col("档案号", "dah", 990),     col("交通方式", "jtfss", 1035), col("车牌号码", "cphm", 1110),
        col("伤害程度", "sh", 945),    col("车辆损坏", "ch", 1515),   col("事故时间", "sgsj", 1050),
        col("事故地点", "sgdd", 1620), col("事故等级", "sgdj", 870),  col("责任", "zr", 555),
    };
    c.typicalValues = {{QStringLiteral("sgbh"), kCaseNumber}, {QStringLiteral("xm"), kName},
                       {QStringLiteral("sfzh"), kIdentity},   {QStringLiteral("cphm"), kPlate},
                       {QStringLiteral("sgsj"), kTime}};
    c.wholeFields = {QStringLiteral("sgbh"), QStringLiteral("xm"), QStringLiteral("sfzh")};
    c.buttons = buttons(6360, false);
    return c;
}

CaseListConfig casualties()
{
    CaseListConfig c = detailList(CaseListKind::Casualties, QStringLiteral("Frmvxlmcx2"),
                                  QStringLiteral("交通事故涉及伤亡人员详情信息查询"),
                                  QStringLiteral("sgcx3"));
    c.columns = {
        col("事故编号", "sgbh", 1005), col("当事人", "xm", 690),      col("性别", "xb", 420),
        col("年龄", "nl", 435),        col("人员类型", "rylx", 1980), col("伤害程度", "shcd", 1950),
        col("交通方式", "jtfs", 990),  col("出行目的", "cxmd", 1035), col("事故时间", "sgsj", 1050),
        col("事故地点", "sgdd", 1620),
    };
    c.typicalValues = {{QStringLiteral("sgbh"), kCaseNumber}, {QStringLiteral("xm"), kName},
                       {QStringLiteral("sgsj"), kTime}};
    c.wholeFields = {QStringLiteral("sgbh"), QStringLiteral("xm")};
    c.buttons = buttons(6240, false);
    return c;
}

} // namespace

// The first call builds all three statics, whatever kind is asked. A kind that no case of the
// switch matches falls through to the accident list.
const CaseListConfig &caseListConfig(CaseListKind kind)
{
    static const CaseListConfig a = accidents();
    static const CaseListConfig p = parties();
    static const CaseListConfig c = casualties();
    switch (kind) {
    case CaseListKind::Parties:
        return p;
    case CaseListKind::Casualties:
        return c;
    case CaseListKind::Accidents:
        break;
    }
    return a;
}

CaseListQuery caseListQuery(CaseListKind kind, const QString &selectedCaseNumber)
{
    const CaseListConfig &config = caseListConfig(kind);
    // Example: the party list with 202400001 runs "SELECT * From sgdsrcx where sgbh=?" with the
    // number bound. An empty or one-character number, or the never-filterable accident list, runs
    // the bare query and reads every row.
    const QString all = QStringLiteral("SELECT * From ") + config.view;
    if (config.filterable && selectedCaseNumber.size() >= 2)
        return {all + QStringLiteral(" where sgbh=?"), {selectedCaseNumber}};
    return {all, {}};
}

} // namespace tv
