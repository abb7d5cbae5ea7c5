/*
 * Adds the case-file papers to the case window's 记录 tab. Three buttons route their clicks through
 * SSCommand44_Click to the photo cover, the catalogue dialog and the reading sheet, and Getpfm
 * prints the case-file cover. Each print gathers its values from the window's controls and the
 * shared CaseRecordset and prints through the one DocPrinter held in m_printer. After printing, it
 * copies that printer's origin into the shared state.
 */
#include "report/casefilepaperspart.h"

#include "casefile/frmvxlmcl.h"
#include "docprint/docprinter.h"
#include "platform/clock.h"
#include "platform/widgets.h"
#include "report/casefilepapers.h"
#include "report/frmsgml.h"
#include "report/twipsplace.h"
#include "shell/appstate.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>

namespace tv {

CaseFilePapers::CaseFilePapers(Frmvxlmcl &window) : CaseTabContribution(window) {}

CaseFilePapers::~CaseFilePapers() = default;

void CaseFilePapers::build(QWidget *page)
{
    static const char *const captions[] = {"事故照片封面", "事故案卷目录", "卷宗阅卷单"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = commandButton(QString::fromUtf8(captions[i]),
                                       arrayMemberName(QStringLiteral("SSCommand44"), i), page);
        // The buttons stand 1560 twips apart from 360, so the third starts at 3480.
        placeTwips(b, 360 + 1560 * i, 6600, 1455, 375);
        // i is captured by value, so each button passes its own index.
        QObject::connect(b, &QPushButton::clicked, page, [this, i] { SSCommand44_Click(i); });
    }
}

DocPrinter &CaseFilePapers::printer()
{
    // The printer is made on first use with the case window as parent, and every later print
    // reuses it.
    if (!m_printer)
        m_printer = std::make_unique<DocPrinter>(&window());
    return *m_printer;
}

void CaseFilePapers::SSCommand44_Click(int index)
{
    switch (index) {
    case 0:
        printPhotoCover();
        break;
    case 1:
        openCatalogue();
        break;
    case 2:
        printReadingSheet();
        break;
    default:
        break;
    }
}

void CaseFilePapers::keepOrigin()
{
    // The shared OriginX and OriginY follow whichever paper printed last.
    state().OriginX = printer().OriginX;
    state().OriginY = printer().OriginY;
}

QDateTime CaseFilePapers::siteInvestigationStart() const
{
    // The stored start, not tab 勘查's box: that box holds the case's value
    // only once the tab was entered (and is filled from this column then).
    const Recordset &cases = state().CaseRecordset;
    // The column is read only when there is a current row, and a date-only value becomes midnight.
    if (cases.isOpen() && !cases.eof() && !cases.bof()) {
        const QVariant v = cases.value(QStringLiteral("kcsj1"));
        if (!v.isNull())
            return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    }
    return Clock::nowToTheMinute();
}

void CaseFilePapers::printPhotoCover()
{
    PhotoCoverBoxes boxes;
    boxes.accidentTime = window().control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->dateTime();
    boxes.photoTime = siteInvestigationStart();
    tv::printPhotoCover(printer(), boxes, state().CaseRecordset);
    keepOrigin();
}

void CaseFilePapers::printReadingSheet()
{
    ReadingSheetBoxes boxes;
    boxes.caseYear = window().control<QLineEdit>(QStringLiteral("Textnd"))->text();
    boxes.caseNumber = window().control<QLineEdit>(QStringLiteral("Textkg"))->text();
    boxes.accidentTime = window().control<QDateTimeEdit>(QStringLiteral("DTPicker1"), 1)->dateTime();
    boxes.place = window().control<QLineEdit>(QStringLiteral("Text1"), 5)->text();
    boxes.officer = window().control<QComboBox>(QStringLiteral("Combo1"), 135)->currentText();
    boxes.secondOfficer = window().control<QComboBox>(QStringLiteral("Combo1"), 136)->currentText();
    tv::printReadingSheet(printer(), boxes);
    keepOrigin();
}

void CaseFilePapers::Getpfm()
{
    printCaseFileCover(printer(), state().CaseRecordset);
    keepOrigin();
}

void CaseFilePapers::openCatalogue()
{
    // This must be set before Frmsgml is built, because its constructor reads CatalogueCaseNumber
    // in Form_Load.
    CatalogueCaseNumber = window().control<QLineEdit>(QStringLiteral("Textkg"))->text();
    Frmsgml catalogue(&window());
    catalogue.exec();
}

} // namespace tv
