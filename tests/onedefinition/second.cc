#include "second.hh"
int secondCaller() { return twiceDefined(); }

inline int outrightAndInline(int x) { return x + 2; }
int fourthCaller(int y) { return outrightAndInline(y); }
