#pragma once

#include <string>
#include <string_view>
#include <vector>

class SceneObject;

/// Builds scene objects from the XML files under `content/templates` (see docs/templates.md). Addresses are looked up
/// once for the app's life; `Blueprint::ForUse` says which expanded templates are kept.
/// A mistake throws `ContentError` and leaves nothing in the scene.
namespace Templates {

bool Exists(std::string_view address);
/// Reads and expands a template ahead of its first use.
void Preload(std::string_view address);

/// The new object is complete, with its links set, before any of its components is created.
SceneObject& Instantiate(std::string_view address, SceneObject* parent = nullptr);
SceneObject& InstantiateText(std::string_view xml, SceneObject* parent = nullptr);

/// Builds a template without creating its components, and throws it away.
void Check(std::string_view address);
/// Every template's address, in name order.
std::vector<std::string> Addresses();

}  // namespace Templates
