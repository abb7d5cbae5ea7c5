#include "parties/partiespage.h"

#include "parties/partylists.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

constexpr double kFrameWidth = 11800;

// Label/control pairs placed row by row in a frame's grid.
class Pairs {
public:
    Pairs(QWidget *frame, int perRow) : m_grid(new QGridLayout(frame)), m_perRow(perRow)
    {
        m_grid->setContentsMargins(6, 4, 6, 4);
        m_grid->setVerticalSpacing(2);
    }
    void add(const QString &caption, QWidget *control, int span = 1)
    {
        add(caption.isEmpty() ? nullptr : new QLabel(caption, control->parentWidget()), control, span);
    }
    void add(QLabel *label, QWidget *control, int span = 1)
    {
        if (m_column + span > m_perRow) {
            ++m_row;
            m_column = 0;
        }
        if (label) {
            label->setBuddy(control);
            m_grid->addWidget(label, m_row, m_column * 2, Qt::AlignRight);
        }
        m_grid->addWidget(control, m_row, m_column * 2 + 1, 1, span * 2 - 1);
        m_column += span;
    }
    void addWidget(QWidget *w, int span = 1) { add(nullptr, w, span); }

private:
    QGridLayout *m_grid;
    int m_perRow;
    int m_row = 0;
    int m_column = 0;
};

QGroupBox *frame(QWidget *page, const char *name, const char *caption, double left, double top,
                 double height)
{
    auto *f = new QGroupBox(QString::fromUtf8(caption), page);
    f->setObjectName(QString::fromLatin1(name));
    f->resize(twipsToPixels(kFrameWidth), twipsToPixels(height));
    placeFrame(f, left, top);
    return f;
}

QLineEdit *box(QWidget *parent, const char *array, int index)
{
    return createArrayMember<QLineEdit>(parent, QString::fromLatin1(array), index);
}

// A short box of the processing frames (numbers, dates, article parts).
QLineEdit *shortBox(QWidget *parent, const char *array, int index, double widthTwips = 800)
{
    QLineEdit *b = box(parent, array, index);
    b->setMaximumWidth(twipsToPixels(widthTwips));
    return b;
}

QComboBox *partyCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo2"), index);
    if (isCodedPartyCombo(index)) {
        for (const auto &[text, code] : partyComboEntries(index))
            c->addItem(text, code);
    } else if (const QStringList texts = partyComboTexts(index); !texts.isEmpty()) {
        c->addItems(texts);
    } else {
        // A pick list: the window fills it and lets phrases be typed.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    c->setCurrentIndex(-1);
    return c;
}

QComboBox *penaltyCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo3"), index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLabel *label(QWidget *parent, const char *name, const char *caption = "")
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const char *caption)
{
    return commandButton(QString::fromUtf8(caption), name, parent);
}

void buildIdentity(QWidget *page)
{
    auto *f = frame(page, "SSFrame2", "", kFrameLeft, 60, 2160);
    Pairs p(f, 5);
    p.add(QStringLiteral("当事人名"), box(f, "Text2", 0));
    p.add(QStringLiteral("性别"), partyCombo(f, 12));
    p.add(QStringLiteral("身份证号"), box(f, "Text2", 1), 2);
    p.add(QStringLiteral("出生"), box(f, "Text2", 14));
    p.add(QStringLiteral("年龄"), box(f, "Text2", 3));
    p.add(QStringLiteral("民族"), partyCombo(f, 146));
    p.add(QStringLiteral("文化"), partyCombo(f, 130));
    p.add(QStringLiteral("联系电话"), box(f, "Text2", 17), 2);
    p.add(QStringLiteral("户籍住址"), box(f, "Text2", 7), 3);
    p.add(QStringLiteral("证种"), partyCombo(f, 7));
    p.add(QStringLiteral("证类"), partyCombo(f, 147));
    p.add(QStringLiteral("档案号"), box(f, "Text2", 6));
    p.add(QStringLiteral("驾龄"), box(f, "Text2", 4));
    p.add(QStringLiteral("发证机关"), box(f, "Text2", 16));
    p.add(QStringLiteral("1.违法代码"), box(f, "Text2", 8));
    p.addWidget(label(f, "Label41"));
    p.add(QStringLiteral("2.违法代码"), box(f, "Text2", 9));
    p.addWidget(label(f, "Label30"));
    p.add(QStringLiteral("3.违法代码"), box(f, "Text2", 5));
    p.addWidget(label(f, "Label7"), 2);
}

