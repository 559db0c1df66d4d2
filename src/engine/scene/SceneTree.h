#pragma once

#include <cstdint>

/// The shape of the scene's tree as a whole. Main thread only.
namespace SceneTree {

/// A number that changes whenever any object gains or loses a parent, goes, or gains or loses a component, so that
/// what is found by walking up from an object can be kept until it does.
std::uint64_t Revision();
/// Tells of such a change.
void Changed();

}  // namespace SceneTree
