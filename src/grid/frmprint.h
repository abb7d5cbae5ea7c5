#pragma once
// The report print setup dialog 打印设置: the subtitle and summary row of the
// list whose section ReportSection names, and the paper, margins and fonts
// of every report, kept in the grid-layout file. Only 确定 writes.
// Loading throws (std::out_of_range) when the section names a summary column
// or kind its lists do not hold, or a paper other than 0, 1 and 2.
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace tv {

class Frmprint : public QDialog {
    Q_OBJECT
public:
    explicit Frmprint(QWidget *parent = nullptr);

    // The list's title into Text1(0), kept also as its tag for 默认值.
    void setListTitle(const QString &title);
    QString section() const { return m_section; }

    QTabWidget *SSTab1;
    QList<QLineEdit *> Text1;        // 0 main title, 1 subtitle
    QList<QRadioButton *> SSOption1; // 宽行连续打印纸, 窄行连续打印纸, 自定义
    QPushButton *Command1;           // page setup
    QList<QLineEdit *> Text2;        // 0 top, 1 left margin
    QList<QSpinBox *> UpDown1;
    QCheckBox *SSCheck1;             // ticked: no summary row
    QList<QComboBox *> Combo1;       // 0 summary column, 1 summary kind
    QList<QLineEdit *> Text3;        // report fonts 0 to 3
    QList<QPushButton *> Command2;
    QList<QPushButton *> SSCommand1; // 0 取消, 1 确定, 2 默认值

    void confirm();    // 确定
    void defaults();   // 默认值

private:
    void loadColumns();
    void loadSettings();
    void checkSumKind();
    void clearSummary();
    void paperChosen();
    QLabel *label(QWidget *parent, int index, const QString &text);

    QString m_section;
    QString m_titleTag;
};

} // namespace tv
