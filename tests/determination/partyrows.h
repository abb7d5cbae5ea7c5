#pragma once
// Party rows as the approval grid shows them, built from a few named cells.
#include "determination/casefacts.h"

#include <QMap>
#include <QStringList>

namespace tvtest {

inline QStringList partyRow(const QMap<int, QString> &cells)
{
    QStringList row(QList<QString>(tv::kPartyGridColumns));
    for (auto it = cells.begin(); it != cells.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// The one-party example: 甲 of a transport company, full responsibility.
inline QMap<int, QString> firstParty()
{
    using namespace tv;
    return {{pgXm, QStringLiteral("甲")}, {pgXb1, QStringLiteral("男")},
            {pgCsrq, QStringLiteral("1970年1月1日")}, {pgDwdz, QStringLiteral("某运输公司")},
            {pgJcrlx, QStringLiteral("1")}, {pgCphm, QStringLiteral("A12345")},
            {pgJtgj, QStringLiteral("小型客车")}, {pgXsfx, QStringLiteral("由南向北")},
            {pgSwqk, QStringLiteral("轻伤")}, {pgClshcd, QStringLiteral("一般损坏")},
            {pgZyyyy, QStringLiteral("29")}, {pgTf, QStringLiteral("中华人民共和国道路交通安全法")},
            {pgD1, QStringLiteral("22")}, {pgThly, QStringLiteral("罚款200元")},
            {pgZr, QStringLiteral("全部")}};
}

// The second party of the two-party example: 乙 on foot.
inline QMap<int, QString> secondParty()
{
    using namespace tv;
    return {{pgXm, QStringLiteral("乙")}, {pgXb1, QStringLiteral("女")},
            {pgDwdz, QStringLiteral("某村")}, {pgJcrlx, QStringLiteral("3")},
            {pgJtgj, QStringLiteral("步行")}, {pgXsfx, QStringLiteral("由东向西")},
            {pgSwqk, QStringLiteral("重伤")}, {pgZr, QStringLiteral("次要")}};
}

} // namespace tvtest
