#pragma once
// The service-receipt panel SSFrame18 of the case window: it lies over the
// tabs and belongs to none. An opener beside a served document fills it
// for one document and one person and shows it; 保存 stores it as a
// ServiceReceipt in the person's row, 打印 prints it, 附加 turns it into an
// extra receipt for a further recipient, 退出 hides it.
//
// A receipt is the proof a paper was served on one person: the panel keeps
// the row it was opened for and stores only there, whichever person its tab
// shows by the time of 保存. The tab showing another person settles it
// first (receipttyping.h).
//
// Other subsystems open it with one call (casefile/receiptopener.h) and never
// include more of this folder.
#include "docprint/docprinter.h"
#include "casefile/casetab.h"
#include "casefile/receiptopener.h"
#include "interviews/servicereceipt.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>

class QPushButton;
class QWidget;

namespace tv {

class Connection;
class Frmvxlmcl;
class Recordset;

inline const QString kReceiptNumberWrong = QStringLiteral("送达编号有错误！");
inline const QString kReceiptNumberBox = QStringLiteral("送达编号");
inline const QString kReceiptNumberNotDigits = QStringLiteral("《送达编号》必须是数字，请重新输入！");
inline const QString kReceiptNumberHeld =
    QStringLiteral(" 你输入的《送达编号》已经存在,请重新输入《送达编号》！");
inline const QString kReceiptNumberHeldMeanwhile =
    QStringLiteral("送达编号《%1》已被本案的其他送达回执使用，已改为新的编号《%2》，请核对后再保存！");
inline const QString kChooseViolation = QStringLiteral("请选择处理哪一条违法行为！");

class ReceiptPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel's controls into the window's SSFrame18.
    explicit ReceiptPanel(Frmvxlmcl &window);

    static ReceiptPanel *of(const Frmvxlmcl &window);

    void open(const ReceiptOpening &opening);
    // Empties the fourteen boxes.
    void clear();
    ReceiptFields fields() const;
    void setFields(const ReceiptFields &fields);

    void SSCommand75_Click();   // 保存
    void SSCommand76_Click();   // 打印
    void SSCommand77_Click();   // 退出
    void SSCommand10_Click();   // 附加

    // The openers of tabs 人员 and 车辆.
    void SSCommand72_Click();   // 打印回执, the penalty decision
    void SSCommand65_Click();   // 伤残评定回执
    void SSCommand71_Click(int index);   // 鉴定回执 (0, 1), 估价回执 (2, 3)

    DocPrinter &printer() { return m_printer; }

    // The panel is shown for tab, holds typing since it was opened or last
    // stored, and 保存 can store it there.
    bool hasUnsavedTyping(int tab) const;
    // The boxes show again what the panel was opened with or last stored.
    void dropTyping();
    // Shown on tab for someone other than person: the receipt of the
    // person it was opened for, which tab is about to stop showing.
    bool servesAnotherThan(int tab, const ShownPerson &person) const;
    void hide();

private:
    void build();
    void wireOpeners();
    QString boxText(const QString &name, int index = -1) const;
    void setButtons(bool save, bool print, bool extra);
    // The save found the number held by another receipt of its kind: a
    // typed number is refused, the panel's own proposal replaced.
    // A receipt stored meanwhile by another window: nothing was written;
    // the message names the stored values that differ from the typing.
    void refuseStaleReceipt(const ReceiptFields &typed, const QString &storedNow);
    void refuseHeldNumber(Connection &db, const QString &caseNumber);

    Frmvxlmcl &m_window;
    QWidget *m_frame;
    std::array<QWidget *, kReceiptFieldCount> m_boxes{};
    QPushButton *m_save = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_extra = nullptr;
    // Fixed at opening: the tab it was opened on, the kind, and the row it
    // belongs to (none without a source row). The source is the recordset
    // that shows the row; it may show another row by the time of 保存.
    Recordset *m_source = nullptr;
    int m_tab = -1;
    QString m_kind;
    std::optional<ReceiptRow> m_row;
    QString m_proposedNumber;   // the number a new receipt was opened with
    QString m_storedText;       // the column's text the panel was opened with
    QString m_person;           // whose receipt it is
    ReceiptFields m_shown{};    // the boxes as opened, or as last stored
    DocPrinter m_printer;
};

} // namespace tv
