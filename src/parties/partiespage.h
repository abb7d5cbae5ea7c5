#pragma once
// The page of tab 人员 with every control named as the window's texts name
// it: identity (SSFrame2), accident data (SSFrame5), compensation items
// (SSFrame16), and the processing frames SSFrame7 and SSFrame3 that take
// the places of SSFrame5 and SSFrame16 in processing mode; the command
// buttons, the party counter and the violation selector Combo10.
class QWidget;

namespace tv {

QWidget *buildPartiesPage(QWidget *parent = nullptr);

// Moves a frame of the page to Left, Top (twips); at Left -10000 it is out
// of view.
void placeFrame(QWidget *frame, double left, double top);

// The frame places, twips.
inline constexpr double kFrameLeft = 360;
inline constexpr double kUpperFrameTop = 2280;
inline constexpr double kFeeFrameTop = 5040;
inline constexpr double kApprovalFrameTop = 5160;

} // namespace tv
