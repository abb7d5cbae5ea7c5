/*
 * Builds the 勘查 tab, fills it from the open case row, and gathers its boxes for saving (SiteEntry)
 * and for printing (SiteBoxes). Controls are found by their array names Combo7(n) and
 * DTPicker6(n), so these indexes must match the ones in siteCodeList, siteTextCombos and
 * sitePickerColumns. SitePageNo is shared by 打印 and 补充打印 across clicks. Every load disables 补充打印,
 * and each print that succeeds re-enables it only when notes are left.
 */
#include "casualties/sitetab.h"

#include "casefile/casestore.h"
#include "casefile/frmvxlmcl.h"
#include "casualties/pageform.h"
#include "casualties/rowsave.h"
#include "docprint/docprinter.h"
#include "platform/clock.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/picklist.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tv {

namespace {

const QString kCombo7 = QStringLiteral("Combo7");
const QString kPicker = QStringLiteral("DTPicker6");
const QString kPickerFormat = QStringLiteral("yyyy年M月d日 HH时mm分");

QComboBox *codedCombo(QWidget *parent, int index)
{
    // Each item carries its numeric code as data, and showStored looks codes up with findData.
    // With no item selected at first, an unset code shows nothing.
    auto *c = createArrayMember<QComboBox>(parent, kCombo7, index);
    for (const auto &[text, code] : siteCodeList(index))
        c->addItem(text, code);
    c->setCurrentIndex(-1);
    return c;
}

QString textOf(const QVariant &v)
{
    // A Null value shows as an empty box instead of any text conversion of Null.
    return v.isNull() ? QString() : v.toString();
}

} // namespace

SiteTab::SiteTab(Frmvxlmcl &window)
    : CaseTab(window)
{
}

QWidget *SiteTab::page()
{
    // The page is built on the first call and cached. Later calls return the same widget, so the
    // connections below are made only once.
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *outer = new QVBoxLayout(m_page);
    auto *form = new QWidget(m_page);
    FormRows rows(form, 4);
    const char *pickerLabels[] = {"事故时间", "接报时间", "勘察开始", "勘察结束"};
    for (int i = 0; i < 4; ++i)
        rows.add(QString::fromUtf8(pickerLabels[i]),
                 dateTimePicker(form, arrayMemberName(kPicker, i), kPickerFormat), 2);
    rows.add(QStringLiteral("天气情况"), codedCombo(form, 0));
    rows.add(QStringLiteral("路面类型"), codedCombo(form, 1));
    rows.add(QStringLiteral("路面情况"), codedCombo(form, 2));
    rows.add(QStringLiteral("记录人"), editCombo(form, kCombo7, 174));
    rows.add(QStringLiteral("勘察人"), editCombo(form, kCombo7, 173));
    rows.add(QStringLiteral("勘察人"), editCombo(form, kCombo7, 172));
    rows.add(QStringLiteral("摄影人"), editCombo(form, kCombo7, 175));
    // Combo7(176), like 177 below, is not in siteTextCombos. Its text is neither loaded nor saved
    // and only feeds the notes template.
    rows.add(QStringLiteral("现  场"), editCombo(form, kCombo7, 176));
    auto *place = new QLineEdit(form);
    place->setObjectName(QStringLiteral("Text17"));
    rows.add(QStringLiteral("事故地点"), place, 4);
    auto *account = new MultiLineBox(form);
    account->setObjectName(QStringLiteral("Text18"));
    account->setMaximumHeight(70);
    rows.add(QStringLiteral("事故简情："), account, 4);
    outer->addWidget(form);

    auto *notesHead = new QHBoxLayout;
    notesHead->addWidget(new QLabel(QStringLiteral("现场勘查记录如下："), m_page));
    notesHead->addWidget(editCombo(m_page, kCombo7, 177), 1);
    outer->addLayout(notesHead);
    auto *notes = new MultiLineBox(m_page);
    notes->setObjectName(QStringLiteral("Text16"));
    notes->setAccessibleName(QStringLiteral("现场勘查记录"));
    outer->addWidget(notes, 1);
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(QStringLiteral("备  注"), m_page));
    auto *remark = new QLineEdit(m_page);
    remark->setObjectName(QStringLiteral("Text50"));
    remarkRow->addWidget(remark, 1);
    outer->addLayout(remarkRow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::pair<const char *, const char *> captions[] = {
        {"SSCommand32", "勘查编辑"}, {"SSCommand33", "保存"}, {"SSCommand34", "打印"},
        {"SSCommand42", "补充打印"}};
    for (const auto &[name, caption] : captions)
        buttons->addWidget(pageButton(m_page, QString::fromLatin1(name), QString::fromUtf8(caption)));
    outer->addLayout(buttons);

    // requiredChild finds each button by the object name given to pageButton above, so these names
    // must match the captions list.
    auto click = [this](const char *name, void (SiteTab::*handler)()) {
        QObject::connect(requiredChild<QPushButton>(m_page, QString::fromLatin1(name)),
                         &QPushButton::clicked, this, handler);
    };
    click("SSCommand32", &SiteTab::SSCommand32_Click);
    click("SSCommand33", &SiteTab::SSCommand33_Click);
    click("SSCommand34", &SiteTab::SSCommand34_Click);
    click("SSCommand42", &SiteTab::SSCommand42_Click);

    // Enter moves on through only these boxes. The pick-list combos and both multi-line boxes are
    // left out.
    QStringList enterBoxes{QStringLiteral("Text17"), QStringLiteral("Text50")};
    for (int i = 0; i < 4; ++i)
        enterBoxes << arrayMemberName(kPicker, i);
    for (int i = 0; i < 3; ++i)
        enterBoxes << arrayMemberName(kCombo7, i);
    enterMovesOn(m_page, enterBoxes);
    return m_page;
}

