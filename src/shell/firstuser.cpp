#include "shell/firstuser.h"

#include "platform/blanks.h"

namespace tv {

QString checkFirstUser(const FirstUserInput &input)
{
    if (trimUserKey(input.iikg).isEmpty() || trimUserKey(input.name).isEmpty())
        return QStringLiteral("请输入用户编号和姓名！");
    if (input.password.isEmpty())
        return QStringLiteral("请输入用户密码！");
    if (input.password != input.confirmation)
        return QStringLiteral("密码验证无效，请重新验证！");
    return QString();
}

} // namespace tv
