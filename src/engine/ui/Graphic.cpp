/*
 * Exposes the shared colour, its alpha alone, and touch blocking.
 */
#include "engine/ui/Graphic.h"

void Graphic::Describe(Fields& fields) {
    fields.Value("color", color);
    fields.Value("alpha", color.a);
    fields.Value("blocks", blocks);
}
