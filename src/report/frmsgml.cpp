/*
 * A modal dialog that edits one case's catalogue: a DataGrid over the detached recordset
 * m_entries, input boxes for a new entry, and buttons to add, save, print and close. The
 * constructor builds the controls and then runs Form_Load, which takes the case number from
 * CatalogueCaseNumber, so that value must be set before construction. Grid edits stay pending in
 * m_entries until saved. Adding an entry, closing and Esc all pass through settleGridEdits, so
 * pending edits are saved or given up before a reload drops them. Each DbError is shown over the
 * dialog, not passed on.
 */
#include "report/frmsgml.h"

#include "docprint/docprinter.h"
#include "platform/datebox.h"
#include "platform/keypreview.h"
#include "platform/datagrid.h"
#include "platform/msgbox.h"
#include "platform/titlepanel.h"
#include "platform/widgets.h"
#include "report/catalogue.h"
#include "report/twipsplace.h"
#include "shell/appstate.h"
#include "shell/errorhelpers.h"
#include "shell/unsavedquestion.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

namespace {

// The date box starts here each time the window opens.
const QDate kCatalogueStartDate(2004, 12, 6);

// A red caption of a fixed 700 by 315 twips, parented to the given widget.
QLabel *redLabel(QWidget *parent, const QString &caption, double left, double top)
{
    auto *l = new QLabel(caption, parent);
    l->setStyleSheet(QStringLiteral("color: red;"));
    return placedTwips(l, left, top, 700, 315);
}

// The combo is editable, and NoInsert keeps typed text out of its item list. It is named as member
// index of Combo1.
QComboBox *pickCombo(QWidget *parent, int index)
{
    auto *c = createArrayMember<QComboBox>(parent, QStringLiteral("Combo1"), index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

Frmsgml::Frmsgml(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Frmsgml"));
    setWindowTitle(kCatalogueTitle);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    build();
    Form_Load();
}

Frmsgml::~Frmsgml() = default;

void Frmsgml::build()
{
    setFixedSize(twipsToPixels(8910), twipsToPixels(6615) - twipsToPixels(400));
    QLabel *title = makeTitlePanel(this, QStringLiteral("SSPanel2"), kCatalogueTitle);
    placeTwips(title, 60, 60, 8655, 450);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    placeTwips(m_grid, 60, 570, 8655, 4095);
    m_grid->setDesignedColumns({
        {QStringLiteral("序号"), QStringLiteral("kg"), QString(), true, 600},
        {QStringLiteral("责任者"), QStringLiteral("zrz"), QString(), true, 1400},
        {QStringLiteral("名称"), QStringLiteral("mc"), QString(), true, 2600},
        {QStringLiteral("日期"), QStringLiteral("rq"), QStringLiteral("yyyy-M-d"), true, 1300},
        {QStringLiteral("页号"), QStringLiteral("yh"), QString(), true, 900},
        {QStringLiteral("备注"), QStringLiteral("bz"), QString(), true, 1400},
    });
    // The grid's kg column refuses a 序号 outside 1 to 99, the same limit the serial box uses.
    m_grid->setFieldLimits({catalogueSerialLimit(QStringLiteral("kg"))});
    // A refused cell edit is reported with a warning over the dialog.
    connect(m_grid, &DataGrid::editFailed, this, [this](const QString &message) { warn(this, message); });

    const double row1 = 4760;
    const double row2 = 5180;
    redLabel(this, QStringLiteral("序号："), 60, row1);
    m_serial = placedTwips(new QLineEdit(this), 760, row1, 900, 315);
    m_serial->setObjectName(QStringLiteral("Text1"));
    m_serial->setAccessibleName(QStringLiteral("序号"));
    makeDigitsOnly(m_serial);
    redLabel(this, QStringLiteral("责任者："), 1760, row1);
    m_maker = placedTwips(pickCombo(this, 11), 2560, row1, 2400, 315);
    redLabel(this, QStringLiteral("名称："), 5060, row1);
    m_name = placedTwips(pickCombo(this, 12), 5760, row1, 2955, 315);

    redLabel(this, QStringLiteral("日期："), 60, row2);
    m_date = placedTwips(new DateOnlyBox(this), 760, row2, 1500, 315);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    m_date->setCalendarPopup(true);
    redLabel(this, QStringLiteral("页号："), 2360, row2);
    m_pages = placedTwips(new QLineEdit(this), 3060, row2, 900, 315);
    m_pages->setObjectName(QStringLiteral("Text2"));
    redLabel(this, QStringLiteral("备注："), 4060, row2);
    m_remark = placedTwips(new QLineEdit(this), 4760, row2, 3955, 315);
    m_remark->setObjectName(QStringLiteral("Text3"));

    const double buttons = 5640;
    struct Button {
        const char *caption;
        const char *name;
        double left;
        void (Frmsgml::*click)();
    };
    // Each button keeps its handler as a member pointer, which is called on this when the button
    // is clicked.
    for (const Button &b : {Button{"新增(&Z)", "SSCommand3", 4800, &Frmsgml::SSCommand3_Click},
                            Button{"保存(&S)", "SSCommand1", 5800, &Frmsgml::SSCommand1_Click},
                            Button{"打印(&D)", "SSCommand4", 6800, &Frmsgml::SSCommand4_Click},
                            Button{"关闭(&C)", "SSCommand2", 7800, &Frmsgml::SSCommand2_Click}}) {
        QPushButton *button = commandButton(QString::fromUtf8(b.caption), QString::fromLatin1(b.name), this);
        placeTwips(button, b.left, buttons, 915, 375);
        connect(button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
    }

    // Unlike the case window's pick lists, no index floor.
    PickListRules rules;
    rules.deleteFloor = 0;
    rules.validateFloor = 0;
    attachPickList(m_maker, 11, this, rules);
    attachPickList(m_name, 12, this, rules);
    // Enter moves focus on from the serial, date, pages and remark boxes; the two pick lists are
    // not watched.
    auto *enter = new EnterMovesFocus(MultiLineEnter::NewLine, this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_serial, m_date, m_pages, m_remark})
        enter->watch(w);
    // Esc closes through SSCommand2_Click and so through reject's question; the dialog handles
    // every other key as usual.
    new KeyPreview(this, [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        SSCommand2_Click();
        return true;
    });
}

void Frmsgml::Form_Load()
{
    m_caseNumber = CatalogueCaseNumber;
    m_date->setDate(kCatalogueStartDate);
    try {
        // If the connection fails, reload is skipped and the grid stays without a data source. The
        // error is shown, and the pick lists are still filled.
        openDbConnection();
        reload();
    } catch (const DbError &e) {
        ShowError(e);
    }
    // Each pick list gets an empty first item before FillPickList, and is then left with no
    // current item and an empty text.
    for (QComboBox *combo : {m_maker, m_name}) {
        combo->clear();
        combo->addItem(QString());
        FillPickList(combo);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void Frmsgml::reload()
{
    // The grid is released before the recordset is closed and reopened, then bound again to the
    // reopened rows.
    m_grid->setDataSource(nullptr);
    openCatalogue(m_entries, openDbConnection(), m_caseNumber);
    m_grid->setDataSource(&m_entries);
}

void Frmsgml::SSCommand3_Click()
{
    // The serial box is checked against 1 to 99 first; a refusal ends the click here.
    if (!acceptNumberBoxes(this, {catalogueSerialLimit(m_serial->objectName())}))
        return;
    CatalogueEntry e;
    e.serial = m_serial->text();
    e.maker = m_maker->currentText();
    e.name = m_name->currentText();
    e.date = m_date->date();
    e.pages = m_pages->text();
    e.remark = m_remark->text();
    // The reload after the entry drops grid edits not yet saved: asked
    // first, when an entry is going to be added.
    if (checkCatalogueEntry(e) == AddOutcome::Added && !settleGridEdits())
        return;
    // addCatalogueEntry checks the entry again. A refused entry returns with every box as typed
    // and the grid untouched.
    try {
        switch (addCatalogueEntry(openDbConnection(), m_caseNumber, e)) {
        case AddOutcome::BadSerial:
        case AddOutcome::NoPages:
            return;
        case AddOutcome::Added:
            break;
        }
        // After a store, the serial, pages and remark boxes are cleared and both pick lists
        // blanked; the date box keeps its date for the next entry.
        for (QLineEdit *box : {m_serial, m_pages, m_remark})
            box->clear();
        for (QComboBox *combo : {m_maker, m_name}) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        }
        // The reload shows the new row in kg order.
        reload();
    } catch (const DbError &err) {
        ShowError(err);
    }
}

void Frmsgml::SSCommand1_Click()
{
    saveGridEdits();
}

bool Frmsgml::saveGridEdits()
{
    // The cell being typed is committed first so it joins the batch; a refused commit sends
    // nothing and reports false.
    if (!m_grid->commitEdit())
        return false;
    try {
        saveCatalogue(m_entries, openDbConnection());
        reload();
    } catch (const DbError &e) {
        // Nothing of the batch was stored; the edits stay pending, laid
        // over the rows as stored when others changed them meanwhile.
        m_grid->refresh();
        ShowError(e);
        return false;
    }
    return true;
}

bool Frmsgml::settleGridEdits()
{
    // Asks about pending edits under the name 卷宗目录, with saveGridEdits as the save action. A false
    // result tells the caller to stop.
    return askAboutGridEdits(this, QStringLiteral("卷宗目录"), *m_grid, [this] { saveGridEdits(); });
}

DocPrinter &Frmsgml::printer()
{
    // The printer is made on first use with the dialog as parent, and later prints reuse it.
    if (!m_printer)
        m_printer = std::make_unique<DocPrinter>(this);
    return *m_printer;
}

void Frmsgml::SSCommand4_Click()
{
    // The paper shows the grid as typed, the cell being typed included.
    if (!m_grid->commitEdit())
        return;
    // Prints m_entries with its pending edits; printing saves nothing.
    printCatalogue(printer(), m_entries);
}

void Frmsgml::SSCommand2_Click()
{
    reject();
}

// Every close comes here, whether from the close button, Esc or the title bar. If the edits
// question is not settled, the dialog stays open.
void Frmsgml::reject()
{
    if (!settleGridEdits())
        return;
    QDialog::reject();
}

} // namespace tv
