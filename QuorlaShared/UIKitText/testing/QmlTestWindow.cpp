/*
 * Hosts one QML item in a real window and lets a test act on it as a user would. The constructor
 * loads the document, fits the window to the item's implicit height and waits until the window is
 * active, because text goes to the item that has the active focus. Typing, composing and
 * committing all end in sendInputMethodEvent, while pasting uses the clipboard and a key press. A
 * snapshot waits for a rendered frame, checks the picture and saves it when a folder is set.
 */
#include "UIKitText/testing/QmlTestWindow.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QList>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QUrl>
#include <QtPlugin>
#include <QtTest/QTest>

#include <gtest/gtest.h>

// Every test that creates a field links the module's static plugin through this file.
Q_IMPORT_QML_PLUGIN(Quorla_UIKitTextPlugin)

namespace quorla::uikit_text::testing {
namespace {

// Collects every match instead of stopping at the first, so that findByIdentifier can tell a
// duplicate from a single item.
void collectByIdentifier(QQuickItem* item, const QString& identifier, QList<QQuickItem*>& found) {
    if (item->objectName() == identifier) {
        found.append(item);
    }
    for (QQuickItem* child : item->childItems()) {
        collectByIdentifier(child, identifier, found);
    }
}

bool isOneColour(const QImage& picture) {
    if (picture.isNull()) {
        // A grab that failed counts as nothing drawn, which makes snapshot report it.
        return true;
    }
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Writes a two-line document and delegates: module "QtQuick" and type "Item" give "import QtQuick"
// and "Item {}".
QmlTestWindow::QmlTestWindow(const QString& module, const QString& type,
                             const QVariantMap& initialProperties, int width)
    : QmlTestWindow(Document{QStringLiteral("import %1\n%2 {}\n").arg(module, type)},
                    initialProperties, width) {}

QmlTestWindow::QmlTestWindow(const Document& document, const QVariantMap& initialProperties,
                             int width)
    : engine_(std::make_unique<QQmlEngine>()), window_(std::make_unique<QQuickWindow>()) {
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(engine_.get());
    component.setData(document.text.toUtf8(), QUrl());
    // Creating from a component that did not load crashes in Qt 6.4 instead of answering null.
    if (!component.isReady()) {
        ADD_FAILURE() << "cannot load " << document.text.toStdString() << ": "
                      << component.errorString().toStdString();
        return;
    }
    QObject* created = component.createWithInitialProperties(initialProperties);
    root_ = qobject_cast<QQuickItem*>(created);
    if (root_ == nullptr) {
        // An object that is not an item has no other owner here; deleting null does nothing.
        delete created;
        ADD_FAILURE() << "cannot create " << document.text.toStdString() << ": "
                      << component.errorString().toStdString();
        return;
    }
    // A visual parent does not own the item, which is why the destructor deletes it.
    root_->setParentItem(window_->contentItem());
    root_->setWidth(width);
    window_->resize(width, static_cast<int>(root_->implicitHeight()));
    root_->setHeight(root_->implicitHeight());
    window_->show();
    window_->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

QmlTestWindow::~QmlTestWindow() {
    // The item goes before the window that shows it and the engine that its bindings run in.
    delete root_;
    window_.reset();
    engine_.reset();
}

QQuickItem* QmlTestWindow::findByIdentifier(const QString& identifier) const {
    QList<QQuickItem*> found;
    // Starts at the content item, so items placed beside the root are found too.
    collectByIdentifier(window_->contentItem(), identifier, found);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " items are identified as " << identifier.toStdString();
        return nullptr;
    }
    return found.front();
}

void QmlTestWindow::typeText(const QString& text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // Commits one grapheme per event, as single keystrokes would: "e" followed by a combining
    // accent arrives as one piece of two code units. Empty text sends nothing.
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype end = graphemes.position();
        sendInputMethodEvent(QString(), text.mid(start, end - start));
        start = end;
    }
}

void QmlTestWindow::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_.get(), key, modifiers);
}

void QmlTestWindow::compose(const QString& preedit) {
    sendInputMethodEvent(preedit, QString());
}

void QmlTestWindow::commitComposition(const QString& text) {
    // The empty preedit ends the composition, and the committed text takes its place.
    sendInputMethodEvent(QString(), text);
}

void QmlTestWindow::paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    // Takes the platform's own paste shortcut, so the input handles it as a real key press. The
    // text stays on the clipboard afterwards.
    const QKeyCombination shortcut = QKeySequence(QKeySequence::Paste)[0];
    pressKey(shortcut.key(), shortcut.keyboardModifiers());
}

void QmlTestWindow::incubateInIdleTime() {
    engine_->setIncubationController(window_->incubationController());
}

void QmlTestWindow::renderFrame() {
    // Set up before the update is requested, so the frame's signal cannot be missed.
    QSignalSpy swapped(window_.get(), &QQuickWindow::frameSwapped);
    window_->update();
    // Waits for the frame's own event instead of polling: QTest::qWaitFor sleeps 10 ms whenever
    // the frame is not there at once, which the timed benchmarks would count as drawing.
    QTimer limit;
    limit.setSingleShot(true);
    // Its timeout is also an event, so it wakes the blocking wait below when no frame comes within
    // 5 seconds.
    limit.start(5000);
    while (swapped.isEmpty() && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents leaves objects given to deleteLater pending, so their deletion is sent by
        // hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(swapped.isEmpty()) << "the window rendered no frame";
}

std::optional<QString> QmlTestWindow::snapshot(const QString& name) {
    renderFrame();
    const QImage picture = window_->grabWindow();
    // Null outside a running test, so snapshots can be taken only within one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString file =
        QStringLiteral("%1.%2-%3.png")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()), name);
    // Runs whether or not a folder is set, so a blank window fails ordinary test runs too.
    EXPECT_FALSE(isOneColour(picture)) << "nothing is drawn in " << file.toStdString();
    if (snapshotCheck_) {
        SCOPED_TRACE(file.toStdString());
        snapshotCheck_(*window_);
    }
    const QString folder = qEnvironmentVariable("QUORLA_UI_SNAPSHOTS");
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(file);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}

void QmlTestWindow::sendInputMethodEvent(const QString& preedit, const QString& commit) {
    QQuickItem* target = window_->activeFocusItem();
    if (target == nullptr) {
        ADD_FAILURE() << "no item has the focus";
        return;
    }
    // The platform's input method talks only to an item that accepts it (a read-only one does not).
    if (!target->flags().testFlag(QQuickItem::ItemAcceptsInputMethod)) {
        return;
    }
    QList<QInputMethodEvent::Attribute> attributes;
    // Puts a visible cursor at the end of the preedit: "abc" gets it at position 3. A pure commit
    // has no preedit to place it in.
    if (!preedit.isEmpty()) {
        attributes.append({QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1});
    }
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QCoreApplication::sendEvent(target, &event);
}

}  // namespace quorla::uikit_text::testing
