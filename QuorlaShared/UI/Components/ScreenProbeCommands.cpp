/*
 * Turns one line of JSON into a command and plays it into a Qt Quick window as synthetic mouse,
 * wheel and key events. Parsing checks only the shape of the line; an item or key name is looked
 * up when the command is applied, against the item tree of that moment. Events go to the window
 * rather than to an item, so Qt Quick itself picks the receiver by position or focus. They are
 * sent, not posted: the handlers they call directly have run before the result is returned.
 */
#include "UI/Components/ScreenProbeCommands.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>

#include <optional>

namespace quorla::ui {
namespace {

// The first visible item of that name whose centre lies inside the window, in tree order.
QQuickItem* probeTarget(QQuickItem* item, const QString& id, const QRectF& windowArea) {
    // An item's visibility in Qt Quick includes that of its parents, so nothing below a hidden
    // item can match and the whole branch is skipped.
    if (!item->isVisible()) {
        return nullptr;
    }
    // A match with its centre outside does not end the search. In a window 300 high, an item at y
    // 290 with height 40 has its centre at 310 and is passed over, and a later item of the same
    // name can still be found.
    if (item->objectName() == id &&
        windowArea.contains(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)))) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = probeTarget(child, id, windowArea)) {
            return found;
        }
    }
    return nullptr;
}

// Input events carry increasing times, so two clicks far apart in the test are never taken for
// a double click by their timestamps alone.
quint64 probeEventTime() {
    return static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
}

void sendProbeMouse(QQuickWindow& window, QEvent::Type type, QPointF position,
                    Qt::MouseButtons buttons) {
    // `buttons` is the state after the event, so a release passes none there while still naming
    // the left button as its cause.
    QMouseEvent event(type, position, position, window.mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    event.setTimestamp(probeEventTime());
    QCoreApplication::sendEvent(&window, &event);
}

// The scene position of the centre of the first shown item of that name inside the window.
std::optional<QPointF> probeCentre(QQuickWindow& window, const std::string& id) {
    QQuickItem* item = probeTarget(window.contentItem(), QString::fromStdString(id),
                                   QRectF(0, 0, window.width(), window.height()));
    if (item == nullptr) {
        return std::nullopt;
    }
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

bool deliverClick(QQuickWindow& window, const std::string& id) {
    const std::optional<QPointF> found = probeCentre(window, id);
    if (!found) {
        return false;
    }
    const QPointF centre = *found;
    // The move comes first, as with a real pointer, so hover handling sees the pointer arrive
    // before the press.
    sendProbeMouse(window, QEvent::MouseMove, centre, Qt::NoButton);
    sendProbeMouse(window, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendProbeMouse(window, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    return true;
}

// The pixel delta stays empty and the angle delta carries the step: -120 eighths of a degree is 15
// degrees. True means that the event was sent, not that a view scrolled.
bool deliverWheel(QQuickWindow& window, const std::string& id) {
    const std::optional<QPointF> centre = probeCentre(window, id);
    if (!centre) {
        return false;
    }
    // One notch of a wheel turned toward the user.
    QWheelEvent event(*centre, window.mapToGlobal(*centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(probeEventTime());
    QCoreApplication::sendEvent(&window, &event);
    return true;
}

void sendProbeKey(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers,
                  const QString& text) {
    // Modifiers travel only as flags on the event: "Ctrl+A" sends a press and a release of A, with
    // no press of Ctrl itself.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        event.setTimestamp(probeEventTime());
        QCoreApplication::sendEvent(&window, &event);
    }
}

void deliverText(QQuickWindow& window, const std::string& text) {
    // Going by code points keeps a character outside the basic plane in one key event instead of
    // splitting its surrogate pair. "a" and "A" share one key code and differ only in their text.
    for (const char32_t codePoint : QString::fromStdString(text).toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        // Letters and digits of the basic set have keys of their own; anything else is text.
        const int key = codePoint < 0x80 && QChar(codePoint).isLetterOrNumber()
                            ? static_cast<int>(QChar(codePoint).toUpper().unicode())
                            : static_cast<int>(Qt::Key_unknown);
        sendProbeKey(window, key, Qt::NoModifier, character);
    }
}

bool deliverKey(QQuickWindow& window, const std::string& name) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name));
    // An empty name gives a count of 0, and a sequence of two chords such as "Ctrl+K, Ctrl+C" a
    // count of 2; both are refused.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return false;
    }
    sendProbeKey(window, sequence[0].key(), sequence[0].keyboardModifiers(), QString());
    return true;
}

}  // namespace

std::optional<ProbeCommand> parseProbeCommand(std::string_view line) {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
    // Text that is not valid JSON gives a null document, which is no object. The size check makes
    // begin() the one member, so it can be read without a further test.
    if (!document.isObject() || document.object().size() != 1) {
        return std::nullopt;
    }
    const QString name = document.object().begin().key();
    const QJsonValue value = document.object().begin().value();
    // Without this, {"click":5} would become a click on an empty name.
    if (!value.isString()) {
        return std::nullopt;
    }
    const std::string argument = value.toString().toStdString();
    if (name == QLatin1String("click")) {
        return ProbeClick{argument};
    }
    if (name == QLatin1String("text")) {
        return ProbeText{argument};
    }
    if (name == QLatin1String("key")) {
        return ProbeKey{argument};
    }
    if (name == QLatin1String("wheel")) {
        return ProbeWheel{argument};
    }
    return std::nullopt;
}

bool applyProbeCommand(QQuickWindow& window, const ProbeCommand& command) {
    if (const auto* clicked = std::get_if<ProbeClick>(&command)) {
        return deliverClick(window, clicked->id);
    }
    if (const auto* typed = std::get_if<ProbeText>(&command)) {
        deliverText(window, typed->text);
        return true;
    }
    if (const auto* wheeled = std::get_if<ProbeWheel>(&command)) {
        return deliverWheel(window, wheeled->id);
    }
    // The branches above leave only ProbeKey. An alternative added to the variant without a branch
    // of its own would make this std::get throw.
    return deliverKey(window, std::get<ProbeKey>(command).name);
}

}  // namespace quorla::ui
