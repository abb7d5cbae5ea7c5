#pragma once
// A case window on a temporary database with tab 报告 and the case-file
// papers registered, and helpers to store parties and casualties.
#include "casefile/caseenv.h"
#include "casefile/casetab.h"
#include "casefile/frmvxlmcl.h"
#include "report/reporttab.h"

#include <QTest>
#include <memory>

namespace tvtest {

class ReportEnv : public CaseEnv {
public:
    ReportEnv()
    {
        tv::registerReport();
        tv::CountyName = QStringLiteral("某县");
    }
    ~ReportEnv() { tv::clearCaseTabs(); }

    // A party with column/value pairs.
    void party(const QString &caseNumber, const QVariantList &pairs)
    {
        insert(QStringLiteral("sgdsrb"), caseNumber, pairs);
    }
    void casualty(const QString &caseNumber, const QVariantList &pairs)
    {
        insert(QStringLiteral("sgswryb"), caseNumber, pairs);
    }
    // A window loaded on the last case.
    std::unique_ptr<tv::Frmvxlmcl> window()
    {
        auto w = std::make_unique<tv::Frmvxlmcl>();
        if (!w->Form_Load())
            return nullptr;
        return w;
    }

private:
    void insert(const QString &table, const QString &caseNumber, const QVariantList &pairs)
    {
        QString columns = QStringLiteral("sgbh");
        QString marks = QStringLiteral("?");
        QVariantList values{caseNumber};
        for (int i = 0; i + 1 < pairs.size(); i += 2) {
            columns += QLatin1Char(',') + pairs.at(i).toString();
            marks += QStringLiteral(",?");
            values << pairs.at(i + 1);
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), values);
    }
};

} // namespace tvtest
