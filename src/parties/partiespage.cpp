/*
 * Builds the parties tab page as one plain widget holding five group-box frames and a command bar.
 * The identity and accident frames lay out through Rows, and the fees, decision and approval
 * frames through grids. Each frame goes through placeFrame, which moves it in twips and hides it
 * when it sits at kHiddenLeftTwips, as the decision and approval frames do. Most controls come
 * from createArrayMember under an array name and an index. Widths are set from sample strings
 * through sizeToText or fitToText rather than fixed pixels. The page only creates and lays out its
 * controls.
 */
#include "parties/partiespage.h"

#include "casefile/casetab.h"
#include "parties/partylists.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/multilinetext.h"
#include "platform/panels.h"
#include "platform/textroom.h"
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
#include <QVBoxLayout>

namespace tv {

namespace {

// The frames run to the right end of the page.
constexpr double kFrameWidth = kCaseTabsWidth - 2 * kFrameLeft - 80;

// The longest values the boxes typically hold; each box is made wide enough
// to show its value whole.
const QString kName = QStringLiteral("欧阳长风");
// The party's own name also holds minority names of ten characters.
const QString kPartyName = QStringLiteral("阿卜杜热合曼·买买提");
const QString kIdentity = QStringLiteral("41010219800229123X");
const QString kBirth = QStringLiteral("1980年12月28日");
// Three digits, so an age of 100 fits.
const QString kAge = QStringLiteral("100");
const QString kNation = QStringLiteral("维吾尔族");
const QString kEducation = QStringLiteral("大学本科");
const QString kPhone = QStringLiteral("0371-12345678");
const QString kLicenceClass = QStringLiteral("A1A2D");
const QString kFileNumber = QStringLiteral("410100123456");
const QString kYears = QStringLiteral("45");
const QString kAuthority = QStringLiteral("郑州市公安局交通警察支队");
const QString kCode = QStringLiteral("12345");
const QString kPlate = QStringLiteral("豫A·12345挂");
const QString kAmount = QStringLiteral("1234567.89");
// The total of fourteen items runs a digit longer.
const QString kTotal = QStringLiteral("12345678.90");
// Three digits, so a full 100 share fits.
const QString kShare = QStringLiteral("100");
const QString kPlace = QStringLiteral("郑州市二七区大学路");
const QString kPolicy = QStringLiteral("PDAA202641010000123456");
const QString kUnit = QStringLiteral("郑州大学第一附属医院");
const QString kItemName = QStringLiteral("精神损害抚慰金");
// Processing mode: a combined penalty, a bank branch, a fine.
const QString kPenalty = QStringLiteral("处警告，并处罚款二千元，暂扣机动车驾驶证六个月，并处行政拘留十五日。");
const QString kLaw = QStringLiteral("道路交通安全法实施条例");
const QString kPayPlace = QStringLiteral("中国农业银行城关镇支行");
const QString kFine = QStringLiteral("12345.67");
// Half a violation text of 30 characters: the text wraps onto a second row.
const QString kHalfViolation = QStringLiteral("驾驶机动车违反道路交通信号灯通");

// Label/control pairs placed left to right, a row at a time.
class Rows {
public:
    // The constructor installs the vertical layout on the frame and opens the first row, so m_row
    // is never null when add is called.
    explicit Rows(QWidget *frame) : m_frame(frame), m_rows(new QVBoxLayout(frame))
    {
        m_rows->setContentsMargins(6, 2, 6, 2);
        m_rows->setSpacing(2);
        newRow();
    }
    void newRow()
    {
        // Rows already filled stay as they are; only later calls land in the new row.
        m_row = new QHBoxLayout;
        m_rows->addLayout(m_row);
    }
    // A control with its caption, just wide enough for `sample`.
    QWidget *add(const QString &caption, QWidget *control, const QString &sample)
    {
        sizeToText(control, sample);
        return place(caption, control, 0);
    }
    // A control that takes the free room of the row, at least wide enough
    // for `sample` when one is given.
    QWidget *addWide(const QString &caption, QWidget *control, const QString &sample = QString())
    {
        // Without a sample the control gets no least width and takes only what the stretch gives
        // it.
        if (!sample.isEmpty())
            fitToText(control, sample);
        return place(caption, control, 1);
    }
    // A coded list sized to its longest entry.
    QWidget *addList(const QString &caption, QComboBox *combo)
    {
        // The combo must already be filled when this is called, because its entries decide the
        // width; partyCombo fills them at creation.
        return add(caption, combo, longestEntry(combo));
    }
    void addViolationText(QLabel *label)
    {
        // Wrapping, plus a width fitted to half of a 30-character text, makes a long violation
        // text break onto a second line instead of widening the row. Stretch 1 lets the label take
        // any leftover room.
        label->setWordWrap(true);
        fitToText(label, kHalfViolation);
        m_row->addWidget(label, 1);
    }
    void addStretch() { m_row->addStretch(); }

private:
    QWidget *place(const QString &caption, QWidget *control, int stretch)
    {
        // The caption label always comes before its control and gets no stretch, so captions keep
        // their text width.
        auto *label = new QLabel(caption, m_frame);
        label->setBuddy(control);
        m_row->addWidget(label);
        m_row->addWidget(control, stretch);
        return control;
    }

