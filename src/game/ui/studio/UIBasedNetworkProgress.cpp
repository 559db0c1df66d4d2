/*
 * Turns the connect signals of PacketManager and IAPManager into a wait layer. Initialization
 * subscribes to both and hides the layer; from then on UpdateState shows or hides it, and OnFrame
 * reveals m_Root after the delay. Notify drops or restores the packet subscription alone, while
 * DisposeObject removes both.
 */
#include "game/ui/studio/UIBasedNetworkProgress.h"

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/data/studio/PacketManager.h"
#include "game/shop/IAPManager.h"

REGISTER_COMPONENT(Vantreole::UIBasedNetworkProgress);

namespace Vantreole {

void UIBasedNetworkProgress::Describe(Fields& fields) {
    VtLayer::Describe(fields);
    fields.Link("m_Root", m_Root);
    fields.Value("delay", kDELAY_TIME);
}

void UIBasedNetworkProgress::Initialization() {
    IsTopCheckable = true;
    UpdateDepth();
    IsTopCheckable = false;
    ConnectPacket();
    IAPManager::OnConnect().Add(this, &UIBasedNetworkProgress::UpdateState);
    Hide();
}

void UIBasedNetworkProgress::ConnectPacket() {
    // The flag keeps a repeated notice from subscribing twice.
    if (m_IsConnectPacket) return;
    m_IsConnectPacket = true;
    PacketManager::OnConnect().Add(this, &UIBasedNetworkProgress::UpdateState);
}

void UIBasedNetworkProgress::UnconnectPacket() {
    if (!m_IsConnectPacket) return;
    m_IsConnectPacket = false;
    PacketManager::OnConnect().Remove(Owner(this));
}

void UIBasedNetworkProgress::UpdateState(bool connect) {
    if (connect) {
        Show();
    } else {
        Hide();
    }
}

void UIBasedNetworkProgress::Show() {
    // A further request while the layer is up must not reset m_ShowTime, or a run of short
    // requests could keep the spinner hidden.
    if (Object().IsActive()) return;
    VtLayer::Show();
    m_ShowTime = 0;
    m_Root->SetActive(false);
    Object().SetAsLastSibling();
}

void UIBasedNetworkProgress::OnFrame() {
    m_ShowTime += Time::UnscaledDelta();
    // Strictly longer than the delay: with frames of 0.1 s and a delay of 0.25, the spinner
    // appears on the third.
    if (m_ShowTime > kDELAY_TIME && !m_Root->IsActive()) m_Root->SetActive(true);
}

void UIBasedNetworkProgress::Notify(LayerValue value) {
    const std::optional<kNOTIFY> code = value.As<kNOTIFY>();
    if (code == kNOTIFY::ConnectDownloadProgress) ConnectPacket();
    if (code == kNOTIFY::DisconnectDownloadProgress) UnconnectPacket();
}

void UIBasedNetworkProgress::DisposeObject() {
    UnconnectPacket();
    IAPManager::OnConnect().Remove(Owner(this));
}

}  // namespace Vantreole
