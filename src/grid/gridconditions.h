#pragma once
// The sort and filter texts the grid commands build, free of widgets:
// a sort key added or flipped in place, and one condition by the class of
// the column's field type.
#include "platform/recordset.h"

#include <QString>

namespace tv {

// " = ", " LIKE " ... for the operator captions of FrmFinter; empty for any
// other caption.
QString operatorText(const QString &caption);

// The class a column's field type code puts a condition in (one table for
// both filter and find, so a find on a single or decimal column builds the
// same numeric condition a filter does).
FieldClass conditionClass(int fieldType);

// The sort text after sorting on field: a new field becomes the last key,
// a key of the same field gets the new direction in place. Keys are compared
// by whole field name, so "nl" is not taken for the key "nll".
QString sortAfter(const QString &sort, const QString &field, bool descending);

struct Condition {
    enum Kind {
        Built,     // text holds the condition
        NoCondition, // LIKE on a number or date, or a field of no class
        BadDate,   // the value is no date
    };
    Kind kind = NoCondition;
    QString text;
};

// One condition: field, operator text and the value written for its class.
Condition buildCondition(const QString &field, const QString &operatorCaption,
                         const QString &value, FieldClass fieldClass);

// The filter after adding one condition to the previous one ("" or a text
// of one character counts as no filter).
QString joinFilter(const QString &previous, const QString &condition);

} // namespace tv
