#pragma once
// Control arrays: members carry the object name "Name(index)" (Text1(3),
// Combo7(175)); these helpers build, find and read back such names.
#include "platform/controlindex.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QWidget>

namespace tv {

// "Text1(3)".
QString arrayMemberName(const QString &arrayName, int index);
// The index of "Text1(3)" (3) and its array name in *arrayName; -1 when the
// name is not an array member's.
int arrayIndexOf(const QString &objectName, QString *arrayName = nullptr);
int arrayIndex(const QObject *member, QString *arrayName = nullptr);

// A window's own control looked up by name: its absence is a programming
// error, which stops the program at once naming the control (and fails the
// test that reaches it) instead of handing a null pointer on.
[[noreturn]] void missingControl(const QObject *parent, const QString &name, const char *className);

// The descendant of parent named name that must exist.
template <class T = QWidget>
T *requiredChild(const QObject *parent, const QString &name)
{
    T *child = findNamed<T>(parent, name);
    if (!child)
        missingControl(parent, name, T::staticMetaObject.className());
    return child;
}

// The member of the array with that index among the descendants of parent;
// it must exist.
template <class T = QWidget>
T *arrayMember(const QObject *parent, const QString &arrayName, int index)
{
    return requiredChild<T>(parent, arrayMemberName(arrayName, index));
}

// The same member where it may be absent: nullptr then.
template <class T = QWidget>
T *findArrayMember(const QObject *parent, const QString &arrayName, int index)
{
    return findNamed<T>(parent, arrayMemberName(arrayName, index));
}

// Every member of the array under parent, by index.
template <class T = QWidget>
QMap<int, T *> arrayMembers(const QObject *parent, const QString &arrayName)
{
    QMap<int, T *> members;
    const auto all = parent->findChildren<T *>();
    for (T *child : all) {
        QString name;
        const int index = arrayIndexOf(child->objectName(), &name);
        if (index >= 0 && name == arrayName)
            members.insert(index, child);
    }
    return members;
}

// A new member T(parent) named "Name(index)".
template <class T>
T *createArrayMember(QWidget *parent, const QString &arrayName, int index)
{
    auto *member = new T(parent);
    member->setObjectName(arrayMemberName(arrayName, index));
    return member;
}

} // namespace tv
