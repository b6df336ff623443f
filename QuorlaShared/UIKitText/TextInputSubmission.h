// The link between a text input and a separate submit control: a press first commits the input.
#pragma once

#include <functional>

#include <QtQml/qqmlregistration.h>
#include <QJSValue>
#include <QObject>

namespace quorla::uikit_text {

// A screen creates one per input in C++ and hands it to the input and to its submit control. The
// input installs `prepare` each time it applies its configuration, holding itself weakly, so a
// prepare whose input is gone answers false. Main thread only.
class TextInputSubmission : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen creates its submissions in C++.")

public:
    using Prepare = std::function<bool()>;

    explicit TextInputSubmission(QObject* parent = nullptr);

    // Replaces the previous prepare.
    void setPrepare(Prepare prepare);

    // Runs `action` once when a prepare is installed and answers true (after committing the
    // input's text); otherwise does nothing.
    void submit(const std::function<void()>& action);

    // The same for a QML function; anything that is not callable is never called.
    Q_INVOKABLE void submit(const QJSValue& action);

private:
    Prepare prepare_;
};

}  // namespace quorla::uikit_text
