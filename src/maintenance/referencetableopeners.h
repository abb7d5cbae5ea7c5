#pragma once
// Hooks the print-margin editor and the code-table editors into the main
// menu: 打印边距设置, 违章行为代码编辑, 事故主要原因编辑, 事故车型代码编辑.
namespace tv {

void registerReferenceTableOpeners();

} // namespace tv
