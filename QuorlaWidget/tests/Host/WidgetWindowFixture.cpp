/*
 * Runs the widget's window for a test: it stores a configuration, builds the widget, waits for its
 * first read, loads the QML window and waits until that can take input. Tests then find items by
 * object name, click them, and ask which links were opened and which tasks are shown. A change
 * reaches the picture only with a new frame, so renderFrame has to come between a change and a
 * look at the items.
 */
#include "Host/WidgetWindowFixture.h"

#include <string_view>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DesignTokens/ThemeMode.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "SharedPreferences/AppGroupPreferencesStore.h"
#include "UI/DisplaySettings/DisplayLocalePreference.h"
#include "UI/DisplaySettings/DisplaySettingsKeys.h"
#include "UI/Environment/Env.h"
#include "UI/testing/Editors/ViewProbe.h"
#include "UI/testing/Environment/DisplayScopeWindow.h"
#include "UI/testing/Environment/LookChecks.h"

namespace quorla::widget::testing {
namespace {

// Walks the visual children depth first and tests the item itself too. Visibility is not looked
// at, so hidden items are found as well.
void collectIdentified(QQuickItem* item, const QString& identifier, QList<QQuickItem*>& found) {
    if (item->objectName() == identifier) {
        found.append(item);
    }
    for (QQuickItem* child : item->childItems()) {
        collectIdentified(child, identifier, found);
    }
}

QQuickItem* onlyIdentified(QQuickWindow& window, const QString& identifier) {
    QList<QQuickItem*> found;
    collectIdentified(window.contentItem(), identifier, found);
    // None and several are both failures, so an ambiguous name never picks an item by chance. The
    // failure does not stop the test, and callers have to check for null.
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " items are identified as " << identifier.toStdString();
        return nullptr;
    }
    return found.front();
}

QString lookText(std::string_view text) {
    // A string view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool drawsOneColour(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != picture.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

WidgetWindowFixture::WidgetWindowFixture(WidgetTestProcess& given, TaskWidgetFamily family,
                                         const std::optional<WidgetConfiguration>& configuration)
    : process(given),
      configurationFile(given.account.file("widgets.ini")),
      placementFile(given.account.file("positions.ini")) {
    // Written before the widget is built, so that its first read already uses it. Without a
    // configuration the file stays as it is, including what an earlier widget stored under "desk".
    if (configuration) {
        EXPECT_TRUE(WidgetConfigurationStore(configurationFile).write("desk", *configuration));
    }
    widget = std::make_unique<QuorlaTaskWidget>(
        process.services, QuorlaTaskWidget::Options{.family = family,
                                                    .id = "desk",
                                                    .configurationFile = configurationFile,
                                                    .placementFile = placementFile,
                                                    .opener = &opener});
    // Loading waits for a read entry, so the first frame shows tasks or a state rather than the
    // placeholder. A constructor cannot use ASSERT, which returns a value, hence EXPECT.
    EXPECT_TRUE(runtime::runUntil([&] {
        return widget->timeline().renewalMilliseconds().has_value();
    })) << "the timeline read nothing";
    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Initial properties apply only to what is loaded afterwards, so they are set before load.
    engine_->setInitialProperties(widget->windowProperties());
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Quorla/Widget/TaskWidgetWindow.qml")));
    if (engine_->rootObjects().size() != 1) {
        ADD_FAILURE() << "the window did not load";
        return;
    }
    window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().front());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_));
    // Key presses go to the active window, so being exposed is not enough.
    window_->requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
    renderFrame(*window_);
}

WidgetWindowFixture::~WidgetWindowFixture() {
    // The QML objects use the widget's properties, so the engine goes before the widget; work
    // still running elsewhere is finished last.
    engine_.reset();
    widget.reset();
    runtime::finishOffloadedWork();
}

QQuickWindow& WidgetWindowFixture::configurationWindow() const {
    return *window_->property("configurationWindow").value<QQuickWindow*>();
}

QQuickItem* WidgetWindowFixture::item(const QString& identifier) const {
    return onlyIdentified(*window_, identifier);
}

QQuickItem* WidgetWindowFixture::configurationItem(const QString& identifier) const {
    return onlyIdentified(configurationWindow(), identifier);
}

int WidgetWindowFixture::shown(const QString& identifier) const {
    return ui::testing::shownCount(*window_, identifier);
}

