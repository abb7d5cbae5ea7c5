#pragma once
// The saved queries of the database that the windows read like tables.
#include <QString>
#include <vector>

namespace tv::data {

struct ViewDef {
    QString name;
    QString select; // the SELECT the view stands for
};

// Every view, in creation order.
const std::vector<ViewDef> &views();
// CREATE VIEW text of one view.
QString createViewSql(const ViewDef &view);

// The text of a stored code as every view gives it: the first row of the
// code's table with that code, or nothing. code is an SQL expression.
QString vehicleTypeText(const QString &code);   // cllxb, a travel mode
QString causeText(const QString &code);         // sgyy, an accident cause
// The age band of an age for the statistics; an age that is missing or not
// above 0 is no band.
QString ageBandText(const QString &age);
// The place of registration of a plate number: its first two characters
// without the surrounding blanks, or nothing when fewer than two remain.
QString platePlaceText(const QString &plate);

} // namespace tv::data
