#include "maintenance/frmbackup.h"

#include "maintenance/backuppaths.h"
#include "maintenance/backupsettings.h"
#include "maintenance/choicelist.h"
#include "maintenance/fileops.h"
#include "maintenance/frmtitle.h"
#include "maintenance/restore.h"
#include "maintenance/runbackup.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "shell/appstate.h"
#include "shell/databasereplacement.h"
#include "shell/errorhelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tv {

namespace {
enum RowRole { KeyRole = Qt::UserRole, TagRole, IconRole };

// The pictures of ImageList1: 1 a target, 3 a whole-database backup, 4 a
// one-table backup.
QIcon imageListIcon(int index)
{
    QStyle *style = QApplication::style();
    switch (index) {
    case 1: return style->standardIcon(QStyle::SP_DriveHDIcon);
    case 3: return style->standardIcon(QStyle::SP_DialogSaveButton);
    default: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
}

FrmBackup::SaveFileChooser &chooser()
{
    static FrmBackup::SaveFileChooser c;
    return c;
}

QString chooseSaveFile(QWidget *parent, const QString &title, const QString &folder,
                       const QString &filter)
{
    if (chooser())
        return chooser()(parent, title, folder, filter);
    // The dialog asks before an existing file is chosen and has no read-only box.
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

void showErrorOf(const std::exception &e)
{
    ShowError(e);
}

QString keyOf(const BackupSlot &slot)
{
    return QString::number(slot.number) + QLatin1Char('_') + slot.name;
}

// What a row of ListView2 shows of a slot: 名称, 类型, 备份日期, 表名称, 文件位置.
QStringList restoreTexts(const BackupSlot &slot)
{
    return {slot.name, slot.odx, slot.date, slot.title, slot.path};
}

int restoreIcon(const BackupSlot &slot)
{
    return slot.index == bkDatabase ? 3 : 4;
}
} // namespace

void FrmBackup::setSaveFileChooser(SaveFileChooser c)
{
    chooser() = std::move(c);
}

QString FrmBackup::rowKey(const QTreeWidgetItem *row)
{
    return row ? row->data(0, KeyRole).toString() : QString();
}

QString FrmBackup::rowTag(const QTreeWidgetItem *row)
{
    return row ? row->data(0, TagRole).toString() : QString();
}

int FrmBackup::rowIcon(const QTreeWidgetItem *row)
{
    return row ? row->data(0, IconRole).toInt() : 0;
}

int FrmBackup::slotOfKey(const QString &key)
{
    return key.section(QLatin1Char('_'), 0, 0).toInt();
}

FrmBackup::FrmBackup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBackup"));
    setWindowTitle(QStringLiteral("备份与恢复"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));

    // Tab 0: the targets.
    auto *page0 = new QWidget;
    auto *kindFrame = createArrayMember<QGroupBox>(page0, QStringLiteral("SSFrame1"), 1);
    kindFrame->setTitle(QStringLiteral("备份选项"));
    m_kindDatabase = createArrayMember<QRadioButton>(kindFrame, QStringLiteral("SSOption1"), 0);
    m_kindDatabase->setText(QStringLiteral("数据库"));
    m_kindDatabase->setChecked(true);
    (new QVBoxLayout(kindFrame))->addWidget(m_kindDatabase);

    auto *runFrame = createArrayMember<QGroupBox>(page0, QStringLiteral("SSFrame1"), 0);
    runFrame->setTitle(QStringLiteral("执行选项"));
    auto *runLayout = new QVBoxLayout(runFrame);
    const QString runCaptions[3] = {QStringLiteral("立即执行"), QStringLiteral("关机时执行"),
                                    QStringLiteral("下次开机时执行")};
    for (int i = 0; i < 3; ++i) {
        m_run[i] = createArrayMember<QRadioButton>(runFrame, QStringLiteral("SSOption2"), i);
        m_run[i]->setText(runCaptions[i]);
        runLayout->addWidget(m_run[i]);
    }
    m_run[0]->setChecked(true);

    m_listView1 = new ChoiceList(page0);
    m_listView1->setObjectName(QStringLiteral("ListView1"));
    m_listView1->setHeaderLabels({QStringLiteral("名称")});
    m_listView1->setRootIsDecorated(false);
    m_execute = button(page0, QStringLiteral("SSCommand1"), QStringLiteral("执行"));
    m_close = button(page0, QStringLiteral("SSCommand2"), QStringLiteral("关闭"));
    m_new = button(page0, QStringLiteral("SSCommand4"), QStringLiteral("新建"));
    m_delete = button(page0, QStringLiteral("SSCommand5"), QStringLiteral("删除"));
    m_about = button(page0, QStringLiteral("SSCommand6"), QStringLiteral("关于"));

    auto *options = new QHBoxLayout;
    options->addWidget(kindFrame);
    options->addWidget(runFrame);
    auto *side = new QVBoxLayout;
    side->addWidget(m_execute);
    side->addWidget(m_close);
    side->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_listView1, 1);
    listRow->addLayout(side);
    auto *under = new QHBoxLayout;
    under->addWidget(m_new);
    under->addWidget(m_delete);
    under->addWidget(m_about);
    under->addStretch();
    auto *layout0 = new QVBoxLayout(page0);
    layout0->addLayout(options);
    layout0->addLayout(listRow);
    layout0->addLayout(under);
    m_tab->addTab(page0, QStringLiteral(" 备份数据库 "));

