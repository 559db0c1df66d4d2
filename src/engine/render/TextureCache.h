#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/Geometry.h"
#include "engine/render/Cover.h"

class Picture;
struct Bitmap;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

/// The textures of one renderer. A picture at rest gets one of exactly its size on the screen; one that is growing or
/// shrinking borrows the nearest there is, so that an animation does not rasterise on every frame. With atlases, small
/// pictures share a few large textures, so that the renderer can draw a run of them in one go. Art that allows it is
/// rasterised beside the frame when the frame has no time for it, and large art that is slow to rasterise always is.
class TextureCache {
public:
    static constexpr std::size_t kBudgetBytes = 48 << 20;

    struct Size {
        int width = 0;
        int height = 0;

        /// Rounds up, so that pictures laid side by side leave no gap.
        static Size Covering(Vec2 pixels);
        bool operator==(const Size&) const = default;
    };

    struct Texture {
        /// Null when the art is broken, which has been logged, or when the frame has had no time left for new art.
        SDL_Texture* handle = nullptr;
        /// The picture's pixels.
        Size size;
        /// Where they lie in the texture, which is of the size `whole`.
        int left = 0;
        int top = 0;
        Size whole;
        /// Where the picture's pixels are opaque; null with no texture. It lasts the frame.
        const OpaqueRuns* opaque = nullptr;
    };

    explicit TextureCache(SDL_Renderer* owner, bool atlases = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// With `alwaysExact`, as for a screenshot, nothing is borrowed however long the frame takes. `workBefore` is how
    /// long the frame has worked before its art: what it did beyond a frame's usual work counts against the art's time.
    void BeginFrame(bool alwaysExact, std::chrono::steady_clock::duration workBefore = {});
    /// From here on the frame draws from what it was given. New art goes onto the atlases' pages only until then: a
    /// page written to after it has been drawn from would make the renderer finish that drawing first.
    void BeginDrawing();
    Texture Get(const std::shared_ptr<const Picture>& picture, Vec2 resolution, bool grey);
    /// For a picture that the frame does not show, as it is hidden, but may show again at any time: what it has stays,
    /// and what it lacks is made only in a frame that has spent nothing yet, or beside the frame.
    void Keep(const std::shared_ptr<const Picture>& picture, Vec2 resolution, bool grey);
    /// Lets go of the pictures that are gone, of rasters unused for a while, and of the textures longest unused while
    /// over the budget.
    void EndFrame();
    void Clear();

    /// Whether the textures hold premultiplied colours, and so need premultiplied tints.
    bool IsPremultiplied() const { return premultiplied; }
    std::size_t Bytes() const;
    int RasterisedCount() const { return rasterisedCount; }
    /// How many pictures have a raster being made beside the frame.
    int MakingCount() const;
    /// How many textures the rasters take, the atlases' pages among them.
    int TextureCount() const;
    /// The time that making textures from art has taken since `BeginFrame`.
    double SecondsSpentThisFrame() const { return std::chrono::duration<double>(spentThisFrame).count(); }

private:
    struct Page;
    /// Where a raster lies: a texture of its own, or a place on a page, which it gives back when it goes.
    struct Placement {
        /// Null on a page, whose texture it is.
        std::shared_ptr<SDL_Texture> texture;
        std::shared_ptr<Page> page;
        int left = 0;
        int top = 0;
        Size whole;
        /// On a page: the place taken, borders and all, as left, top, width and height.
        std::array<int, 4> place{};
        OpaqueRuns opaque;
        ~Placement();
        /// The pixels that it takes.
        Size Taken() const;
    };
    struct Raster {
        std::shared_ptr<Placement> handle;
        Size size;
        bool grey;
        std::int64_t lastFrame;
        /// Coarse, made when there was no time for the real thing.
        bool draft = false;
    };
    /// A size that has been asked for on every frame of a span.
    struct Wish {
        Size size;
        std::int64_t firstFrame;
        std::int64_t lastFrame;
    };
    struct Entry {
        std::weak_ptr<const Picture> picture;
        std::vector<Raster> rasters;
        std::vector<Wish> wishes;
        bool broken = false;
        /// A raster of it is being made beside the frame.
        bool asked = false;
        /// The frame that last asked for it, and at which size: a picture asked for at two sizes in one frame is
        /// shown twice (a dish in a row and as a stage's icon), so a new size of it is not growth.
        std::int64_t askedInFrame = -1;
        Size askedSize;
        bool shownAtTwoSizes = false;
        /// When rasters of it, long unused, gave their places to new art. Shown again soon after, as a popup opened
        /// again, it takes room elsewhere rather than push out the rest of its popup's art in turn.
        std::int64_t gaveWayInFrame = -1;
    };
    class Maker;

    static Raster* Nearest(Entry& entry, Size size, bool grey);
    bool MayTakeIdle(const Entry& entry) const;
    /// The art's time that the frame has used: what making textures took, and the frame's work beyond the usual.
    std::chrono::steady_clock::duration Used() const { return spentThisFrame + overBefore; }
    bool HasSettled(Entry& entry, Size size) const;
    bool MakeRoom(Entry& entry) const;
    Raster* Choose(Entry& entry, const Picture& picture, Size size, bool grey);
    Raster* Rasterise(Entry& entry, const Picture& picture, Size size, bool grey);
    /// Has a raster made beside the frame, one at a time for each picture.
    void Ask(Entry& entry, Size size, bool grey);
    /// Takes in the rasters made beside the frame since the last.
    void TakeMade();
    /// `mayTakeIdle`: whether rasters long unused may give their places to this one.
    std::shared_ptr<Placement> Place(const Bitmap& bitmap, OpaqueRuns opaque, bool mayTakeIdle);
    void PlaceOnPage(Placement& placement, const std::vector<std::uint32_t>& pixels, Size size, bool mayTakeIdle);
    /// Lets go of the raster longest unused whose place takes `width` by `height`, or, failing that, of a page's
    /// rasters when all of them are long unused; of nothing when neither would make the room.
    std::optional<SDL_Rect> TakeIdlePlace(int width, int height, std::shared_ptr<Page>& page);
    void MoveOntoPages();
    /// Lets go of the rasters that have been out of use or out of sight for a while.
    void LetGoOfUnused();
    void EvictDownToBudget();

    SDL_Renderer* renderer;
    bool premultiplied;
    bool atlases;
    std::vector<std::shared_ptr<Page>> pages;
    /// New rasters bound for a page that came once the frame was drawing: each shows from a texture of its own until
    /// the next frame begins.
    struct Move {
        std::weak_ptr<Placement> placement;
        std::vector<std::uint32_t> pixels;
        Size size;
        bool mayTakeIdle;
    };
    std::vector<Move> moves;
    std::unordered_map<const Picture*, Entry> entries;
    /// What this frame has been given stays until it ends, even if a later sharper raster replaces it: the frame may
    /// draw from it after that.
    std::vector<std::shared_ptr<Placement>> handedOut;
    std::int64_t frame = 0;
    bool exact = false;
    bool drawing = false;
    std::chrono::steady_clock::duration spentThisFrame{};
    std::chrono::steady_clock::duration overBefore{};
    int rasterisedCount = 0;
    /// Started with the first raster asked for; last, so that its threads end first.
    std::unique_ptr<Maker> maker;
};
