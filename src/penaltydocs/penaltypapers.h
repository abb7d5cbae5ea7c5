#pragma once
// The three paper buttons of tab 人员: 打印决定书, 打印告知书 and 打印审批表.
// Attached to the case window by a window hook (the parties' tab knows
// nothing of this folder); each click reads the tab's boxes once, composes
// the paper's texts afresh and prints. Nothing is written to the database.
#include "docprint/docprinter.h"
#include "penaltydocs/penaltyboxes.h"

#include <QObject>
#include <functional>
#include <optional>

class QAbstractButton;

namespace tv {

class Frmvxlmcl;

inline const QString kApprovalFrontCaption = QStringLiteral("打印审批表");
inline const QString kApprovalBackCaption = QStringLiteral("打印下一页");

class PenaltyPapers : public QObject {
    Q_OBJECT
public:
    explicit PenaltyPapers(Frmvxlmcl &window);
    static PenaltyPapers *of(const Frmvxlmcl &window);

    void SSCommand11_Click(); // 打印决定书
    void SSCommand14_Click(); // 打印告知书
    void SSCommand13_Click(); // 打印审批表 / 打印下一页

    DocPrinter &printer() { return m_printer; }

private:
    // Trims the first violation's numbers, then reads the chosen violation's
    // boxes; none (after the message) when Combo10 names none, or silently
    // when it has no law or article.
    std::optional<PenaltyBoxes> readChosen();
    PenaltyBoxes readBoxes(int violation) const;
    QString box(const QString &name, int index = -1) const;
    QAbstractButton *button(const char *name) const;
    // The approval form starts again on its front side.
    void restartApproval();
    void guarded(const std::function<void()> &steps);
    void printDecision();
    void printNotice();
    void printApprovalSide();

    Frmvxlmcl &m_window;
    DocPrinter m_printer;
};

// Registers the hook that attaches the papers to every case window.
void registerPenaltyDocs();

} // namespace tv
