#pragma once
// The one question every window asks before typing not yet stored goes:
// "<subject>尚未保存，是否保存？" (是, 否, 取消; 是 the default).
#include <QString>
#include <functional>

class QWidget;

namespace tv {

class DataGrid;

// 是 runs save: true when nothing is unsaved afterwards (a refused save has
// said why, and the officer stays with the typing); 否 runs discard: true;
// 取消: false, nothing changed. A failure inside either is shown; false.
bool askAboutUnsavedTyping(QWidget *parent, const QString &subject, const std::function<void()> &save,
                           const std::function<void()> &discard,
                           const std::function<bool()> &stillUnsaved);

// The same for the cell edits a grid holds in its batch recordset, a cell
// still open in its editor taken in first: asked only while the grid's rows
// hold pending changes; 是 runs save, 否 drops them. A cell that refuses
// its typing stops here (false) with the cell's own message.
bool askAboutGridEdits(QWidget *parent, const QString &subject, DataGrid &grid,
                       const std::function<void()> &save);

} // namespace tv
