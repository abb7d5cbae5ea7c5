#pragma once
// The print-margin editor 打印边距设置: the offsets of every document code in
// a grid over MarginRecordset. A committed cell is stored at once; closing
// reloads MarginRecordset read-only so the printers see the table as stored.
#include <QWidget>

class QLabel;
class QPushButton;

namespace tv {

class DataGrid;

class Frmdycs : public QWidget {
    Q_OBJECT
public:
    explicit Frmdycs(QWidget *parent = nullptr);
    ~Frmdycs() override;

    QLabel *SSPanel2() const { return m_title; }
    DataGrid *DataGrid1() const { return m_grid; }
    QPushButton *SSCommand2() const { return m_close; }
    QLabel *Label1() const { return m_unit; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void loadMargins();
    void storeEdit();

    QLabel *m_title;
    DataGrid *m_grid;
    QLabel *m_unit;
    QPushButton *m_close;
    bool m_closed = false;
};

// A new editor, modeless and deleted when closed (menu 打印边距设置).
Frmdycs *showMarginEditor();

} // namespace tv
