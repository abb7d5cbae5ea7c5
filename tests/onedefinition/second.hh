// ...and another, with another body, a few lines further down in another
// header: the linker keeps one of the two for every caller.

inline int twiceDefined() { return 2; }
