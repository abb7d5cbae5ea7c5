#pragma once
// Tab 谈话 of the case window: the record of an interview of the current
// party (party mode, entered through 讯问询问笔录 on tab 人员) or of a person
// who is not a party (free mode, entered by clicking the tab), with the
// temporary records of such persons, the templates and the two record
// printers.
#include "casefile/casetab.h"
#include "docprint/docprinter.h"
#include "interviews/interviewpage.h"
#include "interviews/interviewrecords.h"
#include "interviews/interviewstore.h"

#include <QObject>
#include <optional>

namespace tv {

inline const QString kInterviewTitle = QStringLiteral("道路交通事故询问、讯问记录");
inline const QString kRecallCaption = QStringLiteral("调用");
inline const QString kUndoRecallCaption = QStringLiteral("恢复");
inline const QString kDeleteCaption = QStringLiteral("删除");
inline const QString kPartyModeRequest = QStringLiteral("xwjl");

class InterviewTab : public QObject, public CaseTab {
    Q_OBJECT
public:
    explicit InterviewTab(Frmvxlmcl &window);

    QWidget *page() override;
    // The tab's loader: title, 调用, the history chooser, then the mode.
    void load() override;

    // Party mode: the tab from the current party; free mode: blank.
    void Qmbthjl();
    void Qmbthjl2();

    void SSCommand63_Click();   // 讯问询问笔录, on tab 人员
    void SSCommand17_Click();   // 问答确认
    void SSCommand64_Click();   // 调用 / 恢复 / 删除
    void SSCommand69_Click();   // 保存
    void SSCommand68_Click();   // 保存模板
    void SSCommand70_Click();   // 调用模板
    void SSCommand66_Click();   // 打印讯问记录
    void SSCommand67_Click();   // 打印询问记录
    void Combo12_Click();
    void Text52_16_LostFocus();

    const InterviewControls &controls() const { return m_c; }
    DocPrinter &printer() { return m_printer; }
    bool freeMode() const;

    // The interview typed and not stored.
    bool hasUnsavedEdits() const override { return boxesEdited(); }
    QString unsavedSubject() const override;
    void saveEdits() override;
    void discardEdits() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void blankTab(bool locked);
    void showRecord(const InterviewRecord &record);
    InterviewRecord shownRecord() const;
    PersonBoxes shownBoxes() const;
    void reloadHistory();
    void lockPerson(bool locked);
    void setCommandsEnabled(bool enabled);
    QString recallCaption() const;
    void setRecallCaption(const QString &caption);
    std::optional<double> checkedTemplateNumber();
    // Free mode: the temporary record of name as stored now, shown as
    // recalled (when there is one).
    void showStoredHistory(const QString &name);
    // Free mode: the record of name recalled (caption 删除, name locked).
    void showAsRecalled(const QString &name, const HistoryRow &row);
    void saveParty();
    void saveFree();
    void print(InterviewRecordKind kind);
    // What the boxes show counts as stored (the boxes the mode's save stores).
    void rememberShown();

    InterviewControls m_c;
    DocPrinter m_printer;
    QString m_savedText;        // the text before a recall in party mode
    QString m_historyTag;       // the chooser's text when it got the focus
    std::optional<HistoryRow> m_recalled;   // the temporary record recalled, as read
};

// Registers tab 谈话, the button 讯问询问笔录 on tab 人员 and the receipt
// panel with its openers.
void registerInterviews();

} // namespace tv
