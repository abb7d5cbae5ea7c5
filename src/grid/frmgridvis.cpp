/*
 * Column dialog for the grid's visible columns. The caller adds one checkable row per column in
 * order with addColumnRow. After exec it reads each row back by the same index with isRowChecked.
 * The checks are meant as the answer only when GOk is true, which only 确定 sets.
 */
#include "grid/frmgridvis.h"

#include "grid/twipslayout.h"
#include "platform/commandbutton.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace tv {

FrmGridVis::FrmGridVis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmGridVis"));
    setWindowTitle(QStringLiteral("网格显示"));
    // Made topmost when it loads.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // 4680 by 3150 twips, split into a 615-twip title band and a body under it.
    resizeClientTwips(this, 4680, 3150);

    auto *top = new QLabel(QStringLiteral("数据网格显示"), this);
    top->setObjectName(QStringLiteral("SSPanel1"));
    top->setFrameStyle(QFrame::Panel | QFrame::Raised);
    top->setAlignment(Qt::AlignCenter);
    placeTwips(top, 0, 0, 4680, 615);

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("SSPanel2"));
    body->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The body takes the remaining height, 3150 - 615 = 2535 twips.
    placeTwips(body, 0, 615, 4680, 3150 - 615);

    List1 = new QListWidget(body);
    List1->setObjectName(QStringLiteral("List1"));
    placeTwips(List1, 120, 120, 3015, 2160);

    QFont bold = font();
    bold.setBold(true);
    auto *hint = new QLabel(QStringLiteral("提示"), body);
    hint->setObjectName(QStringLiteral("Label1(0)"));
    hint->setFont(bold);
    hint->setStyleSheet(QStringLiteral("color: red"));
    placeTwips(hint, 3480, 360);
    auto *note = new QLabel(QStringLiteral("    选中项目为网格显示列名称"), body);
    note->setObjectName(QStringLiteral("Label1(1)"));
    note->setFont(bold);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: blue"));
    placeTwips(note, 3480, 720, 1100, 900);

    SSCommand1 = commandButton(QStringLiteral("确定(&D)"), QStringLiteral("SSCommand1"), body);
    placeTwips(SSCommand1, 3480, 1920, 975, 375);
    connect(SSCommand1, &QPushButton::clicked, this, [this] {
        // Set before accept so it is already true when exec returns.
        GOk = true;
        accept();
    });
    // Esc and the close box leave GOk false (reject).
}

void FrmGridVis::addColumnRow(const QString &caption, bool checked)
{
    auto *item = new QListWidgetItem(caption, List1);
    // The checkable flag is added to the item's default flags, not swapped in for them.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool FrmGridVis::isRowChecked(int row) const
{
    const QListWidgetItem *item = List1->item(row);
    // A row past the list's end has no item and reads as unchecked.
    return item && item->checkState() == Qt::Checked;
}

void FrmGridVis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the list after the base class has shown the dialog.
    List1->setFocus();
}

} // namespace tv
