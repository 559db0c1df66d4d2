#pragma once

#include "engine/text/TextLayout.h"

using cairo_t = struct _cairo;

/// Adds glyphs' outlines to a context's path at the size that its transformation shows them, point for point as the
/// drawing library's own glyph paths, but without the library keeping them: it would keep every size's outlines in
/// its glyph cache, and labels come in a great many sizes, each drawn once into a picture that is then kept.
class GlyphOutliner {
public:
    /// The context's transformation as it is now places the glyphs; it must not change while this traces.
    explicit GlyphOutliner(cairo_t* context);

    void Trace(const TextLayout::Glyph& glyph);

private:
    cairo_t* context;
};
