/*
 * Builds the widget of the filing tab. It has a header row with the year box, the case-number box
 * and three filing-date boxes, then a framed grid of labelled controls, then a row of command
 * buttons. Array controls are made through createArrayMember under the names Text1, Combo1,
 * DTPicker1 and Text12 with an index, and the tab's code later looks each one up by that name and
 * index. FormGrid places the label/control pairs left to right and wraps rows. The order of the
 * add calls is therefore both the screen order and the tab order.
 */
#include "casefile/filingpage.h"

#include "casefile/casestore.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/datebox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

// Lays out label/control pairs row by row, `columns` pairs to a row.
class FormGrid {
public:
    // The grid layout is installed on parent. columns counts label/control pairs per row, not grid
    // columns.
    FormGrid(QWidget *parent, int columns) : m_layout(new QGridLayout(parent)), m_columns(columns) {}

    // Each pair takes two grid columns: the label at m_column*2 and the control right after it,
    // spanning span*2-1 columns. With columns 4, a span-4 pair at column 0 puts its label in grid
    // column 0 and its control across columns 1 to 7. A pair that would overrun the row starts a
    // new row first.
    void add(const QString &label, QWidget *control, int span = 1)
    {
        if (m_column + span > m_columns)
            newRow();
        // The label's parent is the control's parent, and setBuddy lets the label's mnemonic move
        // focus to the control.
        auto *l = new QLabel(label, control->parentWidget());
        l->setBuddy(control);
        m_layout->addWidget(l, m_row, m_column * 2);
        m_layout->addWidget(control, m_row, m_column * 2 + 1, 1, span * 2 - 1);
        m_column += span;
    }
    void newRow()
    {
        if (m_column > 0) {
            ++m_row;
            m_column = 0;
        }
    }

private:
    QGridLayout *m_layout;
    int m_columns;
    int m_row = 0;
    int m_column = 0;
};

// A line edit in the Text1 array, found later as control<QLineEdit>("Text1", index).
QLineEdit *text1(QWidget *parent, int index)
{
    return createArrayMember<QLineEdit>(parent, QStringLiteral("Text1"), index);
}

// An editable Combo1 member that never adds typed text to its list. What is typed stays only as
// the edit text, which the tab reads with currentText.
QComboBox *pickCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo1"), index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A Combo1 member filled from codeComboEntries(index), with each entry's text shown and its code
// stored as item data. It starts with no selection, which the tab reads as no code.
QComboBox *codeCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo1"), index);
    for (const auto &[text, code] : codeComboEntries(index))
        c->addItem(text, code);
    c->setCurrentIndex(-1);
    return c;
}

// A DateBox in the DTPicker1 array, shown to the minute with a calendar popup.
QDateTimeEdit *picker(QWidget *parent, int index)
{
    auto *p = createArrayMember<DateBox>(parent, QStringLiteral("DTPicker1"), index);
    p->setDisplayFormat(QStringLiteral("yyyy年M月d日 HH时mm分"));
    p->setCalendarPopup(true);
    return p;
}

// The objectName is Latin-1 and the caption is UTF-8. A "&" in the caption marks the mnemonic.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    return commandButton(QString::fromUtf8(caption), QString::fromLatin1(name), parent);
}

