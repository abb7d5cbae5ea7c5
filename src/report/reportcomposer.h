#pragma once
// The texts of the comprehensive accident report composed from the case,
// its parties and its other casualties, free of widgets: the title, the
// introduction, the parties section (当事人情况), the consequences section
// (损害后果) and the three sections taken from the case's sections text.
// Rows are given as column name -> stored value (a null QVariant is a
// column with no value, an empty text an empty column).
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace tv {

using ReportRow = QVariantHash;

inline const QString kReportTitleEnd = QStringLiteral("交通肇事一案的调查综合报告");
inline const QString kResponsibilityPrefix =
    QStringLiteral("根据《交通事故处理程序规定》第四十五条之规定，承办人认定：");
inline const QString kOpinionPrefix = QStringLiteral("承办人建议：");

// The party and casualty columns the composer reads.
const QStringList &reportPartyColumns();
const QStringList &reportCasualtyColumns();

// "。" at the end: kept; a final "，", "；", "," or ";" becomes "。";
// otherwise "。" is appended.
QString sentenceEnd(const QString &text);

struct ReportTexts {
    QString parties;      // 当事人情况
    QString consequences; // 损害后果
    bool operator==(const ReportTexts &) const = default;
};

// Parties in list order (zr1, jtfs), other casualties by id; vehicleTypes
// maps a vehicle-type code (cllxb.dm) to its name.
ReportTexts composeReportTexts(const QList<ReportRow> &parties, const QList<ReportRow> &casualties,
                               const QHash<QString, QString> &vehicleTypes,
                               const QString &countyName);

// The title: the names of the named parties joined by "、" and the title's
// end; empty when no party has a name.
QString reportTitle(const QList<ReportRow> &parties);

// The introduction from the accident time, the place and the two officers.
// A second officer that is Null, empty or blank adds nothing.
QString reportIntroduction(const QVariant &accidentTime, const QVariant &place,
                           const QVariant &officer, const QVariant &secondOfficer);

// The three sections from the case's sections text (bzs1, parts joined by
// "**") and the determination text (bzs4), prefixes added.
struct ReportSections {
    QString course;         // 事故经过
    QString responsibility; // 责任认定
    QString opinion;        // 处理意见
    bool operator==(const ReportSections &) const = default;
};
ReportSections reportSections(const QVariant &sectionsText, const QVariant &determination);

// The rebuild flag as stored: trimmed, read as a whole number, Null 0.
int reportRebuildFlag(const QVariant &stored);

} // namespace tv
