#pragma once
// The accident-cause editor 事故主要原因编辑: the rows of sgyy in an editable
// grid; edits collect in the window until 保存 (or F12) sends them together.
#include "platform/recordset.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

class DataGrid;

class FrmWaxylk3 : public QWidget {
    Q_OBJECT
public:
    explicit FrmWaxylk3(QWidget *parent = nullptr);

    // Sends every pending edit in one batch and shows the rows as stored.
    void GetData();
    void SSCommand3_Click();   // 打印

    QLabel *SSPanel1() const { return m_title; }
    DataGrid *DataGrid1() const { return m_grid; }
    QPushButton *button(int index) const;   // SSCommand1 .. SSCommand3
    Recordset &causes() { return m_rs; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_title;
    DataGrid *m_grid;
    QPushButton *m_buttons[3] = {};
    Recordset m_rs;
};

// A new window, maximised beside the others, deleted when closed.
FrmWaxylk3 *showCauseEditor();

} // namespace tv
