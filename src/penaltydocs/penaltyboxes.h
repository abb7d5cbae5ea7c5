#pragma once
// What the penalty papers read of tab 人员 and the case boxes, taken at the
// click as one value, and the texts the papers compose from it. Each paper
// builds its legal basis and its evidence sentence by its own rule: the
// forms were drawn up at different times and offices keep them apart.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace tv {

inline const QString kChooseViolationFirst = QStringLiteral("请选择处理哪一条违法行为！");
inline const QString kDefaultApprovalCause = QStringLiteral("违反交通规则造成交通事故");

// The violation Combo10 names: 1, 2 or 3; none for any other text.
std::optional<int> chosenViolation(const QString &selectorText);

struct PenaltyBoxes {
    int violation = 1; // 1 to 3
    // The chosen violation's boxes; the further clause and item only for the first.
    QString law;
    QString article;
    QString clause;
    QString item;
    QString furtherClause;
    QString furtherItem;
    QString penalty;
    QString fine;
    QString days;
    QString payPlace;
    QString points;
    QString violationLabel; // the caption of its code's text label
    QString facts;          // Text3(0)
    QString approvalNumber; // Text3(2)
    QString decisionNumber; // Text4
    // Party boxes as they stand.
    QString partyName;
    QString address;
    QString phone;
    QString idNumber;
    QString licenceFile;
    QString authority;
    QString plate;
    QString travelMode;
    // Case boxes.
    QString caseYear;
    QString caseNumber;
    QDateTime accidentTime;
    QString officer1;
    QString officer2;
    // The approval date of the processing record.
    QString approvalYear;
    QString approvalMonth;
    QString approvalDay;
};

// A paper is made only for a violation with a law and an article of value other than 0.
bool hasLegalGround(const PenaltyBoxes &boxes);

enum class ArticleRule {
    Always, // the decision and the approval form
    Notice, // the notification record: first and second only above 0
};
// "根据《law》第…条" with the clause, item and (first violation) further parts.
QString legalBasis(const PenaltyBoxes &boxes, ArticleRule rule = ArticleRule::Always);

// The evidence words of the stored flags gg, in the papers' fixed order.
QString evidenceList(const QVariant &gg);

// The year of the papers' numbers: the case year from 2004 on, else this year.
QString paperYear(const QString &caseYear);
// "-2" and "-3" for the second and third violation.
QString violationSuffix(int violation);

// "yyyy年m月d日".
QString chineseDate(const QDate &date);

} // namespace tv
