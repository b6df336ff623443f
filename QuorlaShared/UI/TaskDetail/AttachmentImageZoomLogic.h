// The zoom of a page of the attachment image viewer: how its image fits, how far a pinch or a
// double click scales it and how large its scrolled content is.
#pragma once

namespace quorla::ui {

struct ZoomSize {
    double width = 0;
    double height = 0;

    bool operator==(const ZoomSize&) const = default;
};

namespace AttachmentImageZoomLogic {

inline constexpr double minimumScale = 1.0;
inline constexpr double maximumScale = 5.0;
inline constexpr double doubleClickScale = 2.5;

// The image scaled to fit the container, aspect kept; the container's size when either has no
// area (no image is a zero size).
[[nodiscard]] ZoomSize fittedSize(ZoomSize image, ZoomSize container);
// The scale drawn: the committed one times the live pinch, within 1 to 5.
[[nodiscard]] double effectiveScale(double committed, double magnification);
// A double click zooms out from above 1.01, else in to 2.5.
[[nodiscard]] double doubleTapScale(double committed);
// What a pinch ending at `magnification` leaves committed.
[[nodiscard]] double committedScale(double committed, double magnification);
// The scrolled area: the scaled image, at least the container.
[[nodiscard]] ZoomSize contentSize(ZoomSize container, ZoomSize fitted, double scale);

}  // namespace AttachmentImageZoomLogic

// The zoom that stays in force between gestures on one page; 1 is fitted.
struct MacAttachmentImageZoom {
    double committedScale = 1.0;

    bool operator==(const MacAttachmentImageZoom&) const = default;
};

}  // namespace quorla::ui
