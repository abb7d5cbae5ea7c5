#pragma once
// The behaviour the three statistics windows share: the criteria on the
// left (date range, number range, one category), the grouped counts in the
// grid beside them with the totals under the categories, and the printout
// of the conditions page followed by the table report. The windows read
// the database and never write it; their only lasting trace is the grid
// layout stored under their name.
#include "platform/recordset.h"
#include "statistics/conditionspage.h"
#include "statistics/statisticsconfig.h"
#include "statistics/statisticsquery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace tv {

class DataGrid;

class StatisticsWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the window and loads it: title look, this month, no numbers,
    // the first category, then GetData.
    explicit StatisticsWindow(StatisticsKind kind, QWidget *parent = nullptr);
    ~StatisticsWindow() override;

    const StatisticsConfig &config() const { return m_config; }

    // Runs the statistics for the criteria and category shown. The new rows,
    // totals, widths and stored layout are all worked out before any of
    // them is shown; a failure leaves the last successful run in place.
    void GetData();

    void closeClick();                 // 关闭(&C)
    void statClick() { GetData(); }    // 统计(&D)
    void printClick();                 // 打印(&Y)
    void checkClick();                 // either check box

    QLabel *SSPanel1() const { return m_title; }
    QWidget *SSPanel2() const { return m_left; }
    // The view SSPanel2 scrolls in when the window is lower than it.
    QScrollArea *leftView() const { return m_leftView; }
    DataGrid *DataGrid1() const { return m_grid; }
    QCheckBox *SSCheck1(int index) const { return m_checks[index]; }
    QDateEdit *DTPicker1(int index) const { return m_pickers[index]; }
    QLineEdit *Text1(int index) const { return m_numbers[index]; }
    QRadioButton *SSOption1(int index) const { return m_options.at(index); }
    // The totals boxes in configuration order (Text2(1)..Text2(6) or Text2).
    QList<QLineEdit *> totalsBoxes() const { return m_totals; }
    QPushButton *SSCommand(int number) const;
    Recordset &ResultRecordset() { return m_rs; }

    int selectedOption() const;
    StatisticsCriteria criteria() const;
    ConditionsPageInput conditionsPage() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildLeftPanel();

    StatisticsConfig m_config;
    QLabel *m_title;
    QScrollArea *m_leftView;
    QWidget *m_left;
    double m_contentHeight = 0;   // twips: the panel's rows down to its buttons
    DataGrid *m_grid;
    QCheckBox *m_checks[2];
    QDateEdit *m_pickers[2];
    QLineEdit *m_numbers[2];
    QList<QRadioButton *> m_options;
    QList<QLineEdit *> m_totals;
    QPushButton *m_buttons[3];   // SSCommand1, SSCommand2, SSCommand3
    Recordset m_rs;
};

} // namespace tv
