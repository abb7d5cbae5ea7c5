#include "determination/casesections.h"

namespace tv {

namespace {

// The text before the first separator, and in *rest what follows it; the
// whole text (and an empty rest) when there is none.
QString takeSection(const QString &text, QString *rest)
{
    const qsizetype p = text.indexOf(kSectionSeparator);
    if (p < 0) {
        rest->clear();
        return text;
    }
    *rest = text.mid(p + kSectionSeparator.size());
    return text.left(p);
}

} // namespace

CaseSections splitCaseSections(const QString &bzs1)
{
    CaseSections s;
    QString rest;
    s.facts = takeSection(bzs1, &rest);
    if (rest.isEmpty())
        return s;
    const qsizetype p = rest.indexOf(kSectionSeparator);
    if (p < 0) {
        s.responsibility = rest;
        return s;
    }
    s.responsibility = rest.left(p);
    s.opinion = rest.mid(p + kSectionSeparator.size());
    return s;
}

QString joinCaseSections(const CaseSections &sections)
{
    return sections.facts + kSectionSeparator + sections.responsibility + kSectionSeparator
           + sections.opinion;
}

bool sectionsStorable(const CaseSections &sections)
{
    // A "*" at a section's edge joins a separator into "***" and moves it
    // just as a "**" inside would: what matters is reading back the same.
    for (const QString *section : {&sections.facts, &sections.responsibility, &sections.opinion})
        if (section->contains(kSectionSeparator))
            return false;
    const CaseSections back = splitCaseSections(joinCaseSections(sections));
    return back.facts == sections.facts && back.responsibility == sections.responsibility
           && back.opinion == sections.opinion;
}

} // namespace tv
