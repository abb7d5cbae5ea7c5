#pragma once
// INI ("profile") files as the old system's settings files are: sections and
// keys matched without regard to letter case, ';' comment lines, values
// trimmed of blanks and of one pair of surrounding quotes, defaults for
// missing keys. Buffer sizes count code page 936 bytes, as the old narrow
// profile calls did: a value keeps at most bufferSize-1 bytes and is never cut
// inside a double-byte character.
//
// Files are read in the old system's code page, GBK, unless they begin with
// a UTF-8 byte-order mark (a GBK text can also be valid UTF-8, so the bytes
// alone cannot tell). They are written back in the encoding they were read
// in, and new files in GBK; a value GBK lacks turns the file into UTF-8 with
// a byte-order mark, so whatever is written reads back the same. A write
// changes only the line of its key: every other byte of the file stays as it
// was (unless the file is turned into UTF-8).
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

namespace tv {

// The value of key in section, or defaultValue when the file, section or key
// is missing. The result stops at the first NUL and at bufferSize-1 bytes.
QString getProfileString(const QString &file, const QString &section, const QString &key,
                         const QString &defaultValue, int bufferSize = 1024);

// The value as a whole number: optional sign and leading decimal digits
// ("12.5" reads 12, "abc" reads 0); defaultValue when the key is missing or
// its value is empty.
int getProfileInt(const QString &file, const QString &section, const QString &key,
                  int defaultValue);

// The whole section at once: its entries as "key=value" (key and value
// trimmed, quotes kept) in file order; comment and blank lines are left out.
// Entries that do not fit a buffer of bufferSize bytes (each entry plus its
// NUL, plus the closing NUL) are not returned. Empty when the file or section
// is missing.
QStringList getProfileSection(const QString &file, const QString &section,
                              int bufferSize = 32767);

// The names of the sections of the file, in file order.
QStringList getProfileSectionNames(const QString &file);

// Writes one key: replaces its line in place, or appends "key=value" after
// the last entry of the section; creates the section (at the end of the file)
// and the file when they are missing. A null value (QString()) deletes the
// key; a null key deletes the whole section. The value is stored up to its
// first NUL. False when the file cannot be written.
bool writeProfileString(const QString &file, const QString &section, const QString &key,
                        const QString &value);
// Several writes to one section as one change of the file, each as
// writeProfileString does it, in order.
bool writeProfileStrings(const QString &file, const QString &section,
                         const QList<QPair<QString, QString>> &entries);

} // namespace tv
