#pragma once
// Registers tabs 伤亡, 车辆 and 勘查 of the case window.
namespace tv {
void registerCasualtyTabs();
}
