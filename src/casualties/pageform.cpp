/*
 * Builds the controls of the tab pages and places them in a grid of label/control pairs. FormRows
 * keeps a current row and column counted in pairs, and each pair takes two grid columns: the label
 * sits in the even one and the control spans the rest of its span. The factory functions create
 * array members by name and index and set combo and date-picker behaviour. enterMovesOn puts one
 * Enter filter on the page that watches the named children.
 */
#include "casualties/pageform.h"

#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/datebox.h"
#include "platform/entermovesfocus.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

FormRows::FormRows(QWidget *parent, int columns)
    : m_layout(new QGridLayout(parent)), m_columns(columns)
{
}

void FormRows::add(const QString &label, QWidget *control, int span)
{
    // A pair that would run past the row's pair count starts a new row; with 3 columns, a span-2
    // pair at column 2 moves to column 0 of the next row.
    if (m_column + span > m_columns)
        newRow();
    auto *l = new QLabel(label, control->parentWidget());
    l->setBuddy(control);
    m_layout->addWidget(l, m_row, m_column * 2);
    // The control covers span*2-1 grid columns, so a span-2 pair also takes the next pair's label
    // slot.
    m_layout->addWidget(control, m_row, m_column * 2 + 1, 1, span * 2 - 1);
    m_column += span;
}

void FormRows::newRow()
{
    // Only a row that already holds a pair is ended, so repeated calls leave no empty rows.
    if (m_column > 0) {
        ++m_row;
        m_column = 0;
    }
}

QLineEdit *lineBox(QWidget *parent, const QString &array, int index)
{
    return createArrayMember<QLineEdit>(parent, array, index);
}

QComboBox *editCombo(QWidget *parent, const QString &array, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, array, index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QComboBox *listCombo(QWidget *parent, const QString &array, int index, const QStringList &items)
{
    auto *c = editCombo(parent, array, index);
    c->setMinimumContentsLength(5);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->addItems(items);
    // Index -1 leaves nothing chosen after addItems.
    c->setCurrentIndex(-1);
    return c;
}

QDateTimeEdit *dateTimePicker(QWidget *parent, const QString &name, const QString &format)
{
    auto *p = new DateBox(parent);
    p->setObjectName(name);
    p->setDisplayFormat(format);
    p->setCalendarPopup(true);
    return p;
}

QPushButton *pageButton(QWidget *parent, const QString &name, const QString &caption)
{
    return commandButton(caption, name, parent);
}

void enterMovesOn(QWidget *page, const QStringList &objectNames)
{
    auto *filter = new EnterMovesFocus(MultiLineEnter::NewLine, page);
    // A name with no matching child is skipped without notice.
    for (const QString &name : objectNames)
        if (auto *w = page->findChild<QWidget *>(name))
            filter->watch(w);
}

} // namespace tv
