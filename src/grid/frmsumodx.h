#pragma once
// The statistic dialog of 数据统计: which SumKind to compute. mbSumOdx is the
// chosen kind, 0 when cancelled.
#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tv {

class FrmSumOdx : public QDialog {
    Q_OBJECT
public:
    explicit FrmSumOdx(QWidget *parent = nullptr);

    // The caption of the title panel: the clicked column's caption.
    void setTitle(const QString &caption);

    int mbSumOdx = 0;
    QLabel *SSPanel1;
    QList<QRadioButton *> SSOption1;   // 求和, 计数, 最大值, 最小值, 平均值
    QPushButton *SSCommand1;           // 确定(&D)
    QPushButton *SSCommand2;           // 取消(&C)

    void reject() override;

private:
    void confirm();
};

} // namespace tv