    QWidget *m_frame;
    QVBoxLayout *m_rows;
    // It is null only until the constructor's newRow runs.
    QHBoxLayout *m_row = nullptr;
};

QGroupBox *frame(QWidget *page, const char *name, const char *caption, double left, double top,
                 double height)
{
    // Every caller here passes an empty caption. Each caller fixes the height in twips, and the
    // width is always kFrameWidth.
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
    // This sets only a maximum width, so the box may still shrink in its layout.
    b->setMaximumWidth(twipsToPixels(widthTwips));
    return b;
}

QComboBox *partyCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo2"), index);
    // There are three kinds by index. Coded lists keep each code as item data, plain lists hold
    // text only, and indexes with neither become editable pick lists.
    if (isCodedPartyCombo(index)) {
        for (const auto &[text, code] : partyComboEntries(index))
            c->addItem(text, code);
    } else if (const QStringList texts = partyComboTexts(index); !texts.isEmpty()) {
        c->addItems(texts);
    } else {
        // A pick list: the window fills it and lets phrases be typed.
        c->setEditable(true);
        // NoInsert keeps typed text out of the list, so the entries the window fills stay as they
        // are.
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    // Adding items to an empty combo selects the first one; setting -1 starts every party combo
    // blank.
    c->setCurrentIndex(-1);
    return c;
}

QComboBox *penaltyCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo3"), index);
    // These combos start empty. Being editable with NoInsert lets a value be typed without adding
    // it to the list.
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
    // Sits 60 twips down and 2160 high. It holds four rows of party details and three violation
    // codes, each code followed by the label for its text.
    auto *f = frame(page, "SSFrame2", "", kFrameLeft, 60, 2160);
    Rows r(f);
    // The Text2 indices are not in screen order. The index, not the position, names each box, so
    // moving a box keeps its index.
    r.add(QStringLiteral("当事人名"), box(f, "Text2", 0), kPartyName);
    r.addList(QStringLiteral("性别"), partyCombo(f, 12));
    r.add(QStringLiteral("身份证号"), box(f, "Text2", 1), kIdentity);
    r.add(QStringLiteral("出生"), box(f, "Text2", 14), kBirth);
    r.add(QStringLiteral("年龄"), box(f, "Text2", 3), kAge);
    r.add(QStringLiteral("民族"), partyCombo(f, 146), kNation);
    r.add(QStringLiteral("文化"), partyCombo(f, 130), kEducation);
    // The stretch packs the first row's pairs to the left; the later rows fill out through their
    // wide boxes or violation labels instead.
    r.addStretch();
    r.newRow();
    r.add(QStringLiteral("联系电话"), box(f, "Text2", 17), kPhone);
    r.addWide(QStringLiteral("户籍住址"), box(f, "Text2", 7));
    r.addList(QStringLiteral("证种"), partyCombo(f, 7));
    r.add(QStringLiteral("证类"), partyCombo(f, 147), kLicenceClass);
    r.newRow();
    r.add(QStringLiteral("档案号"), box(f, "Text2", 6), kFileNumber);
    r.add(QStringLiteral("驾龄"), box(f, "Text2", 4), kYears);
    r.addWide(QStringLiteral("发证机关"), box(f, "Text2", 16), kAuthority);
    r.add(QStringLiteral("1.违法代码"), box(f, "Text2", 8), kCode);
    // Label41 wraps, so a long text for code 1 makes the third row taller.
    r.addViolationText(label(f, "Label41"));
    r.newRow();
    r.add(QStringLiteral("2.违法代码"), box(f, "Text2", 9), kCode);
    // Codes 2 and 3 share the fourth row, and their two labels split the free room equally at
    // stretch 1.
    r.addViolationText(label(f, "Label30"));
    r.add(QStringLiteral("3.违法代码"), box(f, "Text2", 5), kCode);
    r.addViolationText(label(f, "Label7"));
}

void buildAccident(QWidget *page)
{
    // The decision frame is built at the same kUpperFrameTop and is hidden by placeFrame, so the
    // two frames share this place.
    auto *f = frame(page, "SSFrame5", "", kFrameLeft, kUpperFrameTop, 2700);
    Rows r(f);
    r.addList(QStringLiteral("认定责任"), partyCombo(f, 0));
    r.addList(QStringLiteral("交通方式"), partyCombo(f, 1));
    // The Text2 indices here (13, 26, 27, 2, 10, 11, 15, 12) and the Combo2 indices do not repeat
    // those of the identity frame, so each index names one control on the page.
    r.add(QStringLiteral("车牌号码"), box(f, "Text2", 13), kPlate);
    r.addList(QStringLiteral("驾车人类型"), partyCombo(f, 5));
    r.addList(QStringLiteral("出行目的"), partyCombo(f, 6));
    r.addList(QStringLiteral("行驶方向"), partyCombo(f, 15));
    r.addStretch();
    r.newRow();
    r.addWide(QStringLiteral("出发地"), box(f, "Text2", 26));
    r.addWide(QStringLiteral("目的地"), box(f, "Text2", 27));
    r.add(QStringLiteral("承担比例"), box(f, "Text2", 2), kShare);
    r.add(QStringLiteral("承担金额"), box(f, "Text2", 10), kAmount);
    r.newRow();
    r.addList(QStringLiteral("车辆损坏"), partyCombo(f, 8));
    r.add(QStringLiteral("车损金额"), box(f, "Text2", 11), kAmount);
    r.addList(QStringLiteral("车保险"), partyCombo(f, 11));
    r.addWide(QStringLiteral("保单号"), box(f, "Text2", 15), kPolicy);
    r.newRow();
    r.addList(QStringLiteral("伤害程度"), partyCombo(f, 10));
    r.addList(QStringLiteral("损伤部位"), partyCombo(f, 9));
    r.addWide(QStringLiteral("受伤情况"), box(f, "Text2", 12));
    // A combo can take the wide slot too; the sample only sets its least width.
    r.addWide(QStringLiteral("诊断单位"), partyCombo(f, 149), kUnit);
    r.newRow();
    r.add(QStringLiteral("伤残级"), partyCombo(f, 148), QStringLiteral("十级"));
    r.addList(QStringLiteral("同意调解"), partyCombo(f, 13));
    r.addList(QStringLiteral("事故原因"), partyCombo(f, 14));
    r.addStretch();
}

void buildFees(QWidget *page)
{
    // Uses a grid instead of Rows so the amount boxes of items 1 to 12 line up in columns.
    auto *f = frame(page, "SSFrame16", "", kFrameLeft, kFeeFrameTop, 2000);
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    const char *items[] = {"1、医药费：", "2、误工费：", "3、住院伙食补助费：", "4、护理费：",
                           "5、残疾赔偿金：", "6、残疾辅助器具费：", "7、丧葬费：",
                           "8、死亡补偿费：", "9、被抚养人生活费：", "10、交通费：",
                           "11、住宿费：", "12、车辆修理费："};
    // Every amount box, items 1 to 14, is sized to kAmount.
    const auto amountBox = [](QWidget *parent, int index) {
        QLineEdit *b = box(parent, "Text36", index);
        sizeToText(b, kAmount);
        return b;
    };
    // Four items to a row, each a caption column and a box column.
    for (int i = 0; i < 12; ++i) {
        auto *caption = createArrayMember<QLabel>(f, QStringLiteral("Label31"), i);
        caption->setText(QString::fromUtf8(items[i]));
        QLineEdit *amount = amountBox(f, i);
        caption->setBuddy(amount);
        // Item i goes to row i / 4, with its caption in column (i % 4) * 2 and its box one column
        // to the right. For example, item 6 (i = 5) lands in row 1, columns 2 and 3, so rows 0 to
        // 2 hold items 1 to 12.
        grid->addWidget(caption, i / 4, (i % 4) * 2, Qt::AlignRight);
        grid->addWidget(amount, i / 4, (i % 4) * 2 + 1);
    }
    // Items 13 and 14: a free name, then the amount, over a box column and
    // the next caption column.
    int column = 0;
    // Each tuple holds the Label31 index, the name box's Text36 index and then the amount's Text36
    // index. Item 13 uses name box 15 and amount 12, and item 14 uses name box 14 and amount 13,
    // after the 0 to 11 of items 1 to 12.
    for (const auto &[labelIndex, nameBox, amount] : {std::tuple{12, 15, 12}, std::tuple{13, 14, 13}}) {
        auto *caption = createArrayMember<QLabel>(f, QStringLiteral("Label31"), labelIndex);
        caption->setText(QString::number(labelIndex + 1) + QStringLiteral("、"));
        auto *pair = new QWidget(f);
        auto *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        QLineEdit *name = box(pair, "Text36", nameBox);
        fitToText(name, kItemName);
        const QString item = QStringLiteral("第%1项").arg(labelIndex + 1);
        name->setAccessibleName(item + QStringLiteral("名称"));
        row->addWidget(name, 1);
        QWidget *itemAmount = amountBox(pair, amount);
        itemAmount->setAccessibleName(item + QStringLiteral("金额"));
        row->addWidget(itemAmount);
        caption->setBuddy(name);
        // In row 3, item 13 takes caption column 0 and box columns 1–2. Column then steps by 4, so
        // item 14 takes caption column 4 and columns 5–6.
        grid->addWidget(caption, 3, column, Qt::AlignRight);
        grid->addWidget(pair, 3, column + 1, 1, 2);
        column += 4;
    }
    auto *totalCell = new QWidget(f);
    auto *totalRow = new QHBoxLayout(totalCell);
    totalRow->setContentsMargins(0, 0, 0, 0);
    // Label31 index 28 keeps the total's caption in the item captions' array. Its box, Text37, is
    // a lone widget named directly rather than an array member.
    auto *total = createArrayMember<QLabel>(totalCell, QStringLiteral("Label31"), 28);
    total->setText(QStringLiteral("合计"));
    auto *sum = new QLineEdit(totalCell);
    sum->setObjectName(QStringLiteral("Text37"));
    sizeToText(sum, kTotal);
    total->setBuddy(sum);
    totalRow->addStretch();
    totalRow->addWidget(total);
    totalRow->addWidget(sum);
    // The total sits in column 7 after item 14. The stretch on the empty column 8 takes the spare
    // width, so the filled columns keep their content width on the left.
    grid->addWidget(totalCell, 3, 7);
    grid->setColumnStretch(8, 1);
}

void buildDecision(QWidget *page)
{
    // Built at kHiddenLeftTwips, so placeFrame hides it as soon as it is made.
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
        // 5 - i gives the year Text12(5), the month 4 and the day 3. The year box is 800 twips
        // wide and the others 500. The approval frame uses indices 0 to 2 for its own date.
        head->addWidget(shortBox(f, "Text12", 5 - i, i == 0 ? 800 : 500));
        head->addWidget(new QLabel(QString::fromUtf8(units[i]), f));
    }
    head->addStretch();
    grid->addLayout(head, 0, 0, 1, 12);

