#define OUTRIGHT_OR_INLINE inline
#define STEP 2
#include "outright.inc"

// Taking its address keeps the inline body when the optimiser inlines
// every call.
int (*outrightAndInlineAddress)(int) = outrightAndInline;
