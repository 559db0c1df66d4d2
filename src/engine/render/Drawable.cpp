/*
 * Binds the sorting fields; only `SetSortingOrder` makes an order of zero count as own.
 */
#include "engine/render/Drawable.h"

#include "engine/scene/Fields.h"

void Drawable::Describe(Fields& fields) {
    fields.Value("layer", layer);
    fields.Value("order", order);
}

void Drawable::SetSortingOrder(int value) {
    order = value;
    orderWasSet = true;
}
