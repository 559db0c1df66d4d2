/*
 * Registers the component and exposes its layer name as a field.
 */
#include "engine/render/RenderLayer.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(RenderLayer);

void RenderLayer::Describe(Fields& fields) {
    fields.Value("render-layer", renderLayer);
}
