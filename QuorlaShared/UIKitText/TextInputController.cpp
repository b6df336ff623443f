/*
 * Text flows both ways through `kept` and `writeText`. The caller's text reaches the input through
 * `apply`, which the setters for the input, text, configuration, focus, submission and font face
 * all end in; the user's edits go through `commit`, which cleans the input's text and emits
 * `textCommitted`. `writing_` tells the controller's own writes from edits, and an active
 * composition stops either direction. Focus is brought in line separately, by a zero timer that
 * runs after the current update.
 */
#include "UIKitText/TextInputController.h"

#include <cmath>

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QQuickWindow>
#include <QTimer>

#include "UIKitText/QtConversion.h"
#include "UIKitText/TextInputFont.h"
#include "UIKitText/TextViewHeight.h"

namespace quorla::uikit_text {
namespace {

constexpr double kPlaceholderAlphaFactor = 0.3;
// The text view's top and bottom insets together.
constexpr double kTextViewVerticalInsets = 2 * 8.0;

// The input is read by property name, so the same code serves TextInput and TextEdit, whose C++
// classes are not public Qt API.
QString readString(const QQuickItem& input, const char* name) {
    return input.property(name).toString();
}

int readInt(const QQuickItem& input, const char* name) {
    return input.property(name).toInt();
}

}  // namespace

// `font_` is computed from `configuration_` and `fontFace_`, so both must stay declared before it
// in the class: members are initialised in declaration order.
TextInputController::TextInputController(QObject* parent)
    : QObject(parent),
      font_(textInputFont(configuration_.configuration().typography, fontFace_.face())) {}

void TextInputController::setInput(QQuickItem* input) {
    if (input_ == input) {
        return;
    }
    // Without this an input that was given up would go on scheduling focus passes when its window
    // changes.
    if (input_) {
        disconnect(input_, &QQuickItem::windowChanged, this, nullptr);
    }
    input_ = input;
    if (input_) {
        // `synchroniseFocus` does nothing while the input has no window, so entering one has to
        // trigger another pass.
        connect(input_, &QQuickItem::windowChanged, this,
                [this] { scheduleFocusSynchronisation(); });
    }
    Q_EMIT inputChanged();
    apply();
}

// Configurations cannot be compared, so every call signals a change; the font and the enabled
// state are compared on their own and signal only real changes.
void TextInputController::setConfiguration(const TextInputConfigurationValue& configuration) {
    configuration_ = configuration;
    Q_EMIT configurationChanged();
    updateFont();
    updateControlEnabled();
    apply();
}

void TextInputController::setText(const QString& text) {
    if (text_ != text) {
        text_ = text;
        Q_EMIT textChanged();
    }
    // Runs for an unchanged text too: a caller that refuses an edit by setting its old text again
    // gets the input reset to it.
    apply();
}

void TextInputController::setFocusBinding(const QVariant& focusBinding) {
    if (focusBinding_ != focusBinding) {
        focusBinding_ = focusBinding;
        Q_EMIT focusBindingChanged();
        // The binding is one half of `controlEnabled`, so a new value can switch the control on or
        // off.
        updateControlEnabled();
    }
    apply();
}

void TextInputController::setSubmission(TextInputSubmission* submission) {
    if (submission_ != submission) {
        submission_ = submission;
        Q_EMIT submissionChanged();
    }
    apply();
}

void TextInputController::setFontFace(const FontFaceValue& fontFace) {
    if (fontFace_ != fontFace) {
        fontFace_ = fontFace;
        Q_EMIT fontFaceChanged();
        updateFont();
    }
    apply();
}

void TextInputController::setMultiLine(bool multiLine) {
    if (multiLine_ != multiLine) {
        multiLine_ = multiLine;
        Q_EMIT multiLineChanged();
    }
}

void TextInputController::setSubmitsOnReturn(bool submitsOnReturn) {
    if (submitsOnReturn_ != submitsOnReturn) {
        submitsOnReturn_ = submitsOnReturn;
        Q_EMIT submitsOnReturnChanged();
    }
}

QColor TextInputController::caretColor() const {
    return toQColor(configuration_.configuration().colors.accent.defaultColor);
}

QColor TextInputController::backgroundColor() const {
    return toQColor(configuration_.configuration().colors.surface.defaultColor);
}

// A spacing of 18.4 gives 19, so five lines take 95 pixels, not 92.
double TextInputController::lineHeight() const {
    // What a laid-out line takes: the text layout rounds each line up to whole pixels, and the
    // font's fractional spacing would cap a view of five lines short of its fifth.
    return std::ceil(QFontMetricsF(font_).lineSpacing());
}

QVariantMap TextInputController::fitHeight(double used, double minimumHeight,
                                           const QVariant& maximumNumberOfLines) {
    // The very first call has no earlier answer to repeat, so it computes one even during a
    // composition.
    if (isComposing() && !lastFit_.isEmpty()) {
        return lastFit_;
    }
    // An undefined value arrives as an invalid variant. It, null and anything not convertible to
    // int mean no cap; `toInt` alone would turn them into a cap of 0 lines.
    const std::optional<int> lines = maximumNumberOfLines.canConvert<int>() &&
                                             maximumNumberOfLines.isValid() &&
                                             !maximumNumberOfLines.isNull()
                                         ? std::optional(maximumNumberOfLines.toInt())
                                         : std::nullopt;
    const TextViewHeight fit =
        TextViewHeight::fit(used, kTextViewVerticalInsets, lineHeight(), minimumHeight, lines);
    lastFit_ = {{QStringLiteral("height"), fit.height},
                {QStringLiteral("contentHeight"), fit.contentHeight},
                {QStringLiteral("showsScroller"), fit.showsScroller}};
    return lastFit_;
}

QColor TextInputController::textColor() const {
    return toQColor(configuration_.configuration().colors.text.primary);
}

QColor TextInputController::selectionColor() const {
    return toQColor(configuration_.configuration().colors.accent.defaultColor);
}

QColor TextInputController::selectedTextColor() const {
    return toQColor(configuration_.configuration().colors.accent.onAccent);
}

QColor TextInputController::placeholderColor() const {
    design_tokens::RGBAColor colour = configuration_.configuration().colors.text.primary;
    // Scales the colour's own alpha instead of replacing it: 0.8 becomes 0.24.
    colour.alpha *= kPlaceholderAlphaFactor;
    return toQColor(colour);
}

QString TextInputController::placeholderText() const {
    return QString::fromStdString(configuration_.configuration().placeholder.value_or(""));
}

QString TextInputController::identifier() const {
    return configuration_.accessibilityIdentifier();
}

QString TextInputController::accessibleName() const {
    return QString::fromStdString(configuration_.configuration().accessibilityLabel);
}

QString TextInputController::accessibleDescription() const {
    return QString::fromStdString(configuration_.configuration().accessibilityHint.value_or(""));
}

bool TextInputController::controlEnabled() const {
    // The type is checked first, as `toBool` would also read numbers and strings as a focus
    // request.
    return configuration_.isEnabled() ||
           (focusBinding_.typeId() == QMetaType::Bool && focusBinding_.toBool());
}

void TextInputController::commitEdit() {
    // Writing the input's text or selection raises its change handlers at once, while `writing_`
    // is still set; those calls end here.
    if (!writing_) {
        commit();
    }
}

bool TextInputController::handleKey(int key, int modifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (multiLine_) {
            // Enter on the number pad carries the keypad modifier. It is removed so that the key
            // compares as unmodified and submits like Return.
            return multiLineReturn(Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier);
        }
        // Counts as handled even where `returnPressed` does nothing, as in a disabled field or
        // during a composition.
        returnPressed();
        return true;
    }
    if (multiLine_ && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        // Shift+Tab may arrive as Backtab or as Tab with Shift; both go backward.
        return moveFocusOn(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier),
                           Qt::KeyboardModifiers(modifiers));
    }
    // The event is rebuilt because `matches` knows the platform's paste shortcuts. When `paste`
    // declines, the key goes on to the input.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    return event.matches(QKeySequence::Paste) && paste();
}

