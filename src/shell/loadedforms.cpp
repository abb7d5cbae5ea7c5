/*
 * Tracks top-level windows and MDI child forms in the order they were first shown, through one
 * application-wide event filter, and closes them on request. The filter adds a form when it is
 * shown and takes over its Close event, delivering it directly so that the form is dropped only
 * when the close is accepted. loadedForms returns that list; settleUnsavedWork and
 * unloadFormsAfter walk it from the newest form back. Nothing is tracked until installFormTracker
 * has run on the current application.
 */
#include "shell/loadedforms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace tv {

namespace {

bool isForm(const QWidget *w)
{
    // Unnamed widgets and Qt's own qt_ widgets are never forms.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // A form inside an MDI frame counts even though it is not a window itself.
    if (qobject_cast<const QMdiSubWindow *>(w->parentWidget()))
        return true;
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

class FormTracker : public QObject {
public:
    QList<QPointer<QWidget>> forms;
    QSet<QObject *> closing;

    void add(QWidget *w)
    {
        // Show arrives on every showing, so a form shown again keeps its first place in the list.
        for (const auto &f : forms)
            if (f == w)
                return;
        forms.append(w);
    }
    void remove(QWidget *w)
    {
        // Entries whose widget is gone are dropped along with w; remove(nullptr) drops only those.
        forms.removeIf([w](const QPointer<QWidget> &f) { return f.isNull() || f == w; });
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (!obj->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(obj);
        if (ev->type() == QEvent::Show) {
            if (isForm(w))
                add(w);
        } else if (ev->type() == QEvent::Close && !closing.contains(obj) && isForm(w)) {
            // Deliver the close now so that its outcome is known: a refused
            // close keeps the window loaded.
            closing.insert(obj);
            // The closing set stops the filter from taking the resent event a second time, and
            // returning true keeps the form from also getting the original delivery.
            QPointer<QWidget> guard(w);
            QCoreApplication::sendEvent(w, ev);
            closing.remove(obj);
            if (ev->isAccepted())
                remove(guard ? guard.data() : nullptr);
            return true;
        }
        return false;
    }
};

FormTracker *tracker()
{
    static FormTracker *t = nullptr;
    if (!t) {
        t = new FormTracker;
        // Created once and parented to the application object, which deletes it along with itself.
        t->setParent(qApp);
    }
    return t;
}

} // namespace

void installFormTracker()
{
    static QPointer<QCoreApplication> installedOn;
    // A second call for the same application is skipped; a new application instance gets the
    // filter installed again.
    if (installedOn == QCoreApplication::instance())
        return;
    installedOn = QCoreApplication::instance();
    QCoreApplication::instance()->installEventFilter(tracker());
}

QList<QWidget *> loadedForms()
{
    QList<QWidget *> out;
    tracker()->remove(nullptr);   // drops destroyed windows
    for (const auto &f : tracker()->forms)
        out.append(f.data());
    return out;
}

bool unloadForm(QWidget *form)
{
    if (!form)
        return true;
    QPointer<QWidget> guard(form);
    bool closed;
    // A form inside an MDI frame is closed through the frame, so the frame goes with it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        closed = sub->close();
    else
        closed = form->close();
    if (closed && guard)
        tracker()->remove(guard);
    return closed;
}

bool settleUnsavedWork(const QWidget *keep)
{
    const QList<QWidget *> forms = loadedForms();
    // Runs from the newest form back, skipping keep and any form that is not a HoldsUnsavedWork;
    // the first false stops the walk.
    for (int i = forms.size() - 1; i >= 0; --i) {
        QPointer<QWidget> f(forms.at(i));
        if (!f || f == keep)
            continue;
        if (auto *holder = dynamic_cast<HoldsUnsavedWork *>(f.data()); holder && !holder->settleUnsavedWork())
            return false;
    }
    return true;
}

bool unloadFormsAfter(QWidget *keep)
{
    const QList<QWidget *> forms = loadedForms();
    // Forms at or before keep stay loaded. With [main, A, B] and keep at 0, B closes and then A.
    // If keep is not in the list, indexOf gives −1 and every form is closed; a form that refuses
    // makes the result false, but the others are still closed.
    const int keepAt = forms.indexOf(keep);
    bool all = true;
    for (int i = forms.size() - 1; i > keepAt; --i) {
        QPointer<QWidget> f(forms.at(i));
        if (f && !unloadForm(f))
            all = false;
    }
    return all;
}

} // namespace tv
