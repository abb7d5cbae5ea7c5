#pragma once
// The first user of a new database. No user or password is built into the
// program: at the first start with an empty user table the person setting it
// up names the first user, who can then add the others.
#include <QString>

namespace tv {

struct FirstUserInput {
    QString iikg;        // user number
    QString name;
    int sgroup = 1;
    QString password;
    QString confirmation;
};

// The message that refuses the input, or an empty text when it can be
// stored. Number and name must not be empty; a name may begin with a digit
// (the login looks a text no user has as his number up as a name). The
// group may not be 2: the first user is the one who edits users.
QString checkFirstUser(const FirstUserInput &input);

} // namespace tv
