#pragma once
// The case column bzs1: the case facts, the parties' responsibility and the
// handling opinion, joined by "**". Every reader of the column splits it here.
#include <QString>

namespace tv {

inline const QString kSectionSeparator = QStringLiteral("**");
// A section holding the separator would shift the later sections when the
// column is read again, so the saves refuse it.
inline const QString kSectionHoldsSeparator = QStringLiteral(
    "简要案情、责任和处理意见中不能含有“**”，简要案情和责任也不能以“*”结尾，请修改后再保存！");

struct CaseSections {
    QString facts;            // section 1, 简要案情
    QString responsibility;   // section 2
    QString opinion;          // section 3, everything after the second separator
};

// Splits at the first separator and the rest at its next one. A text without
// a separator is all facts; with one, the text after it is section 2.
CaseSections splitCaseSections(const QString &bzs1);
// The three texts as they stand, joined by the separator.
QString joinCaseSections(const CaseSections &sections);
// False when a section holds the separator or would run into one.
bool sectionsStorable(const CaseSections &sections);

} // namespace tv