void TextInputController::activeFocusChanged() {
    if (!input_) {
        return;
    }
    const bool gained = input_->hasActiveFocus();
    // Committed before the focus signals below, so a caller reacting to the loss already has the
    // final text.
    if (!gained) {
        commit();
    }
    // Written only when the caller's value disagrees, so a focus change that the caller asked for
    // is not echoed back.
    if (focusBinding_.typeId() == QMetaType::Bool && focusBinding_.toBool() != gained) {
        Q_EMIT focusWritten(gained);
    }
    if (gained) {
        Q_EMIT focusGained();
    } else {
        Q_EMIT focusLost();
    }
}

void TextInputController::containerClicked() {
    if (input_ && input_->window() != nullptr) {
        input_->forceActiveFocus(Qt::MouseFocusReason);
    }
}

// Applied on every change of an input: prepare first, as a composition holds back the rest.
void TextInputController::apply() {
    // The callback holds guarded pointers: if the controller or the input is destroyed before the
    // submission, it answers false. Setting it again on each pass ties it to the current input.
    if (submission_) {
        submission_->setPrepare([controller = QPointer(this), input = input_] {
            return controller && input && controller->prepare();
        });
    }
    if (!input_ || isComposing()) {
        return;
    }
    // `kept` takes the input's present selection, so the caret stays where it was as far as the
    // new text reaches.
    writeText(kept(text_));
    scheduleFocusSynchronisation();
}

