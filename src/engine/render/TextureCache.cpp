#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "core/Lifetime.h"
#include "engine/render/Picture.h"

namespace {

constexpr float kLongestSide = 4096;
constexpr float kMostPixels = 4 << 20;
constexpr int kFramesToSettle = 6;
constexpr std::size_t kRastersPerPicture = 6;
/// A raster of another size than the one its picture shows now is out of use once it has not been drawn for this long
/// (three seconds at 60 frames a second): what a popup's opening left behind, or a size an animation has passed.
constexpr int kFramesOutOfUse = 180;
/// A picture not drawn for this long (five seconds) is out of sight, in a closed popup or a scene left behind: its
/// rasters go, and it is made again, as on first sight, when it shows.
constexpr int kFramesOutOfSight = 300;
/// Before another page is made, rasters on the pages that have not been drawn for this long (half a second: a popup
/// that has closed) give their places to new art, the longest unused first. They would go once out of sight anyway.
constexpr int kFramesIdle = 30;
/// A borrowed texture may be this much too small or too large. Filtering hides shrinking better than stretching.
constexpr float kTolerableStretch = 1.3f;
constexpr float kTolerableShrink = 2.2f;
/// A picture that has outgrown its texture is likely to go on growing. Large art gets no room to grow: the room would
/// take twice its bytes, and a popup's large pieces grow to their size and rest there. Nor does a picture that is shown
/// at two sizes at once: the larger is another place that shows it, not growth.
constexpr float kHeadroom = 1.4f;
/// Once a frame has spent this long on rasterising, sharpening waits for a later one.
constexpr std::chrono::milliseconds kSharpeningTime{2};
/// Once a frame has spent this long, art that shows for the first time is drawn from a coarse draft, and made sharp on
/// the next frames, so that a popup full of new art does not stall its first frame. Large art, which may take as long
/// by itself, waits for a frame that has spent nothing yet. Past the draft time, new art waits for the next frame.
constexpr std::chrono::milliseconds kFirstSightTime{4};
constexpr std::chrono::milliseconds kDraftTime{6};
/// What a frame mostly does before its art (input, the rules, motion, layout, gathering its shapes). A frame that did
/// more, as one that lays out a popup's texts, has less time for new art, so that the two together stay in a frame.
constexpr std::chrono::milliseconds kUsualWorkBefore{2};
/// Art that is slow to rasterise and can be made beside the frame is made in it only until the frame has spent this
/// long: on a busy machine, a raster that mostly takes a millisecond now and then takes ten, and the frame with it.
/// Until the sharp raster comes from beside the frame, a draft made in it shows, as for other art.
constexpr std::chrono::milliseconds kFirstSightTimeBeside{1};
constexpr int kLargeArea = 256 * 256;
constexpr float kDraftScale = 0.25f;
/// The atlases' pages, and the largest raster that goes on one. Each raster there is ringed by a copy of its edge, so
/// that filtering reads what a texture of its own would give. Pages are square from the start: a page that grew would
/// be copied onto a taller texture, which stalls the frame, and smaller pages would be more textures to draw from.
constexpr int kPageSide = 1024;
constexpr int kLargestOnPage = 256;
constexpr int kBorder = 1;
/// A place given back is taken again by a raster that covers at least this share of it.
constexpr int kMostWasteFactor = 2;
/// The threads that rasterise beside the frame.
constexpr int kMakerThreads = 2;

SDL_BlendMode PremultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Vec2 Pixels(TextureCache::Size size) {
    return Vec2(size.width, size.height);
}

std::size_t BytesOf(TextureCache::Size size) {
    return sizeof(std::uint32_t) * size.width * size.height;
}

Vec2 WithinLimits(Vec2 pixels) {
    const Vec2 capped{std::min(pixels.x, kLongestSide), std::min(pixels.y, kLongestSide)};
    return capped.x * capped.y > kMostPixels ? capped * std::sqrt(kMostPixels / (capped.x * capped.y)) : capped;
}

/// 0 for the very size, and 1 where borrowing would start to show.
float Mismatch(TextureCache::Size have, TextureCache::Size want) {
    const Vec2 stretch = Pixels(want) / Pixels(have);
    return std::max((std::max(stretch.x, stretch.y) - 1) / (kTolerableStretch - 1),
                    (1 / std::min(stretch.x, stretch.y) - 1) / (kTolerableShrink - 1));
}

std::shared_ptr<SDL_Texture> NewTexture(SDL_Renderer* renderer, int width, int height, bool premultiplied) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) throw std::runtime_error(SDL_GetError());
    SDL_SetTextureBlendMode(texture, premultiplied ? PremultipliedBlending() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, SDL_DestroyTexture};
}

