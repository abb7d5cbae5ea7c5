#pragma once
// A failure while creating, upgrading or seeding the database. The text is
// what the caller shows to the user (through ShowError at start-up).
#include <QString>
#include <stdexcept>

namespace tv::data {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString &description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    QString description() const { return m_description; }

private:
    QString m_description;
};

// The file holds tables but not this program's core ones: another
// program's database, left untouched.
class ForeignDatabase : public DataError {
public:
    using DataError::DataError;
};

} // namespace tv::data
