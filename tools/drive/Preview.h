#pragma once

#include <string_view>

class SceneObject;

/// Instantiates a template for looking at. One that is interface goes on a screen canvas, any other in front of a
/// camera, unless it brings its own.
SceneObject& Preview(std::string_view address);
