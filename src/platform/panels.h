#pragma once
// Panels are hidden by moving them out of view to Left -10000 twips, as the
// old windows did; code that tests "is the panel shown" looks at its Left.
// Out there a panel is also hidden, so a wide one shows no right end; moved
// back into view (by either call or by moveTwips) it is shown again.
class QWidget;

namespace tv {

inline constexpr int kHiddenLeftTwips = -10000;

void hidePanel(QWidget *w);                      // Left = -10000 twips
void showPanelAt(QWidget *w, double leftTwips);  // Left = leftTwips, shown
bool isPanelHidden(const QWidget *w);            // Left at or beyond -10000 twips

// Left and Top of a widget in twips, and moving it by twips.
double leftTwips(const QWidget *w);
double topTwips(const QWidget *w);
void moveTwips(QWidget *w, double leftTwips, double topTwips);

} // namespace tv
