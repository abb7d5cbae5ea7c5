/*
 * Print settings dialog with four tabs: titles, page (paper kind and margins), summary and fonts.
 * The constructor builds each control group as an indexed array member, then loads the column list
 * and the stored settings from m_section of the grid layout file. confirm checks the margins and
 * settles the summary choice. It then writes the summary fields to m_section and the paper,
 * margins and fonts to the Printer section. defaults puts back the title given to setListTitle and
 * reloads the stored settings. A malformed section throws std::out_of_range from loading.
 */
#include "grid/frmprint.h"

#include "grid/commondialogs.h"
#include "grid/gridcmd.h"
#include "grid/gridlayout.h"
#include "grid/twipslayout.h"
#include "platform/basic.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/numberlimits.h"
#include "platform/profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace tv {

namespace {

// The column type codes that pass the summary check; loadColumns stores the codes read from the
// layout's Type list.
bool isNumericTypeCode(int code)
{
    switch (code) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18:
    case 19: case 20: case 21: case 131:
        return true;
    default:
        return false;
    }
}

// The margin boxes of the page tab, in twips.
const QList<NumberLimit> &marginBoxes()
{
    // acceptNumberBoxes finds these boxes by the object names of the Text2 array members and
    // accepts 0 to kLargestReportMargin.
    static const QList<NumberLimit> boxes{
        {QStringLiteral("Text2(0)"), QStringLiteral("上边距"), 0, kLargestReportMargin},
        {QStringLiteral("Text2(1)"), QStringLiteral("左边距"), 0, kLargestReportMargin},
    };
    return boxes;
}

// The margin a box's text stands for: its leading number, 0 without one.
double marginIn(const QString &text) { return numberInBox(text).value_or(0); }

// Thrown when the stored section does not match the dialog: too few types, or an index out of
// range.
[[noreturn]] void badSection() { throw std::out_of_range("下标越界"); }

} // namespace

QLabel *Frmprint::label(QWidget *parent, int index, const QString &text)
{
    // Label array indices are shared across tabs: 0 and 1 titles, 2 and 3 summary, 4 to 7 fonts, 8
    // and 9 margins.
    auto *l = createArrayMember<QLabel>(parent, QStringLiteral("Label1"), index);
    l->setText(text);
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: blue"));
    return l;
}

