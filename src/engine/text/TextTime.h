#pragma once

/// The time that laying out texts has taken on this thread since it began, in seconds: shaping, wrapping and fitting,
/// which a label does again only when its text, its style or its box changes.
double SecondsSpentLayingText();
/// How many times this thread has had a text shaped into lines, the costly part of laying it out.
int TextsShapedSoFar();
