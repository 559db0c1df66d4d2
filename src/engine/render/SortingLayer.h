#pragma once

#include <string>
#include <string_view>

/// One of the layers that `layers.xml` lists, back to front. A blank one stands for "Default".
class SortingLayer {
public:
    SortingLayer() = default;
    /// Throws when the content has no such layer.
    explicit SortingLayer(std::string_view name);

    bool IsBlank() const { return rank == kBlank; }
    /// Higher is nearer the player.
    int Rank() const;
    const std::string& Name() const;

private:
    static constexpr int kBlank = -1;

    int rank = kBlank;
};

bool ParseField(std::string_view text, SortingLayer& value);
