/*
 * Qt Test cases for the user editor window FrmNewpass1, driven through its grid model, keyboard,
 * buttons and menu opener. Each test builds a fresh ShellEnv database with three users and makes
 * 001 of group 1 the logged-in user. It then edits cells in the grid, clicks 关闭, 打印 or 保存, and
 * checks three things: the rows read straight from the password table, the message boxes that a
 * MessageBoxAnswerer has been primed to answer, and UserRecordset().pendingChanges(). Pending
 * edits live beyond one window, so a fresh UserRecordset reports them. Answers must be primed
 * before the click that raises a box.
 */
#include "common/msgboxhelper.h"
#include "common/testregistry.h"
#include "shellenv.h"

#include "grid/gridlayout.h"
#include "platform/blanks.h"
#include "platform/recordingpage.h"
#include "users/frmnewpass1.h"
#include "shell/menuregistry.h"
#include "users/userwindowopeners.h"
#include "users/passwordcelldelegate.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tv;

namespace {

// Adds 003 before 001 and 002, so the 001, 002, 003 order the grid shows comes from sorting rather
// than from insertion order.
Connection &withUsers(tvtest::ShellEnv &env)
{
    Connection &db = env.makeDatabase();
    addUser(db, QStringLiteral("003"), QStringLiteral("王五"), 1, QStringLiteral("w5"));
    addUser(db, QStringLiteral("001"), QStringLiteral("张三"), 1, QStringLiteral("z3"));
    addUser(db, QStringLiteral("002"), QStringLiteral("李四"), 2, QStringLiteral("l4"));
    // The session globals make 001 of group 1 the logged-in user, and CurrentUserRow is read back
    // only after the rows exist. Tests that delete or demote grid row 0 are acting on this user.
    CurrentUserId = QStringLiteral("001");
    CurrentUserGroup = 1;
    CurrentUserRow = findUserByNumber(db, CurrentUserId)->rowid;
    return db;
}

// The window is shown, activated and waited for, so key clicks, focusWidget() and in-place editors
// reach it; tests call this again to reopen a window that 关闭 hid.
void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The rows of the table as "iikg name", in number order.
QStringList storedUsers(Connection &db)
{
    // Reads the database directly rather than the grid, so it shows only what has actually been
    // sent, not what is pending.
    Recordset rs;
    rs.open(db, QStringLiteral("SELECT iikg, name FROM password ORDER BY iikg"));
    QStringList users;
    for (; !rs.eof(); rs.moveNext())
        users.append(rs.value(0).toString() + u' ' + rs.value(1).toString());
    return users;
}

// Goes through cellText, the text the grid displays, so for the 密码 column it yields the mask
// rather than anything stored.
QStringList gridColumn(const DataGrid *grid, int column)
{
    QStringList cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        cells.append(grid->cellText(row, column));
    return cells;
}

// Commits through the model's setData with EditRole, the same path an editor takes. The false
// result for a refused value is what groupLimit checks. A row index equal to rowCount() addresses
// the empty row that adds a user.
bool setCell(DataGrid *grid, int row, int column, const QString &text)
{
    return grid->gridModel()->setData(grid->gridModel()->index(row, column), text, Qt::EditRole);
}

// Types a password into the 密码 cell through its editor, as the user does.
void typePassword(DataGrid *grid, int row, const QString &password)
{
    // The editor is found as the focus widget because edit() opens it in place on the current
    // index; focus and current index must be set first.
    const QModelIndex index = grid->gridModel()->index(row, FrmNewpass1::kPasswordColumn);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString());   // never the stored hash
    QCOMPARE(editor->echoMode(), QLineEdit::Password);
    // Return commits the typed text to the model and closes the editor; an empty string commits an
    // empty password, which passwordOfStoredUser expects to change nothing.
    QTest::keyClicks(editor, password);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Edits of every kind: 002 renamed, 003 deleted, 004 added with a password.
void editEveryKind(FrmNewpass1 &w)
{
    // Grid rows are 0 = 001, 1 = 002 and 2 = 003. The quote in the new name checks it is stored as
    // typed.
    DataGrid *grid = w.DataGrid1();
    QVERIFY(setCell(grid, 1, 1, QStringLiteral("李'四")));
    grid->setFocus();
    grid->selectRow(2);
    // Delete removes the selected row from the grid only. rowCount() drops from 3 to 2, so index 2
    // becomes the empty adding row used next.
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(setCell(grid, 2, 0, QStringLiteral("004")));   // the empty last row adds a user
    QVERIFY(setCell(grid, 2, 1, QStringLiteral("赵六")));
    // Column 3 is 工作组; without a group the whole 保存 would be refused, as rowWithoutGroupRefused
    // shows.
    QVERIFY(setCell(grid, 2, 3, QStringLiteral("1")));
    // The quote and the blank check that the password reaches the hash unchanged; batchSend logs
    // in with exactly this text.
    typePassword(grid, 2, QStringLiteral("p'w 6"));
    QCOMPARE(grid->rowCount(), 3);
}

// What editEveryKind should turn the table into: 002 renamed with a quote, 003 deleted, 004 added.
const QStringList kBefore{QStringLiteral("001 张三"), QStringLiteral("002 李四"), QStringLiteral("003 王五")};
const QStringList kAfter{QStringLiteral("001 张三"), QStringLiteral("002 李'四"), QStringLiteral("004 赵六")};

} // namespace

