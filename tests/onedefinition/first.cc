#include "first.hh"
int firstCaller() { return twiceDefined(); }

// Defined inline once only: no fault.
inline int definedOnce() { return 3; }
int thirdCaller() { return definedOnce(); }
