/*
 * Builds tab 记录, where the mediation meeting record is edited, saved and printed. page() lays out
 * the widgets once. load fills them from the case's stored columns, proposing persons from the
 * party and casualty lists when the stored record holds none, then passes every saved box to
 * rememberStoredBoxes. shownRecord reads the boxes back both for saving (SSCommand61) and for
 * printing page 1 (SSCommand60), while the continuation button SSCommand62 prints from the rest
 * stored in the case. followRest enables that button only after a printed page left a rest.
 */
#include "mediation/recordtab.h"

#include "docprint/docprinter.h"
#include "mediation/meetingrecorddocument.h"

#include "casefile/caseformstate.h"
#include "casefile/frmvxlmcl.h"
#include "casefile/compensationitems.h"
#include "mediation/mediationrecord.h"
#include "mediation/mediationstore.h"
#include "casefile/separatorguard.h"
#include "platform/clock.h"
#include "platform/datebox.h"
#include "platform/textroom.h"
#include "platform/commandbutton.h"
#include "platform/controlarray.h"
#include "platform/msgbox.h"
#include "platform/multilinetext.h"
#include "platform/recordset.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// Captions of one person's fields in box order: the first four share one grid row, and the last
// two go on the row below.
const char *const kPersonCaptions[kRecordPersonFields] = {"姓名：", "性别：", "年龄：", "单位、住址：",
                                                          "身份证号：", " 联系方式："};
// The box of the identity number shows all eighteen characters.
constexpr int kIdentityField = 4;
// Sample text that sizes the identity box to eighteen characters.
const QString kLongestIdentity = QStringLiteral("41010219800229123X");

QComboBox *pickCombo(QWidget *parent, int index)
{
    // Editable, so any text can be typed, not only a listed entry.
    auto *combo = createArrayMember<QComboBox>(parent, QStringLiteral("Combo9"), index);
    combo->setEditable(true);
    return combo;
}

QDateTimeEdit *meetingPicker(QWidget *parent, const QString &name)
{
    auto *picker = new DateBox(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("yyyy年M月d日 HH:mm"));
    return picker;
}

// Reads up to kRecordPersons persons from the query, while *count gets the full record count. Only
// parties map sex through partySex and carry an identity number; casualties keep the raw sex and
// an empty number.
QVector<RecordPerson> persons(const QString &sql, const QString &caseNumber, bool parties, int *count)
{
    Recordset rs;
    rs.open(openDbConnection(), sql, {caseNumber});
    *count = rs.recordCount();
    QVector<RecordPerson> list;
    for (; !rs.eof() && list.size() < kRecordPersons; rs.moveNext()) {
        const QVariant sex = rs.value(QStringLiteral("xb"));
        list.append({rs.value(QStringLiteral("XM")).toString(), parties ? partySex(sex) : sex.toString(),
                     recordAge(rs.value(QStringLiteral("nl"))), rs.value(QStringLiteral("dwdz")).toString(),
                     parties ? rs.value(QStringLiteral("sfzh")).toString() : QString()});
    }
    return list;
}

} // namespace

