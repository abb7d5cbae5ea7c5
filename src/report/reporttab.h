#pragma once
// Tab 报告 (tab 8): the comprehensive accident report of the open case on
// two pages, with its report date, 保存, 撤销重编, 上一页, 下一页 and 打印.
// Entering the tab shows the stored report or composes it afresh
// (reportloader.h); the buttons store, discard and print what the boxes hold.
#include "casefile/casetab.h"

#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {

class DbError;
class DocPrinter;
class MultiLineBox;
struct ReportBoxes;
struct ReportPrintout;

inline const QString kReportTabTitle = QStringLiteral("道路交通事故综合报告");

class ReportTab : public CaseTab {
public:
    explicit ReportTab(Frmvxlmcl &window);
    ~ReportTab() override;

    QWidget *page() override;
    void load() override;
    // Typing on the tab not yet saved.
    bool hasUnsavedEdits() const override;
    QString unsavedSubject() const override;
    void saveEdits() override { SSCommand38_Click(); }

    void SSCommand38_Click(); // 保存
    void SSCommand39_Click(); // 打印
    void SSCommand40_Click(); // 上一页
    void SSCommand41_Click(); // 下一页
    void SSCommand43_Click(); // 撤销重编

    // What the boxes show, for the printer.
    ReportPrintout printout() const;
    // The printer 打印 uses (tests send its jobs to a recording page).
    DocPrinter &printer();

private:
    // The boxes 保存 stores.
    static QStringList storedBoxNames();
    void showStored();
    void showBoxes(const ReportBoxes &boxes);
    void showPage(int page);
    void blankTexts();
    // keepTyping: a refused save leaves the officer's typing in the boxes.
    void reportWriteFailure(const DbError &e, bool keepTyping);

    QWidget *m_page = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_page1 = nullptr;
    QWidget *m_page2 = nullptr;
    MultiLineBox *m_intro = nullptr;        // Text24
    MultiLineBox *m_parties = nullptr;      // Text25
    MultiLineBox *m_consequences = nullptr; // Text26
    MultiLineBox *m_opinion = nullptr;      // Text27
    MultiLineBox *m_responsibility = nullptr; // Text28
    MultiLineBox *m_course = nullptr;       // Text29
    QLineEdit *m_share = nullptr;           // Text30
    QLineEdit *m_officer = nullptr;         // Text31
    QLineEdit *m_secondOfficer = nullptr;   // Text32
    QLineEdit *m_year = nullptr;            // Text12(12)
    QLineEdit *m_month = nullptr;           // Text12(13)
    QLineEdit *m_day = nullptr;             // Text12(14)
    QPushButton *m_save = nullptr;          // SSCommand38
    QPushButton *m_previous = nullptr;      // SSCommand40
    QPushButton *m_next = nullptr;          // SSCommand41
    std::unique_ptr<DocPrinter> m_printer;
};

// Registers tab 报告 and the case-file papers of tab 记录.
void registerReport();

} // namespace tv
