#pragma once
// The violation-code list 违章行为代码编辑: table wzxx read-only in a grid,
// with 新增, 修改 and 删除 through the editor FrmWz and a printed table.
#include "platform/recordset.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

class DataGrid;

class FrmWaxylk : public QWidget {
    Q_OBJECT
public:
    explicit FrmWaxylk(QWidget *parent = nullptr);

    // Reloads the list; 修改 and 删除 are disabled again.
    void GetData();
    // The id of the first selected row, "0" when none is selected or its
    // id is empty. Deletes nothing.
    QString DeleteRows() const;

    // The grid's double-click: the chosen row for 修改 and 删除.
    void DataGrid1_DblClick();
    void SSCommand4_Click();   // 新增
    void SSCommand2_Click();   // 修改
    void SSCommand5_Click();   // 删除
    void SSCommand3_Click();   // 打印

    QLabel *SSPanel1() const { return m_title; }
    DataGrid *DataGrid1() const { return m_grid; }
    QPushButton *button(int index) const;   // SSCommand1 .. SSCommand5
    Recordset &listRecordset() { return m_rs; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setRowButtons(bool enabled);

    QLabel *m_title;
    DataGrid *m_grid;
    QPushButton *m_buttons[5] = {};
    Recordset m_rs;
};

// The menu's opener: brings the open list forward or shows a new one as a
// maximised child of the main window (a top-level window without one).
void showViolationList(QWidget *mainWindow);

} // namespace tv
