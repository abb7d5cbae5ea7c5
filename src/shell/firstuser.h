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
// stored. The name must be one the login can find: not empty and not
// beginning with a number (such a text is taken for a user number).
QString checkFirstUser(const FirstUserInput &input);

} // namespace tv
