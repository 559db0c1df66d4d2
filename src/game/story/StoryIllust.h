#pragma once

#include <string>
#include <vector>

#include "game/data/story/TableManager.h"
#include "game/story/UIBasedVNLayer.h"
#include "game/story/VNStoryData.h"

class Image;

namespace Vantreole::VisualNovel {

/// A full-screen illustration over a picture background, fading in or out. It lasts for the records that carry it.
class UIBasedIllust : public UIBasedVNLayer {
public:
    using kEFFECT = VNIllustData::kEFFECT;
    static constexpr char kBUNDLE_NAME[] = "Illust";
    static constexpr char kBUNDLE_PATH[] = "Illust/{0}";
    static constexpr float kDURATION = 1;

    void Describe(Fields& fields) override;
    void Initialization() override;
    virtual void UpdateUI(const VNIllustData& data, EndCallback endCallback);
    void ForceQuitProgress(bool isSkip) override;
    void DisposeObject() override;

protected:
    virtual void UpdateAlpha(float) {}
    /// The framework's own pictures are not shipped: the game's layer finds its own.
    virtual void UpdateTexture() {}
    void SetLayerAlpha(float alpha);
    Routine UpdateFadeIn(EffectClock clock);
    Routine UpdateFadeOut(EffectClock clock);

    Ref<Image> m_ImageOfBG;
    Ref<Image> m_ImageOfPhoto;
    VNIllustData m_Data;
    std::string m_BGName;
};

}  // namespace Vantreole::VisualNovel

/// The pictures of one illustration: a base, and the parts that the ILLUST_TEXTURE_INFO row lays over it.
class UIIllustPart : public Vantreole::VtObject {
public:
    void Describe(Fields& fields) override;
    void Initialization(const std::string& fileName, bool isMultilingual);
    using VtObject::Initialization;
    void UpdateAlpha(float alpha);
    void UpdateBaseIllust(const std::string& fileName, float scale, Vec2 position);
    void UpdatePartIllust(const std::vector<IllustTextureInfoTableData::PartData>& parts);
    void DisposeObject() override;

    Image& BaseImage() const { return *m_ImageOfBase; }
    const std::vector<Ref<Image>>& PartImages() const { return m_ListOfPart; }

private:
    Ref<Image> m_ImageOfBase;
    std::vector<Ref<Image>> m_ListOfPart;
    std::string m_BaseName;
    std::vector<std::string> m_PartNames;
};

/// The game's illustration layer.
class UIStoryIllust : public Vantreole::VisualNovel::UIBasedIllust {
public:
    void Describe(Fields& fields) override;
    UIIllustPart& Part() const { return *m_IllustPart; }

protected:
    void UpdateAlpha(float alpha) override;
    void UpdateTexture() override;

private:
    Ref<UIIllustPart> m_IllustPart;
};
