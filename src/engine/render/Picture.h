#pragma once

#include "engine/render/Bitmap.h"

/// Art or lettering that never changes, and that can be turned into pixels at any size.
class Picture {
public:
    virtual ~Picture() = default;

    /// Stretches the picture over the whole bitmap. Throws when its art is broken.
    virtual void Rasterise(Bitmap& bitmap) const = 0;
    /// Whether `Rasterise` may run on another thread while the game goes on, other pictures' rasterising among it.
    virtual bool RasterisesOnAnyThread() const { return false; }
};
