/*
 * Applies the case window's keyboard rules once its pages exist. A single Enter-moves-focus
 * handler, parented to the window, watches every member of the named control arrays and the two
 * head boxes. Chosen Text1 members, every Text12 member and both head boxes accept digits only.
 * Combo13 members drop printable keys.
 */
#include "casefile/casekeys.h"

#include "casefile/typedboxes.h"

#include "platform/controlarray.h"
#include "platform/digitbox.h"
#include "platform/entermovesfocus.h"

#include <QKeyEvent>
#include <QWidget>

namespace tv {

namespace {

// Drops every typed character but Backspace.
class BackspaceOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return
            || key->key() == Qt::Key_Enter)
            return false;
        // Returning true swallows the key. Printable text is dropped, while keys with no text or a
        // non-printable first character (arrows, Delete, Tab) reach the combo.
        return !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

} // namespace

bool isDigitsOnlyFilingBox(int index)
{
    // Any other index, including a negative one, takes every key.
    return index == 4 || index == 11 || index == 12 || index == 13 || index == 14 || index == 15;
}

void installCaseKeyConventions(QWidget *window)
{
    auto *enter = new EnterMovesFocus(MultiLineEnter::MovesFocus, window);
    // The lambda captures enter by reference, which is safe because it is only called inside this
    // function. It returns the array's index-to-widget map so callers can filter by index.
    auto watchArray = [&](const char *name) {
        const auto members = arrayMembers<QWidget>(window, QString::fromLatin1(name));
        for (auto it = members.begin(); it != members.end(); ++it)
            enter->watch(it.value());
        return members;
    };

    // A message names a box by its caption on the page: a date part by its
    // date and unit (「立案日期（月）」), never as 「此处」.
    const BoxNamer caption = [](const QWidget *box) { return boxCaption(box); };
    const auto text1 = watchArray("Text1");
    for (auto it = text1.begin(); it != text1.end(); ++it)
        if (isDigitsOnlyFilingBox(it.key()))
            makeDigitsOnly(it.value(), caption);
    const auto text12 = watchArray("Text12");
    for (QWidget *w : text12)
        makeDigitsOnly(w, caption);
    const struct {
        const char *name;
        const char *caption;
    } heads[] = {{"Textkg", "事故登记编号"}, {"Textnd", "处理年度"}};
    for (const auto &head : heads) {
        // A head box missing from the window is skipped. Its message caption is fixed text rather
        // than read from the page.
        if (auto *w = window->findChild<QWidget *>(QString::fromLatin1(head.name))) {
            enter->watch(w);
            makeDigitsOnly(w, QString::fromUtf8(head.caption));
        }
    }
    const auto combo13 = watchArray("Combo13");
    for (QWidget *w : combo13)
        w->installEventFilter(new BackspaceOnlyFilter(w));
    watchArray("Combo2");
    watchArray("DTPicker1");
    watchArray("DTPicker13");
}

} // namespace tv