QWidget *RecordTab::page()
{
    // The page is built once; later calls return the same widget.
    if (m_page)
        return m_page;
    m_page = new QWidget;
    auto *record = new QWidget(m_page);
    record->setObjectName(QStringLiteral("RecordArea"));
    record->setGeometry(twipsToPixels(120), twipsToPixels(60), twipsToPixels(kCaseTabsWidth - 360),
                        twipsToPixels(6480));
    auto *layout = new QGridLayout(record);
    layout->addWidget(captionLabel(record, QStringLiteral("道 路 交 通 事 故 调 解 记 录")), 0, 0, 1, 8);
    int row = 1;
    for (int p = 0; p < kRecordPersons; ++p) {
        layout->addWidget(captionLabel(record, QStringLiteral("（%1）").arg(p + 1)), row, 0);
        for (int f = 0; f < kRecordPersonFields; ++f) {
            // Example: field 5 goes on the person's second row with its caption at column 1 + 2·1
            // = 3 and its box at column 4; field 3, the address, takes caption column 7 and box
            // column 8.
            const int r = row + (f < 4 ? 0 : 1);
            const int c = 1 + 2 * (f < 4 ? f : f - 4);
            layout->addWidget(captionLabel(record, QString::fromUtf8(kPersonCaptions[f])), r, c);
            // Person p's field f is Text42 index p * kRecordPersonFields + f, the order that
            // showRecord and shownRecord walk.
            auto *box = static_cast<QLineEdit *>(arrayBox(record, QStringLiteral("Text42"), p * kRecordPersonFields + f));
            refuseFieldSeparator(box);
            if (f == kIdentityField)
                fitToText(box, kLongestIdentity);
            layout->addWidget(box, r, c + 1);
        }
        row += 2;
    }
    // The address takes the free room of the row.
    layout->setColumnStretch(8, 1);
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(captionLabel(record, QStringLiteral("%1）").arg(i + 1)), row, 0);
        // Combo9 190 and 191 hold the two opinion items and span columns 1 to 7.
        QComboBox *item = pickCombo(record, 190 + i);
        refuseFieldSeparator(item->lineEdit());
        layout->addWidget(item, row++, 1, 1, 7);
    }
    auto *freeText = new MultiLineBox(record);
    freeText->setObjectName(QStringLiteral("Text43"));
    freeText->setAccessibleName(QStringLiteral("各方意见及调解结果"));
    layout->addWidget(freeText, row++, 0, 1, 8);
    auto *meeting = new QHBoxLayout;
    meeting->addWidget(captionLabel(record, QStringLiteral("调解地点：")));
    meeting->addWidget(arrayBox(record, QStringLiteral("Text44"), 1), 3);
    meeting->addWidget(captionLabel(record, QStringLiteral("主持调解人：")));
    // The place takes most of the row; each officer's box a name.
    for (int index : {192, 193}) {
        QComboBox *mediator = pickCombo(record, index);
        mediator->setAccessibleName(QStringLiteral("主持调解人"));
        meeting->addWidget(mediator, 1);
    }
    layout->addLayout(meeting, row++, 0, 1, 8);
    auto *times = new QHBoxLayout;
    times->addWidget(captionLabel(record, QStringLiteral("时间")));
    times->addWidget(meetingPicker(record, QStringLiteral("DTPicker9")));
    times->addWidget(captionLabel(record, QStringLiteral("开始   至")));
    times->addWidget(meetingPicker(record, QStringLiteral("DTPicker10")));
    times->addWidget(captionLabel(record, QStringLiteral("结束")));
    times->addStretch();
    layout->addLayout(times, row, 0, 1, 8);

    // The row below the record: the case-file buttons of the report stand
    // on its left, the record's own on its right.
    auto *save = commandButton(QStringLiteral("保存"), QStringLiteral("SSCommand61"), m_page);
    // The buttons sit at fixed twips on the page, outside the grid: 打印 at 6000, 补打印 at 7200, 保存 at
    // 8400.
    save->setGeometry(twipsToPixels(8400), twipsToPixels(6600), twipsToPixels(1095), twipsToPixels(375));
    QObject::connect(save, &QPushButton::clicked, m_page, [this] { SSCommand61_Click(); });
    auto *print = commandButton(QStringLiteral("打印"), QStringLiteral("SSCommand60"), m_page);
    print->setGeometry(twipsToPixels(6000), twipsToPixels(6600), twipsToPixels(1095), twipsToPixels(375));
    QObject::connect(print, &QPushButton::clicked, m_page, [this] { SSCommand60_Click(); });
    auto *more = commandButton(QStringLiteral("补打印"), QStringLiteral("SSCommand62"), m_page);
    more->setGeometry(twipsToPixels(7200), twipsToPixels(6600), twipsToPixels(1095), twipsToPixels(375));
    // Only a printed page that left a rest enables it, not a rest stored earlier.
    more->setEnabled(false);
    QObject::connect(more, &QPushButton::clicked, m_page, [this] { SSCommand62_Click(); });
    return m_page;
}

