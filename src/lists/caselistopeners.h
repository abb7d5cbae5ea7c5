#pragma once
// The main menu's 交通事故查询, 事故当事人查询 and 其它伤亡人员查询 (mnuVAX1 to
// mnuVAX3): each opens a new, unfiltered list.
namespace tv {

void registerCaseListOpeners();

} // namespace tv
