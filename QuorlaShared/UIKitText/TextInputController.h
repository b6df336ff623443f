// The logic behind the single-line text field and the multi-line text view: it keeps the caller's
// text, the QML text input and the caller's focus in step.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "UIKitText/FontFaceValue.h"
#include "UIKitText/TextInputCommit.h"
#include "UIKitText/TextInputConfigurationValue.h"
#include "UIKitText/TextInputSubmission.h"

namespace quorla::uikit_text {

// `UIKitTextField.qml` and `UIKitTextView.qml` set the inputs (`input` is their QtQuick TextInput
// or TextEdit) and call one action per handler. Every text passes through the configuration's
// normaliser and is cut to `maxLength` before the input shows it or `textCommitted` hands it to the
// caller; `text` itself changes only when the caller writes it back. While the input method holds a
// preedit nothing is written into the input, committed or submitted. `focusBinding` is undefined
// (focus not tracked) or a bool the caller keeps in step through `focusWritten`; the input follows
// it one loop turn after each change and after the input moves to another window. `multiLine` is
// the text view's: Return submits only with `submitsOnReturn`, the other newline keys always break
// the line, and submitting always ends editing. Main thread only.
class TextInputController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputConfigurationValue configuration READ configuration
                   WRITE setConfiguration NOTIFY configurationChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(
        QVariant focusBinding READ focusBinding WRITE setFocusBinding NOTIFY focusBindingChanged)
    Q_PROPERTY(quorla::uikit_text::TextInputSubmission* submission READ submission WRITE
                   setSubmission NOTIFY submissionChanged)
    Q_PROPERTY(quorla::uikit_text::FontFaceValue fontFace READ fontFace WRITE setFontFace NOTIFY
                   fontFaceChanged)
    Q_PROPERTY(QFont font READ font NOTIFY fontChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY configurationChanged)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor NOTIFY configurationChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor NOTIFY configurationChanged)
    Q_PROPERTY(QColor selectedTextColor READ selectedTextColor NOTIFY configurationChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY configurationChanged)
    Q_PROPERTY(QString identifier READ identifier NOTIFY configurationChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY configurationChanged)
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription NOTIFY configurationChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY configurationChanged)
    Q_PROPERTY(bool controlEnabled READ controlEnabled NOTIFY controlEnabledChanged)
    Q_PROPERTY(double minimumHeight READ minimumHeight CONSTANT)
    Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine NOTIFY multiLineChanged)
    Q_PROPERTY(bool submitsOnReturn READ submitsOnReturn WRITE setSubmitsOnReturn NOTIFY
                   submitsOnReturnChanged)
    Q_PROPERTY(QColor caretColor READ caretColor NOTIFY configurationChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY configurationChanged)
    Q_PROPERTY(double lineHeight READ lineHeight NOTIFY fontChanged)

public:
    explicit TextInputController(QObject* parent = nullptr);

    [[nodiscard]] QQuickItem* input() const { return input_; }
    void setInput(QQuickItem* input);
    [[nodiscard]] const TextInputConfigurationValue& configuration() const {
        return configuration_;
    }
    void setConfiguration(const TextInputConfigurationValue& configuration);
    [[nodiscard]] const QString& text() const { return text_; }
    void setText(const QString& text);
    [[nodiscard]] const QVariant& focusBinding() const { return focusBinding_; }
    void setFocusBinding(const QVariant& focusBinding);
    [[nodiscard]] TextInputSubmission* submission() const { return submission_; }
    void setSubmission(TextInputSubmission* submission);
    [[nodiscard]] const FontFaceValue& fontFace() const { return fontFace_; }
    void setFontFace(const FontFaceValue& fontFace);

    [[nodiscard]] const QFont& font() const { return font_; }
    [[nodiscard]] QColor textColor() const;
    // `text.primary` at 30 % of its alpha.
    [[nodiscard]] QColor placeholderColor() const;
    // Selected text: on the accent in its own text colour, the pairing of a prominent button.
    [[nodiscard]] QColor selectionColor() const;
    [[nodiscard]] QColor selectedTextColor() const;
    [[nodiscard]] QString placeholderText() const;
    [[nodiscard]] QString identifier() const;
    [[nodiscard]] QString accessibleName() const;
    [[nodiscard]] QString accessibleDescription() const;
    [[nodiscard]] bool readOnly() const { return !configuration_.isEnabled(); }
    // Enabled, or holding the caller's focus: a disabled field that has focus keeps it but
    // refuses typing.
    [[nodiscard]] bool controlEnabled() const;
    [[nodiscard]] static double minimumHeight() { return 48; }
    [[nodiscard]] bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);
    [[nodiscard]] bool submitsOnReturn() const { return submitsOnReturn_; }
    void setSubmitsOnReturn(bool submitsOnReturn);
    // `accent.default` and `surface.default`.
    [[nodiscard]] QColor caretColor() const;
    [[nodiscard]] QColor backgroundColor() const;
    // The font's line spacing.
    [[nodiscard]] double lineHeight() const;

    // The text view's height for its text's laid-out height `used` (insets of 8 above and below);
    // a map of "height", "contentHeight" and "showsScroller". While a preedit is active it answers
    // what it answered last, so the view keeps its size. `maximumNumberOfLines` is an int or
    // undefined (no cap).
    Q_INVOKABLE QVariantMap fitHeight(double used, double minimumHeight,
                                      const QVariant& maximumNumberOfLines);

    // The input's text changed by the user: commit it.
    Q_INVOKABLE void commitEdit();
    // Answers whether the key was handled: Return and Enter submit, the paste shortcut pastes
    // normalised plain text, Tab and Shift+Tab leave a text view; every other key is the input's
    // own.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    Q_INVOKABLE void activeFocusChanged();
    // A click on the field's empty area around the input focuses the input.
    Q_INVOKABLE void containerClicked();

Q_SIGNALS:
    void inputChanged();
    void configurationChanged();
    void textChanged();
    void focusBindingChanged();
    void submissionChanged();
    void fontFaceChanged();
    void fontChanged();
    void controlEnabledChanged();
    void multiLineChanged();
    void submitsOnReturnChanged();
    void textCommitted(const QString& text);
    void focusWritten(bool focused);
    void submitted();
    void focusGained();
    void focusLost();

private:
    void apply();
    void commit();
    void writeText(const CommittedText& committed);
    void returnPressed();
    [[nodiscard]] bool paste();
    [[nodiscard]] bool moveFocusOn(bool forward, Qt::KeyboardModifiers modifiers);
    [[nodiscard]] bool multiLineReturn(Qt::KeyboardModifiers modifiers);
    void replaceSelection(const QString& replacement);
    [[nodiscard]] bool prepare();
    void scheduleFocusSynchronisation();
    void synchroniseFocus();
    [[nodiscard]] bool isComposing() const;
    [[nodiscard]] TextSelection selection() const;
    [[nodiscard]] CommittedText kept(const QString& text) const;
    void updateFont();
    void updateControlEnabled();

    QPointer<QQuickItem> input_;
    TextInputConfigurationValue configuration_;
    QString text_;
    QVariant focusBinding_;
    QPointer<TextInputSubmission> submission_;
    FontFaceValue fontFace_;
    QFont font_;
    bool controlEnabled_ = true;
    bool focusSynchronisationPending_ = false;
    bool multiLine_ = false;
    bool submitsOnReturn_ = false;
    // Set while the controller itself writes the input, whose change is then no edit to commit.
    bool writing_ = false;
    QVariantMap lastFit_;
};

}  // namespace quorla::uikit_text
