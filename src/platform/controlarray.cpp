/*
 * Builds and parses control-array member names of the form "Name(index)", finds the widgets that
 * carry them, and stops the program when a control that must exist is absent.
 */
#include "platform/controlarray.h"

#include <QtGlobal>

namespace tv {

QString arrayMemberName(const QString &arrayName, int index)
{
    return arrayName + u'(' + QString::number(index) + u')';
}

int arrayIndexOf(const QString &objectName, QString *arrayName)
{
    const qsizetype open = objectName.indexOf(u'(');
    if (open <= 0 || !objectName.endsWith(u')'))
        return -1;
    // The digits lie between the parenthesis and the last character: for "Text1(3)", open is 5 and
    // size 8, so mid(6, 1) gives "3".
    const QString digits = objectName.mid(open + 1, objectName.size() - open - 2);
    // At most nine digits, so toInt cannot overflow an int.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    if (arrayName)
        *arrayName = objectName.left(open);
    return digits.toInt();
}

void missingControl(const QObject *parent, const QString &name, const char *className)
{
    qFatal("Program error: no control %s named \"%s\" in %s \"%s\"", className,
           qUtf8Printable(name), parent ? parent->metaObject()->className() : "(none)",
           parent ? qUtf8Printable(parent->objectName()) : "");
}

int arrayIndex(const QObject *member, QString *arrayName)
{
    return member ? arrayIndexOf(member->objectName(), arrayName) : -1;
}

} // namespace tv
