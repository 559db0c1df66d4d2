/*
 * Shows the illustration of a story record: a background picture, and over it a base picture with
 * its parts. UpdateUI keeps the record, then hides the layer, starts a fade or swaps the pictures
 * at once, and each of these ways ends in ExecuteEndCallback. Pictures change through
 * UpdateTexture and opacity through SetLayerAlpha, which the game's layer passes on to its
 * UIIllustPart. The names of the loaded pictures are remembered, so a picture that repeats is not
 * loaded again, and a name must be cleared whenever its sprite is.
 */
#include "game/story/StoryIllust.h"

#include "engine/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/data/story/StoryAssets.h"

REGISTER_COMPONENT(UIStoryIllust);
REGISTER_COMPONENT(UIIllustPart);

namespace Vantreole::VisualNovel {

void UIBasedIllust::Describe(Fields& fields) {
    UIBasedVNLayer::Describe(fields);
    fields.Link("m_ImageOfBG", m_ImageOfBG);
    fields.Link("m_ImageOfPhoto", m_ImageOfPhoto);
}

void UIBasedIllust::Initialization() {
    UIBasedVNLayer::Initialization();
    IsTopCheckable = false;
}

void UIBasedIllust::UpdateUI(const VNIllustData& data, EndCallback endCallback) {
    // The record is copied because the fades, UpdateTexture and ForceQuitProgress read it after
    // this call.
    m_Data = data;
    UpdateEndCallback(std::move(endCallback));
    // One name is enough to keep the layer up; a record with neither hides it and reports its end
    // at once.
    if (m_Data.GetFileName().empty() && m_Data.BG_NAME.empty()) {
        Hide();
        ExecuteEndCallback();
        return;
    }
    Show();
    // ForceQuitProgress does nothing while this is false, so it is set before a fade starts.
    m_IsProgress = true;
    const EffectClock clock(m_Data.DURATION);
    if (m_Data.EFFECT == kEFFECT::FadeOut) {
        ExecuteRoutine(UpdateFadeOut(clock));
    } else if (m_Data.EFFECT == kEFFECT::FadeIn) {
        ExecuteRoutine(UpdateFadeIn(clock));
    } else {
        UpdateTexture();
        ExecuteEndCallback();
    }
}

void UIBasedIllust::SetLayerAlpha(float alpha) {
    m_ImageOfBG->color = m_ImageOfBG->color.WithAlpha(alpha);
    m_ImageOfPhoto->color = m_ImageOfPhoto->color.WithAlpha(alpha);
    UpdateAlpha(alpha);
}

Routine UIBasedIllust::UpdateFadeIn(EffectClock clock) {
    UpdateTexture();
    // UpdateTexture puts the part pictures back to full alpha, so the zero has to come after it.
    SetLayerAlpha(0);
    while (true) {
        clock.Tick(Time::Delta());
        if (clock.IsOver()) break;
        SetLayerAlpha(clock.Progress());
        co_await NextFrame();
    }
    // The loop leaves without drawing its last step, so the end value is set here exactly.
    SetLayerAlpha(1);
    ExecuteEndCallback();
}

Routine UIBasedIllust::UpdateFadeOut(EffectClock clock) {
    UpdateTexture();
    while (true) {
        clock.Tick(Time::Delta());
        if (clock.IsOver()) break;
        // A progress of 0.25 gives an alpha of 0.75.
        SetLayerAlpha(1 - clock.Progress());
        co_await NextFrame();
    }
    SetLayerAlpha(0);
    ExecuteEndCallback();
}

void UIBasedIllust::ForceQuitProgress(bool) {
    if (!m_IsProgress) return;
    // The fade is stopped first, so that it can neither overwrite the final alpha nor report the
    // end a second time.
    StopVNRoutine();
    SetLayerAlpha(m_Data.EFFECT == kEFFECT::FadeOut ? 0 : 1);
    ExecuteEndCallback();
}

void UIBasedIllust::DisposeObject() {
    m_Data = {};
    // Cleared together with the sprite: with the old name kept, UpdateTexture would take the
    // picture as loaded and leave it blank.
    m_BGName.clear();
    m_ImageOfBG->SetSprite({});
    m_ImageOfPhoto->SetSprite({});
    StopVNRoutine();
    m_IsProgress = false;
    m_EndCallback = nullptr;
}

}  // namespace Vantreole::VisualNovel

