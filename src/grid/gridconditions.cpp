#include "grid/gridconditions.h"

#include "platform/asciidigits.h"
#include "platform/basic.h"
#include "platform/dateformats.h"
#include "platform/jetexpr.h"

#include <QStringList>

namespace tv {

QString operatorText(const QString &caption)
{
    static const struct { const char16_t *caption; const char *text; } table[] = {
        {u"等于", " = "},      {u"不等于", " <> "},   {u"小于", " < "},
        {u"大于", " > "},      {u"小于等于", " <= "}, {u"大于等于", " >= "},
        {u"包含", " LIKE "},
    };
    for (const auto &row : table)
        if (caption == QString::fromUtf16(row.caption))
            return QString::fromLatin1(row.text);
    return {};
}

FieldClass conditionClass(int fieldType)
{
    switch (fieldType) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18:
    case 19: case 20: case 21: case 131:
        return FieldClass::Numeric;
    case 7: case 133: case 135:
        return FieldClass::Date;
    case 8: case 129: case 130: case 200:
        return FieldClass::Text;
    case 11:
        return FieldClass::Boolean;
    default:
        return FieldClass::None;
    }
}

QString sortAfter(const QString &sort, const QString &field, bool descending)
{
    // Both suffixes are five characters, so a key flips without moving the
    // keys behind it.
    const QString wanted = field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC "));
    if (sort.size() < 2)
        return wanted;
    QStringList keys = sort.split(u',');
    for (QString &key : keys) {
        const QString name = key.trimmed().section(u' ', 0, 0);
        if (name.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return sort;
        key = wanted;
        return keys.join(u',');
    }
    return sort + u',' + wanted;
}

Condition buildCondition(const QString &field, const QString &operatorCaption,
                         const QString &value, FieldClass fieldClass)
{
    const QString op = operatorText(operatorCaption);
    const bool like = operatorCaption == QStringLiteral("包含");
    // A number, date or truth value typed in an input method's full-width
    // mode means the digits and separators it shows.
    const QString digits = asciiDigits(value);
    Condition c;
    switch (fieldClass) {
    case FieldClass::Numeric:
        if (like)
            return c;
        c.kind = Condition::Built;
        c.text = field + op + numberToText(val(trimWhiteSpace(digits)));
        return c;
    case FieldClass::Date: {
        if (like)
            return c;
        const QDateTime dt = parseTypedDateTime(value);
        if (!dt.isValid()) {
            c.kind = Condition::BadDate;
            return c;
        }
        c.kind = Condition::Built;
        c.text = field + op + u'#' + formatGeneralDate(dt) + u'#';
        return c;
    }
    case FieldClass::Text: {
        // 包含 matches values that begin with the text, unless the user
        // typed a wildcard at the end. Quotes and words typed are the
        // value's own text: they narrow this column's rows and can never
        // reach the condition around them.
        const bool ownWildcard = value.endsWith(u'%') || value.endsWith(u'*');
        c.kind = Condition::Built;
        c.text = field + op
                 + jet::textLiteral(value.trimmed() + (like && !ownWildcard ? QStringLiteral("%") : QString()));
        return c;
    }
    case FieldClass::Boolean: {
        const bool yes = value == QStringLiteral("true") || value == QStringLiteral("TRUE")
                         || value == QStringLiteral("是") || digits == QStringLiteral("1");
        c.kind = Condition::Built;
        c.text = field + op + (yes ? u'1' : u'0');
        return c;
    }
    case FieldClass::None:
        break;
    }
    return c;
}

QString joinFilter(const QString &previous, const QString &condition)
{
    if (previous.size() <= 1)
        return condition;
    return previous + QStringLiteral(" And ") + condition;
}

} // namespace tv
