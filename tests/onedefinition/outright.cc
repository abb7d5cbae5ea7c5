/*
 * Compiles outright.inc as step 1, with OUTRIGHT_OR_INLINE defined empty.
 */
#define OUTRIGHT_OR_INLINE
#define STEP 1
#include "outright.inc"
