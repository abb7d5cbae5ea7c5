/*
 * Builds the interview tab inside one frame and returns the control pointers in an
 * InterviewControls. All widgets are parented to the frame or the page. The person boxes are
 * placed from kPersonSlots into a grid holding up to four label-and-box pairs per row. Box layouts
 * below hold the people and times, the record text, the question-and-answer composer and the
 * command row. Controls that belong to a control array are made by createArrayMember with an array
 * name and index.
 */
#include "interviews/interviewpage.h"

#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/datebox.h"
#include "platform/multilinetext.h"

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

// Text52(14) to Text52(24) in the order they stand on the frame, with
// their labels and the columns of the grid they take.
struct PersonSlot {
    // Index in the Text52 array; index minus 14 is its position in InterviewControls::person.
    int index;
    const char *label;
    // Number of label-and-box pairs the slot takes; a box spanning n pairs covers 2n - 1 grid
    // columns.
    int span;
};
// Traced through the wrap rule: indices 16, 18, 24 and 17 fill row 0; 15 (span 2), 19 and 22 fill
// row 1; 14, 20, 21 and 23 each take a row of their own.
const PersonSlot kPersonSlots[] = {
    {16, "当事人", 1}, {18, "性别", 1},   {24, "民族", 1},   {17, "出生日期", 1},
    {15, "证号", 2},   {19, "文化", 1},   {22, "电话", 1},   {14, "户籍地", 4},
    {20, "现住址", 4}, {21, "单位", 4},   {23, "地点", 4},
};
constexpr int kGridPairs = 4;

// Editable combo that never adds typed text to its list.
QComboBox *pickCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo1"), index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// Only the date box, index 0, gets a calendar pop-up; the time boxes 2 and 3 do not.
QDateTimeEdit *picker(QWidget *parent, int index, const char *format)
{
    auto *p = createArrayMember<DateBox>(parent, QStringLiteral("DTPicker13"), index);
    p->setDisplayFormat(QString::fromUtf8(format));
    p->setCalendarPopup(index == 0);
    return p;
}

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    return commandButton(QString::fromUtf8(caption), QString::fromLatin1(name), parent);
}

QLabel *label(const char *text, QWidget *parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

} // namespace

InterviewControls buildInterviewPage(QWidget *parent)
{
    InterviewControls c;
    c.page = new QWidget(parent);
    auto *outer = new QVBoxLayout(c.page);
    auto *frame = new QFrame(c.page);
    frame->setObjectName(QStringLiteral("SSFrame19"));
    frame->setFrameShape(QFrame::StyledPanel);
    outer->addWidget(frame);
    auto *body = new QVBoxLayout(frame);

    // The interviewee.
    auto *grid = new QGridLayout;
    int row = 0;
    int column = 0;
    for (const PersonSlot &slot : kPersonSlots) {
        // The slot wraps to a new row if it would run past the fourth pair.
        if (column + slot.span > kGridPairs) {
            ++row;
            column = 0;
        }
        auto *box = createArrayMember<QLineEdit>(frame, QStringLiteral("Text52"), slot.index);
        c.person[size_t(slot.index - 14)] = box;
        auto *l = label(slot.label, frame);
        l->setBuddy(box);
        grid->addWidget(l, row, column * 2);
        // The box starts right after its label, so index 15 at column 0 with span 2 covers grid
        // columns 1 to 3.
        grid->addWidget(box, row, column * 2 + 1, 1, slot.span * 2 - 1);
        column += slot.span;
    }
    body->addLayout(grid);

    // Who, when.
    auto *who = new QHBoxLayout;
    c.interviewer = pickCombo(frame, 209);
    c.recorder = pickCombo(frame, 210);
    c.date = picker(frame, 0, "yyyy年MM月dd日");
    c.start = picker(frame, 2, "HH:mm");
    c.end = picker(frame, 3, "HH:mm");
    who->addWidget(label("询问人", frame));
    // Stretch 1 lets the two name combos share the spare width, while the date and time boxes keep
    // their size hints.
    who->addWidget(c.interviewer, 1);
    who->addWidget(label("记录人", frame));
    who->addWidget(c.recorder, 1);
    who->addWidget(label("询问日期", frame));
    who->addWidget(c.date);
    who->addWidget(label("开始时间", frame));
    who->addWidget(c.start);
    who->addWidget(label("结束时间", frame));
    who->addWidget(c.end);
    body->addLayout(who);

    c.text = new MultiLineBox(frame);
    c.text->setObjectName(QStringLiteral("Text53"));
    c.text->setAccessibleName(QStringLiteral("谈话记录"));
    // Stretch 1 gives the record text all spare height in the frame.
    body->addWidget(c.text, 1);

    // The composer: one question and its answer at a time.
    auto *composer = new QHBoxLayout;
    c.question = pickCombo(frame, 301);
    c.answer = new QLineEdit(frame);
    c.answer->setObjectName(QStringLiteral("Text51"));
    c.confirm = button(frame, "SSCommand17", "问答确认");
    composer->addWidget(label("问", frame));
    // Question and answer share the row's spare width in the ratio 2 to 3.
    composer->addWidget(c.question, 2);
    composer->addWidget(label("答", frame));
    composer->addWidget(c.answer, 3);
    composer->addWidget(c.confirm);
    body->addLayout(composer);

    // History, templates and the commands.
    auto *commands = new QHBoxLayout;
    c.history = new QComboBox(frame);
    c.history->setObjectName(QStringLiteral("Combo12"));
    c.history->setEditable(true);
    c.history->setInsertPolicy(QComboBox::NoInsert);
    // The combo is editable, so it has a line edit, but that edit is read-only: text is shown but
    // cannot be typed.
    c.history->lineEdit()->setReadOnly(true);
    c.recall = button(frame, "SSCommand64", "调用");
    c.save = button(frame, "SSCommand69", "保存");
    c.templateNumber = new QLineEdit(frame);
    c.templateNumber->setObjectName(QStringLiteral("Text45"));
    c.templateNumber->setAccessibleName(QStringLiteral("模板编号"));
    c.saveTemplate = button(frame, "SSCommand68", "保存模板");
    c.loadTemplate = button(frame, "SSCommand70", "调用模板");
    c.printInterrogation = button(frame, "SSCommand66", "打印讯问记录");
    c.printInquiry = button(frame, "SSCommand67", "打印询问记录");
    commands->addWidget(c.history, 1);
    commands->addWidget(c.recall);
    commands->addWidget(c.save);
    commands->addWidget(label("模板编号", frame));
    commands->addWidget(c.templateNumber);
    commands->addWidget(c.saveTemplate);
    commands->addWidget(c.loadTemplate);
    commands->addWidget(c.printInterrogation);
    commands->addWidget(c.printInquiry);
    body->addLayout(commands);
    return c;
}

} // namespace tv
