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
    /// Of art that may be rasterised on another thread: whether each raster takes long whatever its size, as a
    /// document read anew each time does, so that it is made in the frame only for the frame's first moment and, when
    /// large, never. Other such art is made in the frame as any art is while the frame has time for it, and beside the
    /// frame once it has none.
    virtual bool SlowToRasterise() const { return false; }
};