/// The pixels with a border of `kBorder` that repeats their edge.
std::vector<std::uint32_t> Bordered(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const int across = width + 2 * kBorder;
    std::vector<std::uint32_t> bordered(static_cast<std::size_t>(across) * (height + 2 * kBorder));
    for (int y = 0; y < height + 2 * kBorder; ++y) {
        const int row = std::clamp(y - kBorder, 0, height - 1) * width;
        for (int x = 0; x < across; ++x) bordered[y * across + x] = pixels[row + std::clamp(x - kBorder, 0, width - 1)];
    }
    return bordered;
}

SDL_Rect RectOf(const std::array<int, 4>& place) {
    return {place[0], place[1], place[2], place[3]};
}

}  // namespace

/// A large texture that holds many small rasters. Places are taken along shelves, and one that is given back goes to
/// the next raster that fits it well; a page that holds nothing starts afresh.
struct TextureCache::Page {
    std::shared_ptr<SDL_Texture> texture;
    struct Shelf {
        int top;
        int height;
        int used;
    };
    std::vector<Shelf> shelves;
    std::vector<SDL_Rect> given;
    int held = 0;

    std::optional<SDL_Rect> Take(int width, int height) {
        const auto holds = [&](const SDL_Rect& place) { return place.w >= width && place.h >= height; };
        const auto fits = [&](const SDL_Rect& place) {
            return holds(place) && place.w * place.h <= kMostWasteFactor * width * height;
        };
        if (const auto reuse = std::ranges::find_if(given, fits); reuse != given.end()) return Reuse(reuse);
        // A shelf takes rasters up to half as tall again as the one that opened it.
        const auto hasRoom = [&](const Shelf& shelf) {
            return shelf.height >= height && shelf.used + width <= kPageSide;
        };
        const auto alike = [&](const Shelf& shelf) { return hasRoom(shelf) && 2 * shelf.height <= 3 * height; };
        if (const auto shelf = std::ranges::find_if(shelves, alike); shelf != shelves.end())
            return Along(*shelf, width);
        const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
        if (top + height <= kPageSide) {
            shelves.push_back({top, height, width});
            ++held;
            return SDL_Rect{0, top, width, height};
        }
        // A page with no room for another shelf still takes a raster wherever it fits, whatever it leaves empty there:
        // that costs less than another page.
        const auto lowest = std::ranges::min_element(
            shelves, {}, [&](const Shelf& shelf) { return hasRoom(shelf) ? shelf.height : kPageSide + 1; });
        if (lowest != shelves.end() && hasRoom(*lowest)) return Along(*lowest, width);
        const auto smallest = std::ranges::min_element(given, {}, [&](const SDL_Rect& place) {
            return holds(place) ? place.w * place.h : kPageSide * kPageSide + 1;
        });
        if (smallest != given.end() && holds(*smallest)) return Reuse(smallest);
        return std::nullopt;
    }

    SDL_Rect Reuse(std::vector<SDL_Rect>::iterator place) {
        const SDL_Rect taken = *place;
        given.erase(place);
        ++held;
        return taken;
    }

    SDL_Rect Along(Shelf& shelf, int width) {
        const SDL_Rect place{shelf.used, shelf.top, width, shelf.height};
        shelf.used += width;
        ++held;
        return place;
    }

    void Give(const SDL_Rect& place) {
        if (--held > 0) {
            given.push_back(place);
            return;
        }
        shelves.clear();
        given.clear();
    }
};

/// Rasterises on threads of its own, in the order asked, and keeps what it made until it is taken.
class TextureCache::Maker {
public:
    struct Job {
        std::weak_ptr<const Picture> picture;
        Size size;
        bool grey;
    };
    struct Made {
        Job job;
        /// None when the art is broken, or when the picture went before its turn came.
        std::optional<Bitmap> bitmap;
        OpaqueRuns opaque;
        std::exception_ptr error;
    };

    Maker() {
        for (int index = 0; index < kMakerThreads; ++index) threads.emplace_back([this] { Run(); });
    }