    // Tab 1: the backups to restore from.
    auto *page1 = new QWidget;
    for (int i = 0; i < 4; ++i)
        m_label1[i] = createArrayMember<QLabel>(page1, QStringLiteral("Label1"), i);
    m_label1[0]->setText(QStringLiteral("备份数据库名称"));
    m_label1[1]->setText(QStringLiteral("备份日期与类型"));
    m_combo2 = new QComboBox(page1);
    m_combo2->setObjectName(QStringLiteral("Combo2"));
    m_combo2->setMinimumWidth(200);
    m_listView2 = new ChoiceList(page1);
    m_listView2->setObjectName(QStringLiteral("ListView2"));
    m_listView2->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("类型"), QStringLiteral("备份日期"),
                                  QStringLiteral("表名称"), QStringLiteral("文件位置")});
    m_listView2->setRootIsDecorated(false);
    m_restore = button(page1, QStringLiteral("SSCommand3"), QStringLiteral("执行"));
    m_close2 = button(page1, QStringLiteral("SSCommand7"), QStringLiteral("关闭"));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_label1[0]);
    nameRow->addWidget(m_combo2, 1);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_label1[1]);
    dateRow->addWidget(m_label1[2]);
    dateRow->addWidget(m_label1[3]);
    dateRow->addStretch();
    auto *buttons1 = new QHBoxLayout;
    buttons1->addStretch();
    buttons1->addWidget(m_restore);
    buttons1->addWidget(m_close2);
    auto *layout1 = new QVBoxLayout(page1);
    layout1->addLayout(nameRow);
    layout1->addLayout(dateRow);
    layout1->addWidget(m_listView2, 1);
    layout1->addLayout(buttons1);
    m_tab->addTab(page1, QStringLiteral(" 恢复数据库 "));

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_tab);
    resize(620, 420);
    setFixedSize(sizeHint().expandedTo(QSize(620, 420)));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(m_new, &QPushButton::clicked, this, &FrmBackup::SSCommand4_Click);
    connect(m_execute, &QPushButton::clicked, this, &FrmBackup::SSCommand1_Click);
    connect(m_delete, &QPushButton::clicked, this, &FrmBackup::SSCommand5_Click);
    connect(m_about, &QPushButton::clicked, this, &FrmBackup::SSCommand6_Click);
    connect(m_restore, &QPushButton::clicked, this, &FrmBackup::SSCommand3_Click);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_close2, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_listView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { ListView1_Click(row); });
    connect(m_listView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { ListView2_Click(row); });
    // The row a list shows as current is the chosen one. A row the officer
    // reaches with the keys (or presses with the mouse) is chosen there and
    // then, before the next key or click is handled: End followed at once by
    // Enter runs the row End reached, never the one chosen before. The
    // window's own changes of its rows choose nothing.
    connect(m_listView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        if (!m_windowChangesRows)
            showTargetChosen(row);
    });
    connect(m_listView2, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *row) {
        if (m_windowChangesRows)
            return;
        if (row)
            showRestoreChosen(row);
        else
            clearRestoreChoice();
    });
    connect(m_combo2, &QComboBox::activated, this, &FrmBackup::Combo2_Click);
    connect(m_tab, &QTabWidget::currentChanged, this, &FrmBackup::SSTab1_Click);

    m_execute->setEnabled(false);
    m_delete->setEnabled(false);
    m_about->setEnabled(false);
    m_restore->setEnabled(false);
    loadTargets();
    // Nothing is chosen yet, and the list says so: without a current row set
    // by the window, the list would make its first row current when it
    // gains the focus.
    clearTargetChoice();
}