void SiteTab::load()
{
    // The stored values are shown before the snapshot is taken, so hasUnsavedEdits compares later
    // typing against what was loaded.
    showStored();
    rememberStoredBoxes(m_page);
}

QString SiteTab::unsavedSubject() const
{
    return QStringLiteral("勘查信息");
}

void SiteTab::showStored()
{
    setTitle(kSiteTitle);
    // Disabled on every load. 补充打印 therefore needs an 打印 on this case first.
    window().control<QWidget>(QStringLiteral("SSCommand42"))->setEnabled(false);
    const Recordset &cases = state().CaseRecordset;
    const QStringList pickers = sitePickerColumns();
    for (int i = 0; i < 4; ++i) {
        const QVariant v = cases.value(pickers.at(i));
        arrayMember<QDateTimeEdit>(m_page, kPicker, i)
            ->setDateTime(v.isNull() ? Clock::nowToTheMinute() : v.toDateTime());
    }
    for (const SiteTextCombo &c : siteTextCombos()) {
        auto *combo = arrayMember<QComboBox>(m_page, kCombo7, c.index);
        // The selection is cleared before the edit text is set, so the stored text is shown as
        // typed rather than as a picked item.
        combo->setCurrentIndex(-1);
        combo->setEditText(textOf(cases.value(QString::fromLatin1(c.column))));
        setComboTag(combo, combo->currentText());
    }
    for (int i = 0; i < 3; ++i) {
        auto *combo = arrayMember<QComboBox>(m_page, kCombo7, i);
        const QVariant code = cases.value(siteCodeColumn(i));
        bool ok = false;
        const int value = code.toString().toInt(&ok);
        // The code is read through its string form, so a number or a numeric string both work. A
        // non-numeric value gives -1, and an unknown code also gives -1 through findData.
        combo->setCurrentIndex(code.isNull() || !ok ? -1 : combo->findData(value));
    }
    window().control<QLineEdit>(QStringLiteral("Text50"))->setText(textOf(cases.value(QStringLiteral("kcbz"))));
    setStoredText(window().control<QWidget>(QStringLiteral("Text16")), textOf(cases.value(QStringLiteral("bzs3"))));
    window().control<QLineEdit>(QStringLiteral("Text17"))->setText(textOf(cases.value(QStringLiteral("sgdd"))));
    setStoredText(window().control<QWidget>(QStringLiteral("Text18")),
                  siteAccountText(cases.value(QStringLiteral("bzs")), cases.value(QStringLiteral("bzs1"))));
    auto *phrases = arrayMember<QComboBox>(m_page, kCombo7, 177);
    // Only when the notes are empty and the phrase list has at least two items is the second item
    // preselected for the template.
    if (phrases->count() >= 2 && !hasText(storedTextOf(window().control<QWidget>(QStringLiteral("Text16")))))
        phrases->setCurrentIndex(1);
}

