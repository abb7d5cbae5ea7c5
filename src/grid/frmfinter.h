#pragma once
// The condition dialog of 筛选 and 查找: an operator and a value. Its result
// goes to FilterOperator and FilterValue (grid/gridcmd.h), both empty when
// the dialog is cancelled.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class FrmFinter : public QDialog {
    Q_OBJECT
public:
    explicit FrmFinter(QWidget *parent = nullptr);

    // The clicked column's caption.
    void setColumnCaption(const QString &caption);

    QLabel *Label1;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QPushButton *SSCommand2;   // 确定(&D)
    QPushButton *SSCommand1;   // 取消(&C)

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();
    void finishWith(const QString &op, const QString &value);
};

} // namespace tv
