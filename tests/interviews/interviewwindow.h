#pragma once
// A case window with tab 谈话 and the receipt panel registered, and small
// stand-ins for the tabs their buttons live on: tab 人员 (the party boxes,
// the edit-state buttons and the receipt openers), tab 伤亡 (the casualty
// rows in GridRecordset) and tab 车辆 (the vehicle chooser and its receipt
// buttons). The real tabs are built by other subsystems.
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "interviews/interviewtab.h"
#include "interviews/receiptpanel.h"
#include "platform/controlarray.h"
#include "platform/recordset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace tvtest {

class StandInTab : public tv::CaseTab {
public:
    StandInTab(tv::Frmvxlmcl &w, QList<QPair<QString, QString>> controls)
        : CaseTab(w), m_controls(std::move(controls)) {}
    QWidget *page() override
    {
        auto *p = new QWidget;
        auto *l = new QVBoxLayout(p);
        for (const auto &[kind, name] : m_controls) {
            QWidget *w;
            if (kind == QLatin1String("button"))
                w = new QPushButton(name, p);
            else if (kind == QLatin1String("combo")) {
                auto *c = new QComboBox(p);
                c->setEditable(true);
                w = c;
            } else
                w = new QLineEdit(p);
            w->setObjectName(name);
            l->addWidget(w);
        }
        return p;
    }
    void load() override {}

private:
    QList<QPair<QString, QString>> m_controls;
};

// Tab 人员: opens the parties and shows the first.
class PartyStandIn : public StandInTab {
public:
    explicit PartyStandIn(tv::Frmvxlmcl &w)
        : StandInTab(w, {{"line", "Text2(0)"}, {"line", "Text2(8)"}, {"line", "Text2(9)"},
                         {"line", "Text2(5)"}, {"line", "Text4"}, {"combo", "Combo10"},
                         {"button", "SSCommand6"}, {"button", "SSCommand7"},
                         {"button", "SSCommand4"}, {"button", "SSCommand72"},
                         {"button", "SSCommand65"}})
    {
    }
    void load() override
    {
        window().reopenPartyRecordset();
        window().control<QPushButton>(QStringLiteral("SSCommand6"))->setText(tv::kAddCaption);
        window().control<QWidget>(QStringLiteral("SSCommand7"))->setEnabled(false);
        showParty(state().PartyCount > 0 ? 1 : 0);
    }
    // Makes the k-th party (1-based) current, as browsing does.
    void showParty(int k)
    {
        tv::Recordset &rs = state().PartyRecordset;
        state().PartyIndex = k;
        if (k > 0)
            rs.setAbsolutePosition(k);
        window().control<QLineEdit>(QStringLiteral("Text2"), 0)
            ->setText(k > 0 ? rs.value(QStringLiteral("xm")).toString() : QString());
    }
};

// Tab 伤亡: the casualties of the case in the grid's recordset.
class CasualtyStandIn : public StandInTab {
public:
    explicit CasualtyStandIn(tv::Frmvxlmcl &w) : StandInTab(w, {}) {}
    void load() override
    {
        tv::Recordset &rs = state().GridRecordset;
        if (rs.isOpen())
            rs.close();
        rs.open(tv::openDbConnection(), QStringLiteral("SELECT * FROM sgswryb WHERE sgbh=? ORDER BY id"),
                {window().openCaseNumber()}, tv::LockType::BatchOptimistic);
        rs.detach();
    }
};

// Tab 车辆: the chooser and the name box of the opened vehicle.
class VehicleStandIn : public StandInTab {
public:
    explicit VehicleStandIn(tv::Frmvxlmcl &w)
        : StandInTab(w, {{"combo", "Combo4"}, {"line", "Text6(11)"}, {"button", "SSCommand71(0)"},
                         {"button", "SSCommand71(1)"}, {"button", "SSCommand71(2)"},
                         {"button", "SSCommand71(3)"}})
    {
    }
};

class InterviewWindow {
public:
    explicit InterviewWindow(bool withSiblings = true)
    {
        if (withSiblings) {
            tv::registerCaseTab(1, [](tv::Frmvxlmcl &w) { return std::make_unique<PartyStandIn>(w); });
            tv::registerCaseTab(2, [](tv::Frmvxlmcl &w) { return std::make_unique<CasualtyStandIn>(w); });
            tv::registerCaseTab(3, [](tv::Frmvxlmcl &w) { return std::make_unique<VehicleStandIn>(w); });
        }
        tv::registerInterviews();
        tv::SubUnitName = QStringLiteral("事故中队");
    }
    ~InterviewWindow()
    {
        window.reset();
        tv::clearCaseTabs();
    }

    // Opens the window on the last case.
    tv::Frmvxlmcl &open()
    {
        window = std::make_unique<tv::Frmvxlmcl>();
        window->Form_Load();
        return *window;
    }
    tv::InterviewTab &tab() { return *window->tabAs<tv::InterviewTab>(10); }
    PartyStandIn &parties() { return *window->tabAs<PartyStandIn>(1); }
    tv::ReceiptPanel &panel() { return *tv::ReceiptPanel::of(*window); }
    tv::CaseFormState &state() { return window->state(); }

    template <class T = QWidget>
    T *control(const QString &name, int index = -1)
    {
        return index < 0 ? window->control<T>(name) : window->control<T>(name, index);
    }
    QLineEdit *person(int index) { return control<QLineEdit>(QStringLiteral("Text52"), index); }
    QPushButton *button(const QString &name, int index = -1) { return control<QPushButton>(name, index); }
    QComboBox *combo1(int index) { return control<QComboBox>(QStringLiteral("Combo1"), index); }

    // Party mode on the k-th party: tab 人员, that party, 讯问询问笔录.
    void enterPartyMode(int k = 1)
    {
        window->setCurrentTab(1);
        parties().showParty(k);
        button(QStringLiteral("SSCommand63"))->click();
    }

    CaseEnv env;
    std::unique_ptr<tv::Frmvxlmcl> window;
};

} // namespace tvtest
