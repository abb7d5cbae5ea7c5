#pragma once
// Saves and composers trim typed text through trimBlanks: only ASCII blanks
// go, so a full-width space or a line break an officer typed stays.
//
// A user's number and name are the one exception: they identify him at the
// login, so they are compared and looked up through trimUserKey, which
// takes every blank at either end, the full-width one (U+3000, what the
// space bar types in an input method's full-width mode) included, and reads
// the full-width digits that mode types as the digits they show. Otherwise
// a name or number typed so would be stored as another user's, or as one
// nobody can log in with. A number is stored as its key; a name is stored
// through trimUserName, with its characters as typed: 「２号」 stays 「２号」
// (and is still one name with 「2号」 wherever users are told apart).
#include <QString>

namespace tv {

// The text without blanks (spaces) at either end; other white space stays.
QString trimBlanks(const QString &text);

// A user's number or name as it identifies him: without any blank or other
// white space at either end (full-width and no-break blanks, tabs, line
// breaks), full-width digits as ASCII ones; blanks inside stay.
QString trimUserKey(const QString &text);

// A user's name as stored and shown: without any white space at either end,
// its other characters (full-width digits included) as typed.
QString trimUserName(const QString &text);

} // namespace tv
