/*
 * Gives a line edit a validator that marks any text holding kFieldSeparator Invalid, so that edit
 * is refused as it is made.
 */
#include "casefile/separatorguard.h"

#include "casefile/compensationitems.h"

#include <QLineEdit>
#include <QValidator>

namespace tv {

namespace {

class NoSeparator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        return input.contains(kFieldSeparator) ? Invalid : Acceptable;
    }
};

} // namespace

void refuseFieldSeparator(QLineEdit *box)
{
    // With the box as its parent, the validator is deleted along with the box.
    box->setValidator(new NoSeparator(box));
}

} // namespace tv
