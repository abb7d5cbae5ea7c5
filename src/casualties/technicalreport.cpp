#include "casualties/vehicledocs.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "docprint/textwrap.h"
#include "platform/basic.h"
#include "shell/appstate.h"
#include "platform/codepoints.h"
#include "platform/blanks.h"

#include <array>
#include <functional>

namespace tv {

namespace {

enum Source {
    Title, Number, Unit, TypeName, Plate, Engine, Chassis, Date, Inspector, SubUnit, JobTitle,
    Signature, SealDate,
};

constexpr std::array kHead = {
    DocText{kSongti, 20, true, 5900, 550, "交通事故车辆技术鉴定书", -1, Place::OriginCentre},
    DocText{kSongti, 13, true, 5900, 1150, nullptr, Number, Place::OriginCentre, 9900, 0, "编号", 0, ValueKind::Number},
};

constexpr std::array kLabels = {
    DocText{kSongti, 13, false, 1500, 1750, "办案单位："},
    DocText{kSongti, 13, false, 1500, 2600, "提交检验的车辆型号："},
    DocText{kSongti, 13, false, 7400, 2600, "车号："},
    DocText{kSongti, 13, false, 1500, 3000, "提交检验的车辆发动机号："},
    DocText{kSongti, 13, false, 7100, 3000, "车架号："},
    DocText{kSongti, 13, false, 1500, 3400, "提交检验的时间："},
    DocText{kSongti, 13, false, 1500, 3800, "要求检验的内容："},
    DocText{kSongti, 13, false, 1500, 5400, "检验人姓名："},
    DocText{kSongti, 13, false, 4500, 5400, "单位："},
    DocText{kSongti, 13, false, 7800, 5400, "职称："},
    DocText{kSongti, 13, false, 1500, 5800, "检验方法及步骤："},
    DocText{kSongti, 13, false, 1500, 7000, "检验结果："},
    DocText{kSongti, 13, false, 1500, 10200, "分析意见："},
    DocText{kSongti, 13, false, 1500, 11800, "结论："},
    DocText{kSongti, 13, false, 7000, 12500, "检验人："},
    DocText{kSongti, 13, false, 7600, 12800, "（印　章）"},
};

// The values end before the next label on their row, or at the right
// edge of the text; engine and frame numbers wrap onto two rows between
// the rows above and below.
constexpr qint32 kRight = 10300;
constexpr std::array kVehicleValues = {
    DocText{kKaiti, 13, true, 2700, 2050, nullptr, Unit, Place::Origin, kRight, 0, "办案单位", 0, ValueKind::Unit},
    DocText{kKaiti, 13, true, 4100, 2600, nullptr, TypeName, Place::Origin, 7350, 0, "提交检验的车辆型号", 0, ValueKind::Text},
    DocText{kKaiti, 13, true, 8200, 2600, nullptr, Plate, Place::Origin, kRight, 0, "车号", 0, ValueKind::Number},
    DocText{kKaiti, 13, true, 4600, 3000, nullptr, Engine, Place::Origin, 7050, 0, "提交检验的车辆发动机号", 100, ValueKind::Number},
    DocText{kKaiti, 13, true, 8200, 3000, nullptr, Chassis, Place::Origin, kRight, 0, "车架号", 100, ValueKind::Number},
    DocText{kKaiti, 13, true, 3700, 3400, nullptr, Date, Place::Origin, kRight, 0, "提交检验的时间", 0, ValueKind::Date},
};

// The inspector's row: each value ends before the next label and wraps
// onto the row below it, above 「检验方法及步骤：」.
constexpr std::array kInspectorValues = {
    DocText{kKaiti, 13, true, 3000, 5400, nullptr, Inspector, Place::Origin, 4450, 0, "检验人姓名", 0, ValueKind::Name, false, 2, 200},
    DocText{kKaiti, 13, true, 5200, 5400, nullptr, SubUnit, Place::Origin, 7750, 0, "单位", 0, ValueKind::Unit, false, 2, 200},
    DocText{kKaiti, 13, true, 8500, 5400, nullptr, JobTitle, Place::Origin, kRight, 0, "职称", 0, ValueKind::Text, false, 2, 200},
};

constexpr std::array kSignature = {
    DocText{kKaiti, 13, true, 8200, 12500, nullptr, Signature, Place::Origin, kRight, 0, "检验人", 0, ValueKind::Name},
    DocText{kKaiti, 13, true, 7300, 13100, nullptr, SealDate, Place::Origin, kRight, 0, "日期", 0, ValueKind::Date},
};

constexpr int kShortText = 33;
constexpr qint32 kWrapX = 1530;
constexpr qint32 kPitch = 400;

QString dateText(const QDateTime &t)
{
    return QStringLiteral("%1年%2月%3日").arg(t.date().year()).arg(t.date().month()).arg(t.date().day());
}

QString numberLine(const QString &number)
{
    const QString n = number.isEmpty() || val(number) == 0 ? QStringLiteral("      ") : number;
    return QStringLiteral("第 ") + n + QStringLiteral(" 号");
}

QString value(const VehicleBoxes &b, int source)
{
    switch (source) {
    case Number: return numberLine(b.number);
    case Unit: return b.combo5.value(150);
    case TypeName: return b.typeName;
    case Plate: return b.plate;
    case Engine: return b.engine;
    case Chassis: return b.chassis;
    case Date:
    case SealDate: return dateText(b.inspected);
    case Inspector:
    case Signature: return b.combo5.value(158);
    case SubUnit: return SubUnitName;
    case JobTitle: return b.combo5.value(159);
    }
    return QString();
}

// The wrapped rows of a box from firstRow down to the next label at
// bottom: they step down in size before anything is cut, and are cut only
// after the user agreed (DocPrinter::fitRows).
// lead gives the blanks in front of the value at the size being tried.
void printRows(DocPrinter &printer, const QString &box, qint32 firstRow, qint32 bottom, const QString &value,
               const std::function<QString()> &lead)
{
    printer.fitRows({.name = box, .dx = kWrapX, .dy = firstRow, .pitch = kPitch, .bottom = bottom}, value,
                    [&](const QString &v) { return technicalReportLines(printer, lead() + v); });
}

QString fourBlanks()
{
    return QStringLiteral("    ");
}

// Blanks as wide at the current size as width: a lead that keeps clear of
// a label printed at the document's own size.
QString leadOf(const DocPrinter &printer, qreal width)
{
    QString lead;
    while (printer.textWidth(lead) < width)
        lead += u' ';
    return lead;
}

// Result and analysis: counted with a lead of four blanks; beyond the
// limit they start on their label's row behind nine blanks.
void printTwoPass(DocPrinter &printer, const QString &box, const QString &text, qint32 labelRow,
                  int limit, qint32 bottom)
{
    const QString four = fourBlanks() + trimBlanks(text);
    if (technicalReportLines(printer, four).size() > limit) {
        const qreal nine = printer.textWidth(QStringLiteral("         "));
        printRows(printer, box, labelRow, bottom, trimBlanks(text), [&] { return leadOf(printer, nine); });
    } else {
        printRows(printer, box, labelRow + kPitch, bottom, trimBlanks(text), fourBlanks);
    }
}

} // namespace

QStringList technicalReportLines(const DocPrinter &printer, const QString &text)
{
    if (charCount(text) <= kShortText && !hasLineBreak(text))
        return {text};
    return wrapWidthLines(text, 8800, 8600, false,
                          [&printer](const QString &s) { return printer.textWidth(s); });
}

void composeTechnicalReport(DocPrinter &printer, const VehicleBoxes &boxes)
{
    printer.beginJob(QStringLiteral("交通事故车辆技术鉴定书"));
    const DocValues values = [&](int source) { return value(boxes, source); };
    drawTexts(printer, kHead, values);
    drawTexts(printer, kLabels);
    drawTexts(printer, kVehicleValues, values);
    printRows(printer, QStringLiteral("要求检验的内容"), 4200, 5400, trimBlanks(boxes.combo5.value(152)), fourBlanks);
    drawTexts(printer, kInspectorValues, values);
    printRows(printer, QStringLiteral("检验方法及步骤"), 6200, 7000,
              trimBlanks(boxes.combo5.value(153)) + trimBlanks(boxes.combo5.value(154)), fourBlanks);
    printTwoPass(printer, QStringLiteral("检验结果"), boxes.result, 7000, 7, 10200);
    printTwoPass(printer, QStringLiteral("分析意见"), boxes.analysis, 10200, 3, 11800);
    // The conclusion's rows end above the inspector's signature.
    printRows(printer, QStringLiteral("结论"), 11800, 12500, trimBlanks(boxes.combo5.value(157)),
              [&] { return leadOf(printer, printer.textWidth(QStringLiteral("结论： "))); });
    drawTexts(printer, kSignature, values);
    printer.endJob();
}

bool printTechnicalReport(DocPrinter &printer, const VehicleBoxes &boxes)
{
    return printer.run([&] {
        printer.GetMargin(QStringLiteral("j81"));
        printer.setOrigin(-120, 1200);
        if (!printer.ConfirmPrint())
            return;
        composeTechnicalReport(printer, boxes);
    });
}

} // namespace tv
