// A link opener for tests: keeps every link it is given and answers as the test says.
#pragma once

#include <vector>

#include <QUrl>

#include "UI/Environment/ExternalURLOpener.h"

namespace quorla::ui::testing {

class RecordingURLOpener final : public ExternalURLOpener {
public:
    bool open(const QUrl& url) override {
        opened.push_back(url);
        return accepts;
    }

    std::vector<QUrl> opened;
    // What every `open` answers: whether something took the link.
    bool accepts = true;
};

}  // namespace quorla::ui::testing