void buildAccident(QWidget *page)
{
    auto *f = frame(page, "SSFrame5", "", kFrameLeft, kUpperFrameTop, 2700);
    Pairs p(f, 5);
    p.add(QStringLiteral("认定责任"), partyCombo(f, 0));
    p.add(QStringLiteral("交通方式"), partyCombo(f, 1));
    p.add(QStringLiteral("车牌号码"), box(f, "Text2", 13));
    p.add(QStringLiteral("驾车人类型"), partyCombo(f, 5));
    p.add(QStringLiteral("出行目的"), partyCombo(f, 6));
    p.add(QStringLiteral("行驶方向"), partyCombo(f, 15));
    p.add(QStringLiteral("出发地"), box(f, "Text2", 26));
    p.add(QStringLiteral("目的地"), box(f, "Text2", 27));
    p.add(QStringLiteral("承担比例"), box(f, "Text2", 2));
    p.add(QStringLiteral("承担金额"), box(f, "Text2", 10));
    p.add(QStringLiteral("车辆损坏"), partyCombo(f, 8));
    p.add(QStringLiteral("车损金额"), box(f, "Text2", 11));
    p.add(QStringLiteral("车保险"), partyCombo(f, 11));
    p.add(QStringLiteral("保单号"), box(f, "Text2", 15));
    p.add(QStringLiteral("伤害程度"), partyCombo(f, 10));
    p.add(QStringLiteral("损伤部位"), partyCombo(f, 9));
    p.add(QStringLiteral("受伤情况"), box(f, "Text2", 12), 2);
    p.add(QStringLiteral("诊断单位"), partyCombo(f, 149));
    p.add(QStringLiteral("伤残级"), partyCombo(f, 148));
    p.add(QStringLiteral("同意调解"), partyCombo(f, 13));
    p.add(QStringLiteral("事故原因"), partyCombo(f, 14), 2);
}

void buildFees(QWidget *page)
{
    auto *f = frame(page, "SSFrame16", "", kFrameLeft, kFeeFrameTop, 2000);
    Pairs p(f, 5);
    const char *items[] = {"1、医药费：", "2、误工费：", "3、住院伙食补助费：", "4、护理费：",
                           "5、残疾赔偿金：", "6、残疾辅助器具费：", "7、丧葬费：",
                           "8、死亡补偿费：", "9、被抚养人生活费：", "10、交通费：",
                           "11、住宿费：", "12、车辆修理费："};
    for (int i = 0; i < 12; ++i) {
        auto *caption = createArrayMember<QLabel>(f, QStringLiteral("Label31"), i);
        caption->setText(QString::fromUtf8(items[i]));
        p.add(caption, box(f, "Text36", i));
    }
    // Items 13 and 14: a free name, then the amount.
    for (const auto &[labelIndex, nameBox, amountBox] : {std::tuple{12, 15, 12}, std::tuple{13, 14, 13}}) {
        auto *caption = createArrayMember<QLabel>(f, QStringLiteral("Label31"), labelIndex);
        caption->setText(QString::number(labelIndex + 1) + QStringLiteral("、"));
        auto *pair = new QWidget(f);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box(pair, "Text36", nameBox));
        row->addWidget(box(pair, "Text36", amountBox));
        p.add(caption, pair);
    }
    auto *total = createArrayMember<QLabel>(f, QStringLiteral("Label31"), 28);
    total->setText(QStringLiteral("合计"));
    auto *sum = new QLineEdit(f);
    sum->setObjectName(QStringLiteral("Text37"));
    p.add(total, sum);
}