void RecordTab::load()
{
    state().DocKind.clear();
    setTitle(kRecordTitle);
    // Midnight matters: the printed record fills its hour and minute blanks only for an hour above
    // 0, so untouched pickers print the date alone.
    const QDateTime today(Clock::today(), QTime(0, 0));
    for (const char *name : {"DTPicker9", "DTPicker10"})
        requiredChild<QDateTimeEdit>(m_page, QString::fromLatin1(name))->setDateTime(today);
    // A stored column wins; an empty one falls back to the given default.
    const auto orDefault = [this](const char *column, const QString &fallback) {
        const QString stored = caseText(QString::fromLatin1(column));
        return stored.isEmpty() ? fallback : stored;
    };
    // Officer defaults come from the window's Combo1 boxes 135 and 136, and are empty when a box
    // is missing.
    const auto officer = [this](int index) {
        auto *box = window().findControl<QComboBox>(QStringLiteral("Combo1"), index);
        return box ? box->currentText() : QString();
    };
    setBoxText(QStringLiteral("Text44"), 1, orDefault("tjdd", UnitName));
    window().control<QComboBox>(QStringLiteral("Combo9"), 192)->setEditText(orDefault("zctjr1", officer(135)));
    window().control<QComboBox>(QStringLiteral("Combo9"), 193)->setEditText(orDefault("zctjr2", officer(136)));

    const QString stored = caseText(QStringLiteral("sgtjjl"));
    // A stored record without a first name shows proposed persons but keeps
    // its own items and free text, so the next save does not lose them.
    MediationRecordBoxes record = stored.contains(u'$') ? readMediationRecord(stored) : MediationRecordBoxes{};
    if (!holdsPersons(stored)) {
        try {
            record.persons = proposal();
        } catch (const DbError &e) {
            ShowError(e);
            // When the query fails, kRecordPersonBoxes empty persons are shown, so the at() calls
            // in showRecord stay in range.
            record.persons = QStringList(kRecordPersonBoxes);
        }
    }
    showRecord(record);
    // Runs after showRecord, so the boxes passed on hold the texts just loaded.
    rememberSaved();
}

QString RecordTab::unsavedSubject() const
{
    return QStringLiteral("记录信息");
}

void RecordTab::saveEdits()
{
    SSCommand61_Click();
}

void RecordTab::rememberSaved()
{
    // These are exactly the boxes SSCommand61 writes: free text, place, every person box, both
    // items and both officers.
    QStringList names{QStringLiteral("Text43"), arrayMemberName(QStringLiteral("Text44"), 1)};
    for (int i = 0; i < kRecordPersonBoxes; ++i)
        names << arrayMemberName(QStringLiteral("Text42"), i);
    for (int i : {190, 191, 192, 193})
        names << arrayMemberName(QStringLiteral("Combo9"), i);
    rememberStoredBoxes(&window(), names);
}

QStringList RecordTab::proposal()
{
    const QString caseNumber = window().openCaseNumber();
    // Parties are ordered by zr1 then jtfs, casualties by id. Both counts go to the shared state
    // uncapped, while the lists stop at kRecordPersons. A DbError propagates to load, which
    // catches it.
    const QVector<RecordPerson> parties =
        persons(QStringLiteral("SELECT * From sgdsrb Where sgbh=? order by zr1,jtfs"), caseNumber, true,
                &state().PartyCount);
    const QVector<RecordPerson> casualties = persons(
        QStringLiteral("SELECT * From sgswryb Where sgbh=? order by id"), caseNumber, false, &state().CasualtyCount);
    return proposedPersons(parties, casualties);
}

