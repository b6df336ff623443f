// The wait of one loading view for its store's reveal.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "Runtime/TaskHandle.h"
#include "UI/Components/ShownInWindow.h"
#include "UI/Startup/BootstrapLoadingStore.h"

namespace quorla::ui {

// Placed inside a loading view with the environment's store. While it is shown in a window with a
// store, one `waitAndReveal` of that store runs; it is cancelled when the item is hidden, moved
// out of its window, given another store or destroyed. Without a store nothing runs, so the view
// never reveals.
class BootstrapLoadingWait : public ShownInWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        quorla::ui::BootstrapLoadingStore* store READ store WRITE setStore NOTIFY storeChanged)

public:
    explicit BootstrapLoadingWait(QQuickItem* parent = nullptr);
    ~BootstrapLoadingWait() override;

    [[nodiscard]] BootstrapLoadingStore* store() const { return store_; }
    void setStore(BootstrapLoadingStore* store);

Q_SIGNALS:
    void storeChanged();

private:
    void restart();
    void cancel();

    QPointer<BootstrapLoadingStore> store_;
    std::optional<runtime::TaskHandle<void>> wait_;
};

}  // namespace quorla::ui
