#pragma once
// Case numbers and mediation-termination numbers: nine digits, a four-digit
// year and a five-digit serial. The proposals read the program's clock and
// the year cut-off day; the new-year questions go through a callback so the
// rules run without a window.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace tv {

inline const QString kNewYearCaseQuestion =
    QStringLiteral("新年度开始,开始按新年度重新对事故编号吗？");
inline const QString kNewYearAfterDeleteQuestion =
    QStringLiteral("新年度开始,开始按新年度重新编号吗？");

// Asks a Yes/No question; true for Yes.
using YesNoQuestion = std::function<bool(const QString &question)>;

// The number after n: its numeric value plus one, as nine digits with
// leading zeros; the highest serial carries into the year ("202499999" ->
// "202500000"). A text without leading digits counts as 0.
QString nextNumber(const QString &number);
// The number after n within its year; empty for the year's last serial
// or an empty n: a proposal never carries into the next year.
QString nextInYear(const QString &number);
// The first number of a year: "<year>00001".
QString yearStart(int year);
// True on the days of December after the cut-off day: new numbers may then
// belong to the next year (31 never, 0 every day of December).
bool pastYearCutoff(const QDate &today, int cutoffDay);
// The case year a new case gets: next year past the cut-off, else this year.
QString newCaseYear(const QDate &today, int cutoffDay);

// The proposal when the window loads, from the highest stored number of
// the years up to the year a new case gets (a null or empty value when there
// is none): the number after it, restarted at this year's start when it is
// of an earlier year and the user agrees, or at next year's start past the
// cut-off when the user agrees; without a stored number the start of this
// year (next year past the cut-off), unasked. A used-up earlier year goes on
// at the start of the year after it; a used-up year of a new case gives an
// empty proposal (no number to propose).
QString proposeNumber(const QVariant &highest, const QDate &today, int cutoffDay,
                      const QString &question, const YesNoQuestion &ask);
// The proposal after a case was deleted: as above but without the December
// rule, with a question of its own; an empty table gives this year's start.
QString proposeAfterDelete(const QVariant &highest, const QDate &today, const YesNoQuestion &ask);

// The proposal taken by 新增 in year: the proposal (the year's start when
// it is empty), or the number after the highest stored number of the year
// when that is later (a number typed and saved meanwhile, here or in another
// window, is never proposed again); empty once the year's serials are used
// up.
QString proposalPastStored(const QString &proposal, const QString &year, const QVariant &highestOfYear);

} // namespace tv
