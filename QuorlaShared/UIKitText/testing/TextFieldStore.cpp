/*
 * Plays the owner of a text field's state: each commit or focus change the field signals is
 * recorded, stored and written back through the same setters a test calls directly.
 */
#include "UIKitText/testing/TextFieldStore.h"

#include <QVariant>

namespace quorla::uikit_text::testing {

TextFieldStore::TextFieldStore(QQuickItem* field)
    : text(field->property("text").toString()), field_(field) {
    // The signals are matched by name at run time, because the static type QQuickItem does not
    // declare them.
    connect(field, SIGNAL(textCommitted(QString)), this, SLOT(onTextCommitted(QString)));
    connect(field, SIGNAL(focusWritten(bool)), this, SLOT(onFocusWritten(bool)));
    connect(field, SIGNAL(submitted()), this, SLOT(onSubmitted()));
    connect(field, SIGNAL(focusGained()), this, SLOT(onFocusGained()));
    connect(field, SIGNAL(focusLost()), this, SLOT(onFocusLost()));
}

void TextFieldStore::setText(const QString& newText) {
    text = newText;
    field_->setProperty("text", text);
}

void TextFieldStore::setFocused(std::optional<bool> newFocused) {
    focused = newFocused;
    // An empty optional becomes an invalid QVariant, so the field can tell "no binding" from
    // false.
    field_->setProperty("focusBinding", focused ? QVariant(*focused) : QVariant());
}

void TextFieldStore::onTextCommitted(const QString& committed) {
    // Recorded before the write-back, so events that the write itself causes come later in the
    // list.
    events.push_back("commit " + committed.toStdString());
    setText(committed);
}

void TextFieldStore::onFocusWritten(bool written) {
    events.push_back(written ? "focus true" : "focus false");
    setFocused(written);
}

void TextFieldStore::onSubmitted() {
    events.emplace_back("submitted");
}

void TextFieldStore::onFocusGained() {
    events.emplace_back("focusGained");
}

void TextFieldStore::onFocusLost() {
    events.emplace_back("focusLost");
}

}  // namespace quorla::uikit_text::testing