void FrmBackup::loadTargets()
{
    const BackupSettings settings(DataFolder);
    m_backupIniPath = settings.file();
    try {
        settings.create();
    } catch (const std::exception &e) {
        showErrorOf(e);
        return;
    }
    m_slotCount = settings.backupCount();
    if (m_slotCount <= 0)
        return;
    const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
    for (const BackupSlot &slot : settings.listedSlots(false))
        addTargetRow(keyOf(slot), slot.name, slot.path);
}

QTreeWidgetItem *FrmBackup::addTargetRow(const QString &key, const QString &name, const QString &path, int at)
{
    auto *row = new QTreeWidgetItem({name});
    if (at < 0)
        m_listView1->addTopLevelItem(row);
    else
        m_listView1->insertTopLevelItem(at, row);
    row->setData(0, KeyRole, key);
    row->setData(0, TagRole, path);
    row->setData(0, IconRole, 1);
    row->setIcon(0, imageListIcon(1));
    return row;
}

// Another program may have added, deleted or changed slots since the list
// was read: the saved slots' rows become the slots as the file holds them
// now, in slot order, ahead of the rows made by 新建; the chosen row stays
// chosen while its slot is unchanged.
void FrmBackup::showTargetsAsStored()
{
    QTreeWidgetItem *chosen = m_listView1->topLevelItem(m_targetRow - 1);
    const QString chosenKey = rowKey(chosen);
    const QString chosenPath = rowTag(chosen);
    const BackupSettings settings(DataFolder);
    m_slotCount = settings.backupCount();
    QList<BackupSlot> stored;
    for (const BackupSlot &slot : settings.listedSlots(false))
        if (!m_slotsOfNewRows.contains(slot.number))
            stored << slot;
    QList<QTreeWidgetItem *> shown;
    for (int i = 0; i < m_listView1->topLevelItemCount(); ++i)
        if (!rowKey(m_listView1->topLevelItem(i)).startsWith(QLatin1Char('S')))
            shown << m_listView1->topLevelItem(i);
    bool same = shown.size() == stored.size();
    for (int i = 0; same && i < shown.size(); ++i)
        same = rowKey(shown.at(i)) == keyOf(stored.at(i)) && rowTag(shown.at(i)) == stored.at(i).path;
    if (same)
        return;
    const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
    qDeleteAll(shown);
    for (int i = 0; i < stored.size(); ++i)
        addTargetRow(keyOf(stored.at(i)), stored.at(i).name, stored.at(i).path, i);
    QTreeWidgetItem *again = findTargetRow(chosenKey, chosenPath);
    m_targetRow = again ? m_listView1->indexOfTopLevelItem(again) + 1 : 0;
    m_listView1->setCurrentItem(again);
}

