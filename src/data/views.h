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

} // namespace tv::data
