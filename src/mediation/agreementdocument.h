#pragma once
// The mediation agreement "交通事故损害赔偿调解书" (打印调解书 of tab 调解):
// a ruled frame with the accident, the persons taking part, three clauses,
// the stored agreement text and the payment clause. Text that does not fit
// goes on continuation pages, each after the user says fresh paper is in.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;

inline const QString kAgreementDocTitle = QStringLiteral("交通事故损害赔偿调解书");
inline const QString kAgreementNextTitle = QStringLiteral("交通事故损害赔偿调解书(续页)");

// One person row: parties first, then other casualties, in grid order.
struct AgreementPerson {
    QString name;
    QString sex;
    QString age;
    QString address;
    QString travel; // a party's vehicle and plate joined, a casualty's way of travel
    bool casualty = false;
};

struct AgreementBoxes {
    QDateTime accidentTime; // DTPicker1(1)
    QString place;          // Text10(4)
    QList<AgreementPerson> persons;
    QString determination;  // Label38
    QString damage;         // Label40
    QVariant terms;         // bzs2 of the case row, as stored
    QString payment;        // Combo8
    QString year;           // Text12(15)
    QString month;          // Text12(16)
    QString day;            // Text12(17)
};

// Prints the agreement (margin code s81) after a Yes to the printer
// question. True when a page was sent.
bool printAgreement(DocPrinter &printer, const AgreementBoxes &boxes);

} // namespace tv
