#pragma once
// The behaviour the three case lists share: a read-only grid over a view,
// read once when the window opens, with the grid commands, the title look,
// the stored column layout, the table report, and the buttons that hand the
// selected case to the case window or to a list of its parties or
// casualties through SelectedCaseNumber.
#include "lists/caselistconfig.h"
#include "platform/recordset.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

class DataGrid;
class Frmvxlmcl;

class CaseListWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and loads it (title look, then GetData); the party
    // and casualty lists read SelectedCaseNumber here.
    CaseListWindow(CaseListKind kind, QWidget *parent = nullptr);

    const CaseListConfig &config() const { return m_config; }

    // The first call opens the view; later calls bind the grid again and put
    // back the stored layout without reading the database.
    void GetData();
    // The case number of the first selected row, which becomes the current
    // row; empty when no row is selected or its number is Null.
    QString DeleteRows();

    void closeClick();      // 关闭
    void printClick();      // 打印
    void refreshClick();    // 刷新
    // 事故详细信息: the case window shown, or null.
    Frmvxlmcl *caseClick();
    // 当事人信息 / 其他人员信息 (accident list): the list shown, or null.
    CaseListWindow *partiesClick();
    CaseListWindow *casualtiesClick();

    // Column-header click: the grid menu, then the chosen command.
    void headClick(int columnIndex);

    QLabel *SSPanel1() const { return m_title; }
    QWidget *SSPanel2() const { return m_buttonPanel; }
    DataGrid *DataGrid1() const { return m_grid; }
    QPushButton *button(const QString &objectName) const;
    Recordset &ListRecordset() { return m_rs; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Sets SelectedCaseNumber from the selection, runs show and empties it.
    template <class Show>
    auto openSelected(Show show) -> decltype(show());
    void gridKeyDown(int key, bool *swallow);
    bool previewKey(int key);

    CaseListConfig m_config;
    QLabel *m_title;
    DataGrid *m_grid;
    QWidget *m_buttonPanel;
    Recordset m_rs;
};

// Shows a new list of kind modeless and maximised: the accident list as a
// top-level window, the party and casualty lists as child windows of
// mainWindow (top-level when there is none). Null when it could not be made.
CaseListWindow *showCaseList(CaseListKind kind, QWidget *mainWindow);

} // namespace tv
