#pragma once
// What the rows of a table are, in the officer's words, for the messages
// about one row (gone, changed meanwhile): "当事人记录", not a table's name
// the officer never sees. The schema gives each of its tables its words.
#include <QString>

namespace tv {

// Rows of table are called words ("当事人"); case-insensitive.
void registerTableWords(const QString &table, const QString &words);

// "当事人记录"; a table without words: "数据表“x”中的记录".
QString recordOf(const QString &table);

} // namespace tv
