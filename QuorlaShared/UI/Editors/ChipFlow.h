// The flow of the editors' chips: side by side, wrapping onto a new line when the width runs out.
#pragma once

#include <optional>
#include <vector>

namespace quorla::ui {

struct ChipFlowSize {
    double width = 0;
    double height = 0;

    bool operator==(const ChipFlowSize&) const = default;
};

struct ChipFlowPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ChipFlowPoint&) const = default;
};

// Where each child goes (its top-leading corner) and the size of all lines together.
struct ChipFlowPlacement {
    std::vector<ChipFlowPoint> positions;
    ChipFlowSize size;

    bool operator==(const ChipFlowPlacement&) const = default;
};

namespace ChipFlow {

// Lines of children in order, `spacing` between neighbours and between lines; no width is
// unbounded. A line's first child is never moved, so one wider than the width sits alone at x 0
// and the reported width exceeds the width; a child ending exactly at the width stays on its line.
[[nodiscard]] ChipFlowPlacement layout(const std::vector<ChipFlowSize>& childSizes,
                                       std::optional<double> proposedWidth, double spacing);

}  // namespace ChipFlow
}  // namespace quorla::ui
