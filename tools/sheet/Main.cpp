// Draws the sprites of an atlas side by side with their names, to look art over without playing to where it is used.

#include <fmt/core.h>

#include <algorithm>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/text/TextBlock.h"

namespace {

constexpr Vec2 kCell{160, 170};
constexpr float kCaptionHeight = 24;
constexpr float kMargin = 6;
constexpr int kColumns = 10;
constexpr Color kGrounds[] = {Color::Hex(0xB9D7E6), Color::Hex(0xC9E2EE)};

// The y axis points up, so the caption takes the bottom of the cell. Above it, inside the margins,
// a sprite has 148 by 134 left.
void DrawCell(DrawList& list, const Sprite& sprite, const Rect& cell) {
    const Rect caption{cell.min, {cell.max.x, cell.min.y + kCaptionHeight}};
    const Rect room{Vec2{cell.min.x, caption.max.y} + kMargin, cell.max - kMargin};
    // The limit of 1 keeps small sprites at their own size; one of 296 by 134 is halved to fit the
    // width.
    const float scale = std::min({1.0f, room.Width() / sprite.Size().x, room.Height() / sprite.Size().y});
    list.AddSprite(sprite, {}, Rect::Around(room.Center(), sprite.Size() * scale));

    TextBlock name;
    name.SetStyle({.fontSize = 15, .minFontSize = 8, .color = Color::Black(), .markup = false});
    name.SetText(sprite.Name());
    name.Draw(list, {}, caption);
}

Bitmap DrawSheet(const SpriteAtlas& atlas, std::string_view prefix) {
    std::vector<Sprite> sprites;
    for (const auto& [name, sprite] : atlas.All()) {
        if (name.starts_with(prefix)) sprites.push_back(sprite);
    }
    // Rounds up, so 23 sprites take 3 rows. With no match there is still one row, so the picture
    // has a height.
    const int rows = std::max(1, (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns);
    DrawList list(kCell * Vec2(kColumns, rows));
    for (int index = 0; index < rows * kColumns; ++index) {
        // Rows count from the bottom: with 3 rows, index 0 lands in row 2, at the top.
        const int row = rows - 1 - index / kColumns;
        const Vec2 corner = kCell * Vec2(index % kColumns, row);
        // Adding the row shifts the colours by one from row to row, which makes a chequerboard.
        // This relies on an even `kColumns`; an odd one would give vertical stripes.
        list.AddSolid({}, {corner, corner + kCell}, kGrounds[(index + row) % 2]);
        if (index < std::ssize(sprites)) DrawCell(list, sprites[index], {corner, corner + kCell});
    }
    return Renderer::Capture(list);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() < 3 || arguments.size() > 4) {
        fmt::print(stderr, "usage: vriskorn-sheet CONTENT_DIR ATLAS FILE.png [NAME_PREFIX]\n");
        return EXIT_FAILURE;
    }
    bool failed = false;
    // Set up before the engine, so errors logged while it starts also fail the run.
    const Log::Listener errors([&](LogLevel level, std::string_view) { failed |= level == LogLevel::Error; });
    const Engine engine({.content = arguments[0]});
    Guarded([&] {
        const SpriteAtlas* atlas = SpriteLibrary::Get().FindAtlas(arguments[1]);
        // Logging is enough to fail here, since the listener sets `failed`.
        if (!atlas) return Log::Error(fmt::format("there is no atlas {}", arguments[1]));
        DrawSheet(*atlas, arguments.size() > 3 ? arguments[3] : "").SavePng(arguments[2]);
    });
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
