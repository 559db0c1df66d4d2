#pragma once

/// The time that laying out texts has taken on this thread since it began, in seconds: shaping, wrapping and fitting,
/// which a label does again only when its text, its style or its box changes.
double SecondsSpentLayingText();
/// How many times this thread has had a text shaped into lines, the costly part of laying it out.
int TextsShapedSoFar();
/// How many sizes of the chosen fonts this app has had texts shaped in: each is a font of its own, which takes a
/// frame's time to open the first time that a text asks for it, as a markup size does.
int FontSizesAskedForSoFar();
