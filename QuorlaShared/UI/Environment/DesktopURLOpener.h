// The desktop's own handler of links: the default browser, mail application and so on.
#pragma once

#include "UI/Environment/ExternalURLOpener.h"

namespace quorla::ui {

// Over QDesktopServices::openUrl, which answers whether a handler took the link; needs a
// QGuiApplication.
class DesktopURLOpener final : public ExternalURLOpener {
    Q_OBJECT

public:
    using ExternalURLOpener::ExternalURLOpener;

    bool open(const QUrl& url) override;
};

}  // namespace quorla::ui