void TextInputController::commit() {
    if (!input_ || !configuration_.isEnabled() || isComposing()) {
        return;
    }
    const CommittedText committed = kept(readString(*input_, "text"));
    // The input shows the cleaned text before the caller hears of it.
    writeText(committed);
    const QString committedText = QString::fromStdString(committed.text);
    // Compared with the caller's text, not with what the input showed before. Once the caller has
    // written the text back, the further commits on Return and on focus loss stay silent.
    if (committedText != text_) {
        Q_EMIT textCommitted(committedText);
    }
}

void TextInputController::writeText(const CommittedText& committed) {
    const QString text = QString::fromStdString(committed.text);
    // Equal text returns before `select`, which leaves the user's selection untouched.
    if (isComposing() || readString(*input_, "text") == text) {
        return;
    }
    // Through the selection too: a text edit reports a new selection as a text change, which must
    // not commit the caller's own text cut to the limit.
    writing_ = true;
    // The text goes first: setting it moves the caret, and the selection was clamped to the new
    // text's length.
    input_->setProperty("text", text);
    // `select` takes an end, not a length: location 3 with length 2 selects 3 to 5, and length 0
    // leaves just a caret at 3.
    QMetaObject::invokeMethod(
        input_, "select", Q_ARG(int, committed.selection.location),
        Q_ARG(int, committed.selection.location + committed.selection.length));
    writing_ = false;
}

void TextInputController::returnPressed() {
    if (!input_ || !configuration_.isEnabled() || isComposing()) {
        return;
    }
    // Puts `textCommitted` ahead of `submitted`, so the caller submits the text as it stands now.
    commit();
    if ((multiLine_ || configuration_.configuration().resignsFirstResponderOnSubmit) &&
        input_->window() != nullptr) {
        // Ends editing at once: the focus change commits again and reports the focus lost before
        // the submission.
        input_->setFocus(false);
    }
    Q_EMIT submitted();
}

