#include "first.hh"
int firstCaller() { return twiceDefined(); }

// Defined outright here, and inline in second.cc.
int outrightAndInline(int x) { return x + 1; }

// Defined inline once only: no fault.
inline int definedOnce() { return 3; }
int thirdCaller() { return definedOnce(); }
