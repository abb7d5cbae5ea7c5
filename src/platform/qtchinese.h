#pragma once
// Qt's own texts in Chinese, as on the office's Chinese system: the standard
// buttons of message boxes (是(Y)/否(N)/确定/取消) and the file, print, font
// and colour dialogs. The program and the tests call this once, right after
// the QApplication is made.
namespace tv {

// Makes zh_CN the default locale and installs Qt's Chinese catalogue
// (qtbase_zh_CN from Qt's translations folder). False when the catalogue is
// not installed; Qt's texts then stay English.
bool installQtChineseTexts();

} // namespace tv
