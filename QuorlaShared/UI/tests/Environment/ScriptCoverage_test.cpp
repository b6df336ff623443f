// The machine's fonts cover every script the catalogs hold: text in each locale draws glyphs, not
// the boxes of a missing glyph.
#include <gtest/gtest.h>

#include <string>

#include <QGlyphRun>
#include <QTextLayout>

#include "L10n/Catalogs/AppShell/AppShellCatalog.h"
#include "UI/Theme/AppTheme.h"
#include "UIKitText/QtConversion.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

TEST(ScriptCoverageTest, EveryLocalesTextDrawsGlyphsInTheThemesFont) {
    const QFont font = uikit_text::toQFont(defaultAppTheme().typography.body());
    for (const AppLocale locale : l10n::allCases) {
        SCOPED_TRACE(std::string(domain::toRawValue(locale)));
        // Texts every locale of the catalog gives in its own words.
        const QString text = QString::fromStdString(
            l10n::AppShell::Route::backLabel(locale) + " " +
            l10n::AppShell::TaskDetail::stepperIncreaseAccessibilityLabel(locale, "1"));
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();

        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            for (const quint32 glyph : run.glyphIndexes()) {
                ++glyphs;
                EXPECT_NE(glyph, 0U) << "a box in " << text.toStdString() << " ("
                                     << run.rawFont().familyName().toStdString() << ")";
            }
        }
        EXPECT_GT(glyphs, 0);
    }
}

}  // namespace
}  // namespace quorla::ui
