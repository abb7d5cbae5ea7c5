// Field type codes and the conversions between stored and typed values.
#include "platform/recordsetdata.h"

#include "platform/datamessages.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <climits>

namespace tv {

FieldClass fieldClassOf(int type)
{
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 16: case 17: case 18:
    case 19: case 20: case 21: case 131:
        return FieldClass::Numeric;
    case 7: case 133: case 135:
        return FieldClass::Date;
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
        return FieldClass::Text;
    case 11:
        return FieldClass::Boolean;
    default:
        return FieldClass::None;
    }
}

int fieldTypeFromDeclared(const QString &declaredType)
{
    QString base = declaredType;
    // Only the name before any size or precision counts: "VARCHAR(50)" is looked up as "VARCHAR"
    // and gives adVarChar.
    const qsizetype paren = base.indexOf(u'(');
    if (paren >= 0)
        base.truncate(paren);
    // simplified() collapses inner runs of spaces, so "double   precision" still matches the
    // two-word key "DOUBLE PRECISION".
    base = base.simplified().toUpper();
    // A column with no declared type gets adEmpty, which typedValue treats on its own.
    if (base.isEmpty())
        return adEmpty;
    // Built once on the first call and shared by every later call.
    static const QHash<QString, int> exact = {
        {QStringLiteral("TEXT"), adVarChar},          {QStringLiteral("VARCHAR"), adVarChar},
        {QStringLiteral("CHAR"), adVarChar},          {QStringLiteral("NVARCHAR"), adVarChar},
        {QStringLiteral("MEMO"), adVarChar},          {QStringLiteral("LONGTEXT"), adVarChar},
        {QStringLiteral("STRING"), adVarChar},        {QStringLiteral("NOTE"), adVarChar},
        {QStringLiteral("INTEGER"), adInteger},       {QStringLiteral("INT"), adInteger},
        {QStringLiteral("LONG"), adInteger},          {QStringLiteral("COUNTER"), adInteger},
        {QStringLiteral("AUTOINCREMENT"), adInteger}, {QStringLiteral("AUTONUMBER"), adInteger},
        {QStringLiteral("SMALLINT"), adSmallInt},     {QStringLiteral("SHORT"), adSmallInt},
        {QStringLiteral("TINYINT"), adUnsignedTinyInt}, {QStringLiteral("BYTE"), adUnsignedTinyInt},
        {QStringLiteral("BIGINT"), adBigInt},
        {QStringLiteral("DOUBLE"), adDouble},         {QStringLiteral("DOUBLE PRECISION"), adDouble},
        {QStringLiteral("REAL"), adDouble},           {QStringLiteral("FLOAT"), adDouble},
        {QStringLiteral("SINGLE"), adSingle},
        {QStringLiteral("CURRENCY"), adCurrency},     {QStringLiteral("MONEY"), adCurrency},
        {QStringLiteral("DECIMAL"), adDecimal},       {QStringLiteral("NUMERIC"), adNumeric},
        {QStringLiteral("DATE"), adDate},             {QStringLiteral("DATETIME"), adDate},
        {QStringLiteral("TIME"), adDate},             {QStringLiteral("TIMESTAMP"), adDate},
        {QStringLiteral("BOOLEAN"), adBoolean},       {QStringLiteral("BOOL"), adBoolean},
        {QStringLiteral("BIT"), adBoolean},           {QStringLiteral("YESNO"), adBoolean},
        {QStringLiteral("LOGICAL"), adBoolean},
        {QStringLiteral("BLOB"), adLongVarBinary},    {QStringLiteral("BINARY"), adLongVarBinary},
        {QStringLiteral("VARBINARY"), adLongVarBinary}, {QStringLiteral("LONGBINARY"), adLongVarBinary},
        {QStringLiteral("IMAGE"), adLongVarBinary},   {QStringLiteral("OLEOBJECT"), adLongVarBinary},
    };
    const auto it = exact.constFind(base);
    if (it != exact.constEnd())
        return it.value();
    // Anything else by SQLite's own affinity rules.
    if (base.contains(QLatin1String("INT")))
        return adInteger;
    if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA"))
        || base.contains(QLatin1String("DOUB")))
        return adDouble;
    // Any name left, such as "CLOB", is classed as text.
    return adVarChar;
}