QTreeWidgetItem *FrmBackup::findTargetRow(const QString &key, const QString &path) const
{
    for (int i = 0; i < m_listView1->topLevelItemCount() && !key.isEmpty(); ++i) {
        QTreeWidgetItem *row = m_listView1->topLevelItem(i);
        if (rowKey(row) == key && rowTag(row) == path)
            return row;
    }
    return nullptr;
}

// The chosen row, the one the list shows as current, once the list was
// read again; null, and the officer told, when another program deleted or
// changed its slot meanwhile.
QTreeWidgetItem *FrmBackup::chosenTargetAsStored()
{
    QTreeWidgetItem *row = m_targetRow > 0 ? m_listView1->currentItem() : nullptr;
    if (!row)
        return nullptr;
    m_targetRow = m_listView1->indexOfTopLevelItem(row) + 1;
    const QString name = row->text(0);
    showTargetsAsStored();
    row = m_listView1->topLevelItem(m_targetRow - 1);
    if (!row) {
        clearTargetChoice();
        tellSlotChanged(name);
    }
    return row;
}

void FrmBackup::clearTargetChoice()
{
    {
        const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
        m_listView1->setCurrentItem(nullptr);
    }
    showTargetChosen(nullptr);
}

// 执行 for any row; 删除 and 关于 for a saved one, not for a row of 新建.
void FrmBackup::showTargetChosen(QTreeWidgetItem *row)
{
    m_targetRow = row ? m_listView1->indexOfTopLevelItem(row) + 1 : 0;
    const bool saved = row && !rowKey(row).startsWith(QLatin1Char('S'));
    m_execute->setEnabled(row != nullptr);
    m_delete->setEnabled(saved);
    m_about->setEnabled(saved);
}

void FrmBackup::tellSlotChanged(const QString &name)
{
    warn(this, QStringLiteral("《%1》的备份设置已被其他窗口或其他用户修改或删除，现重新显示备份列表，请核对后再操作。")
                   .arg(name));
}

void FrmBackup::ListView1_Click(QTreeWidgetItem *row)
{
    if (!row)
        return;
    {
        const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
        m_listView1->setCurrentItem(row);
    }
    m_targetRow = m_listView1->indexOfTopLevelItem(row) + 1;
    row = chosenTargetAsStored();
    if (row)
        showTargetChosen(row);
}

void FrmBackup::SSCommand4_Click()
{
    const BackupSettings settings(DataFolder);
    const QString chosen = chooseSaveFile(this, QStringLiteral("选择要创建的 Microsoft Access 数据库"),
                                          settings.backupFolder(),
                                          QStringLiteral("备份文件 Bk*.mdb (*.mdb)"));
    if (chosen.isEmpty())
        return;
    const BackupTarget target = backupTargetFor(chosen);
    // Any writable folder will do (a USB drive, a network folder). An
    // existing file stays until a backup replaces it; the live database and
    // the program's other files are never targets.
    try {
        checkBackupTarget(DataFolder, target.path);
    } catch (const DbError &e) {
        warn(this, e.description());
        return;
    }
    const QString key = QStringLiteral("S_") + target.name;
    for (int i = 0; i < m_listView1->topLevelItemCount(); ++i)
        if (rowKey(m_listView1->topLevelItem(i)) == key)
            return;
    addTargetRow(key, target.name, target.path);
}

