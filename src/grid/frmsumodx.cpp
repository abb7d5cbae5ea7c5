/*
 * Builds the statistic-kind dialog: a title panel above a raised body with five radio buttons and
 * the 取消 and 确定 buttons, all placed in twips. confirm stores the 1-based position of the checked
 * option in mbSumOdx, which follows the SumKind order skSum to skAverage, then accepts. reject
 * stores 0 first, so the caller reads mbSumOdx after exec() and treats 0 as cancelled.
 */
#include "grid/frmsumodx.h"

#include "grid/twipslayout.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tv {

FrmSumOdx::FrmSumOdx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSumOdx"));
    setWindowTitle(QStringLiteral("统计类型"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The client area is 2775 by 3015 twips: the title panel takes the top 735 and the body the
    // remaining 2280.
    resizeClientTwips(this, 2775, 3015);

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setAlignment(Qt::AlignCenter);
    placeTwips(SSPanel1, 0, 0, 2775, 735);

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("SSPanel2"));
    body->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeTwips(body, 0, 735, 2775, 3015 - 735);

    static const struct { const char16_t *caption; int x, y; } options[] = {
        {u"求和", 360, 240}, {u"计数", 360, 720}, {u"最大值", 1440, 240},
        {u"最小值", 1440, 720}, {u"平均值", 1440, 1200}};
    // The count of 5 matches the options table, and the table order fixes the value confirm stores
    // for each option.
    for (int i = 0; i < 5; ++i) {
        auto *o = createArrayMember<QRadioButton>(body, QStringLiteral("SSOption1"), i);
        o->setText(QString::fromUtf16(options[i].caption));
        placeTwips(o, options[i].x, options[i].y, 1000, 300);
        SSOption1.append(o);
    }

    SSCommand2 = commandButton(QStringLiteral("取消(&C)"), QStringLiteral("SSCommand2"), body);
    placeTwips(SSCommand2, 360, 1680, 975, 375);
    connect(SSCommand2, &QPushButton::clicked, this, &FrmSumOdx::reject);

    SSCommand1 = commandButton(QStringLiteral("确定(&D)"), QStringLiteral("SSCommand1"), body);
    placeTwips(SSCommand1, 1440, 1680, 975, 375);
    connect(SSCommand1, &QPushButton::clicked, this, &FrmSumOdx::confirm);
}

void FrmSumOdx::setTitle(const QString &caption) { SSPanel1->setText(caption); }

void FrmSumOdx::confirm()
{
    // Reset first, so a confirm with nothing checked leaves 0 while the dialog stays open.
    mbSumOdx = 0;
    for (int i = 0; i < SSOption1.size(); ++i) {
        if (SSOption1.at(i)->isChecked()) {
            // Example: 最小值 is option 3, so mbSumOdx becomes 4, which is skMin.
            mbSumOdx = i + 1;
            accept();
            return;
        }
    }
    // No kind chosen: the dialog stays open.
}

void FrmSumOdx::reject()
{
    // QDialog also calls reject() on Esc and on the close button, so every way out other than 确定
    // leaves 0.
    mbSumOdx = 0;
    QDialog::reject();
}

} // namespace tv