    const QStringList captions{QStringLiteral("法律"), QStringLiteral("条"), QStringLiteral("款"),
                               QStringLiteral("项"), QStringLiteral("处罚"), QStringLiteral("罚款"),
                               QStringLiteral("记分"), QStringLiteral("缴款期限"),
                               QStringLiteral("缴款地点")};
    // These are the header captions over columns 1 to 9; column 0 is left for the row captions.
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(new QLabel(captions.at(c), f), 1, c + 1);
    struct Row {
        const char *caption;
        int law, article, clause, item, penalty, fine, points, days, place;
    };
    // Each row gives its Combo3 and Text3 indices column by column. The third row's -1 for days
    // and place means it gets neither control.
    const Row rows[] = {{"第一条", 140, 1, 7, 8, 141, 11, 12, 9, 142},
                        {"第二条", 143, 13, 14, 15, 144, 17, 18, 16, 145},
                        {"第三条", 129, 22, 23, 24, 139, 4, 3, -1, -1}};
    int r = 2;
    for (const Row &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), f), r, 0);
        QComboBox *law = penaltyCombo(f, row.law);
        fitToText(law, kLaw);
        grid->addWidget(law, r, 1);
        grid->addWidget(shortBox(f, "Text3", row.article), r, 2);
        grid->addWidget(shortBox(f, "Text3", row.clause), r, 3);
        grid->addWidget(shortBox(f, "Text3", row.item), r, 4);
        QComboBox *penalty = penaltyCombo(f, row.penalty);
        fitToText(penalty, kPenalty);
        grid->addWidget(penalty, r, 5);
        QLineEdit *fine = box(f, "Text3", row.fine);
        sizeToText(fine, kFine);
        grid->addWidget(fine, r, 6);
        grid->addWidget(shortBox(f, "Text3", row.points), r, 7);
        // Rows with a term get a days box preset to 15 and a pay-place combo. The third row leaves
        // columns 8 and 9 empty.
        if (row.days >= 0) {
            auto *days = shortBox(f, "Text3", row.days);
            days->setText(QStringLiteral("15"));
            grid->addWidget(days, r, 8);
            QComboBox *place = penaltyCombo(f, row.place);
            fitToText(place, kPayPlace);
            grid->addWidget(place, r, 9);
        }
        ++r;
    }
    // The last row fills only the article, clause and item columns 2 to 4, using Text3 indices 19
    // to 21.
    grid->addWidget(new QLabel(QStringLiteral("并依据第"), f), r, 0);
    grid->addWidget(shortBox(f, "Text3", 19), r, 2);
    grid->addWidget(shortBox(f, "Text3", 20), r, 3);
    grid->addWidget(shortBox(f, "Text3", 21), r, 4);
    // Spare width goes 3:4:2 to the law, penalty and pay-place columns.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(5, 4);
    grid->setColumnStretch(9, 2);
}