void FrmBackup::SSCommand1_Click()
{
    QTreeWidgetItem *row = chosenTargetAsStored();
    if (!row)
        return;
    const QString targetPath = rowTag(row);
    const QString targetName = row->text(0);
    int option = 0;
    for (int i = 0; i < 3; ++i)
        if (m_run[i]->isChecked())
            option = i;
    if (!askYesNo(this, QStringLiteral("请检查是否确定要用《") + targetName + QStringLiteral("》进行数据备份,")
                            + m_run[option]->text() + QStringLiteral("吗？")))
        return;
    const bool newTarget = rowKey(row).startsWith(QLatin1Char('S'));
    // A new target's slot is the one the list hands out at this moment,
    // never one counted from what this window read earlier.
    int slot = 0;
    try {
        slot = recordBackupTarget(DataFolder, newTarget ? 0 : slotOfKey(rowKey(row)), targetPath, targetName,
                                  m_kindDatabase->text(), BackupWhen(option));
        if (newTarget)
            m_slotsOfNewRows.insert(slot);
        m_slotCount = qMax(m_slotCount, slot);
        if (slot == 0) {
            clearTargetChoice();
            showTargetsAsStored();
            tellSlotChanged(targetName);
        } else if (BackupWhen(option) == BackupWhen::Now) {
            RunBackup(slot, bkDatabase);
        }
    } catch (const std::exception &e) {
        showErrorOf(e);
    }
}

void FrmBackup::SSCommand5_Click()
{
    QTreeWidgetItem *row = chosenTargetAsStored();
    if (!row)
        return;
    try {
        const QString path = rowTag(row);
        if (!BackupSettings(DataFolder).deleteSlotOf(slotOfKey(rowKey(row)), path)) {
            const QString name = row->text(0);
            clearTargetChoice();
            showTargetsAsStored();
            tellSlotChanged(name);
            return;
        }
        // A path that names no database, or one of the program's own
        // files, is left alone.
        if (QFileInfo::exists(path) && isRemovableBackupFile(DataFolder, path))
            removeDatabaseFiles(path);
    } catch (const std::exception &e) {
        showErrorOf(e);
        return;
    }
    {
        const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
        delete row;
    }
    clearTargetChoice();
}

void FrmBackup::SSCommand6_Click()
{
    QTreeWidgetItem *row = chosenTargetAsStored();
    if (!row)
        return;
    const BackupSlot slot = BackupSettings(DataFolder).slot(slotOfKey(rowKey(row)));
    Frmtitle about(this);
    about.label(3)->setText(slot.path);
    about.label(4)->setText(slot.date);
    about.label(5)->setText(slot.odx);
    about.label(6)->setText(slot.title);
    about.setWindowTitle(QStringLiteral("关于《") + slot.name + QStringLiteral("》数据库备份的情况"));
    about.exec();
}

void FrmBackup::SSTab1_Click(int tab)
{
    if (tab == 0) {
        clearTargetChoice();
        showTargetsAsStored();
        return;
    }
    fillRestoreLists();
}

void FrmBackup::fillRestoreLists()
{
    const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
    m_listView2->clear();
    m_combo2->clear();
    // Also marks the emptied list as having no current row: left unmarked,
    // it would make its first row current when it gains the focus.
    clearRestoreChoice();
    const BackupSettings settings(DataFolder);
    m_slotCount = settings.backupCount();
    for (const BackupSlot &slot : settings.listedSlots(true)) {
        const QString key = keyOf(slot);
        const int icon = restoreIcon(slot);
        auto *row = new QTreeWidgetItem(m_listView2, restoreTexts(slot));
        row->setData(0, KeyRole, key);
        row->setData(0, TagRole, slot.source);
        row->setData(0, IconRole, icon);
        row->setIcon(0, imageListIcon(icon));
        m_combo2->addItem(slot.name, key);
    }
    m_combo2->setCurrentIndex(-1);
}

// Whether the row still shows its backup as the file holds it: another
// program may have deleted the slot, or run it again (a newer file, a new
// date) since the list was read. If not, the officer is told and the lists
// are read again (the row is gone).
bool FrmBackup::restoreRowAsStored(const QTreeWidgetItem *row)
{
    const BackupSlot slot = BackupSettings(DataFolder).slot(slotOfKey(rowKey(row)));
    QStringList shown;
    for (int i = 0; i < m_listView2->columnCount(); ++i)
        shown << row->text(i);
    if (!slot.name.isEmpty() && slot.index != 1 && keyOf(slot) == rowKey(row) && restoreTexts(slot) == shown
        && slot.source == rowTag(row) && restoreIcon(slot) == rowIcon(row))
        return true;
    const QString name = row->text(0);
    fillRestoreLists();
    tellSlotChanged(name);
    return false;
}

