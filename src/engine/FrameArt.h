#pragma once

/// What the host tells the game of the art that its frames make: textures made from art take much of a frame's
/// time, so a cover can stay up until the scene behind it has had its art made. A host without a window draws
/// nothing, and so never reports any.
namespace FrameArt {

/// After each drawn frame: the time that it spent making textures from art.
void Report(double seconds);
/// Whether the last frame drawn spent more than a sliver of its time making them.
bool IsBeingMade();

}  // namespace FrameArt