void buildApproval(QWidget *page)
{
    // Also built at kHiddenLeftTwips, so it starts hidden like the decision frame.
    auto *f = frame(page, "SSFrame3", "", kHiddenLeftTwips, kApprovalFrameTop, 1900);
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    auto *facts = new MultiLineBox(f);
    // The literal string "Text3(0)" is set as the name, rather than the box being made by
    // createArrayMember. The decision frame's Text3 boxes start at index 1.
    facts->setObjectName(QStringLiteral("Text3(0)"));
    grid->addWidget(new QLabel(QStringLiteral("违法事实"), f), 0, 0);
    // The facts box spans rows 0–1 and columns 1–9, so it takes the full width to the right of its
    // caption.
    grid->addWidget(facts, 0, 1, 2, 9);
    auto *evidence = new QHBoxLayout;
    evidence->addWidget(new QLabel(QStringLiteral("证据："), f));
    const char *kinds[] = {"受害陈述", "视听资料", "证人证言", "陈述和申辩",
                           "鉴定结论", "勘验、检查笔录", "书证"};
    for (int i = 0; i < 7; ++i) {
        // Check11 indices 0 to 6 follow the order of kinds.
        auto *check = createArrayMember<QCheckBox>(f, QStringLiteral("Check11"), i);
        check->setText(QString::fromUtf8(kinds[i]));
        evidence->addWidget(check);
    }
    evidence->addStretch();
    grid->addLayout(evidence, 2, 0, 1, 10);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(new QLabel(QStringLiteral("审批表编号"), f));
    // Text3 index 2 is not used by the decision frame. It is preset to 00000 and held to five
    // characters, like the decision number.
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
    // The bar is not a frame: it is placed with setGeometry at 7150 twips without going through
    // placeFrame, so it is always shown.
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
    // Row 0 holds the eight first buttons in columns 0–7 and the counter in column 8. Row 1 holds
    // nine buttons and then the selector in column 9.
    int c = 0;
    for (const auto &[name, caption] : first)
        grid->addWidget(button(bar, QString::fromLatin1(name), caption), 0, c++);
    // The counter: the numbers stand in the gaps of its caption.
    auto *counter = label(bar, "Label5(0)", "共  人第   人");
    const QFontMetrics metrics(counter->font());
    // The label is fixed to its caption's width plus 2 px and its height plus 4, so the number
    // labels placed inside it by pixel keep their spot.
    counter->setFixedSize(metrics.horizontalAdvance(counter->text()) + 2, metrics.height() + 4);
    const auto gapLabel = [&](const char *name, const QString &before, const QString &gap) {
        auto *number = label(counter, name, "0");
        number->setAlignment(Qt::AlignCenter);
        // Each number, starting as "0", begins 2 px before its gap and is 4 px wider than the gap,
        // overlapping the characters on each side by 2 px. Label6 covers the two spaces after 共
        // and Label8 the three after 共  人第.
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
    // The selector starts blank, so no row is chosen until the user picks one. All three items are
    // the same length, so the first sets the width.
    selector->setCurrentIndex(-1);
    sizeToText(selector, selector->itemText(0));
    // Every print of the tab starts from the selector: it says so.
    auto *selectorCaption = label(bar, "lblCombo10", "选择违法行为打印：");
    selectorCaption->setBuddy(selector);
    auto *selectorCell = new QHBoxLayout;
    selectorCell->addWidget(selectorCaption);
    selectorCell->addWidget(selector);
    grid->addLayout(selectorCell, 1, c);
}

} // namespace

void placeFrame(QWidget *frame, double left, double top)
{
    // A frame at kHiddenLeftTwips or further left is hidden; any left beyond it shows the frame.
    moveTwips(frame, left, top);
    // A frame wider than the distance it is moved out would still show its
    // right end.
    frame->setVisible(left > kHiddenLeftTwips);
}

QWidget *buildPartiesPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // Qt's default focus chain follows creation order, so this call order is also the tab order
    // from frame to frame.
    buildIdentity(page);
    buildAccident(page);
    buildFees(page);
    buildDecision(page);
    buildApproval(page);
    buildCommands(page);
    return page;
}

} // namespace tv
