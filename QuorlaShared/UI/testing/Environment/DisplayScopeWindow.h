// A display settings scope at the root of an offscreen window, over a store the test drives.
#pragma once

#include <memory>
#include <string>

#include <QQuickItem>
#include <QString>
#include <QVariantMap>

#include "UI/DisplaySettings/DisplaySettingsStore.h"
#include "UI/Environment/DisplaySettingsScope.h"
#include "UI/Environment/Env.h"
#include "UI/testing/Environment/FakeColorSchemeSource.h"
#include "UI/testing/Environment/FakePreferredLanguages.h"
#include "UI/testing/RecordingDisplaySettings.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::ui::testing {

// The store reads the same fake languages as the scope. `show(content)` loads
// "import QtQuick / import Quorla.UI / Item { DisplaySettingsScope { <content> } }" with the
// scope filling the root, the root's properties from `properties`; items are found by objectName.
class DisplayScopeWindow {
public:
    DisplayScopeWindow();
    ~DisplayScopeWindow();

    void show(const QString& content, const QVariantMap& properties = {}, int width = 320,
              int height = 120);

    [[nodiscard]] DisplaySettingsScope* scope() const;
    [[nodiscard]] QQuickItem* item(const QString& objectName) const;
    // The environment an item below the scope reads.
    [[nodiscard]] Env* envOf(const QString& objectName) const { return Env::of(item(objectName)); }
    [[nodiscard]] uikit_text::testing::QmlTestWindow& window() const { return *window_; }

    std::shared_ptr<RecordingDisplaySettings> settings =
        std::make_shared<RecordingDisplaySettings>();
    FakeColorSchemeSource colorSchemes;
    FakePreferredLanguages languages;
    // Made on first use, so a test may store values first.
    [[nodiscard]] DisplaySettingsStore& store();

private:
    std::unique_ptr<DisplaySettingsStore> store_;
    std::unique_ptr<uikit_text::testing::QmlTestWindow> window_;
};

}  // namespace quorla::ui::testing
