#pragma once
// The case-file catalogue window "交通事故案卷目录": the entries of the case
// named by CatalogueCaseNumber in a grid whose edits 保存 sends in one batch,
// a row of input boxes that 新增 stores as a new entry at once, and the
// printed catalogue. Modal, owned by the case window.
#include "platform/recordset.h"
#include "shell/picklist.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace tv {

class DataGrid;
class DocPrinter;

class Frmsgml : public QDialog, public PickListHost {
    Q_OBJECT
public:
    explicit Frmsgml(QWidget *owner = nullptr);
    ~Frmsgml() override;

    // Loads the entries and the two pick lists; a failure goes to ShowError.
    void Form_Load();

    void SSCommand3_Click(); // 新增
    void SSCommand1_Click(); // 保存(&S)
    void SSCommand4_Click(); // 打印(&D)
    void SSCommand2_Click(); // 关闭(&C)

    Recordset &entries() { return m_entries; }
    DocPrinter &printer();

    int pickListLoading() const override { return 0; }

    // Grid edits not yet saved are asked about before 新增 reloads the
    // entries and before the window closes (关闭, Esc, the close box): 是
    // saves, 否 drops them, 取消 stays with them.
    bool settleGridEdits();

public slots:
    void reject() override;

private:
    void build();
    void reload();
    // 保存: false when the save failed (shown).
    bool saveGridEdits();

    Recordset m_entries;
    QString m_caseNumber;
    DataGrid *m_grid = nullptr;
    QLineEdit *m_serial = nullptr;
    QComboBox *m_maker = nullptr;
    QComboBox *m_name = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_pages = nullptr;
    QLineEdit *m_remark = nullptr;
    std::unique_ptr<DocPrinter> m_printer;
};

} // namespace tv