namespace detail {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isFloatType(int type)
{
    return type == adDouble || type == adSingle || type == adCurrency || type == adDecimal
        || type == adNumeric;
}

std::optional<bool> boolFromText(const QString &text)
{
    const QString s = text.trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" as stored, by a quick path for the
// common case; other date texts by the general reader; anything else stays text.
QVariant parseStoredDate(const QString &s)
{
    const auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            if (!isDigit(s.at(i)))
                return -1;
            v = v * 10 + (s.at(i).unicode() - u'0');
        }
        return v;
    };
    // The stored date form: "2004-05-01" becomes QDate(2004, 5, 1).
    if (s.size() == 10 && s.at(4) == u'-' && s.at(7) == u'-') {
        const QDate d(num(0, 4), num(5, 2), num(8, 2));
        if (d.isValid())
            return d;
    } else if (s.size() == 19 && s.at(4) == u'-' && s.at(7) == u'-'
               && (s.at(10) == u' ' || s.at(10) == u'T') && s.at(13) == u':' && s.at(16) == u':') {
        const QDate d(num(0, 4), num(5, 2), num(8, 2));
        const QTime t(num(11, 2), num(14, 2), num(17, 2));
        if (d.isValid() && t.isValid())
            return QDateTime(d, t);
    }
    // Other forms, such as "2004-5-1" (eight characters), go to the general reader; a result from
    // a text without ':' keeps only its date.
    if (auto dt = jet::parseDateText(s)) {
        if (!s.contains(u':'))
            return dt->date();
        return *dt;
    }
    // Not a date: the text is returned as it was.
    return s;
}

} // namespace

bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    // Null equals only Null: two Nulls are the same, and one Null against a value is not.
    if (aNull || bNull)
        return aNull == bNull;
    if (a.typeId() != b.typeId())
        return toDbValue(a) == toDbValue(b);
    // A batch compares every field of every changed row: the common kinds
    // directly, without the generic comparison.
    switch (a.typeId()) {
    case QMetaType::QString:
        return *static_cast<const QString *>(a.constData()) == *static_cast<const QString *>(b.constData());
    case QMetaType::Int:
        return *static_cast<const int *>(a.constData()) == *static_cast<const int *>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong *>(a.constData())
            == *static_cast<const qlonglong *>(b.constData());
    default:
        // Other types fall back to QVariant's own comparison.
        return a == b;
    }
}

QString quoteIdentifier(const QString &name)
{
    // Inner double quotes are doubled: ab"c becomes "ab""c".
    return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
}

QVariant typedValue(const QVariant &raw, int type)
{
    // An invalid value, which is Null as read, stays an invalid QVariant.
    if (!raw.isValid())
        return QVariant();
    const int id = raw.typeId();
    switch (fieldClassOf(type)) {
    case FieldClass::Numeric:
        if (id == QMetaType::LongLong) {
            // A whole number read for a DOUBLE or CURRENCY column becomes a double: 5 becomes 5.0.
            if (isFloatType(type))
                return raw.toDouble();
            const qlonglong v = raw.toLongLong();
            // Other numeric columns hold int when the value fits; 3000000000 stays qlonglong, and
            // adBigInt always stays qlonglong.
            if (type != adBigInt && v >= INT_MIN && v <= INT_MAX)
                return int(v);
        }
        return raw;
    case FieldClass::Date:
        if (id == QMetaType::QString) {
            // A date alone becomes a QDate now; a date with a time stays text
            // until it is read, because making a local QDateTime costs a time
            // zone look-up that would dominate reading a large set.
            const QString text = raw.toString();
            // Only ten-character texts are tried here; a date with a time, or an unusual form,
            // stays text until presentedValue reads it.
            if (text.size() == 10) {
                const QVariant date = parseStoredDate(text);
                if (date.typeId() == QMetaType::QDate)
                    return date;
            }
        }
        return raw;
    case FieldClass::Boolean:
        // Any non-zero number is true; the texts "true" and "false" (any case, spaces trimmed)
        // give bool; anything else is kept as read.
        if (id == QMetaType::LongLong || id == QMetaType::Double)
            return raw.toDouble() != 0;
        if (id == QMetaType::QString) {
            if (auto b = boolFromText(raw.toString()))
                return *b;
        }
        return raw;
    default:
        // A column with no declared type turns small whole numbers into int, as the numeric
        // columns do.
        if (type == adEmpty && id == QMetaType::LongLong) {
            const qlonglong v = raw.toLongLong();
            if (v >= INT_MIN && v <= INT_MAX)
                return int(v);
        }
        return raw;
    }
}

