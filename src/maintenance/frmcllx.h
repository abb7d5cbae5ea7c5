#pragma once
// The vehicle-type editor 定义车辆类型: the travel modes and vehicle types of
// cllxb (codes 11 to 99) in a grid, a new code added from two boxes, grid
// edits sent together by 保存.
#include "platform/recordset.h"
#include "shell/loadedforms.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {

class DataGrid;

class Frmcllx : public QWidget, public HoldsUnsavedWork {
    Q_OBJECT
public:
    explicit Frmcllx(QWidget *parent = nullptr);

    void SSCommand3_Click();   // 新增
    void SSCommand1_Click();   // 保存(&S)

    // Grid edits not yet saved are asked about before 新增 reloads the list
    // and before the window closes (关闭, Esc, 退出): 是 saves, 否 drops
    // them, 取消 stays with them.
    bool settleUnsavedWork() override;

    QLabel *SSPanel2() const { return m_title; }
    DataGrid *DataGrid1() const { return m_grid; }
    QLineEdit *Text1() const { return m_code; }
    QLineEdit *Text2() const { return m_name; }
    QPushButton *button(int index) const;   // SSCommand1 .. SSCommand3
    Recordset &vehicleTypes() { return m_rs; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadList();
    // 保存: false when refused (said) or failed (shown).
    bool saveEdits();

    QLabel *m_title;
    DataGrid *m_grid;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QPushButton *m_buttons[3] = {};
    Recordset m_rs;
};

// A new window, modeless, deleted when closed.
Frmcllx *showVehicleTypeEditor();

} // namespace tv
