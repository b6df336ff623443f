// The logic behind the emoji picker: a hidden field that the palette (or the keyboard) types into,
// from which one accepted emoji ends the presentation.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "UIKitText/Emoji/EmojiValidatorValue.h"

namespace quorla::uikit_text {

// `UIKitEmojiPicker.qml` sets the inputs (`field` is its hidden TextInput) and calls one action
// per handler. One loop turn after each change of `isPresented` or `isEnabled` the presentation
// step focuses the field and opens the palette, or gives the focus up, as the flags then are.
// Text in the field is taken out at once: one user-perceived character that `isValidEmoji`
// accepts writes the presentation false, ends editing and is `selected`; anything else is
// dropped. Main thread only.
class EmojiPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setIsPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(quorla::uikit_text::EmojiValidatorValue isValidEmoji READ isValidEmoji WRITE
                   setIsValidEmoji NOTIFY isValidEmojiChanged)
    Q_PROPERTY(bool paletteOpen READ paletteOpen NOTIFY paletteOpenChanged)
    Q_PROPERTY(QStringList emoji READ emoji CONSTANT)

public:
    explicit EmojiPickerController(QObject* parent = nullptr);

    [[nodiscard]] QQuickItem* field() const { return field_; }
    void setField(QQuickItem* field);
    [[nodiscard]] bool isPresented() const { return isPresented_; }
    void setIsPresented(bool isPresented);
    [[nodiscard]] bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool isEnabled);
    [[nodiscard]] const EmojiValidatorValue& isValidEmoji() const { return isValidEmoji_; }
    void setIsValidEmoji(const EmojiValidatorValue& isValidEmoji);
    [[nodiscard]] bool paletteOpen() const { return paletteOpen_; }
    [[nodiscard]] static const QStringList& emoji();

    // The field's text changed.
    Q_INVOKABLE void fieldTextChanged();
    Q_INVOKABLE void fieldFocusChanged();

Q_SIGNALS:
    void fieldChanged();
    void isPresentedChanged();
    void isEnabledChanged();
    void isValidEmojiChanged();
    void paletteOpenChanged();
    void presentedWritten(bool presented);
    void selected(const QString& emoji);

private:
    void schedulePresentation();
    void present(bool show);
    void writePresented(bool presented);
    void endEditing();
    void setPaletteOpen(bool open);
    [[nodiscard]] bool isEditing() const;

    QPointer<QQuickItem> field_;
    bool isPresented_ = false;
    bool isEnabled_ = true;
    EmojiValidatorValue isValidEmoji_;
    bool paletteOpen_ = false;
};

}  // namespace quorla::uikit_text
