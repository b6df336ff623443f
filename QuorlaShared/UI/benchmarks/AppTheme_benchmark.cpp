// Time of building a theme whose custom accent is corrected in both schemes: two full contrast
// searches, as the display settings scope pays on every store change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UI/Theme/AppTheme.h"

namespace {

using quorla::design_tokens::SurfacePalette;
using quorla::design_tokens::ThemeColorScheme;
using quorla::design_tokens::ThemeMode;
using quorla::ui::AccentPreference;

// A mid grey, unreadable on the light canvas and on the dark default surface of neutral.
AccentPreference correctedGrey() {
    return AccentPreference::srgb(quorla::ui::SRGBAccentColor::make(0.5, 0.5, 0.5).value());
}

void BM_MakeAppThemeCorrectingBothSchemes(benchmark::State& state) {
    const AccentPreference accent = correctedGrey();
    const auto theme =
        quorla::ui::makeAppTheme(ThemeMode::dark, SurfacePalette::neutral, std::nullopt,
                                 quorla::ui::DynamicTypeSize::large, accent, std::nullopt);
    const auto grey = quorla::design_tokens::RGBAColor{.red = 0.5, .green = 0.5, .blue = 0.5};
    if (theme.colors.accent.defaultColor == grey || theme.filledActionAccent.defaultColor == grey) {
        state.SkipWithError("the accent needs no correction in one scheme");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            quorla::ui::makeAppTheme(ThemeMode::dark, SurfacePalette::neutral, std::nullopt,
                                     quorla::ui::DynamicTypeSize::large, accent, std::nullopt));
    }
}
BENCHMARK(BM_MakeAppThemeCorrectingBothSchemes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
