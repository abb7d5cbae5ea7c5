#pragma once
// What a printed value holds, so the layout test can give every box an
// ordinary value of its own sort (a name, an address, an amount) and a long
// one, without anyone listing the boxes.

namespace tv {

enum class ValueKind {
    Text,    // any other typed text: facts, findings, remarks, penalties
    Name,    // a person's name
    Address, // an address as on an identity card
    Place,   // the place of an accident
    County,  // a county's name
    Unit,    // a unit's or an authority's name
    Phone,   // one or more telephone numbers
    Number,  // identity, plate, engine, frame, document and licence numbers
    Amount,  // money
    Date,    // a date or a time, or a part of one
};

} // namespace tv