// Every slot starts from its own ShellEnv and database, so no test sees another's rows.
class UsersEditorTest : public QObject {
    Q_OBJECT
private slots:
    void layoutAndMask()
    {
        // Only the captions and the button order are checked, with 关闭, 打印 and 保存 placed left to
        // right.
        tvtest::ShellEnv env;
        withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("用户编辑"));
        QCOMPARE(w.SSPanel1()->text(), QStringLiteral("用  户  编  辑"));
        QCOMPARE(w.SSCommand1()->text(), QStringLiteral("关闭"));
        QCOMPARE(w.SSCommand3()->text(), QStringLiteral("打印"));
        QCOMPARE(w.SSCommand2()->text(), QStringLiteral("保存"));
        QVERIFY(w.SSCommand1()->x() < w.SSCommand3()->x() && w.SSCommand3()->x() < w.SSCommand2()->x());

        DataGrid *grid = w.DataGrid1();
        QStringList captions;
        for (const DataGridColumn &c : grid->columns())
            captions.append(c.Caption);
        QCOMPARE(captions, (QStringList{"编号", "姓名", "密码", "工作组", "所在部门", "部门编号", "性别",
                                        "出生：年-月-日", "家庭住址"}));
        QCOMPARE(gridColumn(grid, 0), (QStringList{"001", "002", "003"}));
        QCOMPARE(gridColumn(grid, 1), (QStringList{"张三", "李四", "王五"}));
        // Each of the three stored rows shows the mask whatever its stored hash is.
        QCOMPARE(gridColumn(grid, FrmNewpass1::kPasswordColumn),
                 QStringList(3, PasswordCellDelegate::kMask));
        // Row 3 is the empty adding row; with no password stored it shows nothing, not the mask.
        QCOMPARE(grid->gridModel()->index(3, FrmNewpass1::kPasswordColumn).data().toString(), QString());

        // Enter moves on to the next cell, as Tab does.
        grid->setFocus();
        grid->setCurrentIndex(grid->gridModel()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().column(), 1);
        QCOMPARE(grid->currentIndex().row(), 0);
        // Tab goes from the grid through 关闭, 打印 and 保存; Shift+Tab back.
        for (QWidget *next : {static_cast<QWidget *>(w.SSCommand1()), static_cast<QWidget *>(w.SSCommand3()),
                              static_cast<QWidget *>(w.SSCommand2())}) {
            // Each Tab is sent to whichever widget holds focus at that moment, so the loop follows
            // the real tab chain from the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Three Backtabs walk back from 保存 through 打印 and 关闭 to the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), grid);
    }

    // 保存 sends new, changed and deleted rows at once and shows the table
    // again; closing without 保存 keeps them pending until the next opening.
    void batchSend_data()
    {
        QTest::addColumn<bool>("closeAndReopen");
        QTest::newRow("保存") << false;
        QTest::newRow("closed, then opened again") << true;
    }
    void batchSend()
    {
        QFETCH(bool, closeAndReopen);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        editEveryKind(w);
        QCOMPARE(storedUsers(db), kBefore);   // nothing sent while editing

        // 关闭 hides the window without sending. A fresh UserRecordset still reports the pending
        // edits, and showing the same window again sends them with no 保存 click, which is why the
        // checks below hold on both paths.
        if (closeAndReopen) {
            w.SSCommand1()->click();
            QVERIFY(!w.isVisible());
            QCOMPARE(storedUsers(db), kBefore);
            QVERIFY(UserRecordset().pendingChanges() > 0);
            showActive(w);
        } else {
            w.SSCommand2()->click();
        }
        // Either path ends the same way: the batch is stored, nothing is pending, and the grid is
        // reloaded from the table, so 003 is gone and 004 shows.
        QCOMPARE(storedUsers(db), kAfter);
        QCOMPARE(UserRecordset().pendingChanges(), 0);
        QCOMPARE(gridColumn(w.DataGrid1(), 0), (QStringList{"001", "002", "004"}));

        // The typed password is stored as a hash the login accepts; the
        // other users keep theirs.
        const std::optional<UserRow> added = findUserByNumber(db, QStringLiteral("004"));
        // The argon2 prefix shows the stored word is a hash, not the typed text.
        QVERIFY(added && added->word.startsWith(QStringLiteral("$argon2")));
        QCOMPARE(added->sgroup, 1);
        QVERIFY(authenticate(db, QStringLiteral("赵六"), QStringLiteral("p'w 6")));
        // The two untouched users and the renamed one still log in with their old passwords, so a
        // batch that changes names leaves the hashes alone.
        QVERIFY(authenticate(db, QStringLiteral("张三"), QStringLiteral("z3")));
        QVERIFY(authenticate(db, QStringLiteral("李'四"), QStringLiteral("l4")));
    }