void UIIllustPart::Describe(Fields& fields) {
    VtObject::Describe(fields);
    fields.Link("m_ImageOfBase", m_ImageOfBase);
    fields.Links("m_ListOfPart", m_ListOfPart);
}

void UIIllustPart::Initialization(const std::string& fileName, bool) {
    // The images are reused from record to record and may still carry the alpha of an earlier
    // fade.
    UpdateAlpha(1);
    const IllustTextureInfoTableData* row = TableManager::Instance()->GetIllustTextureInfoData(fileName);
    if (!fileName.empty() && row) {
        UpdateBaseIllust(row->BASE_FILE_NAME, row->Scale(), row->GetVector2());
        UpdatePartIllust(row->PART);
        return;
    }
    // A name without a table row is itself the texture, at scale 1 and with no parts.
    UpdateBaseIllust(fileName, 1, {0, 0});
    UpdatePartIllust({});
}

void UIIllustPart::UpdateAlpha(float alpha) {
    for (const Ref<Image>& part : m_ListOfPart) part->color = part->color.WithAlpha(alpha);
    // The base picture fades with its parts.
    m_ImageOfBase->color = m_ImageOfBase->color.WithAlpha(alpha);
}

void UIIllustPart::UpdateBaseIllust(const std::string& fileName, float scale, Vec2 position) {
    // Only the loading depends on the name. Scale and position are set on each call, since two
    // rows may share a base and place it differently.
    if (m_BaseName != fileName) {
        m_BaseName = fileName;
        m_ImageOfBase->SetSprite(Config::LoadStoryIllustTexture(fileName));
        m_ImageOfBase->SetNativeSize();
    }
    m_ImageOfBase->Object().SetActive(static_cast<bool>(m_ImageOfBase->Sprite()));
    m_ImageOfBase->color = Color{1, 1, 1, 1};
    m_ImageOfBase->Object().SetLocalScale(scale);
    m_ImageOfBase->Object().SetLocalPosition(position);
}

// Slot and part go by index: with three images and two parts, slots 0 and 1 are filled and slot 2
// is switched off. Parts beyond the last image are not shown. A slot that is switched off keeps
// its name and sprite, so the same part can return without loading.
void UIIllustPart::UpdatePartIllust(const std::vector<IllustTextureInfoTableData::PartData>& parts) {
    m_PartNames.resize(m_ListOfPart.size());
    for (std::size_t at = 0; at < m_ListOfPart.size(); ++at) {
        Image& image = *m_ListOfPart[at];
        if (at >= parts.size()) {
            image.Object().SetActive(false);
            continue;
        }
        const IllustTextureInfoTableData::PartData& part = parts[at];
        if (m_PartNames[at] != part.FILE_NAME) {
            m_PartNames[at] = part.FILE_NAME;
            image.SetSprite(Config::LoadStoryIllustSprite(part.FILE_NAME));
            image.SetNativeSize();
        }
        image.Object().SetActive(static_cast<bool>(image.Sprite()));
        image.Object().SetLocalPosition(part.POSITION.GetVector2());
        image.Object().SetLocalScale(part.Scale());
    }
}

void UIIllustPart::DisposeObject() {
    m_BaseName.clear();
    m_PartNames.clear();
    m_ImageOfBase->SetSprite({});
    for (const Ref<Image>& part : m_ListOfPart) part->SetSprite({});
}

void UIStoryIllust::Describe(Fields& fields) {
    UIBasedIllust::Describe(fields);
    fields.Link("m_IllustPart", m_IllustPart);
}

void UIStoryIllust::UpdateAlpha(float alpha) {
    m_IllustPart->UpdateAlpha(alpha);
}

void UIStoryIllust::UpdateTexture() {
    if (m_Data.BG_NAME.empty()) {
        m_BGName.clear();
        m_ImageOfBG->SetSprite({});
        m_ImageOfBG->Object().SetActive(false);
    } else if (m_BGName != m_Data.BG_NAME) {
        m_BGName = m_Data.BG_NAME;
        const Sprite sprite = Config::LoadStoryIllustTexture(m_BGName);
        m_ImageOfBG->SetSprite(sprite);
        m_ImageOfBG->Object().SetActive(static_cast<bool>(sprite));
        // An earlier fade-out may have left the image at alpha 0.
        m_ImageOfBG->color = m_ImageOfBG->color.WithAlpha(1);
    }
    m_IllustPart->Initialization(m_Data.GetFileName(), m_Data.MULTILINGUAL);
}
