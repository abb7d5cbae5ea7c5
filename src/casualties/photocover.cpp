/*
 * Prints the cover sheet of the accident inspection photos: a fixed title, captions and
 * underlines, then the inspection time split into year, month, day, hour and minute, and the photo
 * place, each in its own slot. The value items in kItems carry a Source tag instead of text.
 * value() turns a tag into text from the boxes, so drawTexts fills each slot through the callback.
 * printPhotoCover asks for confirmation, then loads the margin set and origin, and composes only
 * when the boxes have a party.
 */
#include "casualties/vehicledocs.h"

#include "docprint/docitems.h"
#include "docprint/docprinter.h"
#include "shell/appstate.h"

#include <array>

namespace tv {

namespace {

// Tags for the value items of kItems; value() switches on them to pick each slot's text.
enum Source { Year, Month, Day, Hour, Minute, Place };

// A value stays on the paper's printable width.
constexpr qint32 kRight = 10800;

// Items with nullptr text are filled through the callback by their tag; the rest print as given.
constexpr std::array kItems = {
    DocText{kHeiti, 26, true, 1700, 3200, "     交 通 事 故 检 验 照 片"},
    DocText{kHeiti, 13, false, 3100, 6150, "拍摄时间__________________________________"},
    DocText{kHeiti, 13, false, 5100, 6100, "年"},
    DocText{kHeiti, 13, false, 5900, 6100, "月"},
    DocText{kHeiti, 13, false, 6700, 6100, "日"},
    DocText{kHeiti, 13, false, 7500, 6100, "时"},
    DocText{kHeiti, 13, false, 8300, 6100, "分"},
    DocText{kHeiti, 13, false, 3100, 8100, "拍摄地点__________________________________"},
    DocText{kHeiti, 13, false, 3100, 10100, "摄 影 人__________________________________"},
    DocText{kSongti, 15, true, 4300, 6070, nullptr, Year, Place::Origin, 5050, 0, "年", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 5500, 6070, nullptr, Month, Place::Origin, 5850, 0, "月", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 6300, 6070, nullptr, Day, Place::Origin, 6650, 0, "日", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 7100, 6070, nullptr, Hour, Place::Origin, 7450, 0, "时", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 7950, 6070, nullptr, Minute, Place::Origin, 8250, 0, "分", 0, ValueKind::Date},
    DocText{kSongti, 15, true, 4600, 8020, nullptr, Place, tv::Place::Origin, kRight, 0, "拍摄地点", 0, ValueKind::Place},
};

QString value(const VehicleBoxes &b, int source)
{
    const QDateTime &t = b.inspected;
    switch (source) {
    case Year: return QString::number(t.date().year());
    case Month: return QString::number(t.date().month());
    case Day: return QString::number(t.date().day());
    case Hour: return QString::number(t.time().hour());
    case Minute: return QString::number(t.time().minute());
    // An empty place box falls back to the unit's name.
    case Place: return b.combo5.value(150).isEmpty() ? UnitName : b.combo5.value(150);
    }
    // Reached only for a number outside the enum, and gives an empty text.
    return QString();
}

} // namespace

void composePhotoCover(DocPrinter &printer, const VehicleBoxes &boxes)
{
    printer.beginJob(QStringLiteral("交通事故检验照片封面"));
    drawTexts(printer, kItems, [&](int source) { return value(boxes, source); });
    printer.endJob();
}

bool printPhotoCover(DocPrinter &printer, const VehicleBoxes &boxes)
{
    return printer.run([&] {
        if (!printer.ConfirmPrint())
            return;
        printer.GetMargin(QStringLiteral("sd1"));
        printer.setOrigin(0, 50);
        // Without a party nothing is composed, though the margin and origin have already been set.
        if (!boxes.hasParty)
            return;
        composePhotoCover(printer, boxes);
    });
}

} // namespace tv