    // The hash never reaches the grid's model: no role of the 密码 cells,
    // nor a copy, a type-ahead find or the accessible text, gives it.
    void passwordHashNeverInModel()
    {
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        DataGrid *grid = w.DataGrid1();
        QAbstractItemModel *model = grid->model();
        const int column = FrmNewpass1::kPasswordColumn;
        // The table really holds a hash for 001, so the checks below would catch it if it leaked.
        QVERIFY(findUserByNumber(db, QStringLiteral("001"))->word.startsWith(QStringLiteral("$argon2")));
        // Rows 0 to 3 include the empty adding row.
        for (int row = 0; row <= 3; ++row) {
            const QModelIndex cell = model->index(row, column);
            // Every standard role plus the first user roles is asked; the role number is printed
            // when a check fails.
            for (int role = 0; role <= Qt::UserRole + 8; ++role) {
                const QString text = cell.data(role).toString();
                QVERIFY2(!text.contains(QStringLiteral("argon2")), qPrintable(QString::number(role)));
            }
            // Display and edit roles agree: the mask for the three stored rows and empty for the
            // adding row, so an editor never starts with the hash.
            const QString shown = row < 3 ? PasswordCellDelegate::kMask : QString();
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
            QCOMPARE(cell.data(Qt::EditRole).toString(), shown);
        }
        // A hits value of -1 searches every row with wrap, so no cell's display text contains the
        // hash marker.
        QVERIFY(model->match(model->index(0, column), Qt::DisplayRole, QStringLiteral("argon2"), -1,
                             Qt::MatchContains | Qt::MatchWrap)
                    .isEmpty());

        grid->setFocus();
        grid->setCurrentIndex(model->index(0, column));
        // The clipboard is cleared first, so the compare proves the mask came from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(grid, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), PasswordCellDelegate::kMask);

        // Assistive technology reads the cell's name through the table interface; it must get the
        // mask too.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(0, column);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), PasswordCellDelegate::kMask);
    }

    // A send that would leave no user, or delete the row of the user logged
    // in, is refused whole: nothing stored, the stored table shown again.
    void refusedSends_data()
    {
        // Grid rows here are 0 = 001 (logged in, group 1), 1 = 002 (group 2) and 2 = 003 (group
        // 1).
        QTest::addColumn<QList<int>>("deleted");   // grid rows
        QTest::addColumn<QList<int>>("demoted");   // grid rows given group 2
        QTest::addColumn<QString>("message");      // empty: sent
        const QString noEditor = "不能让全部用户都属于工作组2，至少要保留一个可以编辑用户的用户！\n本次修改已全部取消。";
        QTest::newRow("every user") << QList<int>{0, 1, 2} << QList<int>{}
                                    << "不能删除全部用户，至少要保留一个用户！\n本次修改已全部取消。";
        QTest::newRow("the logged-in user") << QList<int>{0} << QList<int>{}
                                            << "不能删除当前登录的用户！\n本次修改已全部取消。";
        // Deleting 003 leaves 001 in group 1, so the batch is sent.
        QTest::newRow("another user") << QList<int>{2} << QList<int>{} << "";
        // Nobody could open the editor again.
        QTest::newRow("the last administrator demotes himself") << QList<int>{2} << QList<int>{0} << noEditor;
        QTest::newRow("every administrator demoted") << QList<int>{} << QList<int>{0, 2} << noEditor;
        // 001 may move himself to group 2 while 003 stays in group 1.
        QTest::newRow("demoted beside another administrator") << QList<int>{} << QList<int>{0} << "";
    }
    void refusedSends()
    {
        QFETCH(QList<int>, deleted);
        QFETCH(QList<int>, demoted);
        QFETCH(QString, message);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        DataGrid *grid = w.DataGrid1();
        QVERIFY(setCell(grid, 1, 1, QStringLiteral("李四改")));   // an edit besides the deletion
        // Groups are changed before the selection because setCell does not touch the selection.
        for (int row : demoted)
            QVERIFY(setCell(grid, row, 3, QStringLiteral("2")));
        grid->setFocus();
        // The selection is cleared first, then every listed row is added, so a single Delete
        // removes them all together.
        grid->clearSelection();
        for (int row : deleted)
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!deleted.isEmpty())
            QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(grid->rowCount(), 3 - deleted.size());

