#pragma once
// A case window on a temporary database with tabs 伤亡, 车辆 and 勘查
// registered; the case is the one shown when the window loads.
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/casualtytabs.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace tvtest {

class CasualtyWindow {
public:
    explicit CasualtyWindow(CaseEnv &env) : m_env(env)
    {
        tv::registerCasualtyTabs();
    }
    ~CasualtyWindow()
    {
        window.reset();
        tv::clearCaseTabs();
    }

    // Opens the window on the last case and enters tab index.
    tv::Frmvxlmcl &open(int tab)
    {
        window = std::make_unique<tv::Frmvxlmcl>();
        if (!window->Form_Load())
            qFatal("case window did not load");
        window->setCurrentTab(tab);
        return *window;
    }
    void reenter(int tab)
    {
        window->setCurrentTab(0);
        window->setCurrentTab(tab);
    }

    QLineEdit *line(const char *array, int index) const
    {
        return window->control<QLineEdit>(QString::fromLatin1(array), index);
    }
    QComboBox *combo(const char *array, int index) const
    {
        return window->control<QComboBox>(QString::fromLatin1(array), index);
    }
    template <class T = QWidget>
    T *named(const char *name) const
    {
        return window->control<T>(QString::fromLatin1(name));
    }

    std::unique_ptr<tv::Frmvxlmcl> window;

private:
    CaseEnv &m_env;
};

} // namespace tvtest
