/*
 * Drives an emoji picker through a text field that receives what is typed or picked. Changes of
 * the flags queue a step that focuses the field or ends editing, while the field's text and focus
 * handlers can end the presentation themselves. Both directions meet in `isPresented_`, which is
 * cleared before the focus is given up so that the dismissal is reported once.
 */
#include "UIKitText/Emoji/EmojiPickerController.h"

#include <QTimer>

#include "Domain/Text/GraphemeLogic.h"
#include "UIKitText/Emoji/RgiEmoji.h"

namespace quorla::uikit_text {

EmojiPickerController::EmojiPickerController(QObject* parent) : QObject(parent) {}

void EmojiPickerController::setField(QQuickItem* field) {
    if (field_ != field) {
        field_ = field;
        Q_EMIT fieldChanged();
    }
}

void EmojiPickerController::setIsPresented(bool isPresented) {
    if (isPresented_ != isPresented) {
        isPresented_ = isPresented;
        Q_EMIT isPresentedChanged();
    }
    // Queued even when the flag is unchanged, so a caller writing the same value again still
    // brings the focus into line.
    schedulePresentation();
}

void EmojiPickerController::setIsEnabled(bool isEnabled) {
    if (isEnabled_ != isEnabled) {
        isEnabled_ = isEnabled;
        Q_EMIT isEnabledChanged();
    }
    schedulePresentation();
}

void EmojiPickerController::setIsValidEmoji(const EmojiValidatorValue& isValidEmoji) {
    isValidEmoji_ = isValidEmoji;
    Q_EMIT isValidEmojiChanged();
}

const QStringList& EmojiPickerController::emoji() {
    return rgiEmoji();
}

void EmojiPickerController::fieldTextChanged() {
    // Text still being composed is left alone, as clearing it would break off the input method's
    // work.
    if (!field_ || !isEnabled_ || !isPresented_ ||
        field_->property("inputMethodComposing").toBool()) {
        return;
    }
    const QString text = field_->property("text").toString();
    if (text.isEmpty()) {
        return;
    }
    // Cleared before the check, so rejected text doesn't stay and join the next entry. The change
    // this causes arrives with empty text and returns above.
    field_->setProperty("text", QString());
    const std::string candidate = text.toStdString();
    // Counts graphemes and not code points, since one emoji can be a sequence of several.
    if (domain::GraphemeLogic::countGraphemes(candidate) != 1 ||
        !isValidEmoji_.accepts(candidate)) {
        return;
    }
    // Written first: the loss of focus in `endEditing` can call `fieldFocusChanged`, which would
    // otherwise write the dismissal a second time.
    writePresented(false);
    endEditing();
    Q_EMIT selected(text);
}

void EmojiPickerController::fieldFocusChanged() {
    if (isEditing()) {
        return;
    }
    // Focus lost for any reason, such as a click elsewhere, also dismisses the picker.
    setPaletteOpen(false);
    if (isPresented_) {
        writePresented(false);
    }
}

// The flags as they are now travel with the step; it acts only if they still hold then.
void EmojiPickerController::schedulePresentation() {
    const bool show = isPresented_ && isEnabled_;
    QTimer::singleShot(0, this, [this, field = field_, show] {
        // The field may have been destroyed, replaced or taken out of its window since the step
        // was queued.
        if (field && field_ == field && field->window() != nullptr) {
            present(show);
        }
    });
}

void EmojiPickerController::present(bool show) {
    if (isPresented_) {
        // Drops a step that a later change has overtaken. If the picker is presented and then
        // disabled in one turn, the first step carries true and stops here, and the second carries
        // false and ends editing.
        if (show != isEnabled_) {
            return;
        }
        if (!show) {
            endEditing();
        } else if (!isEditing()) {
            field_->setProperty("text", QString());
            field_->forceActiveFocus(Qt::OtherFocusReason);
            // Opens the palette only if the field really got the focus, since picks are typed into
            // it.
            setPaletteOpen(field_->hasActiveFocus());
        }
        return;
    }
    if (!show) {
        endEditing();
    }
}

// As a binding the caller keeps: the caller writes the flag back, and until then it reads so here.
void EmojiPickerController::writePresented(bool presented) {
    isPresented_ = presented;
    Q_EMIT isPresentedChanged();
    Q_EMIT presentedWritten(presented);
}

void EmojiPickerController::endEditing() {
    setPaletteOpen(false);
    if (isEditing()) {
        field_->setFocus(false);
    }
}

void EmojiPickerController::setPaletteOpen(bool open) {
    if (paletteOpen_ != open) {
        paletteOpen_ = open;
        Q_EMIT paletteOpenChanged();
    }
}

bool EmojiPickerController::isEditing() const {
    return field_ && field_->hasActiveFocus();
}

}  // namespace quorla::uikit_text
