/*
 * Stands in for the screen that owns a picker's presentation: each write the picker announces is
 * recorded and then set back on it.
 */
#include "UIKitText/testing/EmojiPickerStore.h"

namespace quorla::uikit_text::testing {

EmojiPickerStore::EmojiPickerStore(QQuickItem* picker) : picker_(picker) {
    // Connected by name at run time, so no C++ header for the picker's type is needed.
    connect(picker, SIGNAL(presentedWritten(bool)), this, SLOT(onPresentedWritten(bool)));
    connect(picker, SIGNAL(selected(QString)), this, SLOT(onSelected(QString)));
}

void EmojiPickerStore::setPresented(bool presented) {
    if (picker_) {
        picker_->setProperty("isPresented", presented);
    }
}

void EmojiPickerStore::onPresentedWritten(bool presented) {
    // Recorded first, so entries caused by the property write come after it.
    events.push_back(presented ? "presented true" : "presented false");
    setPresented(presented);
}

void EmojiPickerStore::onSelected(const QString& emoji) {
    events.push_back("selected " + emoji.toStdString());
}

}  // namespace quorla::uikit_text::testing
