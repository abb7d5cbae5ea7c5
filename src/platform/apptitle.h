#pragma once
// The application title: the caption of every message box and the key of
// the per-user settings store.
#include <QString>

namespace tv {

inline QString appTitle() { return QStringLiteral("Tollvane"); }

} // namespace tv
