#pragma once
// Filter, Find and Sort strings of a recordset, compiled once and evaluated
// against typed row values (no SQL involved), plus the old Jet SQL's Val().
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::jet {

// The number at the start of a text: leading blanks skipped, optional sign,
// digits with one decimal point; 0 when there is none. A whole number comes
// back as qlonglong, anything with a fraction as double.
QVariant val(QStringView text);

// text between quotes as a condition's value, read back as it is: each
// quote inside written twice.
QString textLiteral(const QString &text);

// "yyyy-M-d", "yyyy/M/d", optionally followed by " H:mm" or " H:mm:ss".
std::optional<QDateTime> parseDateText(QStringView text);

struct FieldInfo {
    QString name;
    int type = 0;   // field type code (recordset.h)
};

// A condition list such as  a = 'O''x' And (b > 3 Or c LIKE 'y*'): a quote
// inside a text is written twice (textLiteral).
// compile() throws DbError(dbeInvalidArgument) on a bad text, an unknown field
// or a value that does not suit the field's type.
class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    static Expression compile(const QString &text, const QVector<FieldInfo> &fields);
    bool isEmpty() const;
    // row points at the row's values, one per field in field order.
    bool matches(const QVariant *row) const;
    // The fields its conditions compare, each once: matches() reads no other.
    std::vector<int> fieldsRead() const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

struct SortKey {
    int field = -1;
    bool descending = false;
};

// "sgbh DESC,sgsj ASC " -> keys; throws DbError(dbeInvalidArgument).
QVector<SortKey> parseSort(const QString &text, const QVector<FieldInfo> &fields);

// One cell of a sort key in the form the rows hold it, so that sorting
// makes no QVariant or QString per cell where the held form compares as is.
// A Number compares as the field's number, a Time as a date-and-time key,
// a Text as the text of its UTF-8 (the same pointer always holds the same
// text, and the text stays where it is while the sort runs); anything else is given as the value itself.
struct SortValue {
    enum class Kind : unsigned char { Null, Number, Time, Text, Value };
    Kind kind = Kind::Null;
    double number = 0;   // Number; Time: the key of timeKeyOf()
    const char *utf8 = nullptr;
    size_t bytes = 0;
    bool shared = false;   // Text: equal texts of the column share one pointer
    QVariant value;
};

// A date and time as the key Time cells compare by.
qint64 sortTimeKey(const QDate &date, const QTime &time);

// Orders `order` (row numbers) stably by the keys; cellAt gives the value
// of a row's field. A long sort goes in slices that report to the current
// long work (platform/longwork), whose cancel (WorkCancelled) leaves
// `order` as it was.
void sortRows(std::vector<int> &order, const QVector<SortKey> &keys,
              const QVector<FieldInfo> &fields,
              const std::function<QVariant(int, int)> &cellAt);
void sortHeldRows(std::vector<int> &order, const QVector<SortKey> &keys,
                  const QVector<FieldInfo> &fields,
                  const std::function<SortValue(int, int)> &cellAt);

} // namespace tv::jet
