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
    // The start of the site investigation as stored (kcsj1, which tab 勘查
    // shows in DTPicker6(2)), whatever tabs were visited; now when Null.
    QDateTime siteInvestigationStart() const;
    void keepOrigin();

    std::unique_ptr<DocPrinter> m_printer;
};

} // namespace tv