void WidgetWindowFixture::click(const QString& identifier, Qt::MouseButton button) const {
    QQuickItem* found = item(identifier);
    ASSERT_NE(found, nullptr) << identifier.toStdString();
    // Aims at the middle of the item: one of 100 by 20 at (16, 40) is clicked at (66, 50).
    clickAt(found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint(), button);
}

void WidgetWindowFixture::clickAt(QPoint point, Qt::MouseButton button) const {
    QTest::mouseClick(window_, button, {}, point);
}

std::vector<std::string> WidgetWindowFixture::openedLinks() const {
    std::vector<std::string> links;
    for (const QUrl& url : opener.opened) {
        links.push_back(url.toString().toStdString());
    }
    return links;
}

std::vector<std::string> WidgetWindowFixture::shownTasks() const {
    std::vector<std::string> ids;
    for (const domain::Task& task : widget->host().shownEntry().snapshot.tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

bool WidgetWindowFixture::waitForTasks(const std::vector<std::string>& ids) const {
    // The ids have to match in order as well as in number.
    return runtime::runUntil([&] { return shownTasks() == ids; });
}

QString WidgetWindowFixture::text(const QString& identifier) const {
    QQuickItem* found = item(identifier);
    return found != nullptr ? found->property("text").toString() : QString();
}

void WidgetWindowFixture::renderFrame(QQuickWindow& window) {
    // The spy is in place before the update is asked for, so the swap cannot be missed.
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.update();
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(5000);
    while (swapped.isEmpty() && limit.isActive()) {
        // Waiting for events blocks until one arrives; the timer makes sure of that after 5
        // seconds at the latest. processEvents leaves deferred deletions alone, so they are sent
        // by hand and replaced items are really gone.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(swapped.isEmpty()) << "the window rendered no frame";
}

void WidgetWindowFixture::snapshot(QQuickWindow& window, const QString& name) {
    renderFrame(window);
    const QImage picture = window.grabWindow();
    // There is a current test only while one is running, so this has to be called from within a
    // test.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString file =
        QStringLiteral("%1.%2-%3.png")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()), name);
    EXPECT_FALSE(picture.isNull() || drawsOneColour(picture))
        << "nothing is drawn in " << file.toStdString();
    // The picture is checked for content on every run but saved only when the variable names a
    // folder.
    if (const QString folder = qEnvironmentVariable("QUORLA_UI_SNAPSHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(QDir(folder).filePath(file))) << file.toStdString();
    }
}

void WidgetWindowFixture::snapshotEachLook(QQuickWindow& window, const QString& themed,
                                           const QString& name,
                                           std::span<const ui::testing::ScopeLook> looks) {
    shared_preferences::AppGroupPreferencesStore group(process.services.database.bundle,
                                                       process.services.database.containersRoot);
    for (const ui::testing::ScopeLook& look : looks) {
        SCOPED_TRACE(look.name);
        const bool dark = look.scheme == design_tokens::ThemeColorScheme::dark;
        group.set(QVariant(lookText(ui::DisplayLocalePreference::app(look.locale).storedValue())),
                  ui::DisplaySettingsKeys::locale);
        group.set(QVariant(lookText(domain::toRawValue(dark ? design_tokens::ThemeMode::dark
                                                            : design_tokens::ThemeMode::light))),
                  ui::DisplaySettingsKeys::themeMode);
        // The settings have changed but the entry has not, so the same entry is rendered again to
        // have the host pick them up.
        widget->host().render(widget->timeline().entry());
        snapshot(window, name + QLatin1Char('-') + QLatin1String(look.name));
        QQuickItem* drawn = onlyIdentified(window, themed);
        ASSERT_NE(drawn, nullptr);
        // The theme is taken from the drawn item, inside the display settings scope, and not from
        // the window, which keeps the default.
        const ui::AppTheme& theme = ui::Env::of(drawn)->theme().theme();
        ui::testing::expectControlsThemed(window, theme);
        if (dark) {
            ui::testing::expectTextsReadableOnCanvas(window, theme);
        }
    }
    // Both settings are cleared and the entry is rendered once more, so the test goes on in the
    // default look.
    group.set(std::nullopt, ui::DisplaySettingsKeys::locale);
    group.set(std::nullopt, ui::DisplaySettingsKeys::themeMode);
    widget->host().render(widget->timeline().entry());
    renderFrame(window);
}

}  // namespace quorla::widget::testing
