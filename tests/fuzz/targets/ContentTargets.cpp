// The content that a pack brings: a design table, a template and a story. A mistake in them is a content error
// with its file and line, never a crash.

#include <exception>

#include "core/ContentError.h"
#include "core/TempFolder.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/data/Sheet.h"
#include "game/data/TableBase.h"
#include "game/data/Tables.h"
#include "game/story/StoryManager.h"

namespace FuzzTargets {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kTemplateFrames = 3;

/// An engine on the game's own content, with nothing started.
class OnContent : public Target {
protected:
    TempFolder data;
    Engine engine{{.content = ContentDir(), .data = data.Path()}};
};

/// The stages' table, which the save and the restaurant lean on the most.
class TableTarget : public OnContent {
public:
    void Run(std::string_view bytes) override {
        ContentProblems problems;
        std::vector<Sheet> sheets;
        sheets.push_back(Sheet::Parse(bytes, "StageSet.csv", problems));
        Morvasta::TableBase table(StageSet());
        table.Load(std::move(sheets), problems);
        for (const Morvasta::TableBase::Reference& reference : table.References())
            (void)table.Where(reference).Describe("");
    }

private:
    static const Morvasta::TableType& StageSet() {
        static const Morvasta::TableType type = [] {
            for (const Morvasta::TableType& each : Morvasta::AllTableTypes()) {
                if (std::string_view(each.id->name) == "StageSet") return each;
            }
            std::terminate();
        }();
        return type;
    }
};

class TemplateTarget : public OnContent {
public:
    void Run(std::string_view bytes) override {
        SceneObject* made = nullptr;
        try {
            made = &Templates::InstantiateText(bytes);
        } catch (const ContentError&) {
            return;
        }
        for (int frame = 0; frame < kTemplateFrames; ++frame) engine.Step(kFrameSeconds);
        made->Destroy();
        engine.Step(kFrameSeconds);
    }
};

class StoryTarget : public OnContent {
public:
    void Run(std::string_view bytes) override {
        const auto story = StoryManager::ParseStory(bytes);
        (void)StoryManager::CollectStoryPreloadAddresses(story);
    }
};

}  // namespace

std::unique_ptr<Target> MakeTable() {
    return std::make_unique<TableTarget>();
}
std::unique_ptr<Target> MakeTemplate() {
    return std::make_unique<TemplateTarget>();
}
std::unique_ptr<Target> MakeStory() {
    return std::make_unique<StoryTarget>();
}

}  // namespace FuzzTargets
