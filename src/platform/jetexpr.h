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

// "yyyy-M-d", "yyyy/M/d", optionally followed by " H:mm" or " H:mm:ss".
std::optional<QDateTime> parseDateText(QStringView text);

struct FieldInfo {
    QString name;
    int type = 0;   // field type code (recordset.h)
};

// A condition list such as  a = 'x' And (b > 3 Or c LIKE 'y*').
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

// Orders `order` (row numbers) stably by the keys; cellAt gives the value
// of a row's field.
void sortRows(std::vector<int> &order, const QVector<SortKey> &keys,
              const QVector<FieldInfo> &fields,
              const std::function<QVariant(int, int)> &cellAt);

} // namespace tv::jet