// A text edit would type a tab; the view passes the focus on instead, as a field does. With
// Control or Alt the key is the window's.
bool TextInputController::moveFocusOn(bool forward, Qt::KeyboardModifiers modifiers) {
    if (!input_ || (modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    QQuickItem* next = input_->nextItemInFocusChain(forward);
    // With no other item to move to, the key is still swallowed; otherwise the text edit would
    // insert a tab.
    if (next == nullptr || next == input_) {
        return true;
    }
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Pasted plain text is normalised before it replaces the selection; the whole text is then
// committed like a typed change. Answers false where the input's own paste applies.
bool TextInputController::paste() {
    if (!input_ || isComposing() || !configuration_.isEnabled()) {
        return false;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        return false;
    }
    // The pasted piece is normalised by itself here and once more within the whole text in
    // `commit`, so the normaliser meets its own output again.
    replaceSelection(QString::fromStdString(
        configuration_.configuration().normalizeText(data->text().toStdString())));
    return true;
}

// Return with no modifier submits when the view has a submit action; Shift or Alt with it, and
// Return without a submit action, break the line. During a preedit it does neither.
bool TextInputController::multiLineReturn(Qt::KeyboardModifiers modifiers) {
    if (modifiers == Qt::NoModifier && submitsOnReturn_) {
        returnPressed();
        return true;
    }
    // With Control or Meta held, Return is left to the input.
    if ((modifiers & ~(Qt::ShiftModifier | Qt::AltModifier)) != Qt::NoModifier) {
        return false;
    }
    if (input_ && !isComposing() && configuration_.isEnabled()) {
        replaceSelection(QStringLiteral("\n"));
    }
    // Handled even if nothing was inserted, so the text edit adds no line break of its own.
    return true;
}

// The selection replaced by `replacement` with the caret behind it, then committed like a typed
// change.
void TextInputController::replaceSelection(const QString& replacement) {
    // Needs an input that is enabled and not composing, which both callers check; otherwise the
    // final `commit` would return early and leave the change unreported. Replacing "bc" in
    // "abcdef" with "x" gives "axdef" with the caret at 2.
    const TextSelection replaced = selection();
    QString text = readString(*input_, "text");
    text.replace(replaced.location, replaced.length, replacement);
    // Covers both writes, as the text is not ready to commit until the caret is in place: `commit`
    // reads the caret to restore it after a cut.
    writing_ = true;
    input_->setProperty("text", text);
    input_->setProperty("cursorPosition", replaced.location + static_cast<int>(replacement.size()));
    writing_ = false;
    commit();
}

// True means the input's current text has just been committed; false means that it could not be.
bool TextInputController::prepare() {
    if (!input_ || !configuration_.isEnabled() || isComposing()) {
        return false;
    }
    commit();
    return true;
}

void TextInputController::scheduleFocusSynchronisation() {
    // Several changes in one turn share a single pass, which reads the binding as it stands when
    // the timer fires.
    if (focusSynchronisationPending_ || focusBinding_.typeId() != QMetaType::Bool) {
        return;
    }
    focusSynchronisationPending_ = true;
    // After the current update, as the caller's other bindings may still change this turn.
    QTimer::singleShot(0, this, [this, input = input_] {
        // Cleared before synchronising, so a change made by a handler of the resulting focus
        // signals can schedule a new pass.
        focusSynchronisationPending_ = false;
        if (input) {
            synchroniseFocus();
        }
    });
}

void TextInputController::synchroniseFocus() {
    if (input_->window() == nullptr || focusBinding_.typeId() != QMetaType::Bool) {
        return;
    }
    if (focusBinding_.toBool()) {
        if (controlEnabled_ && !input_->hasActiveFocus()) {
            // Also activates the focus scopes around the input, which `setFocus(true)` would not
            // do.
            input_->forceActiveFocus(Qt::OtherFocusReason);
        }
    } else if (input_->hasActiveFocus()) {
        input_->setFocus(false);
    }
}

bool TextInputController::isComposing() const {
    return input_ && input_->property("inputMethodComposing").toBool();
}

// Needs an input. With nothing selected, the caret counts as an empty selection at its position.
TextSelection TextInputController::selection() const {
    const int start = readInt(*input_, "selectionStart");
    const int end = readInt(*input_, "selectionEnd");
    if (start == end) {
        return {.location = readInt(*input_, "cursorPosition"), .length = 0};
    }
    return {.location = start, .length = end - start};
}

// Must run before the input is written, since it reads the live selection.
CommittedText TextInputController::kept(const QString& text) const {
    const TextInputConfiguration& configuration = configuration_.configuration();
    return TextInputCommit::commit(text.toStdString(), input_ ? selection() : TextSelection{},
                                   configuration.maxLength, configuration.normalizeText);
}

void TextInputController::updateFont() {
    QFont font = textInputFont(configuration_.configuration().typography, fontFace_.face());
    // `lineHeight` shares this signal, so an equal font spares the view a new layout pass.
    if (font != font_) {
        font_ = font;
        Q_EMIT fontChanged();
    }
}

void TextInputController::updateControlEnabled() {
    // The getter computes the state afresh; `controlEnabled_` holds the value last reported, which
    // shows whether there is a change to signal.
    const bool enabled = controlEnabled();
    if (enabled != controlEnabled_) {
        controlEnabled_ = enabled;
        Q_EMIT controlEnabledChanged();
    }
}

}  // namespace quorla::uikit_text
