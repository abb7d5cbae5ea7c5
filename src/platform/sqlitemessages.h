#pragma once
// What a user reads when the database engine fails: a short Chinese sentence
// for SQLite's result code, then the engine's own (English) text on a second
// line, which support asks for (not for a refused value, nor for a file or
// folder that refuses writing: the sentence says it, naming the file).
#include "platform/connection.h"

#include <QString>

class QSqlError;
struct sqlite3;

namespace tv {

// The sentence for an SQLite result code, extended (SQLITE_CONSTRAINT_UNIQUE)
// or primary (SQLITE_BUSY); an unknown code gets the general sentence.
// databasePath is the file that failed: a folder that cannot be written is
// named by its path (the file itself may well be writable).
QString sqliteMessage(int code, const QString &databasePath = QString());

// message, then engineText on its own line (left out when empty).
QString withEngineText(const QString &message, const QString &engineText);

// The extended result code behind rc, a code an SQLite call on db returned.
int sqliteExtendedCode(sqlite3 *db, int rc);

// A constraint failure (duplicate key, missing value, ...), extended or not.
bool isConstraintFailure(int code);
// The file, its journal or its folder refuses writing (SQLITE_READONLY and
// its extended codes).
bool isReadOnlyFailure(int code);
// A duplicate unique or primary key.
bool isDuplicateKey(int code);

// The user's text for that failure: sentence (naming db's file where it
// speaks of its folder) and engine text; a constraint failure other than a
// trigger's refusal gets the sentence alone.
QString sqliteErrorText(sqlite3 *db, int rc);

// The error to throw for it, carrying the extended code.
DbError sqliteError(sqlite3 *db, int rc, int number = dbeGeneral);

// The same for a failure that Qt's SQL layer reported on an SQLite file
// (its code is the engine's result code; SQLITE_ERROR when it gives none).
int sqlErrorCode(const QSqlError &error);
QString sqlEngineText(const QSqlError &error);
QString sqlErrorText(const QSqlError &error);
DbError sqlError(const QSqlError &error, int number = dbeGeneral);

} // namespace tv
