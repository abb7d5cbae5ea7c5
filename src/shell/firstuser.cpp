#include "shell/firstuser.h"

#include "platform/blanks.h"

namespace tv {

QString checkFirstUser(const FirstUserInput &input)
{
    if (trimUserKey(input.iikg).isEmpty() || trimUserKey(input.name).isEmpty())
        return QStringLiteral("请输入用户编号和姓名！");
    // Users of group 2 never reach the user editor, so nobody could add
    // the others.
    if (input.sgroup == 2)
        return QStringLiteral("第一个用户要负责编辑用户，不能属于工作组2！");
    if (input.password.isEmpty())
        return QStringLiteral("请输入用户密码！");
    if (input.password != input.confirmation)
        return QStringLiteral("密码验证无效，请重新验证！");
    return QString();
}

} // namespace tv
