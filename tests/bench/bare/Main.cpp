// The least a game could do to show a frame: the same shapes, of the same sizes, in the same order and from as many
// textures, copied into a window of the same size through the same renderer, at the same pace. The benchmark script
// holds the game's frames and memory up against this loop's, run on the same display.
//
// Usage: vriskorn-bare-loop SHAPES-FILE SECONDS WIDTH HEIGHT
// SHAPES-FILE has one shape to a line: its width and height in pixels, and the number of its texture, or -1 for a plain
// colour. Prints JSON.

#include <SDL.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
/// The first frames fill the driver's caches, as the game's loading does.
constexpr double kWarmUpSeconds = 1;
constexpr int kLargestSide = 4096;

struct Shape {
    int width;
    int height;
    int picture;
    /// Null for a plain colour.
    SDL_Texture* texture = nullptr;
    SDL_FPoint place{};
    SDL_FPoint pace{};
};

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024;
    }
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<Shape> ReadShapes(const char* file) {
    std::vector<Shape> shapes;
    std::ifstream in(file);
    const auto side = [](double pixels) { return std::clamp(static_cast<int>(std::ceil(pixels)), 1, kLargestSide); };
    double width = 0;
    double height = 0;
    for (int picture = 0; in >> width >> height >> picture;) shapes.push_back({side(width), side(height), picture});
    return shapes;
}

/// A picture with soft edges, so that blending has work to do as it has in the game.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const Uint32 alpha = edge ? 0x80 : 0xFF;
            pixels[y * surface->pitch / 4 + x] =
                (alpha << 24) | (((x * 7) & 0xFF) << 16) | (((y * 5) & 0xFF) << 8) | 0x60;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    return texture;
}

/// Drifts, and bounces off the window's edges, so that every shape that fits stays wholly on the screen as the
/// game's do.
void Move(Shape& shape, int width, int height) {
    const auto bounce = [](float& place, float& pace, int room) {
        place += pace;
        if (place < 0 || place > static_cast<float>(std::max(0, room))) {
            pace = -pace;
            place = std::clamp(place, 0.f, static_cast<float>(std::max(0, room)));
        }
    };
    bounce(shape.place.x, shape.pace.x, width - shape.width);
    bounce(shape.place.y, shape.pace.y, height - shape.height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("Usage: vriskorn-bare-loop SHAPES-FILE SECONDS WIDTH HEIGHT\n", stderr);
        return 2;
    }
    std::vector<Shape> shapes = ReadShapes(argv[1]);
    const double seconds = std::strtod(argv[2], nullptr);
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    if (shapes.empty() || seconds <= kWarmUpSeconds || width <= 0 || height <= 0) {
        std::fputs("vriskorn-bare-loop: no shapes, or too short a run\n", stderr);
        return 2;
    }

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vriskorn-bare-loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "vriskorn-bare-loop: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    // One texture for each of the game's, at the size of its first shape.
    std::map<int, SDL_Texture*> textures;
    std::srand(1);
    for (Shape& shape : shapes) {
        if (shape.picture >= 0) {
            SDL_Texture*& texture = textures[shape.picture];
            if (!texture) texture = MakeTexture(renderer, shape.width, shape.height);
            shape.texture = texture;
        }
        shape.place = {static_cast<float>(std::rand() % std::max(1, width - shape.width)),
                       static_cast<float>(std::rand() % std::max(1, height - shape.height))};
        shape.pace = {static_cast<float>(std::rand() % 5 - 2) * 0.5f, static_cast<float>(std::rand() % 5 - 2) * 0.5f};
    }

    int frames = 0;
    double total = 0;
    double longest = 0;
    double cpuAtWarm = -1;
    Clock::time_point warm;
    const Clock::time_point start = Clock::now();
    for (bool quit = false; !quit && Seconds(Clock::now() - start) < seconds;) {
        const Clock::time_point frameStart = Clock::now();
        for (SDL_Event event; SDL_PollEvent(&event);) quit = quit || event.type == SDL_QUIT;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer);
        for (Shape& shape : shapes) Move(shape, width, height);
        for (const Shape& shape : shapes) {
            const SDL_Rect area{static_cast<int>(shape.place.x), static_cast<int>(shape.place.y), shape.width,
                                shape.height};
            if (shape.texture) {
                SDL_RenderCopy(renderer, shape.texture, nullptr, &area);
            } else {
                SDL_SetRenderDrawColor(renderer, 0xF6, 0xE3, 0xBF, SDL_ALPHA_OPAQUE);
                SDL_RenderFillRect(renderer, &area);
            }
        }
        SDL_RenderPresent(renderer);
        const double frame = Seconds(Clock::now() - frameStart);
        if (Seconds(frameStart - start) >= kWarmUpSeconds) {
            if (cpuAtWarm < 0) {
                cpuAtWarm = CpuSeconds();
                warm = frameStart;
            }
            ++frames;
            total += frame;
            longest = std::max(longest, frame);
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - frame));
    }

    const double timed = frames ? Seconds(Clock::now() - warm) : 0;
    fmt::print(R"({{"renderer": "{}", "shapes": {}, "textures": {}, "frames": {}, "frame_mean_ms": {:.3f}, )"
               R"("frame_max_ms": {:.3f}, "cpu_share": {:.3f}, "rss_mb": {:.1f}, "peak_rss_mb": {:.1f}}})"
               "\n",
               info.name, shapes.size(), textures.size(), frames, frames ? total / frames * 1000 : 0.0, longest * 1000,
               timed > 0 ? (CpuSeconds() - cpuAtWarm) / timed : -1.0, StatusMegabytes("VmRSS"),
               StatusMegabytes("VmHWM"));
    for (auto& [size, texture] : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
