#pragma once
// The violation-code editor 新增违章代码: one new code (SelectedViolationId 0)
// or the row with that id, saved after the checks of checkViolationForm.
#include "maintenance/violationcodes.h"
#include "platform/multilinetext.h"
#include "platform/recordset.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tv {

class FrmWz : public QDialog {
    Q_OBJECT
public:
    // Reads SelectedViolationId and loads the row; see isLoaded().
    explicit FrmWz(QWidget *parent = nullptr);

    // False when the row to edit no longer exists (or could not be read):
    // the editor is then not shown.
    bool isLoaded() const { return m_loaded; }
    bool isAddMode() const { return m_addMode; }

    // Row to controls; the processing code into article, clause and item.
    void Qmbform();
    // Composes the processing code from article, clause and item.
    void Wfdm();

    void SSCommand2_Click();   // 处理代码
    void SSCommand3_Click();   // 保存

    QLineEdit *code() const { return m_code; }             // Text2(2)
    MultiLineBox *behaviour() const { return m_behaviour; } // Text1(0)
    QLineEdit *fine() const { return m_fine; }             // Text2(5)
    QLineEdit *points() const { return m_points; }         // Text2(6)
    QLineEdit *withholding() const { return m_withholding; } // Text1(1)
    QLineEdit *otherPenalty() const { return m_other; }    // Text1(2)
    QComboBox *law() const { return m_law; }               // Combo3
    QLineEdit *article() const { return m_article; }       // Text3(3)
    QLineEdit *clause() const { return m_clause; }         // Text3(4)
    QLineEdit *item() const { return m_item; }             // Text3(0)
    QLineEdit *processingCode() const { return m_processing; } // Text2(1)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ViolationForm formFromControls() const;
    void showForm(const ViolationForm &form);
    QWidget *fieldWidget(ViolationField field) const;

    QLineEdit *m_code, *m_fine, *m_points, *m_withholding, *m_other;
    QLineEdit *m_article, *m_clause, *m_item, *m_processing;
    MultiLineBox *m_behaviour;
    QComboBox *m_law;
    QPushButton *m_compose, *m_save, *m_close;
    Recordset m_row;
    QString m_codeAtOpening;
    bool m_addMode = true;
    bool m_loaded = true;
};

// Shows the editor modally over parent unless its row is gone.
void showViolationEditor(QWidget *parent);

} // namespace tv
