#pragma once
// 备份与恢复: the backup targets of "dwor.ini" (create, delete, show, run now
// or schedule for exit or the next start) on the first tab, and restoring
// the whole database or one table from a backup on the second.
#include <QDialog>
#include <QSet>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tv {

class FrmBackup : public QDialog {
    Q_OBJECT
public:
    explicit FrmBackup(QWidget *parent = nullptr);

    // The save-file dialog of 新建: returns the chosen path, or "" when cancelled.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &title,
                                                  const QString &folder, const QString &filter)>;
    // Tests answer the dialog themselves; an empty chooser restores the real one.
    static void setSaveFileChooser(SaveFileChooser chooser);

    // Window state.
    int slotCount() const { return m_slotCount; }
    int targetRow() const { return m_targetRow; }
    int restoreRow() const { return m_restoreRow; }
    QString backupIniPath() const { return m_backupIniPath; }

    // Row data of ListView1 and ListView2.
    static QString rowKey(const QTreeWidgetItem *row);
    static QString rowTag(const QTreeWidgetItem *row);
    static int rowIcon(const QTreeWidgetItem *row);

public slots:
    void SSCommand4_Click();   // 新建
    void SSCommand1_Click();   // 执行 (backup)
    void SSCommand5_Click();   // 删除
    void SSCommand6_Click();   // 关于
    void SSCommand3_Click();   // 执行 (restore)
    void ListView1_Click(QTreeWidgetItem *row);
    void ListView2_Click(QTreeWidgetItem *row);
    void Combo2_Click(int index);
    void SSTab1_Click(int tab);

private:
    void loadTargets();
    QTreeWidgetItem *addTargetRow(const QString &key, const QString &name, const QString &path,
                                  int at = -1);
    void showTargetsAsStored();
    QTreeWidgetItem *findTargetRow(const QString &key, const QString &path) const;
    QTreeWidgetItem *chosenTargetAsStored();
    void showTargetChosen(QTreeWidgetItem *row);
    void clearTargetChoice();
    void fillRestoreLists();
    bool restoreRowAsStored(const QTreeWidgetItem *row);
    void showRestoreRow(QTreeWidgetItem *row);
    void showRestoreChosen(QTreeWidgetItem *row);
    void clearRestoreChoice();
    QTreeWidgetItem *chosenRestoreRow();
    void tellSlotChanged(const QString &name);
    static int slotOfKey(const QString &key);

    QString m_backupIniPath;
    int m_slotCount = 0;
    int m_targetRow = 0;
    int m_restoreRow = 0;
    // Slots taken by executing rows made by 新建: those rows stand for them
    // until the window is opened again.
    QSet<int> m_slotsOfNewRows;
    // Set while the window itself changes the rows or the current row of a
    // list (reading it again, removing a row): only the officer's keys and
    // clicks choose a row.
    bool m_windowChangesRows = false;

    QTabWidget *m_tab;
    QRadioButton *m_kindDatabase;
    QRadioButton *m_run[3];
    QTreeWidget *m_listView1;
    QTreeWidget *m_listView2;
    QComboBox *m_combo2;
    QLabel *m_label1[4];
    QPushButton *m_execute;
    QPushButton *m_close;
    QPushButton *m_restore;
    QPushButton *m_close2;
    QPushButton *m_new;
    QPushButton *m_delete;
    QPushButton *m_about;
};

} // namespace tv