Frmprint::Frmprint(QWidget *parent) : QDialog(parent), m_section(ReportSection)
{
    setObjectName(QStringLiteral("Frmprint"));
    setWindowTitle(QStringLiteral("打印设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);

    // 标题
    auto *titleTab = new QWidget;
    auto *tg = new QGridLayout(titleTab);
    for (int i = 0; i < 2; ++i) {
        tg->addWidget(label(titleTab, i, i == 0 ? QStringLiteral("主标题") : QStringLiteral("副标题")),
                      i, 0);
        Text1.append(createArrayMember<QLineEdit>(titleTab, QStringLiteral("Text1"), i));
        tg->addWidget(Text1.last(), i, 1);
    }
    SSTab1->addTab(titleTab, QStringLiteral("标题"));

    // 页面
    auto *pageTab = new QWidget;
    auto *pg = new QGridLayout(pageTab);
    const QString papers[] = {QStringLiteral("宽行连续打印纸"), QStringLiteral("窄行连续打印纸"),
                              QStringLiteral("自定义")};
    for (int i = 0; i < 3; ++i) {
        auto *o = createArrayMember<QRadioButton>(pageTab, QStringLiteral("SSOption1"), i);
        o->setText(papers[i]);
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Only the newly checked option acts; the toggled(false) of the one being unchecked is
            // ignored.
            if (on)
                paperChosen();
        });
        SSOption1.append(o);
        pg->addWidget(o, i, 0, 1, 2);
    }
    Command1 = commandButton(QStringLiteral("∴"), QStringLiteral("Command1"), pageTab);
    // Hidden until paperChosen finds the custom paper option checked.
    Command1->setVisible(false);
    pg->addWidget(Command1, 2, 2);
    connect(Command1, &QPushButton::clicked, this,
            [this] { commonDialogs().showPrinterSetup(QStringLiteral("页面设置"), this); });
    for (int i = 0; i < 2; ++i) {
        pg->addWidget(label(pageTab, 8 + i, i == 0 ? QStringLiteral("上边距") : QStringLiteral("左边距")),
                      3 + i, 0);
        Text2.append(createArrayMember<QLineEdit>(pageTab, QStringLiteral("Text2"), i));
        pg->addWidget(Text2.last(), 3 + i, 1);
        auto *spin = createArrayMember<QSpinBox>(pageTab, QStringLiteral("UpDown1"), i);
        spin->setRange(0, kLargestReportMargin);
        spin->setSingleStep(50);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        spin->setFixedWidth(18);
        UpDown1.append(spin);
        pg->addWidget(spin, 3 + i, 2);
        QLineEdit *box = Text2.last();
        // The spin writes its number into the box. Edits in the box set the spin with its signals
        // blocked, so typed text such as "12x" stays as typed while the spin silently becomes 12.
        connect(spin, &QSpinBox::valueChanged, this,
                [box](int v) { box->setText(QString::number(v)); });
        connect(box, &QLineEdit::textEdited, this, [spin](const QString &t) {
            const QSignalBlocker block(spin);
            // Clamped to the spin's range; a number above the largest margin moves the spin to its
            // top.
            spin->setValue(int(qBound(0.0, marginIn(t), double(kLargestReportMargin))));
        });
    }
    SSTab1->addTab(pageTab, QStringLiteral("页面"));

    // 汇总
    auto *sumTab = new QWidget;
    auto *sg = new QGridLayout(sumTab);
    SSCheck1 = new QCheckBox(QStringLiteral("是否需要数据汇总"), sumTab);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    sg->addWidget(SSCheck1, 0, 0, 1, 2);
    for (int i = 0; i < 2; ++i) {
        sg->addWidget(label(sumTab, 2 + i, i == 0 ? QStringLiteral("汇总项目") : QStringLiteral("汇总类型")),
                      1 + i, 0);
        Combo1.append(createArrayMember<QComboBox>(sumTab, QStringLiteral("Combo1"), i));
        sg->addWidget(Combo1.last(), 1 + i, 1);
    }
    Combo1[1]->addItems({QStringLiteral("求和"), QStringLiteral("计数"), QStringLiteral("最大值"),
                         QStringLiteral("最小值"), QStringLiteral("平均值")});
    Combo1[1]->setCurrentIndex(-1);
    connect(SSCheck1, &QCheckBox::toggled, this, [this](bool on) {
        // Turning the box on clears both summary choices; confirm then writes SumEnd 1 with
        // SumName and SumValue 0.
        if (on)
            clearSummary();
    });
    connect(Combo1[1], &QComboBox::currentIndexChanged, this, [this](int index) {
        // Resets to -1 skip the check, so checkSumKind clearing the kind does not loop.
        if (index >= 0)
            checkSumKind();
    });
    SSTab1->addTab(sumTab, QStringLiteral("汇总"));

    // 字体
    auto *fontTab = new QWidget;
    auto *fg = new QGridLayout(fontTab);
    const QString fontLabels[] = {QStringLiteral("主标题"), QStringLiteral("副标题"),
                                  QStringLiteral("数据型"), QStringLiteral("字符型")};
    for (int i = 0; i < 4; ++i) {
        fg->addWidget(label(fontTab, 4 + i, fontLabels[i]), i, 0);
        auto *box = createArrayMember<QLineEdit>(fontTab, QStringLiteral("Text3"), i);
        box->setReadOnly(true);
        Text3.append(box);
        fg->addWidget(box, i, 1);
        auto *button = createArrayMember<QPushButton>(fontTab, QStringLiteral("Command2"), i);
        button->setText(QStringLiteral("∴"));
        button->setAutoDefault(false);
        Command2.append(button);
        fg->addWidget(button, i, 2);
        connect(button, &QPushButton::clicked, this, [this, box] {
            // Only the name is taken; a cancelled dialog gives the name back.
            FontChoice f;
            f.name = box->text();
            box->setText(commonDialogs().showFont(f, this).name);
        });
    }
    SSTab1->addTab(fontTab, QStringLiteral("字体"));

    auto *buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("取消(&C)"), QStringLiteral("确定(&D)"),
                                QStringLiteral("默认值")};
    for (int i = 0; i < 3; ++i) {
        auto *b = createArrayMember<QPushButton>(this, QStringLiteral("SSCommand1"), i);
        b->setText(captions[i]);
        b->setAutoDefault(false);
        SSCommand1.append(b);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    // Button indices: 0 cancels, 1 confirms, 2 restores defaults.
    connect(SSCommand1[0], &QPushButton::clicked, this, &Frmprint::reject);
    connect(SSCommand1[1], &QPushButton::clicked, this, &Frmprint::confirm);
    connect(SSCommand1[2], &QPushButton::clicked, this, &Frmprint::defaults);

    // Columns must load first: loadSettings checks the stored column index against Combo1[0]'s
    // item count.
    loadColumns();
    loadSettings();
}

void Frmprint::setListTitle(const QString &title)
{
    Text1[0]->setText(title);
    m_titleTag = title;
}

void Frmprint::loadColumns()
{
    const QString file = gridLayoutFile();
    QStringList captions = readLayoutList(file, m_section, QStringLiteral("Caption"));
    QStringList types = readLayoutList(file, m_section, QStringLiteral("Type"));
    // The column list ends at the first empty caption.
    while (!captions.isEmpty() && !captions.first().isEmpty()) {
        if (types.isEmpty())
            badSection();
        Combo1[0]->addItem(captions.takeFirst(), int(val(types.takeFirst())));
    }
    // No column chosen until loadSettings sets one.
    Combo1[0]->setCurrentIndex(-1);
}

