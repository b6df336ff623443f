#include "UI/Components/PhotoPickerItem.h"

namespace quorla::ui {

QCoro::Task<std::optional<QByteArray>> PhotoPickerItem::loadBytes() const {
    // The source lives as long as this load, whatever happens to the item meanwhile.
    const std::shared_ptr<PhotoPickerItemSource> source = source_;
    if (!source) {
        co_return std::nullopt;
    }
    co_return co_await source->loadBytes();
}

}  // namespace quorla::ui