QLabel *small(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

// The page is created with parent as its parent. Every control is a descendant of the page, so it
// can be found by name.
QWidget *buildFilingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *outer = new QVBoxLayout(page);

    // Case number, year and filing date.
    auto *head = new QHBoxLayout;
    auto *textnd = new QLineEdit(page);
    textnd->setObjectName(QStringLiteral("Textnd"));
    // Textnd holds a four-character year. Textkg holds up to nine characters, the length that the
    // save and Textkg_Validate require of a case number.
    textnd->setMaxLength(4);
    auto *textkg = new QLineEdit(page);
    textkg->setObjectName(QStringLiteral("Textkg"));
    textkg->setMaxLength(9);
    textkg->setAccessibleName(QStringLiteral("事故登记编号"));
    head->addWidget(small("处理年度", page));
    head->addWidget(textnd);
    head->addWidget(small("第", page));
    head->addWidget(textkg);
    head->addWidget(small("号", page));
    head->addStretch();
    const char *dateUnits[] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        // Text12 members 18, 19 and 20 hold the filing year, month and day. The year box takes
        // four characters and the others two.
        auto *box = createArrayMember<QLineEdit>(page, QStringLiteral("Text12"), 18 + i);
        box->setMaxLength(i == 0 ? 4 : 2);
        if (i == 0)
            box->setAccessibleName(QStringLiteral("立案日期"));
        head->addWidget(box);
        head->addWidget(small(dateUnits[i], page));
    }
    outer->addLayout(head);

    auto *frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    FormGrid grid(frame, 4);
    grid.add(QStringLiteral("接报时间"), picker(frame, 0), 2);
    grid.add(QStringLiteral("事故时间"), picker(frame, 1), 2);
    grid.add(QStringLiteral("接报内容"), text1(frame, 0), 4);
    grid.add(QStringLiteral("事故地点"), text1(frame, 5), 4);
    grid.add(QStringLiteral("路名"), pickCombo(frame, 134));
    grid.add(QStringLiteral("路号"), pickCombo(frame, 137));
    grid.add(QStringLiteral("公里"), text1(frame, 12));
    grid.add(QStringLiteral("米数"), text1(frame, 13));
    grid.add(QStringLiteral("伤亡人数  死亡"), text1(frame, 11));
    grid.add(QStringLiteral("重伤"), text1(frame, 1));
    grid.add(QStringLiteral("轻伤"), text1(frame, 4));
    grid.newRow();
    grid.add(QStringLiteral("损失车辆  机动车"), text1(frame, 14));
    grid.add(QStringLiteral("非机动车"), text1(frame, 15));
    grid.add(QStringLiteral("直接损失"), text1(frame, 16));
    // An empty widget fills the pair after 直接损失, so the label 元 sits after the amount and the row
    // is full.
    grid.add(QStringLiteral("元"), new QWidget(frame));
    grid.add(QStringLiteral("伤损情况"), text1(frame, 7), 4);
    grid.add(QStringLiteral("报警人名"), text1(frame, 8));
    grid.add(QStringLiteral("性    别"), text1(frame, 9));
    grid.add(QStringLiteral("报警电话"), text1(frame, 10), 2);
    grid.add(QStringLiteral("住址单位"), text1(frame, 17), 4);
    grid.add(QStringLiteral("附    注"), text1(frame, 18), 4);
    grid.add(QStringLiteral("事故分类"), codeCombo(frame, 0));
    grid.add(QStringLiteral("事故现场"), codeCombo(frame, 2));
    grid.add(QStringLiteral("天气情况"), codeCombo(frame, 3));
    grid.add(QStringLiteral("主要原因"), codeCombo(frame, 10));
    grid.add(QStringLiteral("填报单位"), text1(frame, 6), 2);
    grid.add(QStringLiteral("填报人"), pickCombo(frame, 138));
    grid.add(QStringLiteral("接 报 人"), pickCombo(frame, 131));
    grid.add(QStringLiteral("接报方式"), pickCombo(frame, 132));
    grid.add(QStringLiteral("审核人"), pickCombo(frame, 133));
    grid.add(QStringLiteral("承办人"), pickCombo(frame, 135));
    // The two 承办人 combos, 135 and 136, are separate boxes. The filing register prints them joined.
    grid.add(QStringLiteral("承办人"), pickCombo(frame, 136));
    auto *procedure = pickCombo(frame, 130);
    // The procedure combo is the only pick combo given fixed items here, and it starts with none
    // selected.
    procedure->addItems({QStringLiteral("简易"), QStringLiteral("一般")});
    procedure->setCurrentIndex(-1);
    grid.add(QStringLiteral("处理程序"), procedure);
    grid.add(QStringLiteral("案    由"), pickCombo(frame, 197), 3);
    grid.add(QStringLiteral("受案人意见"), pickCombo(frame, 128), 4);
    // A stretch factor of 1 lets the frame take the spare height above the buttons.
    outer->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button(page, "SSCommand3", "新增(&A)"));
    buttons->addWidget(button(page, "SSCommand2", "保存(&V)"));
    buttons->addWidget(button(page, "SSCommand8", "删除(&C)"));
    buttons->addWidget(button(page, "SSCommand12", "受案登记表"));
    buttons->addWidget(button(page, "SSCommand23", "报案立案表"));
    buttons->addWidget(button(page, "SSCommand1", "退出(&Q)"));
    outer->addLayout(buttons);
    return page;
}

} // namespace tv
