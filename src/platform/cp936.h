#pragma once
// Code page 936 (GBK): the byte length of texts and the decoding of files
// brought over from the old system. Printed widths follow the byte length:
// a two-byte character is one em wide, any other character half an em.
#include <QByteArray>
#include <QString>

namespace tv {

// Bytes the character takes in code page 936: 2 for a double-byte
// character, 1 for anything else (ASCII, the euro sign, and characters
// the code page lacks, which the old system wrote as '?').
int cp936CharLength(char32_t ch);
// Byte length of a text in code page 936 (the Basic LenB of the old texts).
int cp936Length(const QString &text);

// GBK bytes of a text; characters outside GBK become '?'.
QByteArray encodeGbk(const QString &text);
// Decodes GBK bytes; *ok is false when the bytes are not valid GBK.
QString decodeGbk(const QByteArray &bytes, bool *ok = nullptr);

} // namespace tv
