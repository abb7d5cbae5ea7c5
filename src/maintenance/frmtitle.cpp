/*
 * Lays out the seven labels of the Label1 array in a fixed-size grid. Labels 0 to 2 carry the
 * captions 位置名称, 备份日期 and 备份类型 in the left column, and labels 3 to 6 stay empty beside them for
 * the caller to fill.
 */
#include "maintenance/frmtitle.h"

#include "platform/controlarray.h"

#include <QGridLayout>
#include <QLabel>

namespace tv {

Frmtitle::Frmtitle(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmtitle"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    const QString captions[3] = {QStringLiteral("位置名称"), QStringLiteral("备份日期"),
                                 QStringLiteral("备份类型")};
    for (int i = 0; i < 7; ++i)
        m_labels[i] = createArrayMember<QLabel>(this, QStringLiteral("Label1"), i);
    for (int i = 0; i < 3; ++i) {
        m_labels[i]->setText(captions[i]);
        grid->addWidget(m_labels[i], i, 0);
    }
    // Label1(3), beside 位置名称, is bold Arial, wraps and is at least 320 pixels wide, so a long path
    // breaks over lines.
    QFont pathFont(QStringLiteral("Arial"));
    pathFont.setBold(true);
    m_labels[3]->setFont(pathFont);
    m_labels[3]->setWordWrap(true);
    m_labels[3]->setMinimumWidth(320);
    grid->addWidget(m_labels[3], 0, 1, 1, 2);
    grid->addWidget(m_labels[4], 1, 1, 1, 2);
    grid->addWidget(m_labels[5], 2, 1);
    grid->addWidget(m_labels[6], 2, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel *Frmtitle::label(int index) const
{
    return index >= 0 && index < 7 ? m_labels[index] : nullptr;
}

} // namespace tv
