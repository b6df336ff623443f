// The extensions' display preferences: the application group's five display values, read once.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "UI/DisplaySettings/PreviewDisplaySettings.h"

namespace quorla::ui {

// An in-memory copy that is never written back: what an extension's store changes lasts only as
// long as the snapshot.
class SharedDisplaySettingsSnapshot final : public PreviewDisplaySettings {
public:
    explicit SharedDisplaySettingsSnapshot(
        std::map<std::string, DisplaySettingsValue, std::less<>> copied) {
        values = std::move(copied);
    }
};

}  // namespace quorla::ui