void buildDecision(QWidget *page)
{
    auto *f = frame(page, "SSFrame7", "", kHiddenLeftTwips, kUpperFrameTop, 2800);
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("决定书编号"), f));
    auto *number = new QLineEdit(QStringLiteral("00000"), f);
    number->setObjectName(QStringLiteral("Text4"));
    number->setMaximumWidth(twipsToPixels(1000));
    number->setMaxLength(5);
    head->addWidget(number);
    head->addWidget(new QLabel(QStringLiteral("决定时间"), f));
    const char *units[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        head->addWidget(shortBox(f, "Text12", 5 - i, i == 0 ? 800 : 500));
        head->addWidget(new QLabel(QString::fromUtf8(units[i]), f));
    }
    head->addStretch();
    grid->addLayout(head, 0, 0, 1, 12);

    const QStringList captions{QStringLiteral("法律"), QStringLiteral("条"), QStringLiteral("款"),
                               QStringLiteral("项"), QStringLiteral("处罚"), QStringLiteral("罚款"),
                               QStringLiteral("记分"), QStringLiteral("缴款期限"),
                               QStringLiteral("缴款地点")};
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(new QLabel(captions.at(c), f), 1, c + 1);
    struct Row {
        const char *caption;
        int law, article, clause, item, penalty, fine, points, days, place;
    };
    const Row rows[] = {{"第一条", 140, 1, 7, 8, 141, 11, 12, 9, 142},
                        {"第二条", 143, 13, 14, 15, 144, 17, 18, 16, 145},
                        {"第三条", 129, 22, 23, 24, 139, 4, 3, -1, -1}};
    int r = 2;
    for (const Row &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), f), r, 0);
        grid->addWidget(penaltyCombo(f, row.law), r, 1);
        grid->addWidget(shortBox(f, "Text3", row.article), r, 2);
        grid->addWidget(shortBox(f, "Text3", row.clause), r, 3);
        grid->addWidget(shortBox(f, "Text3", row.item), r, 4);
        grid->addWidget(penaltyCombo(f, row.penalty), r, 5);
        grid->addWidget(shortBox(f, "Text3", row.fine), r, 6);
        grid->addWidget(shortBox(f, "Text3", row.points), r, 7);
        if (row.days >= 0) {
            auto *days = shortBox(f, "Text3", row.days);
            days->setText(QStringLiteral("15"));
            grid->addWidget(days, r, 8);
            grid->addWidget(penaltyCombo(f, row.place), r, 9);
        }
        ++r;
    }
    grid->addWidget(new QLabel(QStringLiteral("并依据第"), f), r, 0);
    grid->addWidget(shortBox(f, "Text3", 19), r, 2);
    grid->addWidget(shortBox(f, "Text3", 20), r, 3);
    grid->addWidget(shortBox(f, "Text3", 21), r, 4);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(5, 4);
    grid->setColumnStretch(9, 2);
}

void buildApproval(QWidget *page)
{
    auto *f = frame(page, "SSFrame3", "", kHiddenLeftTwips, kApprovalFrameTop, 1900);
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    auto *facts = new MultiLineBox(f);
    facts->setObjectName(QStringLiteral("Text3(0)"));
    grid->addWidget(new QLabel(QStringLiteral("违法事实"), f), 0, 0);
    grid->addWidget(facts, 0, 1, 2, 9);
    auto *evidence = new QHBoxLayout;
    evidence->addWidget(new QLabel(QStringLiteral("证据："), f));
    const char *kinds[] = {"受害陈述", "视听资料", "证人证言", "陈述和申辩",
                           "鉴定结论", "勘验、检查笔录", "书证"};
    for (int i = 0; i < 7; ++i) {
        auto *check = createArrayMember<QCheckBox>(f, QStringLiteral("Check11"), i);
        check->setText(QString::fromUtf8(kinds[i]));
        evidence->addWidget(check);
    }
    evidence->addStretch();
    grid->addLayout(evidence, 2, 0, 1, 10);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(new QLabel(QStringLiteral("审批表编号"), f));
    auto *approval = shortBox(f, "Text3", 2, 1000);
    approval->setText(QStringLiteral("00000"));
    approval->setMaxLength(5);
    numbers->addWidget(approval);
    numbers->addWidget(new QLabel(QStringLiteral("审批："), f));
    const char *units[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        numbers->addWidget(shortBox(f, "Text12", i, i == 0 ? 800 : 500));
        numbers->addWidget(new QLabel(QString::fromUtf8(units[i]), f));
    }
    numbers->addStretch();
    grid->addLayout(numbers, 3, 0, 1, 10);
}

