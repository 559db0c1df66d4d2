/*
 * Holds a sprite's description behind a shared pointer; an empty handle answers with default data.
 */
#include "engine/render/Sprite.h"

Sprite::Sprite(Data description) : data(std::make_shared<const Data>(std::move(description))) {}

const Sprite::Data& Sprite::Described() const {
    static const Data kNothing;
    return data ? *data : kNothing;
}
