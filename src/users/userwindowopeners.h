#pragma once
// The menu openers of the user windows: 修改密码 (mnuToolsEDIT) and 用户编辑
// (mnuToolsNEW), each one window object for the whole run, shown modally
// over the main window.
namespace tv {

void registerUserWindowOpeners();

} // namespace tv
