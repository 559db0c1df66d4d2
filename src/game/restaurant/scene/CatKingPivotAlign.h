#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

class Animator;
class InGameRestaurantStage;
class SpriteRenderer;

/// The king cat over the top of a stage: it shows the king that the stage's row names, and fits the camera's top
/// bound to the top of its head, so that the view scrolled all the way up ends there.
class CatKingPivotAlign : public Component {
public:
    static constexpr char kObjectName[] = "Cat_King_Pivot";

    void Describe(Fields& fields) override;

    /// Waits for the stage to settle, then shows its king and fits the camera.
    void AlignToBgTop();
    void SetCameraFitEnabled(bool enabled) { cameraFitEnabled = enabled; }
    bool IsCameraFitEnabled() const { return cameraFitEnabled; }
    bool IsCameraFitApplied() const { return cameraFitApplied; }

    void ApplyCatKingRootActive();
    /// The number of the stage's king, from 1; 0 for none.
    static int GetStageKings();
    SceneObject* GetActiveCatKingRoot() const;
    void RefreshActiveRootCache();
    /// The top of the king's head in the world.
    std::optional<float> TryGetHeadTopWorld() const;
    void ApplyCameraFitToHeadTop();

    std::vector<Ref<SceneObject>> catKingRoots;

protected:
    void OnLateFrame() override;

private:
    Routine SetUpKing();

    bool cameraFitEnabled = true;
    bool cameraFitApplied = false;
    Ref<SceneObject> cachedRoot;
    Ref<Animator> cachedAnimation;
    std::vector<std::string> cachedClipNames;
    std::vector<Ref<SpriteRenderer>> cachedRootRenderers;
    Ref<InGameRestaurantStage> cachedStage;
};