        // One Ok is primed only when a refusal is expected; allAnswered then fails if the primed
        // box never appeared.
        tvtest::MessageBoxAnswerer answers;
        if (!message.isEmpty())
            answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // Refused or sent, nothing is left pending: a refusal drops the whole batch rather than
        // keeping it.
        QCOMPARE(UserRecordset().pendingChanges(), 0);
        if (message.isEmpty()) {
            // Only the "another user" row deletes anything, and it deletes 003, the last row in
            // number order.
            QStringList after{QStringLiteral("001 张三"), QStringLiteral("002 李四改"), QStringLiteral("003 王五")};
            if (!deleted.isEmpty())
                after.removeLast();
            QCOMPARE(storedUsers(db), after);
            for (int row : demoted)
                QCOMPARE(findUserByNumber(db, after.at(row).left(3))->sgroup, 2);
            return;
        }
        // On refusal the warning text is exact, the table keeps both old groups, and the grid is
        // reloaded, so 李四改 reverts to 李四.
        QCOMPARE(answers.last().text, message);
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(storedUsers(db), kBefore);
        QCOMPARE(findUserByNumber(db, QStringLiteral("001"))->sgroup, 1);
        QCOMPARE(findUserByNumber(db, QStringLiteral("003"))->sgroup, 1);
        QCOMPARE(gridColumn(grid, 1), (QStringList{"张三", "李四", "王五"}));
    }

    // A row without 工作组 would log in as an administrator: 保存 names it
    // and stores nothing, the typing kept; with a group typed, it is stored.
    void rowWithoutGroupRefused()
    {
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        DataGrid *grid = w.DataGrid1();
        // Row 3 is the adding row; it gets a number and a name but no 工作组.
        QVERIFY(setCell(grid, 3, 0, QStringLiteral("004")));
        QVERIFY(setCell(grid, 3, 1, QStringLiteral("赵六")));
        QVERIFY(setCell(grid, 0, 1, QStringLiteral("张三丰")));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        // The refusal names the row counted from 1, so grid row 3 is 第4行, and gives its name.
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("第4行（赵六）的《工作组》没有填写")),
                 qPrintable(answers.last().text));
        QCOMPARE(storedUsers(db), kBefore);
        // The grid keeps the typing after this refusal, the edit of 001 and the new row alike,
        // unlike the reload after refusedSends.
        QCOMPARE(gridColumn(grid, 1).mid(0, 4), (QStringList{"张三丰", "李四", "王五", "赵六"}));

        // With a group typed, the next 保存 stores both kept edits at once.
        QVERIFY(setCell(grid, 3, 3, QStringLiteral("2")));
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(findUserByNumber(db, QStringLiteral("004"))->sgroup, 2);
        QCOMPARE(findUserByNumber(db, QStringLiteral("001"))->name, QStringLiteral("张三丰"));
        // Checks both a null and an empty group, so no stored row is left without one.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM password WHERE sgroup IS NULL OR sgroup = ''")).toInt(), 0);
    }

    // A save refused because another program deleted or changed an edited
    // row meanwhile is said once: the deleted row's change is dropped, the
    // others stay and the next 保存 stores them (after closing and opening
    // again too), and a new user can be added.
    void refusedSaveThenAnotherSave_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<QStringList>("after");
        // Each statement runs on the same database after the editor has read it, as another
        // program would.
        const QString deleted = QStringLiteral("DELETE FROM password WHERE iikg='003'");
        const QString changed = QStringLiteral("UPDATE password SET name='王五别处' WHERE iikg='003'");
        QTest::newRow("deleted, 保存 again") << deleted << false
                                           << QStringList{"001 张三", "002 李四改", "004 赵六"};
        // Closing and reopening before the second 保存 must not bring back the dropped change to
        // 003.
        QTest::newRow("deleted, reopened") << deleted << true << QStringList{"001 张三", "002 李四改", "004 赵六"};
        // When 003 was only changed elsewhere, the second 保存 writes 王五改 over 王五别处.
        QTest::newRow("changed, 保存 again")
            << changed << false << QStringList{"001 张三", "002 李四改", "003 王五改", "004 赵六"};
    }
    void refusedSaveThenAnotherSave()
    {
        QFETCH(QString, elsewhere);
        QFETCH(bool, reopen);
        QFETCH(QStringList, after);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        DataGrid *grid = w.DataGrid1();
        QVERIFY(setCell(grid, 1, 1, QStringLiteral("李四改")));
        QVERIFY(setCell(grid, 2, 1, QStringLiteral("王五改")));
        db.execute(elsewhere);

        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // Only the mention of 用户记录 is checked, not the whole message.
        QVERIFY2(answers.last().text.contains(QStringLiteral("用户记录")), qPrintable(answers.last().text));
        // The first 保存 stored nothing: 002 still has its old name.
        QCOMPARE(storedUsers(db).value(1), QStringLiteral("002 李四"));

        if (reopen) {
            w.SSCommand1()->click();
            showActive(w);
        }
        // rowCount() is the index of the empty adding row; once it is filled, rowCount() - 1
        // addresses the new user.
        QVERIFY(setCell(grid, grid->rowCount(), 0, QStringLiteral("004")));
        QVERIFY(setCell(grid, grid->rowCount() - 1, 1, QStringLiteral("赵六")));
        QVERIFY(setCell(grid, grid->rowCount() - 1, 3, QStringLiteral("2")));
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // The result shows the kept 李四改 and the new user stored by one 保存, with 003 either gone or
        // carrying this editor's name.
        QCOMPARE(storedUsers(db), after);
        QCOMPARE(UserRecordset().pendingChanges(), 0);
    }

    // The login takes the first user with a name and the password change
    // every user with a number: 保存 refuses a batch that would leave two
    // users with one 编号 or 姓名 (blanks at either end aside), a user
    // stored meanwhile by another program included, naming the rows;
    // nothing is stored and the typing stays to be corrected. Edits are
    // "row,column,text"; fix is the correction that lets the next 保存 in.
    void duplicateUsers_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("elsewhere");   // a name another program stores as 005
        QTest::addColumn<QString>("message");     // empty: stored at once
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QStringList>("after");
        // Each refusal message is a row-specific sentence followed by this common text.
        const QString unique = QStringLiteral("每个用户的编号和姓名都不能重复，请修改后再保存！"
                                              "\n本次保存没有写入任何内容，你的修改仍在表格中。");
        const QStringList newUser{"3,0,004", "3,1,赵六", "3,3,1"};
        // " 001" clashes with 001 because blanks at the ends are ignored. The fix renumbers the
        // new row to 004.
        QTest::newRow("new row, a taken number")
            << QStringList{"3,0, 001", "3,1,赵六", "3,3,1"} << QString()
            << "第4行（赵六）与第1行的《编号》相同，" + unique << "3,0,004"
            << QStringList{"001 张三", "002 李四", "003 王五", "004 赵六"};
        QTest::newRow("new row, a taken name")
            << QStringList{"3,0,004", "3,1,李四 ", "3,3,1"} << QString()
            << "第4行（李四）与第2行的《姓名》相同，" + unique << "3,1,李四二"
            << QStringList{"001 张三", "002 李四", "003 王五", "004 李四二"};
        QTest::newRow("an edited row takes another's name")
            << QStringList{"1,1,李四改", "2,1,张三"} << QString()
            << "第3行（张三）与第1行的《姓名》相同，" + unique << "2,1,王五改"
            << QStringList{"001 张三", "002 李四改", "003 王五改"};
        QTest::newRow("a taken name with a full-width blank")
            << QStringList{"3,0,004", "3,1,李四\u3000", "3,3,1"} << QString()
            << "第4行（李四）与第2行的《姓名》相同，" + unique << "3,1,李四二"
            << QStringList{"001 张三", "002 李四", "003 王五", "004 李四二"};
        // Full-width blanks at the ends are dropped before storing, so 004 赵六 and 李四改 are stored
        // bare and nothing is refused.
        QTest::newRow("full-width blanks typed at the ends are not stored")
            << QStringList{"3,0,\u3000004", "3,1,赵六\u3000", "3,3,1", "1,1,\u3000李四改\u3000"} << QString()
            << QString() << QString() << QStringList{"001 张三", "002 李四改", "003 王五", "004 赵六"};
        QTest::newRow("a taken number typed in full-width digits")
            << QStringList{"3,0,００１\u3000", "3,1,赵六", "3,3,1"} << QString()
            << "第4行（赵六）与第1行的《编号》相同，" + unique << "3,0,\u3000００４\u3000"
            << QStringList{"001 张三", "002 李四", "003 王五", "004 赵六"};
        QTest::newRow("a name with a full-width blank stored meanwhile")
            << newUser << QStringLiteral("赵六\u3000")
            << "第4行（赵六）的《姓名》“赵六”已被其他窗口或其他用户在此期间保存的用户使用，" + unique
            << "3,1,赵七" << QStringList{"001 张三", "002 李四", "003 王五", "004 赵七", "005 赵六\u3000"};
        // A name's full-width digits are kept as typed (２号), while its full-width blanks are
        // dropped.
        QTest::newRow("a name keeps the full-width digits it was typed with")
            << QStringList{"3,0,004", "3,1,\u3000２号\u3000", "3,3,1"} << QString() << QString() << QString()
            << QStringList{"001 张三", "002 李四", "003 王五", "004 ２号"};
        // 2号 and ２号 still count as one name for the clash, though each is stored as typed.
        QTest::newRow("a name beside its twin in ASCII digits")
            << QStringList{"1,1,2号", "3,0,004", "3,1,２号", "3,3,1"} << QString()
            << "第4行（２号）与第2行的《姓名》相同，" + unique << "3,1,二号"
            << QStringList{"001 张三", "002 2号", "003 王五", "004 二号"};
        // Names are checked against the batch's result, not row by row, so two users may trade
        // names.
        QTest::newRow("two names swapped") << QStringList{"0,1,李四", "1,1,张三"} << QString() << QString()
                                           << QString() << QStringList{"001 李四", "002 张三", "003 王五"};
        // A clash with a row another program stored meanwhile is named with that name in quotes;
        // that row itself is left as it was stored.
        QTest::newRow("a name stored meanwhile by another program")
            << newUser << QStringLiteral("赵六")
            << "第4行（赵六）的《姓名》“赵六”已被其他窗口或其他用户在此期间保存的用户使用，" + unique
            << "3,1,赵七" << QStringList{"001 张三", "002 李四", "003 王五", "004 赵七", "005 赵六"};
    }
    void duplicateUsers()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        QFETCH(QString, fix);
        QFETCH(QStringList, after);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        DataGrid *grid = w.DataGrid1();
        // Splits on commas, so edit texts in the data must not contain one.
        const auto edit = [grid](const QString &cell) {
            const QStringList parts = cell.split(u',');
            return setCell(grid, parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2));
        };
        for (const QString &cell : edits)
            QVERIFY(edit(cell));
        QStringList stored = kBefore;
        // A second connection to the same file stands for another program; it stores 005 with the
        // given name, and the expected table gains it.
        if (!elsewhere.isEmpty()) {
            Connection other;
            other.open(mainDatabasePath());
            addUser(other, QStringLiteral("005"), elsewhere, 1, QStringLiteral("x"));
            stored.append(QStringLiteral("005 ") + elsewhere);
        }
        // The typing stays as it would be stored: blanks at the ends go.
        QStringList typed = gridColumn(grid, 1);
        // The expected grid is taken before 保存; after a refusal the grid must show each name
        // trimmed as it would be stored.
        for (QString &name : typed)
            name = trimUserName(name);

        tvtest::MessageBoxAnswerer answers;
        if (!message.isEmpty())
            answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // After a refusal the table is unchanged; the fix is then applied on top of the kept
        // typing and a second 保存 must go through.
        if (!message.isEmpty()) {
            QCOMPARE(answers.last().text, message);
            QCOMPARE(answers.last().icon, QMessageBox::Warning);
            QCOMPARE(storedUsers(db), stored);
            QCOMPARE(gridColumn(grid, 1), typed);
            QVERIFY(edit(fix));
            w.SSCommand2()->click();
            QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        }
        // Both paths end with the exact table and nothing pending.
        QCOMPARE(storedUsers(db), after);
        QCOMPARE(UserRecordset().pendingChanges(), 0);
    }

    // The logged-in user is read from the table when the editor opens and
    // when it saves: deleted or moved into group 2 since the login, he is
    // refused and nothing is stored.
    void loggedInUserReadAgain_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << "DELETE FROM password WHERE iikg='001'"
                                 << "当前登录的用户已被删除，无权编辑用户！";
        QTest::newRow("demoted") << "UPDATE password SET sgroup=2 WHERE iikg='001'"
                                 << "当前登录的用户已属于工作组2，无权编辑用户！";
    }
    void loggedInUserReadAgain()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);

        // Saving in an editor opened before.
        FrmNewpass1 w;
        showActive(w);
        // A new group-1 user in the adding row gives the 保存 something to send.
        QVERIFY(setCell(w.DataGrid1(), 3, 0, QStringLiteral("009")));
        QVERIFY(setCell(w.DataGrid1(), 3, 1, QStringLiteral("新管理员")));
        QVERIFY(setCell(w.DataGrid1(), 3, 3, QStringLiteral("1")));
        // The change happens after the editor opened, so only the check at 保存 can see it.
        db.execute(elsewhere);
        const QStringList before = storedUsers(db);
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        // Exactly one box appears: the refusal comes before any check of the rows themselves.
        QCOMPARE(answers.texts(), QStringList{message});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QCOMPARE(storedUsers(db), before);
        // The refusal also closes the editor.
        QVERIFY(!w.isVisible());

        // Opening it again through the menu.
        clearMenuOpeners();
        registerUserWindowOpeners();
        const MenuOpener open = menuOpener(QStringLiteral("mnuToolsNEW"));
        clearMenuOpeners();
        QWidget main;
        answers.answer(QMessageBox::Ok);
        // The opener reads the table again and refuses with the same message, creating no editor
        // under main.
        open(&main);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().text, message);
        QVERIFY(!main.findChild<FrmNewpass1 *>());
        QCOMPARE(storedUsers(db), before);
    }

    // A password cell left empty keeps the stored password; a typed one
    // replaces it.
    void passwordOfStoredUser()
    {
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        // An empty password typed into a stored row records no change at all.
        typePassword(w.DataGrid1(), 0, QString());
        QCOMPARE(UserRecordset().pendingChanges(), 0);
        // Row 1 is 李四; the typed password replaces his hash on 保存.
        typePassword(w.DataGrid1(), 1, QStringLiteral("neu"));
        w.SSCommand2()->click();
        QVERIFY(authenticate(db, QStringLiteral("张三"), QStringLiteral("z3")));
        QVERIFY(authenticate(db, QStringLiteral("李四"), QStringLiteral("neu")));
        QVERIFY(!authenticate(db, QStringLiteral("李四"), QStringLiteral("l4")));
    }

    // A failed send is reported; the grid and the pending edits stay.
    void sendFailure()
    {
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        QVERIFY(setCell(w.DataGrid1(), 0, 1, QStringLiteral("张三丰")));
        // Renaming the table makes the send fail while the pending edit exists.
        db.execute(QStringLiteral("ALTER TABLE password RENAME TO password_away"));
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        // After the failure warning the grid still shows the edit.
        QCOMPARE(gridColumn(w.DataGrid1(), 1), (QStringList{"张三丰", "李四", "王五"}));

        // With the table back, a second 保存 sends the edit that survived the failure.
        db.execute(QStringLiteral("ALTER TABLE password_away RENAME TO password"));
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(storedUsers(db).first(), QStringLiteral("001 张三丰"));
    }

    // 工作组 keeps to 0 to 99: a refused cell is named, keeps the old group
    // and sends nothing.
    void groupLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("inside") << "5" << 5;
        QTest::newRow("low edge") << "0" << 0;
        QTest::newRow("high edge") << "99" << 99;
        // An expected group of 1 marks a refused entry: 001's old group 1 must stay.
        QTest::newRow("above") << "100" << 1;
        QTest::newRow("below") << "-1" << 1;
        // Twenty-five digits overflow any integer and are refused like any other out-of-range
        // value.
        QTest::newRow("25 digits") << "1234567890123456789012345" << 1;
        // Typed in an input method's full-width mode.
        QTest::newRow("full-width") << "２" << 2;
        QTest::newRow("full-width two digits") << "１５" << 15;
        // No group would log in as an administrator.
        QTest::newRow("emptied") << "" << 1;
        QTest::newRow("letters") << "二" << 1;
    }
    void groupLimit()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        // No accepted case in the data stores 1, so stored != 1 tells the two kinds apart.
        const bool accepted = stored != 1;
        tvtest::MessageBoxAnswerer answers;
        if (!accepted)
            answers.answer(QMessageBox::Ok);
        // setData itself refuses the value and raises the warning, before any 保存.
        QCOMPARE(setCell(w.DataGrid1(), 0, 3, typed), accepted);
        if (!accepted) {
            // The box may appear after setData returns, so the test waits for its answer.
            QVERIFY(answers.waitAnswered());
            QCOMPARE(answers.texts(), QStringList{QStringLiteral("《工作组》必须是0至99之间的数字，请重新输入！")});
            // The refused cell shows the old group again.
            QCOMPARE(w.DataGrid1()->cellText(0, 3), QStringLiteral("1"));
        }
        // 保存 runs in both cases; when the entry was refused it sends nothing new, and 001 stays in
        // group 1.
        w.SSCommand2()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(findUserByNumber(db, QStringLiteral("001"))->sgroup, stored);
    }

    // A user of group 2 never reaches the editor through its opener, and
    // nothing is sent for one.
    void group2Refused()
    {
        tvtest::ShellEnv env;
        Connection &db = withUsers(env);
        clearMenuOpeners();
        registerUserWindowOpeners();
        const MenuOpener open = menuOpener(QStringLiteral("mnuToolsNEW"));
        clearMenuOpeners();
        QWidget main;
        // The table still says 001 is in group 1; the session's group 2 alone is enough to refuse.
        CurrentUserGroup = 2;
        tvtest::MessageBoxAnswerer answers;
        answers.answer(QMessageBox::Ok);
        open(&main);
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("当前用户无权编辑用户！")});
        QCOMPARE(answers.last().icon, QMessageBox::Warning);
        QVERIFY(!main.findChild<FrmNewpass1 *>());
        // The refusal comes before the user recordset is opened.
        QVERIFY(!UserRecordset().isOpen());

        // Any other group gets the editor, its table shown.
        CurrentUserGroup = 1;
        int rows = 0;
        // The handler runs when the editor appears: it records the row count and closes the editor
        // through its 关闭 handler, which lets open() return.
        auto editor = tvtest::ModalWidgetHandler::forClass<FrmNewpass1>([&rows](FrmNewpass1 *e) {
            rows = e->DataGrid1()->rowCount();
            e->SSCommand1_Click();
        });
        open(&main);
        QVERIFY(editor->done());
        // At least the three stored users are shown.
        QVERIFY(rows >= 3);

        // Opened by a user of another group, then sent after a switch to group 2.
        FrmNewpass1 w;
        showActive(w);
        QVERIFY(setCell(w.DataGrid1(), 0, 1, QStringLiteral("改")));
        // The switch to group 2 happens after the edit, so GetData called directly sends nothing.
        CurrentUserGroup = 2;
        w.GetData();
        QCOMPARE(storedUsers(db), kBefore);
    }

    // 打印 stores the grid's layout under FrmNewpass1 and prints the table with
    // it, without the password column.
    void print()
    {
        tvtest::ShellEnv env;
        withUsers(env);
        FrmNewpass1 w;
        showActive(w);
        // Column 7 is 出生：年-月-日; hiding it in the grid must keep it off the print and be saved in
        // the layout.
        w.DataGrid1()->setColumnVisible(7, false);   // hidden in the grid: not printed

        PrintRecorder recorder;
        tvtest::MessageBoxAnswerer answers;
        // Yes answers the printer prompt, so the job is made.
        answers.answer(QMessageBox::Yes);
        w.SSCommand3()->click();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.failure()));
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("请检查打印机是否接电与装纸,开始打印吗？")});

        // The saved layout under FrmNewpass1 still lists 密码 at index 2, though the print leaves
        // that column out.
        const QStringList captions = readLayoutList(gridLayoutFile(), QStringLiteral("FrmNewpass1"),
                                                    QStringLiteral("Caption"));
        QCOMPARE(captions.value(2), QStringLiteral("密码"));
        QCOMPARE(readLayoutList(gridLayoutFile(), QStringLiteral("FrmNewpass1"), QStringLiteral("Visible"))
                     .value(7),
                 QStringLiteral("False"));

        // The one recorded job's text from every page is gathered to check what was printed.
        QCOMPARE(recorder.jobs().size(), 1);
        const QList<RecordedJob> jobs = recorder.jobs();
        QStringList printed;
        for (const RecordedPage &page : jobs.first().pages)
            for (const PrintedText &t : page.texts)
                printed.append(t.text);
        QVERIFY(printed.contains(QStringLiteral("张三")));
        QVERIFY(printed.contains(QStringLiteral("编号")));
        QVERIFY(!printed.contains(QStringLiteral("密码")));
        QVERIFY(!printed.contains(QStringLiteral("出生：年-月-日")));
        // No printed text, on any page, contains the hash marker.
        for (const QString &text : printed)
            QVERIFY2(!text.contains(QStringLiteral("argon2")), qPrintable(text));
        // The grid itself still shows every column it showed.
        QVERIFY(w.DataGrid1()->column(FrmNewpass1::kPasswordColumn).Visible);
    }
};

// Registers the class with the project's test registry, which runs it with the other suites.
TV_REGISTER_TEST(UsersEditorTest)
#include "tst_userseditor.moc"