void FrmBackup::showRestoreRow(QTreeWidgetItem *row)
{
    m_restoreRow = m_listView2->indexOfTopLevelItem(row) + 1;
    m_label1[2]->setText(row->text(2));
    m_label1[3]->setText(row->text(1));
    m_restore->setEnabled(true);
}

// A row of the list chosen: its date and type shown, the box naming it.
void FrmBackup::showRestoreChosen(QTreeWidgetItem *row)
{
    showRestoreRow(row);
    const QSignalBlocker block(m_combo2);
    m_combo2->setCurrentIndex(m_combo2->findData(rowKey(row)));
}

void FrmBackup::clearRestoreChoice()
{
    {
        const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
        m_listView2->setCurrentItem(nullptr);
    }
    m_restoreRow = 0;
    m_label1[2]->clear();
    m_label1[3]->clear();
    m_restore->setEnabled(false);
}

// The row 恢复 takes its backup from: the one the list shows as current,
// while a row is chosen.
QTreeWidgetItem *FrmBackup::chosenRestoreRow()
{
    QTreeWidgetItem *row = m_restoreRow > 0 ? m_listView2->currentItem() : nullptr;
    m_restoreRow = row ? m_listView2->indexOfTopLevelItem(row) + 1 : 0;
    return row;
}

void FrmBackup::ListView2_Click(QTreeWidgetItem *row)
{
    if (!row)
        return;
    {
        const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
        m_listView2->setCurrentItem(row);
    }
    if (restoreRowAsStored(row))
        showRestoreChosen(row);
}

void FrmBackup::Combo2_Click(int index)
{
    // The entry names its row by key: after a missing backup's row was
    // removed, the positions of the box and of the list no longer agree.
    QTreeWidgetItem *row = nullptr;
    const QString key = index >= 0 ? m_combo2->itemData(index).toString() : QString();
    for (int i = 0; i < m_listView2->topLevelItemCount() && !key.isEmpty(); ++i)
        if (rowKey(m_listView2->topLevelItem(i)) == key)
            row = m_listView2->topLevelItem(i);
    if (!row) {
        clearRestoreChoice();
        return;
    }
    if (!restoreRowAsStored(row))
        return;
    const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
    m_listView2->setCurrentItem(row);
    showRestoreRow(row);
}

void FrmBackup::SSCommand3_Click()
{
    QTreeWidgetItem *row = chosenRestoreRow();
    if (!row || !restoreRowAsStored(row))
        return;
    if (!askYesNo(this, QStringLiteral("请检查是否确定要用《") + row->text(0)
                            + QStringLiteral("》备份数据进行数据库恢复,立即开始吗？")))
        return;
    // Another program may have changed it while the question was open.
    if (!restoreRowAsStored(row))
        return;
    try {
        const bool whole = rowIcon(row) != 4;
        DatabaseReplacement replacing;
        const RestoreOutcome outcome = restoreFromBackup(DataFolder, slotOfKey(rowKey(row)), row->text(4), whole,
                                                         rowTag(row));
        if (outcome == RestoreOutcome::Restored) {
            const QString notice =
                whole ? replacing.wholeDatabaseReplaced() : replacing.tableReplaced(rowTag(row));
            if (!notice.isEmpty())
                warn(this, notice);
        }
        if (outcome == RestoreOutcome::BackupMissing) {
            warn(this, QStringLiteral("此备份数据已经不存在！"));
            {
                const QScopedValueRollback<bool> byWindow(m_windowChangesRows, true);
                delete row;
            }
            // The row is gone: nothing stays chosen, so a second 执行 cannot
            // act on the row that took its place.
            clearRestoreChoice();
        }
    } catch (const std::exception &e) {
        showErrorOf(e);
    }
}

} // namespace tv
