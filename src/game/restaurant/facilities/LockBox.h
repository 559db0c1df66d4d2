#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

class Animator;

/// The parcel that a closed slot, desk or cat waits in: it drops in when it is shown, and bursts open when tapped.
class LockBox : public Component {
public:
    /// Gets a sprite by name from an atlas, as the stage's or the characters'.
    using Atlas = std::function<Sprite(std::string_view)>;

    static constexpr std::string_view kAddress = "Box";

    /// Builds a box under `parent`, hidden and re-skinned, and hands it over. Nothing is left when the owner has gone.
    static void Load(Owner owner, SceneObject& parent, Callback<LockBox&> ready, const Atlas& atlas,
                     std::string address = std::string(kAddress));

    void Describe(Fields& fields) override;

    /// Gives every named sprite of the box, hidden ones included, the sprite of that name from the atlas.
    void Reskin(const Atlas& atlas);
    void SetArrow(bool shown);
    void Show();
    void Hide();
    /// Bursts it open; it hides itself once the animation has played.
    void Open();
    bool IsOpening() const;

    Ref<Animator> BoxAni;
    Ref<SceneObject> BoxArrow;

private:
    static Routine HideWhenOpened(Ref<LockBox> box);
};

/// Fades in the parts that a box held: those that draw a sprite from nothing, the others at once.
void FadeInOpenedParts(const std::vector<Ref<SceneObject>>& parts);
