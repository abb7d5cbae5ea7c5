#pragma once
// The one question every window asks before typing not yet stored goes:
// "<subject>尚未保存，是否保存？" (是, 否, 取消; 是 the default).
#include <QString>
#include <functional>

class QWidget;

namespace tv {

class Recordset;

// 是 runs save: true when nothing is unsaved afterwards (a refused save has
// said why, and the officer stays with the typing); 否 runs discard: true;
// 取消: false, nothing changed. A failure inside either is shown; false.
bool askAboutUnsavedTyping(QWidget *parent, const QString &subject, const std::function<void()> &save,
                           const std::function<void()> &discard,
                           const std::function<bool()> &stillUnsaved);

// The same for the cell edits a grid holds in its batch recordset: asked
// only while rows holds pending changes; 是 runs save, 否 drops them.
bool askAboutGridEdits(QWidget *parent, const QString &subject, Recordset &rows,
                       const std::function<void()> &save);

} // namespace tv
