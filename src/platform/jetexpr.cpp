/*
 * Compiles filter text into a tree of field conditions that is tested row by row, and sorts row
 * indices by a list of field keys. Parser reads OR over AND over parenthesised conditions,
 * resolves each field name to its index and converts the literal once to the field's class.
 * Expression::matches then walks the tree over a row whose values are laid out in field order.
 * Text order is GBK code order after case folding, used by filter comparisons (textKey) and by
 * sorting (byte keys). Sorting turns each key column into dense ranks, folds as many as fit into
 * one 64-bit number and sorts once, calling sortTurn between slices.
 */
#include "platform/jetexpr.h"

#include <QHash>

#include "platform/connection.h"
#include "platform/datamessages.h"
#include "platform/longwork.h"
#include "platform/slicedsort.h"
#include "platform/sortscratch.h"
#include "platform/recordset.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <string>
#include <string_view>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace tv::jet {

namespace {

// Every parse and sort-field error ends here by throwing DbError with dbeInvalidArgument, so
// callers of compile and parseSort get no partial result.
[[noreturn]] void fail(const QString &text)
{
    throw DbError(text, dbeInvalidArgument);
}

// Only space, tab, CR and LF count as blanks; other Unicode spaces are read as part of a name or
// value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Dates and times compare as one number: milliseconds from the Julian epoch.
qint64 timeKey(const QDate &date, const QTime &time = QTime(0, 0))
{
    // An invalid time adds nothing, so a date alone keys as its midnight. Example: two consecutive
    // days differ by 86,400,000 and two consecutive seconds by 1000.
    return date.toJulianDay() * 86400000LL + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

// The stored forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss" read without a
// regular expression, as filters and sorts meet them on every row.
std::optional<qint64> isoTimeKey(const QString &s)
{
    // Reads len digits starting at at; any non-digit yields -1, which makes the QDate or QTime
    // built below invalid, so no separate check is needed.
    const auto num = [&](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i) {
            const char16_t c = s.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // Only the exact lengths 10 and 19 take this path; single-digit months, '/' separators or
    // missing seconds return nullopt and are left to parseDateText in timeKeyOf.
    if ((s.size() != 10 && s.size() != 19) || s.at(4) != u'-' || s.at(7) != u'-')
        return std::nullopt;
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    if (!date.isValid())
        return std::nullopt;
    if (s.size() == 10)
        return timeKey(date);
    // The separator between date and time may be a space or T, so both the stored form and the ISO
    // form with T are read here.
    if ((s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':' || s.at(16) != u':')
        return std::nullopt;
    const QTime time(num(11, 2), num(14, 2), num(17, 2));
    if (!time.isValid())
        return std::nullopt;
    return timeKey(date, time);
}

// Gives a value's key for a date field: Date and DateTime directly, text first by the
// fixed-position reader and then by the looser pattern. Anything else, or an invalid date, has no
// key and so meets no date comparison.
std::optional<qint64> timeKeyOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().isValid() ? std::optional<qint64>(timeKey(v.toDate())) : std::nullopt;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        return timeKey(dt.date(), dt.time());
    }
    case QMetaType::QString: {
        const QString &s = *static_cast<const QString *>(v.constData());
        if (auto key = isoTimeKey(s))
            return key;
        if (auto dt = parseDateText(s))
            return timeKey(dt->date(), dt->time());
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> numberOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::Bool:
        // True counts as -1 and False as 0, so on a numeric field a boolean cell compares as the
        // number -1 or 0.
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        bool ok = false;
        // Text counts as a number only when all of it, after trimming, parses as one; "12 kg" has
        // no number and so meets no numeric comparison.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Any number is true unless it is zero, and text may also be True or False in any letter case.
// Example: "0" gives false through numberOf, and "yes" gives nullopt.
std::optional<bool> boolOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (auto n = numberOf(v))
        return *n != 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

QString textOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        // Dates turn to text without leading zeros, and this is the form that LIKE patterns and
        // text comparisons see for a date value.
        return v.toDate().toString(QStringLiteral("yyyy-M-d"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-M-d H:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Text order is the order of the texts' GBK codes after case folding, which
// puts the common Chinese characters in pinyin order as the users know it;
// characters outside GBK follow all others, by their own code.
using TextKey = std::u32string;

// Maps one UTF-16 unit to its order unit. ASCII stays as it is, a character GBK encodes in two
// bytes becomes those bytes read as one number, and anything else becomes 0x10000 plus its code,
// which places it after every GBK code.
char32_t gbkUnit(char16_t c)
{
    if (c < 0x80)
        return c;
    // Each thread keeps its own cache of 65536 units, computed on the first use of each code; 0
    // marks a slot not yet computed.
    thread_local std::vector<char32_t> table(0x10000, 0);
    // The encoder keeps no state between calls. Where no GBK codec is available it is invalid, and
    // every non-ASCII character falls back to code order.
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    char32_t &unit = table[c];
    if (unit == 0) {
        // The fallback is set first, and only a two-byte encoding replaces it, so an encoding of
        // any other length keeps code order.
        unit = 0x10000 + c;
        if (encoder.isValid() && !QChar::isSurrogate(c)) {
            const QChar ch(c);
            const QByteArray bytes = encoder.encode(QStringView(&ch, 1));
            if (bytes.size() == 2)
                unit = (char32_t(uchar(bytes.at(0))) << 8) | uchar(bytes.at(1));
        }
    }
    return unit;
}

void appendTextKey(const QString &text, TextKey &key)
{
    // ASCII letters are lowered by hand. Other units are case-folded one at a time, except
    // surrogate halves, which are kept as they are and so order after GBK by their code.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)   // case numbers, plates and the like: no table needed
            key.push_back(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
        else
            key.push_back(gbkUnit(c.isSurrogate() ? u : QChar::toCaseFolded(u)));
    }
}

TextKey textKey(const QString &text)
{
    TextKey key;
    key.reserve(size_t(text.size()));
    appendTextKey(text, key);
    return key;
}

int compareKeys(std::u32string_view a, std::u32string_view b)
{
    return a.compare(b);
}

enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };

// Like, IsNull and IsNotNull reach the default and give false; Condition::matches handles them
// before it calls here.
template <typename T>
bool compareBy(Op op, const T &a, const T &b)
{
    switch (op) {
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    case Op::Lt: return a < b;
    case Op::Gt: return a > b;
    case Op::Le: return a <= b;
    case Op::Ge: return a >= b;
    default: return false;
    }
}

// Equality ignores letter case through QString, while order uses GBK keys. The literal's key bKey
// comes precomputed in the condition, so each row builds only its own key.
bool compareText(Op op, const QString &a, const QString &b, const TextKey &bKey)
{
    if (op == Op::Eq || op == Op::Ne)
        return compareBy(op, a.compare(b, Qt::CaseInsensitive), 0);
    return compareBy(op, compareKeys(textKey(a), bKey), 0);
}

// A LIKE pattern whose * and % stand for any run of characters.
struct LikePattern {
    QStringList parts;   // the literal pieces between wildcards
    bool anchoredStart = true;
    bool anchoredEnd = true;

    // Splits at each * or %, and every other character, ? and _ included, is literal. Example:
    // "ab*cd" gives parts ab and cd, anchored at both ends; "*x%" gives x, anchored at neither;
    // runs of wildcards leave no empty parts.
    explicit LikePattern(const QString &pattern = QString())
    {
        QString piece;
        for (int i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i);
            if (c == u'*' || c == u'%') {
                if (i == 0)
                    anchoredStart = false;
                if (i == pattern.size() - 1)
                    anchoredEnd = false;
                if (!piece.isEmpty())
                    parts.append(piece);
                piece.clear();
            } else {
                piece.append(c);
            }
        }
        if (!piece.isEmpty())
            parts.append(piece);
    }

    bool matches(QStringView text) const
    {
        // With no literal parts, a pattern made only of wildcards matches any text, and an empty
        // pattern matches only the empty text.
        if (parts.isEmpty())
            return !anchoredStart || text.isEmpty();
        qsizetype from = 0;
        for (int i = 0; i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            const bool first = i == 0;
            const bool last = i == parts.size() - 1;
            // When the start is anchored, the first part must begin the text; if it is also the
            // last part and the end is anchored, the text must be exactly that part.
            if (first && anchoredStart) {
                if (!text.startsWith(part, Qt::CaseInsensitive))
                    return false;
                from = part.size();
                if (last && anchoredEnd)
                    return text.size() == part.size();
                continue;
            }
            // The last anchored part must end the text without overlapping what earlier parts
            // used. Example: pattern "abc*bcd" against "abcd" gives from 3 and 4 - 3 < 3, so there
            // is no match even though "abcd" ends with bcd.
            if (last && anchoredEnd) {
                return text.size() - part.size() >= from
                    && text.endsWith(part, Qt::CaseInsensitive);
            }
            // A middle part takes its leftmost case-insensitive occurrence after the previous
            // part, which leaves the most text for the parts that follow.
            const qsizetype at = text.indexOf(part, from, Qt::CaseInsensitive);
            if (at < 0)
                return false;
            from = at + part.size();
        }
        return true;
    }
};

// One parsed comparison holds the field's index and class, the operator, and the literal in the
// one member that class uses (number, time, flag, or text with its order key), or else a LIKE
// pattern.
struct Condition {
    int field = -1;
    FieldClass cls = FieldClass::None;
    Op op = Op::Eq;
    double number = 0;
    qint64 time = 0;
    bool flag = false;
    QString text;
    TextKey textOrder;
    LikePattern like;

    bool matches(const QVariant &v) const
    {
        if (op == Op::IsNull)
            return v.isNull();
        if (op == Op::IsNotNull)
            return !v.isNull();
        if (v.isNull())
            return false;   // Null meets no comparison
        // LIKE compares the value's text form whatever the field's class, so a date field is
        // matched against its yyyy-M-d text.
        if (op == Op::Like)
            return like.matches(textOf(v));
        // A value that cannot be read in the field's class fails the comparison instead of raising
        // an error, so a bad cell drops only its own row.
        switch (cls) {
        case FieldClass::Numeric:
            if (auto n = numberOf(v))
                return compareBy(op, *n, number);
            return false;
        case FieldClass::Date:
            if (auto t = timeKeyOf(v))
                return compareBy(op, *t, time);
            return false;
        case FieldClass::Boolean:
            if (auto b = boolOf(v))
                return compareBy(op, *b, flag);
            return false;
        default:
            if (v.typeId() == QMetaType::QString)
                return compareText(op, *static_cast<const QString *>(v.constData()), text, textOrder);
            return compareText(op, textOf(v), text, textOrder);
        }
    }
};

} // namespace

// Quotes text for a filter by doubling each single quote, which is the form parseLiteral reads
// back. Example: it's becomes 'it''s'.
QString textLiteral(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

// Reads the leading number of a text: blanks, an optional sign, then digits with at most one
// point, stopping at the first other character. Example: " -12.5kg" gives -12.5, "42abc" gives the
// integer 42, and "abc" or "-." gives 0.
QVariant val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    QString number;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) {
        number.append(text.at(i));
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number.append(c);
            digits = true;
        } else if (c == u'.' && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return QVariant(qlonglong(0));
    // A whole number too long for 64 bits fails toLongLong and is returned as a double instead.
    if (!point) {
        bool ok = false;
        const qlonglong whole = number.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
    }
    return QVariant(number.toDouble());
}

// Accepts a four-digit year, - or / separators, a one- or two-digit month and day, and an optional
// hour:minute[:second] after blanks or T, with blanks allowed around the whole. Missing seconds
// count as 0, and a month of 13 or an hour of 25 gives nullopt.
std::optional<QDateTime> parseDateText(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

// ---- Expression --------------------------------------------------------------

struct Expression::Node {
    enum Kind { And, Or, Leaf } kind = Leaf;
    std::vector<std::unique_ptr<Node>> children;
    Condition condition;

    // Evaluates with short-circuiting: AND stops at the first failing child and OR at the first
    // passing one. row must hold a value for every field index, in the order of the fields list
    // given to compile.
    bool matches(const QVariant *row) const
    {
        switch (kind) {
        case And:
            for (const auto &c : children)
                if (!c->matches(row))
                    return false;
            return true;
        case Or:
            for (const auto &c : children)
                if (c->matches(row))
                    return true;
            return false;
        default:
            return condition.matches(row[condition.field]);
        }
    }
};

namespace {

// Matches names case-insensitively, and when two fields share a name the first one wins. Returns
// -1 when no field matches.
int findField(const QVector<FieldInfo> &fields, QStringView name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (name.compare(fields.at(i).name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Recursive descent over the filter text with m_i as the only cursor. OR binds looser than AND, so
// "a=1 or b=2 and c=3" groups as a=1 or (b=2 and c=3). It keeps references to the text and the
// field list, which must outlive it.
class Parser {
public:
    Parser(const QString &text, const QVector<FieldInfo> &fields) : m_s(text), m_fields(fields) {}

    std::unique_ptr<Expression::Node> parseAll()
    {
        auto node = parseOr();
        skipBlanks();
        // Anything left after the outermost OR, such as a stray ')', is an error and is not
        // ignored.
        if (m_i < m_s.size())
            fail(QStringLiteral("条件中“%1”处有无法识别的内容。").arg(m_s.mid(m_i)));
        return node;
    }

private:
    void skipBlanks()
    {
        while (m_i < m_s.size() && isBlank(m_s.at(m_i)))
            ++m_i;
    }

    // The keyword at position `at` as a whole word (followed by a blank, '(' or end).
    bool keywordAt(qsizetype at, QLatin1String word) const
    {
        if (QStringView(m_s).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = at + word.size();
        // Requiring a blank, '(' or the end after the word keeps names such as orders or andover
        // from being read as OR or AND.
        return end >= m_s.size() || isBlank(m_s.at(end)) || m_s.at(end) == u'(';
    }

    bool takeKeyword(QLatin1String word)
    {
        skipBlanks();
        if (!keywordAt(m_i, word))
            return false;
        m_i += word.size();
        return true;
    }

    std::unique_ptr<Expression::Node> parseOr()
    {
        // Builds one flat OR node for any number of alternatives, not a nested chain; a single
        // operand is returned unwrapped.
        auto first = parseAnd();
        if (!takeKeyword(QLatin1String("or")))
            return first;
        auto node = std::make_unique<Expression::Node>();
        node->kind = Expression::Node::Or;
        node->children.push_back(std::move(first));
        do {
            node->children.push_back(parseAnd());
        } while (takeKeyword(QLatin1String("or")));
        return node;
    }

    std::unique_ptr<Expression::Node> parseAnd()
    {
        auto first = parsePrimary();
        if (!takeKeyword(QLatin1String("and")))
            return first;
        auto node = std::make_unique<Expression::Node>();
        node->kind = Expression::Node::And;
        node->children.push_back(std::move(first));
        do {
            node->children.push_back(parsePrimary());
        } while (takeKeyword(QLatin1String("and")));
        return node;
    }

    std::unique_ptr<Expression::Node> parsePrimary()
    {
        skipBlanks();
        // A '(' starts a full nested expression, which must close with ')'.
        if (m_i < m_s.size() && m_s.at(m_i) == u'(') {
            ++m_i;
            auto inner = parseOr();
            skipBlanks();
            if (m_i >= m_s.size() || m_s.at(m_i) != u')')
                fail(QStringLiteral("条件中缺少右括号“)”。"));
            ++m_i;
            return inner;
        }
        auto node = std::make_unique<Expression::Node>();
        node->condition = parseCondition();
        return node;
    }

    QString parseFieldName()
    {
        skipBlanks();
        // A bracketed name may contain blanks and operator characters. It ends at the first ']',
        // so the name itself cannot contain ']'.
        if (m_i < m_s.size() && m_s.at(m_i) == u'[') {
            const qsizetype close = m_s.indexOf(u']', m_i);
            if (close < 0)
                fail(QStringLiteral("条件中缺少右方括号“]”。"));
            const QString name = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return name;
        }
        const qsizetype start = m_i;
        while (m_i < m_s.size()) {
            const QChar c = m_s.at(m_i);
            // An unbracketed name ends at a blank, a comparison sign, a parenthesis, or the start
            // of a quoted or # literal, so "qty>5" splits into qty, > and 5.
            if (isBlank(c) || c == u'=' || c == u'<' || c == u'>' || c == u'(' || c == u')'
                || c == u'\'' || c == u'#')
                break;
            ++m_i;
        }
        if (m_i == start)
            fail(QStringLiteral("条件中缺少字段名。"));
        return m_s.mid(start, m_i - start);
    }

    Op parseOperator()
    {
        skipBlanks();
        const QStringView rest = QStringView(m_s).mid(m_i);
        struct Sym { const char16_t *text; Op op; };
        // Two-character signs are listed before their one-character prefixes, so "<=" is never
        // read as "<" followed by a value that starts with "=".
        static const Sym symbols[] = {{u"<>", Op::Ne}, {u"<=", Op::Le}, {u">=", Op::Ge},
                                      {u"=", Op::Eq}, {u"<", Op::Lt}, {u">", Op::Gt}};
        for (const Sym &s : symbols) {
            const QStringView sym(s.text);
            if (rest.startsWith(sym)) {
                m_i += sym.size();
                return s.op;
            }
        }
        if (takeKeyword(QLatin1String("like")))
            return Op::Like;
        // IS takes an optional NOT and must be followed by NULL.
        if (takeKeyword(QLatin1String("is"))) {
            const bool negated = takeKeyword(QLatin1String("not"));
            if (!takeKeyword(QLatin1String("null")) && !atNullEnd())
                fail(QStringLiteral("条件中的 IS 后面必须是 NULL。"));
            return negated ? Op::IsNotNull : Op::IsNull;
        }
        fail(QStringLiteral("条件中“%1”处缺少运算符。").arg(rest.toString()));
    }

    bool atNullEnd()
    {
        skipBlanks();
        // Accepts NULL only when it is the whole rest of the text, and moves the cursor to the
        // end.
        if (QStringView(m_s).mid(m_i).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            m_i = m_s.size();
            return true;
        }
        return false;
    }

    enum class LiteralKind { Text, Date, Number, Word };
    struct Literal {
        LiteralKind kind;
        QString text;
    };

    Literal parseLiteral()
    {
        skipBlanks();
        if (m_i >= m_s.size())
            fail(QStringLiteral("条件中缺少要比较的值。"));
        const QChar open = m_s.at(m_i);
        if (open == u'\'') {
            // A quote inside the text is written twice and a single one
            // ends it, so a value's own quotes never end it early.
            QString text;
            for (qsizetype j = m_i + 1;; ++j) {
                if (j >= m_s.size())
                    fail(QStringLiteral("条件中缺少结尾的 '。"));
                if (m_s.at(j) == u'\'') {
                    if (j + 1 < m_s.size() && m_s.at(j + 1) == u'\'') {
                        text.append(u'\'');
                        ++j;
                        continue;
                    }
                    m_i = j + 1;
                    return {LiteralKind::Text, text};
                }
                text.append(m_s.at(j));
            }
        }
        // The text between # signs is taken as it is, with no escape; it is checked as a date only
        // in parseCondition.
        if (open == u'#') {
            const qsizetype j = m_s.indexOf(open, m_i + 1);
            if (j < 0)
                fail(QStringLiteral("条件中缺少结尾的 #。"));
            Literal lit{LiteralKind::Date, m_s.mid(m_i + 1, j - m_i - 1)};
            m_i = j + 1;
            return lit;
        }
        // A bare word runs to a blank or ')'. It is a Number when all of it parses as a double,
        // and otherwise a Word such as null or true.
        const qsizetype start = m_i;
        while (m_i < m_s.size() && !isBlank(m_s.at(m_i)) && m_s.at(m_i) != u')')
            ++m_i;
        const QString word = m_s.mid(start, m_i - start);
        bool ok = false;
        word.toDouble(&ok);
        return {ok ? LiteralKind::Number : LiteralKind::Word, word};
    }

    Condition parseCondition()
    {
        Condition c;
        const QString name = parseFieldName();
        c.field = findField(m_fields, name);
        if (c.field < 0)
            fail(noSuchFieldText(name));
        c.cls = fieldClassOf(m_fields.at(c.field).type);
        c.op = parseOperator();
        if (c.op == Op::IsNull || c.op == Op::IsNotNull)
            return c;
        const Literal lit = parseLiteral();
        // A bare null turns = and <> into IS NULL and IS NOT NULL, while a quoted 'null' stays
        // text.
        if (lit.kind == LiteralKind::Word && lit.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            if (c.op != Op::Eq && c.op != Op::Ne)
                fail(QStringLiteral("Null 只能用 = 或 <> 比较。"));
            c.op = c.op == Op::Eq ? Op::IsNull : Op::IsNotNull;
            return c;
        }
        // The LIKE pattern is kept for any field class, because matching uses the value's text
        // form.
        if (c.op == Op::Like) {
            c.like = LikePattern(lit.text);
            return c;
        }
        // The message is built before it is known to be needed, so every failure below reports the
        // same literal and field.
        const QString badValue = valueDoesNotSuitText(lit.text, name);
        switch (c.cls) {
        case FieldClass::Numeric: {
            // A #date# literal is refused on a number field, but a quoted number such as ' 12 ' is
            // accepted after trimming.
            if (lit.kind == LiteralKind::Date)
                fail(badValue);
            bool ok = false;
            c.number = lit.text.trimmed().toDouble(&ok);
            if (!ok)
                fail(badValue);
            break;
        }
        case FieldClass::Date: {
            // A bare number is refused on a date field, while quoted text, a #...# literal and a
            // bare word in date form all go through parseDateText.
            if (lit.kind == LiteralKind::Number)
                fail(badValue);
            const auto dt = parseDateText(lit.text);
            if (!dt)
                fail(badValue);
            c.time = timeKey(dt->date(), dt->time());
            break;
        }
        case FieldClass::Boolean: {
            // Boolean literals follow boolOf: true or false in any case, or any number, where
            // nonzero means true.
            const auto b = boolOf(QVariant(lit.text));
            if (!b)
                fail(badValue);
            c.flag = *b;
            break;
        }
        case FieldClass::Text:
            c.text = lit.text;
            // The literal's order key is computed once here, so row comparisons build only the
            // row's key.
            c.textOrder = textKey(lit.text);
            break;
        case FieldClass::None:
            fail(QStringLiteral("字段“%1”不能用于比较。").arg(name));
        }
        return c;
    }

    const QString &m_s;
    const QVector<FieldInfo> &m_fields;
    qsizetype m_i = 0;
};

} // namespace

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

// Empty or all-blank text compiles to an empty expression that matches every row. Otherwise a
// parse error throws DbError and no Expression is returned.
Expression Expression::compile(const QString &text, const QVector<FieldInfo> &fields)
{
    Expression e;
    if (text.trimmed().isEmpty())
        return e;
    Parser parser(text, fields);
    e.m_root = parser.parseAll();
    return e;
}

bool Expression::isEmpty() const
{
    return !m_root;
}

bool Expression::matches(const QVariant *row) const
{
    // An empty expression matches every row.
    return !m_root || m_root->matches(row);
}

// Walks the tree with an explicit stack and collects each leaf's field index once. The order
// follows the walk, not the field numbers or the text.
std::vector<int> Expression::fieldsRead() const
{
    std::vector<int> fields;
    std::vector<const Node *> pending;
    if (m_root)
        pending.push_back(m_root.get());
    while (!pending.empty()) {
        const Node *n = pending.back();
        pending.pop_back();
        if (n->kind == Node::Leaf) {
            if (std::find(fields.begin(), fields.end(), n->condition.field) == fields.end())
                fields.push_back(n->condition.field);
        }
        for (const auto &c : n->children)
            pending.push_back(c.get());
    }
    return fields;
}

// ---- Sort --------------------------------------------------------------------

QVector<SortKey> parseSort(const QString &text, const QVector<FieldInfo> &fields)
{
    // Reads comma-separated items, each a field name, optionally in brackets, with an optional asc
    // or desc after its last space. Example: "[Due On] desc, name" gives Due On descending, then
    // name ascending. Empty items are skipped, and an unknown name throws.
    QVector<SortKey> keys;
    const QStringList items = text.split(u',');
    for (const QString &raw : items) {
        QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        SortKey key;
        // Only a space counts as the separator, and only after the first character, so an item
        // that is just desc names a field called desc.
        const qsizetype blank = item.lastIndexOf(u' ');
        if (blank > 0) {
            const QString word = item.mid(blank + 1);
            if (word.compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0) {
                key.descending = true;
                item = item.left(blank).trimmed();
            } else if (word.compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0) {
                item = item.left(blank).trimmed();
            }
        }
        if (item.startsWith(u'[') && item.endsWith(u']'))
            item = item.mid(1, item.size() - 2);
        key.field = findField(fields, item);
        if (key.field < 0)
            fail(QStringLiteral("记录集中没有排序字段“%1”。").arg(item));
        keys.append(key);
    }
    return keys;
}

namespace {

// A text's sort key as bytes whose plain byte order is the text order of
// textKey(): ASCII (and what folds to it) as one byte, a GBK character as
// its two GBK bytes (lead byte 0x81-0xFE), any other character as 0xFF and
// its two code bytes, after all of them.
void appendSortBytes(const QString &text, std::string &key)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const char32_t g = u < 0x80 ? char32_t(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u)
                                    : gbkUnit(c.isSurrogate() ? u : QChar::toCaseFolded(u));
        // Example: 'B' gives the single byte 0x62. A unit outside GBK, whose order unit is 0x10000
        // plus its code, gives 0xFF followed by the code's high and low bytes.
        if (g < 0x80) {
            key.push_back(char(g));
        } else if (g < 0x10000) {
            key.push_back(char(g >> 8));
            key.push_back(char(g & 0xff));
        } else {
            key.push_back(char(0xff));
            key.push_back(char((g - 0x10000) >> 8));
            key.push_back(char(g & 0xff));
        }
    }
}

// Keys of texts in blocks that never move, so a key may also be the held
// text itself where that already is its key (ASCII without capitals, as
// case numbers, plates and dates are).
class SortKeyArena {
public:
    // Builds the key in the reusable scratch string and copies it into a block, so the view stays
    // valid as long as the arena does.
    std::string_view keyOf(const QString &text)
    {
        m_scratch.clear();
        appendSortBytes(text, m_scratch);
        return keep(m_scratch);
    }
    // For UTF-8 text, an all-ASCII text without capitals is its own key and is returned as a view
    // of utf8 itself, so that storage must outlive the key. Otherwise the lowered ASCII prefix is
    // copied and the rest is converted from the first non-ASCII byte on.
    std::string_view keyOf(const char *utf8, size_t bytes)
    {
        size_t i = 0;
        while (i < bytes && uchar(utf8[i]) < 0x80 && !(utf8[i] >= 'A' && utf8[i] <= 'Z'))
            ++i;
        if (i == bytes)
            return {utf8, bytes};
        m_scratch.assign(utf8, i);
        for (; i < bytes; ++i) {
            if (uchar(utf8[i]) >= 0x80) {
                appendSortBytes(QString::fromUtf8(utf8 + i, qsizetype(bytes - i)), m_scratch);
                break;
            }
            const char c = utf8[i];
            m_scratch.push_back(c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c);
        }
        return keep(m_scratch);
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    std::string_view keep(const std::string &key)
    {
        // An empty key needs no room (and may come before any block exists).
        if (key.empty())
            return {};
        // A key that does not fit the current block opens a new block of 64 KiB, or of the key's
        // size if larger, and the old block's free tail stays unused. Blocks are separate
        // allocations, so growing m_blocks never moves keys already handed out.
        if (key.size() > m_free) {
            const size_t size = std::max(kBlock, key.size());
            m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
            m_free = size;
            m_at = m_blocks.back().get();
        }
        char *at = m_at;
        std::memcpy(at, key.data(), key.size());
        m_at += key.size();
        m_free -= key.size();
        return {at, key.size()};
    }
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_at = nullptr;
    size_t m_free = 0;
    std::string m_scratch;
};

// Small numbers for the different texts of a column held as UTF-8, told
// apart by their pointer (a pointer always holds the same text; two
// pointers to equal texts only cost a second key).
class TextIds {
public:
    // Starts with 512 slots of (pointer, id) pairs, where a null pointer marks an empty slot.
    explicit TextIds(std::pmr::memory_resource *memory)
        : m_slots(size_t(1) << 9, memory)
    {
    }
    // The id of the text at p; `next` when it is new (then `isNew`).
    uint32_t idOf(const char *p, uint32_t next, bool &isNew)
    {
        // The table grows before it passes half full, which keeps the linear probing below short.
        // Example: with 512 slots, once 256 texts are in, the next call doubles it to 1024.
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        size_t at = slotOf(p);
        while (m_slots[at].first) {
            if (m_slots[at].first == p) {
                isNew = false;
                return m_slots[at].second;
            }
            at = (at + 1) & (m_slots.size() - 1);
        }
        m_slots[at] = {p, next};
        ++m_used;
        isNew = true;
        return next;
    }

private:
    size_t slotOf(const char *p) const
    {
        // Multiplies the address by a fixed constant and keeps the top m_bits bits as the slot,
        // which spreads aligned addresses over the table.
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull)
                      >> (64 - m_bits));
    }
    // Doubles the table by raising m_bits and reinserts every entry at its new slot; ids do not
    // change.
    void grow()
    {
        std::pmr::vector<std::pair<const char *, uint32_t>> old(size_t(1) << ++m_bits,
                                                                m_slots.get_allocator());
        old.swap(m_slots);
        for (const auto &slot : old) {
            if (!slot.first)
                continue;
            size_t at = slotOf(slot.first);
            while (m_slots[at].first)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = slot;
        }
    }

    int m_bits = 9;
    std::pmr::vector<std::pair<const char *, uint32_t>> m_slots;
    size_t m_used = 0;
};

// A sort goes in slices: after each, the long work (if any) may turn the
// events or stop the sort.
void sortTurn()
{
    workProgress(0, 0);
}

// Each row's dense rank of one key: equal values equal rank; Null lowest,
// then numbers and times by value, then texts in text order; reversed when
// descending. `top` gets the highest rank.
std::pmr::vector<uint32_t> rankColumn(const std::vector<int> &order, int field, FieldClass cls,
                                      bool descending,
                                      const std::function<SortValue(int, int)> &cellAt,
                                      uint32_t &top, std::pmr::memory_resource *memory)
{
    const size_t n = order.size();
    // Cells left at 0 are Nulls, because number ranks start at 1 and text ranks continue after the
    // highest number rank.
    std::pmr::vector<uint32_t> ranks(n, 0, memory);
    std::pmr::vector<std::pair<double, uint32_t>> numbers(memory);
    // Grown once: numbers are bound to a number or date field, texts mostly.
    const bool numeric = cls == FieldClass::Numeric || cls == FieldClass::Boolean
        || cls == FieldClass::Date;
    if (numeric)
        numbers.reserve(n);
    // Each different text's key once: a column of places or names repeats
    // most of its texts. Texts held where equal texts share a pointer are
    // told apart by it; the others are mostly different and each gets a key.
    SortKeyArena arena;
    std::pmr::vector<std::string_view> keys(memory);   // per different text
    TextIds heldTexts(memory);
    QHash<QString, uint32_t> valueTexts;
    std::pmr::vector<std::pair<uint32_t, uint32_t>> textCells(memory);   // (cell, its text)
    if (!numeric)
        textCells.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Calls sortTurn once every kSortSlice cells.
        if (i % kSortSlice == kSortSlice - 1)
            sortTurn();
        const SortValue v = cellAt(order[i], field);
        switch (v.kind) {
        case SortValue::Kind::Null:
            continue;
        // Number and Time cells rank by value whatever the field's class.
        case SortValue::Kind::Number:
        case SortValue::Kind::Time:
            numbers.emplace_back(v.number, uint32_t(i));
            continue;
        case SortValue::Kind::Text: {
            bool isNew = true;
            uint32_t id = uint32_t(keys.size());
            // A shared text is looked up by its pointer, so a repeated text gets its key only
            // once; an unshared text always gets a new id and its own key.
            if (v.shared)
                id = heldTexts.idOf(v.utf8, id, isNew);
            if (isNew)
                keys.push_back(arena.keyOf(v.utf8, v.bytes));
            textCells.emplace_back(uint32_t(i), id);
            continue;
        }
        case SortValue::Kind::Value:
            break;
        }
        if (v.value.isNull())
            continue;
        // A Value cell is tried as a time on a date field and as a number on a number or boolean
        // field. A cell that fails, such as "n/a" in a number column, falls to text and ranks
        // after every number.
        if (cls == FieldClass::Date) {
            if (auto t = timeKeyOf(v.value)) {
                numbers.emplace_back(double(*t), uint32_t(i));
                continue;
            }
        } else if (cls == FieldClass::Numeric || cls == FieldClass::Boolean) {
            if (auto num = numberOf(v.value)) {
                numbers.emplace_back(*num, uint32_t(i));
                continue;
            }
        }
        const QString text = v.value.typeId() == QMetaType::QString
            ? *static_cast<const QString *>(v.value.constData()) : textOf(v.value);
        // Value texts are deduplicated by their exact string, so texts that differ only in case
        // get separate keys but still share a rank below.
        auto it = valueTexts.constFind(text);
        if (it == valueTexts.constEnd()) {
            it = valueTexts.insert(text, uint32_t(keys.size()));
            keys.push_back(arena.keyOf(text));
        }
        textCells.emplace_back(uint32_t(i), it.value());
    }
    uint32_t rank = 0;
    // Pairs sort by value and then by cell index, and the rank rises only when the value rises, so
    // equal values share a rank. Example: values 3, 5, 3 give ranks 1, 2, 1.
    sortInSlices(numbers, std::less<>(), sortTurn);
    for (size_t k = 0; k < numbers.size(); ++k) {
        if (k == 0 || numbers[k - 1].first < numbers[k].first)
            ++rank;
        ranks[numbers[k].second] = rank;
    }
    if (!textCells.empty()) {
        const auto keyOf = [&keys](uint32_t t) { return keys[t]; };
        std::pmr::vector<uint32_t> byKey(keys.size(), memory);
        for (uint32_t t = 0; t < byKey.size(); ++t)
            byKey[t] = t;
        // string_view comparison orders bytes as unsigned char, which the GBK lead bytes and the
        // 0xFF marker rely on to sort after ASCII.
        sortInSlices(byKey, [&keyOf](uint32_t a, uint32_t b) { return keyOf(a) < keyOf(b); },
                     sortTurn);
        // Texts whose keys are equal (they differ only in letter case) share a rank.
        std::pmr::vector<uint32_t> rankOf(keys.size(), memory);
        for (size_t k = 0; k < byKey.size(); ++k) {
            if (k == 0 || keyOf(byKey[k - 1]) != keyOf(byKey[k]))
                ++rank;
            rankOf[byKey[k]] = rank;
        }
        for (const auto &[cell, text] : textCells)
            ranks[cell] = rankOf[text];
    }
    top = rank;
    // Example: Null, 5, 3 and "a" give 0, 2, 1 and 3, with top 3. Descending turns them into 3, 1,
    // 2 and 0, which puts Nulls last.
    if (descending) {
        for (uint32_t &r : ranks)
            r = top - r;
    }
    return ranks;
}

} // namespace

// Gives the same millisecond key that filters use, so a Time cell and a date read from a Value
// cell rank on one scale.
qint64 sortTimeKey(const QDate &date, const QTime &time)
{
    return timeKey(date, time);
}

void sortHeldRows(std::vector<int> &order, const QVector<SortKey> &keys,
                  const QVector<FieldInfo> &fields,
                  const std::function<SortValue(int, int)> &cellAt)
{
    // With no keys or fewer than two rows, order is left untouched.
    if (keys.isEmpty() || order.size() < 2)
        return;
    const size_t n = order.size();
    // All pmr vectors below draw from scratch's resource and are declared after it, so they are
    // destroyed before it.
    const SortScratch::Use scratch;
    std::pmr::memory_resource *memory = scratch.resource();
    // Every key reduced to dense ranks; while their product fits in 64 bits
    // the keys fold into one number (first key most significant).
    std::pmr::vector<uint64_t> folded(n, 0, memory);
    std::vector<std::pmr::vector<uint32_t>> rest;   // keys beyond what fits
    unsigned __int128 span = 1;
    for (const SortKey &key : keys) {
        uint32_t top = 0;
        std::pmr::vector<uint32_t> ranks =
            rankColumn(order, key.field, fieldClassOf(fields.at(key.field).type), key.descending,
                       cellAt, top, memory);
        // The 128-bit product tests whether one more key's range still fits in 64 bits. Example: a
        // key with top 2 and then one with top 4 fold to r1*5 + r2, at most 14, with span 15.
        const unsigned __int128 wider = span * (unsigned __int128)(uint64_t(top) + 1);
        // Once one key spills into rest, every later key does too, so rest stays in key order and
        // the folded keys always stay the more significant ones.
        if (rest.empty() && wider <= std::numeric_limits<uint64_t>::max()) {
            for (size_t i = 0; i < n; ++i)
                folded[i] = folded[i] * (uint64_t(top) + 1) + ranks[i];
            span = wider;
        } else {
            rest.push_back(std::move(ranks));
        }
    }
    // The position breaks the last ties, which keeps rows of equal keys in
    // their order.
    struct Entry {
        uint64_t key;
        uint32_t position;
    };
    std::pmr::vector<Entry> entries(n, memory);
    for (size_t i = 0; i < n; ++i)
        entries[i] = {folded[i], uint32_t(i)};
    sortInSlices(
        entries,
        [&rest](const Entry &a, const Entry &b) {
            // Compares the folded number, then the spilled ranks in key order, then the original
            // position, so no two entries are equal and the result is stable.
            if (a.key != b.key)
                return a.key < b.key;
            for (const std::pmr::vector<uint32_t> &ranks : rest) {
                if (ranks[a.position] != ranks[b.position])
                    return ranks[a.position] < ranks[b.position];
            }
            return a.position < b.position;
        },
        sortTurn);
    // Positions map back to the caller's row indices; only order is replaced, and the rows
    // themselves are not touched.
    std::vector<int> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = order[entries[i].position];
    order.swap(sorted);
}

void sortRows(std::vector<int> &order, const QVector<SortKey> &keys,
              const QVector<FieldInfo> &fields,
              const std::function<QVariant(int, int)> &cellAt)
{
    // Wraps each cell as a Value, so every cell goes through rankColumn's conversion by field
    // class.
    sortHeldRows(order, keys, fields, [&cellAt](int row, int field) {
        SortValue v;
        v.kind = SortValue::Kind::Value;
        v.value = cellAt(row, field);
        return v;
    });
}

} // namespace tv::jet