void Frmprint::loadSettings()
{
    const ReportSettings s = readReportSettings(gridLayoutFile(), m_section);
    Text1[1]->setText(s.label1);
    // SumName and SumValue are 1-based with 0 for none, so each may equal the item count; Odx
    // indexes the three paper options. SumName 3 selects column index 2, and SumName 0 selects -1.
    if (s.sumName < 0 || s.sumName > Combo1[0]->count() || s.sumValue < 0
        || s.sumValue > Combo1[1]->count() || s.odx < 0 || s.odx > 2)
        badSection();
    Combo1[0]->setCurrentIndex(s.sumName - 1);
    {
        // Choosing the same kind again must run the type check again.
        const QSignalBlocker block(Combo1[1]);
        // The blocked reset makes the next line emit currentIndexChanged even when the stored kind
        // equals the current one.
        Combo1[1]->setCurrentIndex(-1);
    }
    Combo1[1]->setCurrentIndex(s.sumValue - 1);
    SSCheck1->setChecked(s.sumEnd != 0);
    // Called outright because setChecked emits no toggled when the box is already checked, as when
    // defaults reloads.
    if (s.sumEnd != 0)
        clearSummary();
    SSOption1[s.odx]->setChecked(true);
    // Called outright for the same reason: checking an option that is already checked emits
    // nothing.
    paperChosen();
    for (int i = 0; i < 2; ++i) {
        const int margin = i == 0 ? s.top : s.left;
        Text2[i]->setText(QString::number(margin));
        const QSignalBlocker block(UpDown1[i]);
        // Blocked so the spin does not write its number back over the text just set.
        UpDown1[i]->setValue(margin);
    }
    const QString fonts[] = {s.fontName0, s.fontName1, s.fontName2, s.fontName3};
    for (int i = 0; i < 4; ++i)
        Text3[i]->setText(fonts[i]);
}

void Frmprint::checkSumKind()
{
    const int column = Combo1[0]->currentIndex();
    const int kind = Combo1[1]->currentIndex();
    // Index 1 is 计数, which any column type allows.
    if (column < 0 || kind < 0 || kind == 1)   // 计数 suits every column
        return;
    if (isNumericTypeCode(Combo1[0]->itemData(column).toInt()))
        return;
    warn(this, QStringLiteral("《") + Combo1[0]->currentText() + QStringLiteral("》的数据类型")
                   + QStringLiteral("不能应用于") + Combo1[1]->currentText()
                   + QStringLiteral("统计！"));
    // Setting -1 emits a change that the connected lambda ignores, so no second check runs.
    Combo1[1]->setCurrentIndex(-1);
}

void Frmprint::clearSummary()
{
    Combo1[0]->setCurrentIndex(-1);
    Combo1[1]->setCurrentIndex(-1);
}

void Frmprint::paperChosen() { Command1->setVisible(SSOption1[2]->isChecked()); }

void Frmprint::confirm()
{
    // Invalid margins keep the dialog open without saving anything.
    if (!acceptNumberBoxes(this, marginBoxes()))
        return;
    // Either the box ends checked with both choices cleared, or both choices are set. A column
    // with no kind checks the box; its toggled handler clears both, and SumEnd 1 is written.
    if (SSCheck1->isChecked())
        clearSummary();
    else if (Combo1[0]->currentIndex() < 0 || Combo1[1]->currentIndex() < 0)
        SSCheck1->setChecked(true);   // clears both
    const QString file = gridLayoutFile();
    writeProfileString(file, m_section, QStringLiteral("Label1"), Text1[1]->text());
    writeProfileString(file, m_section, QStringLiteral("SumEnd"),
                       SSCheck1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    writeProfileString(file, m_section, QStringLiteral("SumName"),
                       QString::number(Combo1[0]->currentIndex() + 1));
    writeProfileString(file, m_section, QStringLiteral("SumValue"),
                       QString::number(Combo1[1]->currentIndex() + 1));
    const QString printer = QStringLiteral("Printer");
    const int odx = SSOption1[0]->isChecked() ? 0 : SSOption1[1]->isChecked() ? 1 : 2;
    writeProfileString(file, printer, QStringLiteral("Odx"), QString::number(odx));
    // Margins are written as marginIn reads them, so "120abc" is stored as 120.
    writeProfileString(file, printer, QStringLiteral("Top"), numberToText(marginIn(Text2[0]->text())));
    writeProfileString(file, printer, QStringLiteral("Left"), numberToText(marginIn(Text2[1]->text())));
    for (int i = 0; i < 4; ++i)
        writeProfileString(file, printer, QStringLiteral("FontName") + QString::number(i),
                           Text3[i]->text());
    accept();
}

void Frmprint::defaults()
{
    // Brings back the title passed to setListTitle and rereads the stored settings, dropping
    // unsaved edits.
    Text1[0]->setText(m_titleTag);
    loadSettings();
}

} // namespace tv
