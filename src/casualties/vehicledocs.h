#pragma once
// The three documents of tab 车辆, printed from the boxes as they stand:
// the technical inspection report ("j81"), the non-motor-vehicle report
// ("c91") and the photo cover ("sd1").
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariant>

namespace tv {

class DocPrinter;

struct VehicleBoxes {
    // Common boxes.
    QString partyName;      // Text6(11)
    QString sex;            // Text6(2)
    QDateTime accidentTime; // DTPicker2
    QString place;          // Text7
    QDateTime inspected;    // DTPicker3
    // Motor-vehicle frame.
    QString plate;          // Text6(0)
    QString typeName;       // Text6(1)
    QString number;         // Text6(7)
    QString engine;         // Text6(5)
    QString chassis;        // Text6(6)
    QString result;         // Text49(0), stored form
    QString analysis;       // Text49(1), stored form
    QMap<int, QString> combo5;   // by control index
    // Non-motor frame.
    QString nonMotorType;   // Text6(3)
    QString nonMotorPlate;  // Text6(4)
    QMap<int, QString> combo6;   // by control index
    QString size;           // Text8(0)
    QString stamp;          // Text8(1)
    // The party 鉴定 loaded: present, and its columns (Null as stored).
    bool hasParty = false;
    QVariant xm, nl, dwdz;
};

// 打印鉴定书 of the motor-vehicle frame. True when a page was sent.
bool printTechnicalReport(DocPrinter &printer, const VehicleBoxes &boxes);
// 打印鉴定书 of the non-motor frame.
bool printNonMotorReport(DocPrinter &printer, const VehicleBoxes &boxes);
// 照片封面.
bool printPhotoCover(DocPrinter &printer, const VehicleBoxes &boxes);

// The pages themselves, after the margins, the question and the guard;
// each is one print job.
void composeTechnicalReport(DocPrinter &printer, const VehicleBoxes &boxes);
void composeNonMotorReport(DocPrinter &printer, const VehicleBoxes &boxes);
void composePhotoCover(DocPrinter &printer, const VehicleBoxes &boxes);

// The lines of a text wrapped as the technical report wraps (a text of at
// most 33 characters is one line, unmeasured), in the current font.
QStringList technicalReportLines(const DocPrinter &printer, const QString &text);

} // namespace tv
