#pragma once
// Runs a read that sums amounts: a database failure goes to the error box,
// a sum out of the money range gives its message, naming the item or the
// total where the read says which; false then.
#include "casefile/compensationitems.h"
#include "platform/connection.h"
#include "platform/msgbox.h"
#include "shell/errorhelpers.h"

#include <stdexcept>

namespace tv {

template <typename Read>
bool readAmounts(QWidget *parent, Read read)
{
    try {
        read();
        return true;
    } catch (const DbError &e) {
        ShowError(e);
    } catch (const AmountOutOfRange &e) {
        warn(parent, amountOutOfRangeMessage(e.box));
    } catch (const std::overflow_error &) {
        warn(parent, kAmountOutOfRange);
    }
    return false;
}

} // namespace tv
