#pragma once
// Building blocks of the pages of tabs 伤亡, 车辆 and 勘查: labelled rows of
// controls and the controls named as the window's texts name them.
#include <QString>
#include <QStringList>

class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

// Lays out label/control pairs row by row, `columns` pairs to a row.
class FormRows {
public:
    FormRows(QWidget *parent, int columns);
    void add(const QString &label, QWidget *control, int span = 1);
    void newRow();
    QGridLayout *layout() const { return m_layout; }

private:
    QGridLayout *m_layout;
    int m_columns;
    int m_row = 0;
    int m_column = 0;
};

QLineEdit *lineBox(QWidget *parent, const QString &array, int index);
// An editable combo that keeps typed texts out of its list.
QComboBox *editCombo(QWidget *parent, const QString &array, int index);
// A combo with a fixed list, nothing chosen.
QComboBox *listCombo(QWidget *parent, const QString &array, int index, const QStringList &items);
QDateTimeEdit *dateTimePicker(QWidget *parent, const QString &name, const QString &format);
QPushButton *pageButton(QWidget *parent, const QString &name, const QString &caption);

// Enter in each named control (object names) moves the focus on.
void enterMovesOn(QWidget *page, const QStringList &objectNames);

} // namespace tv
