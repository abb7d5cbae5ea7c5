/*
 * Builds a loaded case window over a temporary database for the parties tests. The constructor
 * registers the parties tab and files kPartyCase through CaseEnv with the given extra columns; it
 * also leaves wzxx holding only two violation codes, and addParty then inserts sgdsrb rows for
 * that case. open() creates and loads the window and switches to the parties tab. Every control
 * helper reads from that window, so open() must come first. The destructor drops the window before
 * clearing the case tabs.
 */
#pragma once
// A case window on tab 人员 over a temporary database: one case of 2024
// with its accident time and place, two violation codes, and helpers to
// reach the tab's controls.
#include "casefile/caseenv.h"
#include "casefile/frmvxlmcl.h"
#include "parties/partiestab.h"
#include "shell/appstate.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace tvtest {

// Case number used by every row the fixture writes and by open().
inline const QString kPartyCase = QStringLiteral("202400001");

class PartyWindow {
public:
    // caseColumns holds name/value pairs and is appended after the fixture's own year, place and
    // time pairs.
    explicit PartyWindow(const QVariantList &caseColumns = {})
    {
        tv::registerParties();
        QVariantList extra{QStringLiteral("textnd"), QStringLiteral("2024"), QStringLiteral("sgdd"),
                           QStringLiteral("某路12KM+300M路段"), QStringLiteral("sgsj"),
                           QStringLiteral("2024-03-01 14:05:00")};
        extra += caseColumns;
        env.addCase(kPartyCase, extra);
        // With wzxx emptied first, a code is found only if it is added below: 9901 and 9902.
        env.db().execute(QStringLiteral("DELETE FROM wzxx"));
        addViolation(QStringLiteral("9901"), QStringLiteral("超速行驶的"), 200, QStringLiteral("9002"));
        addViolation(QStringLiteral("9902"), QStringLiteral("闯红灯"), 2000, QStringLiteral("710"));
    }
    // The window is destroyed first, then the tab registry filled by registerParties is cleared.
    ~PartyWindow()
    {
        window.reset();
        tv::clearCaseTabs();
    }

    void addViolation(const QString &code, const QString &text, int fine, const QString &dm2)
    {
        // Binds code, text, fine and dm2 to wa, txt, qq and dm2, in that order. rw is always 3, dk
        // is empty and fg is NULL.
        env.db().execute(QStringLiteral("INSERT INTO wzxx (wa, txt, rw, qq, dk, fg, dm2) VALUES (?,?,3,?,'',NULL,?)"),
                         {code, text, fine, dm2});
    }
    // A party row with the given columns.
    void addParty(const QVariantList &columns)
    {
        // Column list and placeholders grow together. For example, {xm,甲,jtfs,13} gives INSERT
        // INTO sgdsrb (sgbh,xm,jtfs) VALUES (?,?,?) bound to kPartyCase, 甲, 13. Names go into the
        // SQL text, values are bound, and a trailing name without a value is skipped by the i + 1
        // bound.
        QString names = QStringLiteral("sgbh");
        QString marks = QStringLiteral("?");
        QVariantList values{kPartyCase};
        for (int i = 0; i + 1 < columns.size(); i += 2) {
            names += QLatin1Char(',') + columns.at(i).toString();
            marks += QStringLiteral(",?");
            values << columns.at(i + 1);
        }
        env.db().execute(QStringLiteral("INSERT INTO sgdsrb (%1) VALUES (%2)").arg(names, marks), values);
    }

    // Opens the case and shows tab 人员.
    tv::Frmvxlmcl &open()
    {
        // Form_Load runs while SelectedCaseNumber names the case; the global is cleared once it
        // returns.
        tv::SelectedCaseNumber = kPartyCase;
        window = std::make_unique<tv::Frmvxlmcl>();
        window->Form_Load();
        tv::SelectedCaseNumber.clear();
        window->setCurrentTab(tv::kPartiesTab);
        return *window;
    }
    // Valid only after open(); before that, window is null.
    tv::PartiesTab &tab() { return *window->tabAs<tv::PartiesTab>(tv::kPartiesTab); }
    tv::CaseFormState &state() { return window->state(); }

    QLineEdit *text2(int i) { return window->control<QLineEdit>(QStringLiteral("Text2"), i); }
    QLineEdit *text3(int i) { return window->control<QLineEdit>(QStringLiteral("Text3"), i); }
    QLineEdit *text36(int i) { return window->control<QLineEdit>(QStringLiteral("Text36"), i); }
    QComboBox *combo2(int i) { return window->control<QComboBox>(QStringLiteral("Combo2"), i); }
    QComboBox *combo3(int i) { return window->control<QComboBox>(QStringLiteral("Combo3"), i); }
    QLineEdit *box(const char *name) { return window->control<QLineEdit>(QString::fromLatin1(name)); }
    QLabel *label(const char *name) { return window->control<QLabel>(QString::fromLatin1(name)); }
    QAbstractButton *button(const char *name) { return window->control<QAbstractButton>(QString::fromLatin1(name)); }
    QComboBox *selector() { return window->control<QComboBox>(QStringLiteral("Combo10")); }
    // findText gives -1 for an absent text, and index -1 leaves the box with no current item.
    // saveRefusals relies on this to empty the travel mode.
    void pick(QComboBox *c, const QString &text) { c->setCurrentIndex(c->findText(text)); }

    // Types a new party's name, travel mode and responsibility.
    void typeParty(const QString &name, const QString &travelMode, const QString &responsibility)
    {
        text2(0)->setText(name);
        pick(combo2(1), travelMode);
        pick(combo2(0), responsibility);
    }

    // window is declared after env, so it is destroyed before the database even without the
    // destructor's reset.
    CaseEnv env;
    std::unique_ptr<tv::Frmvxlmcl> window;
};

} // namespace tvtest
