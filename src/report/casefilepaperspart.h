#pragma once
// The case-file papers on tab 记录 (owned by the mediation record): the
// buttons SSCommand44(0) 事故照片封面, (1) 事故案卷目录 and (2) 卷宗阅卷单,
// and the case window's public Getpfm, the case-file cover, which no control
// calls.
#include "casefile/casetab.h"

#include <QDateTime>
#include <memory>

namespace tv {

class DocPrinter;

class CaseFilePapers : public CaseTabContribution {
public:
    explicit CaseFilePapers(Frmvxlmcl &window);
    ~CaseFilePapers() override;

    void build(QWidget *page) override;

    void SSCommand44_Click(int index);
    // The case-file cover of the open case.
    void Getpfm();

    DocPrinter &printer();

private:
    void printPhotoCover();
    void printReadingSheet();
    void openCatalogue();
    // What DTPicker6(2) of tab 勘查 shows: its box when the tab is built,
    // else the column its loader fills (kcsj1), now when that is Null.
    QDateTime siteInvestigationStart() const;
    void keepOrigin();

    std::unique_ptr<DocPrinter> m_printer;
};

} // namespace tv