void buildCommands(QWidget *page)
{
    auto *bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("partyCommands"));
    bar->setGeometry(twipsToPixels(kFrameLeft), twipsToPixels(7150), twipsToPixels(kFrameWidth),
                     twipsToPixels(900));
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    const std::pair<const char *, const char *> first[] = {
        {"SSCommand6", "新增(&A)"}, {"SSCommand7", "保存(&W)"}, {"SSCommand51", "删除(&C)"},
        {"SSCommand4", "上一个"},   {"SSCommand5", "下一个"},   {"SSCommand15", "处理"},
        {"SSCommand45", "重新处理"}, {"SSCommand16", "保存调解费用"}};
    const std::pair<const char *, const char *> second[] = {
        {"SSCommand11", "打印决定书"}, {"SSCommand13", "打印审批表"},
        {"SSCommand14", "打印告知书"}, {"SSCommand72", "打印回执"},
        {"SSCommand50", "调解汇总"},   {"SSCommand65", "伤残评定回执"},
        {"SSCommand73(0)", "认定书回执"}, {"SSCommand73(4)", "调解书回执"},
        {"SSCommand63", "讯问询问笔录"}};
    int c = 0;
    for (const auto &[name, caption] : first)
        grid->addWidget(button(bar, QString::fromLatin1(name), caption), 0, c++);
    // The counter: the numbers stand in the gaps of its caption.
    auto *counter = label(bar, "Label5(0)", "共  人第   人");
    const QFontMetrics metrics(counter->font());
    counter->setFixedSize(metrics.horizontalAdvance(counter->text()) + 2, metrics.height() + 4);
    const auto gapLabel = [&](const char *name, const QString &before, const QString &gap) {
        auto *number = label(counter, name, "0");
        number->setAlignment(Qt::AlignCenter);
        number->setGeometry(metrics.horizontalAdvance(before) - 2, 0,
                            metrics.horizontalAdvance(gap) + 4, counter->height());
    };
    gapLabel("Label6", QStringLiteral("共"), QStringLiteral("  "));
    gapLabel("Label8", QStringLiteral("共  人第"), QStringLiteral("   "));
    grid->addWidget(counter, 0, c);
    c = 0;
    for (const auto &[name, caption] : second)
        grid->addWidget(button(bar, QString::fromLatin1(name), caption), 1, c++);
    auto *selector = new QComboBox(bar);
    selector->setObjectName(QStringLiteral("Combo10"));
    selector->addItems({QStringLiteral("第一条"), QStringLiteral("第二条"), QStringLiteral("第三条")});
    selector->setCurrentIndex(-1);
    grid->addWidget(selector, 1, c);
}

} // namespace

void placeFrame(QWidget *frame, double left, double top)
{
    moveTwips(frame, left, top);
    // A frame wider than the distance it is moved out would still show its
    // right end.
    frame->setVisible(left > kHiddenLeftTwips);
}

QWidget *buildPartiesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    buildIdentity(page);
    buildAccident(page);
    buildFees(page);
    buildDecision(page);
    buildApproval(page);
    buildCommands(page);
    return page;
}

} // namespace tv