void RecordTab::showRecord(const MediationRecordBoxes &record)
{
    // record.persons must hold at least kRecordPersonBoxes entries, because at() is used for each
    // box.
    for (int i = 0; i < kRecordPersonBoxes; ++i) {
        auto *box = window().control<QLineEdit>(QStringLiteral("Text42"), i);
        box->setReadOnly(false);
        box->setText(record.persons.at(i));
    }
    window().control<QComboBox>(QStringLiteral("Combo9"), 190)->setEditText(record.item1);
    window().control<QComboBox>(QStringLiteral("Combo9"), 191)->setEditText(record.item2);
    setStoredText(requiredChild<QWidget>(m_page, QStringLiteral("Text43")), record.freeText);
}

MediationRecordBoxes RecordTab::shownRecord() const
{
    MediationRecordBoxes record;
    for (int i = 0; i < kRecordPersonBoxes; ++i)
        record.persons[i] = window().control<QLineEdit>(QStringLiteral("Text42"), i)->text();
    record.item1 = window().control<QComboBox>(QStringLiteral("Combo9"), 190)->currentText();
    record.item2 = window().control<QComboBox>(QStringLiteral("Combo9"), 191)->currentText();
    // The free text is read through storedTextOf, the counterpart of setStoredText in showRecord.
    record.freeText = storedTextOf(requiredChild<QWidget>(m_page, QStringLiteral("Text43")));
    return record;
}

void RecordTab::SSCommand61_Click()
{
    const MediationRecordBoxes record = shownRecord();
    const QString withSeparator = recordBoxWithSeparator(record);
    // A non-empty result names a box that holds the field separator; the save is refused with a
    // warning and nothing is written.
    if (!withSeparator.isEmpty()) {
        warn(&window(), separatorInBox(withSeparator));
        return;
    }
    // The stored record is the joined person, item and free-text boxes, plus the place and the two
    // officers as typed.
    MeetingRecordEntry entry{writeMediationRecord(record), boxText(QStringLiteral("Text44"), 1),
                             window().control<QComboBox>(QStringLiteral("Combo9"), 192)->currentText(),
                             window().control<QComboBox>(QStringLiteral("Combo9"), 193)->currentText()};
    try {
        saveMeetingRecord(openDbConnection(), state().CaseRecordset, entry);
        rememberSaved();
    } catch (const DbError &e) {
        // On failure rememberSaved is not reached, and the error is reported.
        reportFailedWrite(e);
    }
}

void RecordTab::followRest(bool printed, bool restLeft)
{
    // A declined print, or one without a case row, leaves 补打印 as it was; a printed page enables it
    // exactly when that page stored a rest.
    if (printed)
        requiredChild<QPushButton>(m_page, QStringLiteral("SSCommand62"))->setEnabled(restLeft);
}

void RecordTab::SSCommand60_Click()
{
    // Page 1 is printed from the boxes as shown, unsaved edits included; only the rest it leaves
    // is written to the case column.
    MeetingRecordPage boxes;
    boxes.start = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker9"))->dateTime();
    boxes.end = requiredChild<QDateTimeEdit>(m_page, QStringLiteral("DTPicker10"))->dateTime();
    boxes.place = boxText(QStringLiteral("Text44"), 1);
    boxes.officer1 = window().control<QComboBox>(QStringLiteral("Combo9"), 192)->currentText();
    boxes.officer2 = window().control<QComboBox>(QStringLiteral("Combo9"), 193)->currentText();
    boxes.record = shownRecord();
    DocPrinter printer(m_page);
    const MeetingPrintResult r = printMeetingRecord(printer, openDbConnection(), state().CaseRecordset, boxes);
    followRest(r.printed, r.restLeft);
}

void RecordTab::SSCommand62_Click()
{
    // The continuation reads nothing from the boxes: its text is the rest printMeetingContinuation
    // finds in the case row, and whatever it cannot fit is stored again.
    DocPrinter printer(m_page);
    const MeetingPrintResult r = printMeetingContinuation(printer, openDbConnection(), state().CaseRecordset);
    followRest(r.printed, r.restLeft);
}

} // namespace tv
