#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

class Animator;
class InGameRestaurantStage;
class SpriteRenderer;

/// The king cat over the top of a stage: it shows the king that the stage's row names, and fits the camera to him, so
/// that the view scrolled all the way up shows him whole under the HUD's top bars. A screen whose every view would
/// cut him or push the restaurant under the HUD leaves him out while it keeps its shape.
class CatKingPivotAlign : public Component {
public:
    static constexpr char kObjectName[] = "Cat_King_Pivot";

    void Describe(Fields& fields) override;

    /// Waits for the stage to settle, then shows its king and fits the camera.
    void AlignToBgTop();
    void SetCameraFitEnabled(bool enabled) { cameraFitEnabled = enabled; }
    bool IsCameraFitEnabled() const { return cameraFitEnabled; }
    bool IsCameraFitApplied() const { return cameraFitApplied; }
    /// Whether he stays away from this shape of screen, which has no view that shows him whole or not at all.
    bool IsLeftOut() const { return leftOut; }

    void ApplyCatKingRootActive();
    /// The number of the stage's king, from 1; 0 for none.
    static int GetStageKings();
    SceneObject* GetActiveCatKingRoot() const;
    void RefreshActiveRootCache();
    /// The lowest and the highest point of the king's pictures in the world, his seat included.
    std::optional<Vec2> TryGetSpanWorld() const;
    /// The top of the king's head in the world.
    std::optional<float> TryGetHeadTopWorld() const;
    /// The lowest and the highest point of the king himself in the world: his dais and him on it, without the poles
    /// and the bunting; all of his pictures for a king drawn otherwise.
    std::optional<Vec2> TryGetKingWorld() const;
    void ApplyCameraFitToHeadTop();

    // The cats that throw each served dish up to the king.
    bool HasServingEventCatSpawn() const { return static_cast<bool>(servingEventCatPosition); }
    Vec2 GetServingEventCatBasePosition() const;
    /// On the base's line, at a height of the view: 0 its left edge, 1 its right, each padded outwards.
    Vec2 GetServingEventCatPosition(float viewportX) const;
    /// The base moved sideways at random, so that the cats of one guest spread out.
    Vec2 GetServingEventCatThrowPosition() const;
    /// Where a thrown dish flies: a fixed distance up the screen from the base.
    Vec2 GetServingEventCatFoodTargetPosition() const;
    /// Whether the king's loop is in its catching window, or has none to wait for.
    bool IsCatKingAnimationInThrowRange() const;
    float ServingEventCatMoveSpeed() const { return servingEventCatMoveSpeed; }
    float ServingEventCatFoodFlyDuration() const { return servingEventCatFoodFlyDuration; }
    float ServingEventCatThrowFoodFlyNormalizedTime() const { return servingEventCatThrowFoodFlyNormalizedTime; }

    std::vector<Ref<SceneObject>> catKingRoots;
    Ref<SceneObject> servingEventCatPosition;
    float servingEventCatMoveSpeed = 2.5f;
    float servingEventCatScreenPadding = 1;
    float servingEventCatThrowRandomXRange = 2.2f;
    float servingEventCatFoodFlyPixelY = 300;
    float servingEventCatFoodFlyDuration = 0.4f;
    float servingEventCatThrowFoodFlyNormalizedTime = 0.45f;

protected:
    void OnLateFrame() override;

private:
    Routine SetUpKing();

    bool cameraFitEnabled = true;
    bool cameraFitApplied = false;
    /// The screen that the camera was last fitted to, and how far over the top of the king's pictures the view then
    /// stops, scrolled all the way up.
    Vec2 fittedScreen{0, 0};
    float topOverHead = 0;
    bool leftOut = false;
    Ref<SceneObject> cachedRoot;
    Ref<Animator> cachedAnimation;
    std::vector<std::string> cachedClipNames;
    std::vector<Ref<SpriteRenderer>> cachedRootRenderers;
    Ref<InGameRestaurantStage> cachedStage;
};
