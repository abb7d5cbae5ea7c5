#include "platform/controlarray.h"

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
    const QString digits = objectName.mid(open + 1, objectName.size() - open - 2);
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    if (arrayName)
        *arrayName = objectName.left(open);
    return digits.toInt();
}

int arrayIndex(const QObject *member, QString *arrayName)
{
    return member ? arrayIndexOf(member->objectName(), arrayName) : -1;
}

} // namespace tv
