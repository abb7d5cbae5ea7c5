#include "casefile/casetab.h"

#include "casefile/frmvxlmcl.h"

#include <QMap>

namespace tv {

namespace {
QMap<int, CaseTabFactory> &factories()
{
    static QMap<int, CaseTabFactory> map;
    return map;
}
} // namespace

CaseTab::CaseTab(Frmvxlmcl &window)
    : m_window(window)
{
}

CaseTab::~CaseTab() = default;

CaseFormState &CaseTab::state() const
{
    return m_window.state();
}

void CaseTab::setTitle(const QString &title) const
{
    m_window.setTitleCaption(title);
}

void registerCaseTab(int index, CaseTabFactory factory)
{
    if (factory)
        factories().insert(index, std::move(factory));
    else
        factories().remove(index);
}

CaseTabFactory caseTabFactory(int index)
{
    return factories().value(index);
}

void clearCaseTabs()
{
    factories().clear();
}

} // namespace tv
