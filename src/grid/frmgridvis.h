#pragma once
// The column dialog of 网格调整: one checkable row per listed grid column.
// GOk is true only after 确定.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace tv {

class FrmGridVis : public QDialog {
    Q_OBJECT
public:
    explicit FrmGridVis(QWidget *parent = nullptr);

    void addColumnRow(const QString &caption, bool checked);
    bool isRowChecked(int row) const;

    bool GOk = false;
    QListWidget *List1;
    QPushButton *SSCommand1;   // 确定(&D)

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tv
