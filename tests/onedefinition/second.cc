/*
 * Calls the header's inline twiceDefined from a second translation unit.
 */
#include "second.hh"
int secondCaller() { return twiceDefined(); }
