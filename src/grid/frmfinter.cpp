/*
 * Builds the fixed-size filter condition dialog, laid out in twips, and routes its keys.
 * eventFilter sees every key press in the operator box and the value box. In the operator box, a
 * digit picks an operator by position and Enter moves on to the value. Enter in the value box
 * accepts at once. confirm needs an operator and a value that is not blank, else it accepts with
 * both empty. finishWith and reject are the two places that set FilterOperator and FilterValue
 * before the dialog closes.
 */
#include "grid/frmfinter.h"

#include "grid/gridcmd.h"
#include "grid/twipslayout.h"
#include "platform/commandbutton.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {
// 9-point bold in the given family, used by the label, the operator box and the value box.
QFont designFont(const QString &family)
{
    QFont f(family);
    f.setPointSize(9);
    f.setBold(true);
    return f;
}
} // namespace

FrmFinter::FrmFinter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFinter"));
    setWindowTitle(QStringLiteral("筛选条件"));
    // Kept above other windows while it is up.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // Client area of 5970 by 735 twips; the panel below covers it exactly.
    resizeClientTwips(this, 5970, 735);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeTwips(panel, 0, 0, 5970, 735);

    QPalette blue;
    blue.setColor(QPalette::WindowText, Qt::blue);
    blue.setColor(QPalette::Text, Qt::blue);

    Label1 = new QLabel(panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("宋体")));
    Label1->setPalette(blue);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Placed by position only; setColumnCaption gives it a size once the caption is known.
    placeTwips(Label1, 495, 240);

    Combo1 = new QComboBox(panel);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFont(designFont(QStringLiteral("宋体")));
    Combo1->setPalette(blue);
    Combo1->addItems({QStringLiteral("等于"), QStringLiteral("大于等于"), QStringLiteral("小于等于"),
                      QStringLiteral("大于"), QStringLiteral("小于"), QStringLiteral("包含"),
                      QStringLiteral("不等于")});
    // Starts with no operator, so 确定 pressed without a choice yields an empty result.
    Combo1->setCurrentIndex(-1);
    placeTwips(Combo1, 1200, 200, 1215, 315);
    // Installed so eventFilter sees the box's keys before the box does.
    Combo1->installEventFilter(this);

    Text1 = new QLineEdit(panel);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(designFont(QStringLiteral("Tahoma")));
    Text1->setPalette(blue);
    Text1->setToolTip(QStringLiteral("按回车键确认"));
    placeTwips(Text1, 2520, 200, 1575, 315);
    Text1->installEventFilter(this);

    SSCommand2 = commandButton(QStringLiteral("确定(&D)"), QStringLiteral("SSCommand2"), panel);
    placeTwips(SSCommand2, 4200, 180, 855, 375);
    connect(SSCommand2, &QPushButton::clicked, this, &FrmFinter::confirm);

    SSCommand1 = commandButton(QStringLiteral("取消(&C)"), QStringLiteral("SSCommand1"), panel);
    placeTwips(SSCommand1, 5040, 180, 855, 375);
    connect(SSCommand1, &QPushButton::clicked, this, &FrmFinter::reject);
}

void FrmFinter::setColumnCaption(const QString &caption)
{
    // Right-aligned at its designed right edge, sized to its text.
    const int right = Label1->geometry().right();
    Label1->setText(caption);
    Label1->adjustSize();
    Label1->move(std::max(0, right - Label1->width() + 1), Label1->y());
}

bool FrmFinter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Combo1) {
        // Escape goes on to the dialog so it still cancels.
        if (key->key() == Qt::Key_Escape)
            return QDialog::eventFilter(watched, event);
        if (enter) {
            // Enter with no operator chosen picks index 0, 等于.
            if (Combo1->currentIndex() < 0)
                Combo1->setCurrentIndex(0);
            Text1->setFocus();
        } else if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
            // Digits pick by position: 3 selects index 3, 大于. Digits 7 to 9 are beyond the seven
            // items and are ignored.
            const int index = key->key() - Qt::Key_0;
            if (index < Combo1->count())
                Combo1->setCurrentIndex(index);
        }
        // Every other key press is consumed here as well, arrow keys included.
        return true;   // the box takes no typed text
    }
    // Unlike confirm, this path checks neither the operator nor a blank value, so an empty
    // operator can come back with a value.
    if (watched == Text1 && enter) {
        // Enter takes the value as it stands, blanks included.
        finishWith(Combo1->currentText(), Text1->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmFinter::confirm()
{
    // The value is trimmed only for the test; finishWith stores it untrimmed.
    if (Combo1->currentIndex() >= 0 && !Combo1->currentText().isEmpty()
        && !Text1->text().trimmed().isEmpty())
        finishWith(Combo1->currentText(), Text1->text());
    else
        finishWith(QString(), QString());
}

void FrmFinter::finishWith(const QString &op, const QString &value)
{
    FilterOperator = op;
    FilterValue = value;
    QDialog::accept();
}

void FrmFinter::reject()
{
    // Cleared before closing, so Esc, the close box and 取消 all leave both results empty.
    FilterOperator.clear();
    FilterValue.clear();
    QDialog::reject();
}

} // namespace tv