    ~Maker() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads) thread.join();
    }

    Maker(const Maker&) = delete;
    Maker& operator=(const Maker&) = delete;

    void Ask(Job job) {
        {
            const std::scoped_lock lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }

    /// The one made first of those not taken yet.
    std::optional<Made> Take() {
        const std::scoped_lock lock(mutex);
        if (made.empty()) return std::nullopt;
        Made first = std::move(made.front());
        made.pop_front();
        return first;
    }

    /// Forgets what was asked for, and what is being made now once it is.
    void Drop() {
        const std::scoped_lock lock(mutex);
        jobs.clear();
        made.clear();
        ++generation;
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (stopping) return;
            Made result{.job = std::move(jobs.front())};
            jobs.pop_front();
            const int startedIn = generation;
            lock.unlock();
            if (const std::shared_ptr<const Picture> picture = result.job.picture.lock()) {
                try {
                    Bitmap bitmap(result.job.size.width, result.job.size.height);
                    picture->Rasterise(bitmap);
                    if (result.job.grey) bitmap.TurnGrey();
                    result.opaque = OpaqueRuns(bitmap);
                    result.bitmap = std::move(bitmap);
                } catch (...) {
                    result.error = std::current_exception();
                }
            }
            lock.lock();
            if (generation == startedIn) made.push_back(std::move(result));
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<Made> made;
    int generation = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

TextureCache::Placement::~Placement() {
    if (page) page->Give(RectOf(place));
}

TextureCache::Size TextureCache::Placement::Taken() const {
    return page ? Size{place[2], place[3]} : whole;
}

TextureCache::Size TextureCache::Size::Covering(Vec2 pixels) {
    constexpr float kRoundingNoise = 0.02f;
    const auto cover = [](float length) { return std::max(1, static_cast<int>(std::ceil(length - kRoundingNoise))); };
    return {cover(pixels.x), cover(pixels.y)};
}

TextureCache::TextureCache(SDL_Renderer* owner, bool atlases)
    : renderer(owner),
      premultiplied(SDL_SetRenderDrawBlendMode(owner, PremultipliedBlending()) == 0),
      atlases(atlases) {
    if (!premultiplied) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

TextureCache::~TextureCache() = default;

void TextureCache::BeginFrame(bool alwaysExact, std::chrono::steady_clock::duration workBefore) {
    ++frame;
    exact = alwaysExact;
    spentThisFrame = {};
    overBefore = std::max(workBefore - kUsualWorkBefore, std::chrono::steady_clock::duration{});
    drawing = false;
    MoveOntoPages();
    TakeMade();
}

void TextureCache::BeginDrawing() {
    drawing = true;
}

TextureCache::Texture TextureCache::Get(const std::shared_ptr<const Picture>& picture, Vec2 resolution, bool grey) {
    Entry& entry = entries[picture.get()];
    if (entry.picture.expired()) entry = {.picture = picture};
    if (entry.broken) return {};
    const Size size = Size::Covering(WithinLimits(resolution));
    if (entry.askedInFrame == frame && entry.askedSize != size) entry.shownAtTwoSizes = true;
    entry.askedInFrame = frame;
    entry.askedSize = size;
    Raster* raster = Choose(entry, *picture, size, grey);
    if (!raster) return {};
    raster->lastFrame = frame;
    handedOut.push_back(raster->handle);
    const Placement& place = *raster->handle;
    if (place.page) {
        return {place.page->texture.get(), raster->size, place.left, place.top, {kPageSide, kPageSide}, &place.opaque};
    }
    return {place.texture.get(), raster->size, place.left, place.top, place.whole, &place.opaque};
}

void TextureCache::Keep(const std::shared_ptr<const Picture>& picture, Vec2 resolution, bool grey) {
    Entry& entry = entries[picture.get()];
    if (entry.picture.expired()) entry = {.picture = picture};
    if (entry.broken) return;
    const Size size = Size::Covering(WithinLimits(resolution));
    if (Raster* nearest = Nearest(entry, size, grey)) {
        nearest->lastFrame = frame;
        return;
    }
    if (entry.asked) return;
    if (picture->RasterisesOnAnyThread()) {
        Ask(entry, size, grey);
    } else if (spentThisFrame.count() == 0) {
        Rasterise(entry, *picture, size, grey);
    }
}

TextureCache::Raster* TextureCache::Choose(Entry& entry, const Picture& picture, Size size, bool grey) {
    Raster* nearest = Nearest(entry, size, grey);
    if (nearest && nearest->size == size) return nearest;
    if (exact) return Rasterise(entry, picture, size, grey);
    // Art that can be made beside the frame waits for it when the frame has no time left, and large art that is slow
    // to rasterise, which may take a frame's time by itself, always does. Until it comes, the nearest raster or a
    // draft shows.
    if (entry.asked) return nearest;
    const bool beside = picture.RasterisesOnAnyThread();
    const bool slow = beside && picture.SlowToRasterise();
    const bool large = size.width * size.height > kLargeArea;
    if (!nearest || nearest->draft) {
        const auto firstSightTime = slow ? kFirstSightTimeBeside : kFirstSightTime;
        if (!(slow && large) && (spentThisFrame.count() == 0 || (!large && Used() <= firstSightTime))) {
            std::erase_if(entry.rasters, [](const Raster& raster) { return raster.draft; });
            return Rasterise(entry, picture, size, grey);
        }
        // Until the sharp raster comes, a draft shows, so that a popup shows whole from its first frame.
        Raster* shown = nearest;
        if (!shown && Used() <= kDraftTime) {
            shown = Rasterise(entry, picture, Size::Covering(Pixels(size) * kDraftScale), grey);
            if (!shown) return nullptr;
            shown->draft = true;
        }
        if (beside) Ask(entry, size, grey);
        return shown;
    }

    const bool settled = HasSettled(entry, size);
    const Size outgrown =
        large || entry.shownAtTwoSizes ? size : Size::Covering(WithinLimits(Pixels(size) * kHeadroom));
    if (beside && ((slow && large) || Used() > kSharpeningTime)) {
        if (Mismatch(nearest->size, size) > 1) {
            Ask(entry, outgrown, grey);
        } else if (settled) {
            Ask(entry, size, grey);
        }
        return nearest;
    }
    if (Used() > kSharpeningTime) return nearest;
    if (Mismatch(nearest->size, size) > 1) {
        MakeRoom(entry);
        return Rasterise(entry, picture, outgrown, grey);
    }
    return settled && MakeRoom(entry) ? Rasterise(entry, picture, size, grey) : nearest;
}

TextureCache::Raster* TextureCache::Nearest(Entry& entry, Size size, bool grey) {
    Raster* nearest = nullptr;
    for (Raster& raster : entry.rasters) {
        if (raster.grey != grey) continue;
        if (raster.size == size) return &raster;
        if (!nearest || Mismatch(raster.size, size) < Mismatch(nearest->size, size)) nearest = &raster;
    }
    return nearest;
}

bool TextureCache::HasSettled(Entry& entry, Size size) const {
    std::erase_if(entry.wishes, [&](const Wish& wish) { return wish.lastFrame < frame - 1; });
    const auto wish = std::ranges::find(entry.wishes, size, &Wish::size);
    if (wish == entry.wishes.end()) {
        entry.wishes.push_back({size, frame, frame});
        return false;
    }
    wish->lastFrame = frame;
    return frame - wish->firstFrame >= kFramesToSettle;
}

bool TextureCache::MakeRoom(Entry& entry) const {
    if (entry.rasters.size() < kRastersPerPicture) return true;
    // One that is still in use stays: a cycle of more sizes than there is room for would be rasterised for ever.
    const auto oldest = std::ranges::min_element(entry.rasters, {}, &Raster::lastFrame);
    if (frame - oldest->lastFrame < kFramesOutOfUse) return false;
    entry.rasters.erase(oldest);
    return true;
}

TextureCache::Raster* TextureCache::Rasterise(Entry& entry, const Picture& picture, Size size, bool grey) {
    const auto start = std::chrono::steady_clock::now();
    entry.broken = true;
    Guarded([&] {
        Bitmap bitmap(size.width, size.height);
        picture.Rasterise(bitmap);
        if (grey) bitmap.TurnGrey();
        entry.rasters.push_back({Place(bitmap, OpaqueRuns(bitmap), MayTakeIdle(entry)), size, grey, frame});
        entry.broken = false;
    });
    ++rasterisedCount;
    spentThisFrame += std::chrono::steady_clock::now() - start;
    return entry.broken ? nullptr : &entry.rasters.back();
}

void TextureCache::Ask(Entry& entry, Size size, bool grey) {
    if (std::exchange(entry.asked, true)) return;
    if (!maker) maker = std::make_unique<Maker>();
    maker->Ask({entry.picture, size, grey});
}

void TextureCache::TakeMade() {
    if (!maker) return;
    const auto start = std::chrono::steady_clock::now();
    // Uploading takes time too: what there is no time for now is taken in on the next frames.
    for (std::optional<Maker::Made> next;
         std::chrono::steady_clock::now() - start < kSharpeningTime && (next = maker->Take());) {
        Maker::Made& made = *next;
        // A picture still alive is the one that its entry is for.
        const std::shared_ptr<const Picture> picture = made.job.picture.lock();
        const auto found = picture ? entries.find(picture.get()) : entries.end();
        if (found == entries.end()) continue;
        Entry& entry = found->second;
        entry.asked = false;
        if (made.error) {
            entry.broken = true;
            Guarded([&] { std::rethrow_exception(made.error); });
            continue;
        }
        const auto alike = [&](const Raster& raster) {
            return raster.size == made.job.size && raster.grey == made.job.grey && !raster.draft;
        };
        if (!made.bitmap || std::ranges::any_of(entry.rasters, alike)) continue;
        std::erase_if(entry.rasters,
                      [&](const Raster& raster) { return raster.draft && raster.grey == made.job.grey; });
        MakeRoom(entry);
        entry.rasters.push_back(
            {Place(*made.bitmap, std::move(made.opaque), MayTakeIdle(entry)), made.job.size, made.job.grey, frame});
        ++rasterisedCount;
    }
    spentThisFrame += std::chrono::steady_clock::now() - start;
}

bool TextureCache::MayTakeIdle(const Entry& entry) const {
    return entry.gaveWayInFrame < 0 || frame - entry.gaveWayInFrame >= kFramesOutOfSight;
}

std::shared_ptr<TextureCache::Placement> TextureCache::Place(const Bitmap& bitmap, OpaqueRuns opaque,
                                                             bool mayTakeIdle) {
    auto placement = std::make_shared<Placement>();
    placement->opaque = std::move(opaque);
    const Size size{bitmap.width, bitmap.height};
    // Premultiplied, the pixels are the bitmap's own; straight, a copy.
    std::vector<std::uint32_t> straight;
    if (!premultiplied) straight = bitmap.StraightPixels();
    const std::vector<std::uint32_t>& pixels = premultiplied ? bitmap.pixels : straight;
    const bool onPage = atlases && bitmap.width <= kLargestOnPage && bitmap.height <= kLargestOnPage;
    // Before the frame draws from the pages, a new raster goes straight onto one: no texture of its own and no copy
    // kept for a move, so that its pixels exist once in the renderer.
    if (onPage && !drawing) {
        PlaceOnPage(*placement, pixels, size, mayTakeIdle);
        return placement;
    }
    placement->texture = NewTexture(renderer, bitmap.width, bitmap.height, premultiplied);
    placement->whole = size;
    SDL_UpdateTexture(placement->texture.get(), nullptr, pixels.data(), bitmap.Pitch());
    if (onPage) moves.push_back({placement, premultiplied ? bitmap.pixels : std::move(straight), size, mayTakeIdle});
    return placement;
}

void TextureCache::PlaceOnPage(Placement& placement, const std::vector<std::uint32_t>& pixels, Size size,
                               bool mayTakeIdle) {
    const int width = size.width + 2 * kBorder;
    const int height = size.height + 2 * kBorder;
    std::shared_ptr<Page> page;
    std::optional<SDL_Rect> place;
    for (const std::shared_ptr<Page>& candidate : pages) {
        if ((place = candidate->Take(width, height))) {
            page = candidate;
            break;
        }
    }
    if (!place && mayTakeIdle) place = TakeIdlePlace(width, height, page);
    if (!place) {
        page = pages.emplace_back(
            std::make_shared<Page>(Page{.texture = NewTexture(renderer, kPageSide, kPageSide, premultiplied)}));
        place = page->Take(width, height);
    }
    const SDL_Rect area{place->x, place->y, width, height};
    const std::vector<std::uint32_t> bordered = Bordered(pixels, size.width, size.height);
    SDL_UpdateTexture(page->texture.get(), &area, bordered.data(), width * static_cast<int>(sizeof(std::uint32_t)));
    // A raster moved here from a texture of its own lets go of that.
    placement.texture.reset();
    placement.page = std::move(page);
    placement.place = {place->x, place->y, place->w, place->h};
    placement.left = place->x + kBorder;
    placement.top = place->y + kBorder;
}

std::optional<SDL_Rect> TextureCache::TakeIdlePlace(int width, int height, std::shared_ptr<Page>& page) {
    struct Idle {
        std::int64_t lastFrame;
        Entry* entry;
        const Placement* placement;
    };
    std::vector<Idle> idle;
    std::unordered_map<const Page*, int> idleOnPage;
    for (auto& [picture, entry] : entries) {
        for (const Raster& raster : entry.rasters) {
            if (!raster.handle->page || frame - raster.lastFrame < kFramesIdle) continue;
            idle.push_back({raster.lastFrame, &entry, raster.handle.get()});
            ++idleOnPage[raster.handle->page.get()];
        }
    }
    std::ranges::sort(idle, {}, &Idle::lastFrame);
    // The longest unused raster whose place holds the new one gives it way; failing that, a page that holds only
    // rasters long unused starts afresh. Nothing goes for a place that would still not hold it.
    const auto holds = [&](const Idle& idler) {
        return idler.placement->place[2] >= width && idler.placement->place[3] >= height;
    };
    const auto allIdle = [&](const Idle& idler) {
        return idleOnPage[idler.placement->page.get()] == idler.placement->page->held;
    };
    std::vector<Idle> going;
    if (const auto one = std::ranges::find_if(idle, holds); one != idle.end()) {
        going.push_back(*one);
    } else if (const auto emptied = std::ranges::find_if(idle, allIdle); emptied != idle.end()) {
        const Page* whole = emptied->placement->page.get();
        std::ranges::copy_if(idle, std::back_inserter(going),
                             [&](const Idle& idler) { return idler.placement->page.get() == whole; });
    }
    if (going.empty()) return std::nullopt;
    page = going.front().placement->page;
    for (const Idle& idler : going) {
        idler.entry->gaveWayInFrame = frame;
        // Its place goes back to the page once nothing holds the raster.
        std::erase_if(idler.entry->rasters,
                      [&](const Raster& raster) { return raster.handle.get() == idler.placement; });
    }
    return page->Take(width, height);
}

void TextureCache::MoveOntoPages() {
    if (moves.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    for (const Move& move : std::exchange(moves, {})) {
        if (const std::shared_ptr<Placement> placement = move.placement.lock())
            PlaceOnPage(*placement, move.pixels, move.size, move.mayTakeIdle);
    }
    spentThisFrame += std::chrono::steady_clock::now() - start;
}

void TextureCache::EndFrame() {
    handedOut.clear();
    std::erase_if(entries, [](const auto& entry) { return entry.second.picture.expired(); });
    LetGoOfUnused();
    if (spentThisFrame.count() > 0) EvictDownToBudget();
    std::erase_if(pages, [](const std::shared_ptr<Page>& page) { return page->held == 0; });
}

void TextureCache::LetGoOfUnused() {
    for (auto& [picture, entry] : entries) {
        if (entry.rasters.empty()) continue;
        const std::int64_t lastShown = std::ranges::max(entry.rasters, {}, &Raster::lastFrame).lastFrame;
        const bool outOfSight = frame - lastShown >= kFramesOutOfSight;
        std::erase_if(entry.rasters, [&](const Raster& raster) {
            return outOfSight || (raster.lastFrame < lastShown && frame - raster.lastFrame >= kFramesOutOfUse);
        });
    }
}

void TextureCache::EvictDownToBudget() {
    std::size_t bytes = Bytes();
    if (bytes <= kBudgetBytes) return;

    std::vector<Raster*> unused;
    for (auto& [picture, entry] : entries) {
        for (Raster& raster : entry.rasters) {
            if (raster.lastFrame < frame) unused.push_back(&raster);
        }
    }
    std::ranges::sort(unused, {}, &Raster::lastFrame);
    for (Raster* raster : unused) {
        if (bytes <= kBudgetBytes) break;
        bytes -= BytesOf(raster->handle->Taken());
        raster->handle.reset();
    }
    for (auto& [picture, entry] : entries) {
        std::erase_if(entry.rasters, [](const Raster& raster) { return !raster.handle; });
    }
}

void TextureCache::Clear() {
    if (maker) maker->Drop();
    handedOut.clear();
    moves.clear();
    entries.clear();
    pages.clear();
}

std::size_t TextureCache::Bytes() const {
    // A raster on a page counts the place that it takes there, so that letting it go brings the count down.
    std::size_t bytes = 0;
    for (const auto& [picture, entry] : entries) {
        for (const Raster& raster : entry.rasters) bytes += BytesOf(raster.handle->Taken());
    }
    return bytes;
}

int TextureCache::MakingCount() const {
    return static_cast<int>(std::ranges::count_if(entries, [](const auto& entry) { return entry.second.asked; }));
}

int TextureCache::TextureCount() const {
    int count = static_cast<int>(pages.size());
    for (const auto& [picture, entry] : entries) {
        count += static_cast<int>(
            std::ranges::count_if(entry.rasters, [](const Raster& raster) { return !raster.handle->page; }));
    }
    return count;
}
