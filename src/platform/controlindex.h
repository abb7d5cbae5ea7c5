#pragma once
// Named controls found through an index. A window of some thousand controls
// asks for them by name all the time (a tab's loader dozens of times), and
// findChild compares the name of every descendant on each call. A root
// indexed here keeps its descendants by name, gathered on the first look-up
// and kept current as look-ups find controls added later.
//
// The answers are findChild's for the names the window keeps unique: a name
// two descendants share when gathered (or when a search finds a second one)
// is left out of the index and searched for; a hit is checked to be alive,
// still so named, of the type asked and under the parent asked; anything the
// index lacks is searched for as before.
#include <QObject>
#include <QString>

namespace tv {

// Keeps an index of root's named descendants until root is destroyed.
void indexControlsOf(QObject *root);
bool hasControlIndex(const QObject *root);

// The first descendant of parent named name that type casts, as
// parent->findChild finds it; null when none. Through the index of the
// indexed root parent lies in (parent itself or an ancestor), else findChild.
QObject *findNamedChild(const QObject *parent, const QString &name, const QMetaObject &type);

template <class T>
T *findNamed(const QObject *parent, const QString &name)
{
    return static_cast<T *>(findNamedChild(parent, name, T::staticMetaObject));
}

} // namespace tv
