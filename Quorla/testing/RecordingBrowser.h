// The system browser of one person for a test: `xdg-open <url>` (and $BROWSER) only writes the
// URL down, and the test's scripted browser then does what the person does on the page.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "UI/testing/ProbedProgram.h"

namespace quorla::app::testing {

class RecordingBrowser {
public:
    // With `user`, its folder is that user's, for an app that runs as them. Throws
    // std::runtime_error when the script cannot be written or given.
    explicit RecordingBrowser(const std::optional<ui::testing::ProgramUser>& user = std::nullopt);

    // What the app's environment sets so that it opens pages here.
    [[nodiscard]] std::vector<std::pair<QString, QString>> environment() const;

    // The first page the app opened, once it has within `timeoutMilliseconds`.
    [[nodiscard]] std::optional<std::string> awaitOpenedPage(int timeoutMilliseconds) const;

private:
    [[nodiscard]] QString opened() const { return folder_.filePath("opened"); }

    QTemporaryDir folder_;
};

}  // namespace quorla::app::testing
