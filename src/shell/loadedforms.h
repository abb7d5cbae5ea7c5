#pragma once
// The loaded windows in the order they were loaded, as the shut-down and the
// maintenance menu items need them. A window counts from its first showing
// until it is closed for good or destroyed; a window hidden by code stays
// loaded. Windows are the top-level widgets and the widgets inside MDI
// sub-windows that carry an object name (every window of the system is named
// after its class); pop-ups and unnamed helper windows are left out.
#include <QList>

class QWidget;

namespace tv {

// Starts watching; once per application (repeated calls do nothing).
void installFormTracker();

QList<QWidget *> loadedForms();

// Closes the window (its own close handling runs); for an MDI child the
// sub-window is closed. True when it closed.
bool unloadForm(QWidget *form);

// Unloads every loaded window from the most recently loaded one down to the
// one after `keep`, which stays (with every window loaded before it). False
// when a window refused to close (it stays; the others are closed).
bool unloadFormsAfter(QWidget *keep);

// A window that may hold typing not yet stored, asked about it before the
// shut-down closes anything: false (the officer chose 取消, or the save
// refused) keeps it open.
class HoldsUnsavedWork {
public:
    virtual ~HoldsUnsavedWork() = default;
    virtual bool settleUnsavedWork() = 0;
};

// Asks every loaded window but keep, the most recently loaded first; false
// as soon as one stays open (the windows not yet asked are left alone).
bool settleUnsavedWork(const QWidget *keep);

} // namespace tv