QVariant presentedValue(const QVariant &cell, int type)
{
    // Only a text held in a date column is parsed on reading; if it is not a date, parseStoredDate
    // hands back the same text.
    if (cell.typeId() == QMetaType::QString && fieldClassOf(type) == FieldClass::Date)
        return parseStoredDate(cell.toString());
    return cell;
}

int typeOfComputed(const QVariant &sample)
{
    switch (sample.typeId()) {
    case QMetaType::LongLong:
        return adInteger;
    case QMetaType::Double:
        return adDouble;
    case QMetaType::QByteArray:
        return adLongVarBinary;
    default:
        // A Null sample, or anything else that is not whole, floating or bytes, classes the column
        // as text.
        return adVarChar;
    }
}

QVariant coerceForField(const QVariant &value, const Column &column)
{
    // Writing Null, or an invalid QVariant, clears the field whatever its type.
    if (!value.isValid() || value.isNull())
        return QVariant();
    const int id = value.typeId();
    // Declared to return QVariant only so that each case can write return refuse(); it always
    // throws.
    const auto refuse = [&]() -> QVariant {
        throw DbError(valueDoesNotSuitText(value.toString(), column.name),
                      dbeInvalidArgument);
    };
    switch (fieldClassOf(column.type)) {
    case FieldClass::Date:
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            return value;
        if (id == QMetaType::QString) {
            const QString s = value.toString();
            if (auto dt = jet::parseDateText(s))
                return s.contains(u':') ? QVariant(*dt) : QVariant(dt->date());
        }
        return refuse();
    case FieldClass::Numeric: {
        double number = 0;
        bool ok = true;
        if (id == QMetaType::Bool)
            number = value.toBool() ? -1 : 0;
        else if (id == QMetaType::QString)
            number = value.toString().trimmed().toDouble(&ok);
        else
            number = value.toDouble(&ok);
        if (!ok)
            return refuse();
        // Floating columns keep the double as given.
        if (isFloatType(column.type))
            return number;
        // Other numeric columns round to a whole number (2.5 becomes 3). Outside adBigInt the
        // result must fit an int, so 3e9 is refused.
        const qint64 whole = qRound64(number);
        if (column.type == adBigInt)
            return qlonglong(whole);
        if (whole < INT_MIN || whole > INT_MAX)
            return refuse();
        return int(whole);
    }
    case FieldClass::Boolean: {
        if (id == QMetaType::Bool)
            return value;
        if (id == QMetaType::QString) {
            if (auto b = boolFromText(value.toString()))
                return *b;
        }
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return refuse();
        return number != 0;
    }
    case FieldClass::Text:
        if (id == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("yyyy-M-d"));
        if (id == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("yyyy-M-d H:mm:ss"));
        if (id == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    default:
        // Columns of class None, such as binary columns or those with no declared type, take the
        // value unchanged.
        return value;
    }
}

} // namespace detail
} // namespace tv
