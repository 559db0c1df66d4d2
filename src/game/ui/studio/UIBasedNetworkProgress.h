#pragma once

#include "core/EnumNames.h"
#include "game/frame/VtLayer.h"

namespace Vantreole {

/// A full-screen wait over a request of the framework: it blocks touches at once and shows its spinner only when the
/// request has lasted a quarter of a second.
class UIBasedNetworkProgress : public VtLayer {
public:
    NAMED_ENUM(kNOTIFY, ConnectDownloadProgress, DisconnectDownloadProgress);

    void Describe(Fields& fields) override;
    void Initialization() override;
    void Show() override;
    void Notify(LayerValue value) override;
    void DisposeObject() override;

    /// Follows the framework's requests from now on, once.
    void ConnectPacket();
    void UnconnectPacket();
    /// Shown while a request runs.
    void UpdateState(bool connect);

    float kDELAY_TIME = 0.25f;

protected:
    void OnFrame() override;

private:
    Ref<SceneObject> m_Root;
    float m_ShowTime = 0;
    bool m_IsConnectPacket = false;
};

}  // namespace Vantreole