void SiteTab::SSCommand32_Click()
{
    QWidget *notes = window().control<QWidget>(QStringLiteral("Text16"));
    // The template is written only into empty notes. Any existing text is kept.
    if (hasText(storedTextOf(notes)))
        return;
    auto text = [this](int i) { return arrayMember<QComboBox>(m_page, kCombo7, i)->currentText(); };
    setStoredText(notes, siteNotesTemplate(text(176), text(175), text(177)));
}

SiteEntry SiteTab::entry() const
{
    SiteEntry e;
    for (int i = 0; i < 4; ++i)
        e.times[i] = arrayMember<QDateTimeEdit>(m_page, kPicker, i)->dateTime();
    for (int i = 0; i < 3; ++i) {
        auto *combo = arrayMember<QComboBox>(m_page, kCombo7, i);
        // With no selection the code is Null, matching SiteEntry.codes.
        e.codes[i] = combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    }
    for (const SiteTextCombo &c : siteTextCombos())
        e.texts.insert(c.index, arrayMember<QComboBox>(m_page, kCombo7, c.index)->currentText());
    e.place = window().control<QLineEdit>(QStringLiteral("Text17"))->text();
    e.account = storedTextOf(window().control<QWidget>(QStringLiteral("Text18")));
    e.notes = storedTextOf(window().control<QWidget>(QStringLiteral("Text16")));
    e.remark = window().control<QLineEdit>(QStringLiteral("Text50"))->text();
    return e;
}

void SiteTab::SSCommand33_Click()
{
    Recordset &cases = state().CaseRecordset;
    const QString caseNumber = window().openCaseNumber();
    Connection &db = openDbConnection();
    try {
        saveSite(db, cases, entry());
        // The snapshot is renewed only after a successful save, so a failed save leaves the edits
        // marked unsaved.
        rememberStoredBoxes(m_page);
    } catch (const DbError &e) {
        // The row is reopened by case number on every database error. A row changed elsewhere
        // offers to keep the typing, with load as the reload. Every other error is shown.
        reopenCaseRow(db, cases, caseNumber);
        if (e.number() == dbeRowChanged)
            keepTypingOverStored(m_page, [this] { load(); });
        else
            ShowError(e);
    }
}

SiteBoxes SiteTab::boxes() const
{
    SiteBoxes b;
    b.accidentTime = arrayMember<QDateTimeEdit>(m_page, kPicker, 0)->dateTime();
    // Only pickers 0, 2 and 3 go on the record. 接报时间, picker 1, is not printed.
    b.start = arrayMember<QDateTimeEdit>(m_page, kPicker, 2)->dateTime();
    b.end = arrayMember<QDateTimeEdit>(m_page, kPicker, 3)->dateTime();
    b.weather = arrayMember<QComboBox>(m_page, kCombo7, 0)->currentText();
    b.place = window().control<QLineEdit>(QStringLiteral("Text17"))->text();
    b.recorder = arrayMember<QComboBox>(m_page, kCombo7, 174)->currentText();
    b.remark = window().control<QLineEdit>(QStringLiteral("Text50"))->text();
    return b;
}

void SiteTab::SSCommand34_Click()
{
    DocPrinter printer(m_page);
    const SitePrintResult r =
        printSiteRecord(printer, openDbConnection(), state().CaseRecordset, boxes(), &SitePageNo);
    // The button changes only when a page went out, so a cancelled print leaves it as it was.
    if (r.printed)
        window().control<QWidget>(QStringLiteral("SSCommand42"))->setEnabled(r.restLeft);
}

void SiteTab::SSCommand42_Click()
{
    DocPrinter printer(m_page);
    const SitePrintResult r = printSiteContinuation(printer, openDbConnection(),
                                                    state().CaseRecordset, boxes(), &SitePageNo);
    // Once a page leaves no notes, the button is disabled and the continuation pages end.
    if (r.printed)
        window().control<QWidget>(QStringLiteral("SSCommand42"))->setEnabled(r.restLeft);
}

void registerSiteTab()
{
    // Registered as tab index 4 of the case window.
    registerCaseTab(4, [](Frmvxlmcl &w) { return std::make_unique<SiteTab>(w); });
}

} // namespace tv
