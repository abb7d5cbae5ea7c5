#pragma once
// The user editor (用户编辑): the whole user table in an editable grid over
// the program-wide UserRecordset, batch-optimistic and detached, so edits
// collect until 保存 (or the next opening) sends them. Passwords never show:
// the 密码 column shows a fixed mask, and a text typed there becomes that
// user's new password, stored as its hash (passwordcelldelegate.h). Users
// of group 2 never reach it (its opener refuses them) and nothing is sent
// for one.
#include "platform/datagrid.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tv {

class FrmNewpass1 : public QDialog {
    Q_OBJECT
public:
    // The column of the password in DataGrid1.
    static constexpr int kPasswordColumn = 2;

    explicit FrmNewpass1(QWidget *parent = nullptr);

    QLabel *SSPanel1() const { return m_title; }
    DataGrid *DataGrid1() const { return m_grid; }
    QPushButton *SSCommand1() const { return m_close; }
    QPushButton *SSCommand2() const { return m_save; }
    QPushButton *SSCommand3() const { return m_print; }

    // Whether the logged-in user may edit users (not group 2).
    static bool userMayEdit();
    // The opener's check: false, after telling the user, for group 2, and
    // for a user deleted or moved into group 2 since the login (read from
    // the table each time).
    static bool mayOpen(QWidget *parent);
    // Why the logged-in user's stored row allows no editing; empty when it
    // does. Throws DbError.
    static QString storedUserRefusal();

    // Runs at every opening: title look, UserRecordset opened in batch mode
    // when it is not, detached, then GetData.
    void Form_Load();
    // Sends the pending new, changed and deleted rows in one batch, reads the
    // table again and shows it. A failure goes to ShowError and the grid
    // keeps what it showed (the changes stay pending; when rows were changed
    // or deleted elsewhere meanwhile, the changes are laid over the stored
    // rows and those of deleted rows dropped, so the next 保存 stores the
    // rest). A row without 工作组 is refused by name, the changes kept. A
    // send that would leave no user, delete the logged-in user's row or
    // leave nobody outside group 2 is refused with a message: nothing is
    // stored and the stored table is shown again. One that would leave two
    // users with one 编号 or 姓名 is refused naming both rows, the changes
    // kept. A logged-in user deleted
    // or moved into group 2 meanwhile is refused and the editor closes.
    void GetData();

    // 关闭 (changes stay pending), 保存, 打印.
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();

    // Sets the password of the user in grid row `row` (0-based; the empty
    // last row adds a user): pending until sent, held only as its hash.
    // An empty text changes nothing.
    bool setPassword(int row, const QString &password);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gridKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *swallow);
    void deleteSelectedRows();

    QLabel *m_title;
    DataGrid *m_grid;
    QPushButton *m_close;
    QPushButton *m_print;
    QPushButton *m_save;
};

} // namespace tv
