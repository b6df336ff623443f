#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QVariant>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UIKitText/QtConversion.h"
#include "UIKitText/TextInputConfigurationValue.h"
#include "UIKitText/TextInputSubmission.h"
#include "UIKitText/testing/InputConfigurations.h"
#include "UIKitText/testing/InputLooks.h"
#include "UIKitText/testing/QmlTestWindow.h"
#include "UIKitText/testing/TextFieldStore.h"

namespace quorla::uikit_text {
namespace {

using testing::QmlTestWindow;
using testing::TextFieldStore;

const QString kViewIdentifier = QStringLiteral("app-shell-test-view");

TextInputConfiguration viewConfiguration(std::optional<int> maxLength = std::nullopt) {
    return testing::inputConfiguration({.identifier = kViewIdentifier.toStdString(),
                                        .placeholder = "Note",
                                        .label = "Note",
                                        .hint = std::nullopt},
                                       maxLength);
}

struct ViewOptions {
    TextInputConfiguration configuration = viewConfiguration();
    QString text;
    bool submitsOnReturn = false;
    QVariant maximumNumberOfLines;
    TextInputSubmission* submission = nullptr;
};

// A text view 44 high at least on its own window, its state in a store.
class ViewFixture {
public:
    explicit ViewFixture(const ViewOptions& options)
        : window(QStringLiteral("Quorla.UIKitText"), QStringLiteral("UIKitTextView"),
                 {{QStringLiteral("text"), options.text},
                  {QStringLiteral("configuration"),
                   QVariant::fromValue(TextInputConfigurationValue(options.configuration))},
                  {QStringLiteral("minimumHeight"), 44.0},
                  {QStringLiteral("maximumNumberOfLines"), options.maximumNumberOfLines},
                  {QStringLiteral("submitsOnReturn"), options.submitsOnReturn},
                  {QStringLiteral("submission"), QVariant::fromValue(options.submission)}}) {
        if (window.root() != nullptr) {
            store = std::make_unique<TextFieldStore>(window.root());
            input = window.findByIdentifier(kViewIdentifier);
        }
    }

    void focus() const {
        input->forceActiveFocus();
        EXPECT_TRUE(input->hasActiveFocus());
    }

    [[nodiscard]] QString shown() const { return input->property("text").toString(); }
    [[nodiscard]] double height() const { return window.root()->implicitHeight(); }

    // Snapshots in each look, the configuration in the look's colours.
    void snapshotEachLook(const QString& name, const TextInputConfiguration& configuration) {
        testing::snapshotEachInputLook(window, name, [&](const testing::InputLook& look) {
            window.root()->setProperty("configuration",
                                       QVariant::fromValue(TextInputConfigurationValue(
                                           testing::inLook(configuration, look))));
        });
    }
    [[nodiscard]] bool showsScroller() const {
        return window.root()
            ->property("fit")
            .toMap()
            .value(QStringLiteral("showsScroller"))
            .toBool();
    }
    // A laid-out line's height: the font's spacing rounded up to whole pixels.
    [[nodiscard]] double lineHeight() const {
        return std::ceil(QFontMetricsF(input->property("font").value<QFont>()).lineSpacing());
    }

    QmlTestWindow window;
    std::unique_ptr<TextFieldStore> store;
    QQuickItem* input = nullptr;
};

TEST(UIKitTextViewTest, TypingKeepsAtMostMaxLengthGraphemesAndANormaliserReplacesTheText) {
    ViewOptions limitedOptions;
    limitedOptions.configuration = viewConfiguration(3);
    ViewFixture limited(limitedOptions);
    ASSERT_NE(limited.input, nullptr);
    limited.focus();
    limited.window.typeText(QStringLiteral("ab\U0001F1EF\U0001F1F5d"));
    EXPECT_EQ(limited.shown(), QStringLiteral("ab\U0001F1EF\U0001F1F5"));
    EXPECT_EQ(limited.store->text, QStringLiteral("ab\U0001F1EF\U0001F1F5"));

    TextInputConfiguration trimming = viewConfiguration();
    trimming.normalizeText = [](const std::string& text) {
        const auto first = text.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : text.substr(first);
    };
    ViewOptions trimmedOptions;
    trimmedOptions.configuration = trimming;
    ViewFixture trimmed(trimmedOptions);
    ASSERT_NE(trimmed.input, nullptr);
    trimmed.focus();
    trimmed.window.typeText(QStringLiteral("  ab"));
    EXPECT_EQ(trimmed.shown(), QStringLiteral("ab"));
    EXPECT_EQ(trimmed.store->text, QStringLiteral("ab"));
    EXPECT_EQ(trimmed.input->property("cursorPosition").toInt(), 2);
}

// Only the user commits: the caller's own longer text is shown cut but never written back, also
// when the view then moves the selection into it (a text edit reports that as a text change).
TEST(UIKitTextViewTest, ACallersTextBeyondTheLimitIsShownCutAndNeverCommitted) {
    ViewOptions options;
    options.configuration = viewConfiguration(3);
    options.text = QStringLiteral("ab");
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    view.store->setText(QStringLiteral("abcdef"));
    EXPECT_EQ(view.shown(), QStringLiteral("abc"));
    EXPECT_EQ(view.store->text, QStringLiteral("abcdef"));
    EXPECT_TRUE(view.store->events.empty());
    view.window.root()->setProperty(
        "configuration", QVariant::fromValue(TextInputConfigurationValue(viewConfiguration(6))));
    EXPECT_EQ(view.shown(), QStringLiteral("abcdef"));
    EXPECT_TRUE(view.store->events.empty());
}

TEST(UIKitTextViewTest, ReturnSubmitsOnlyWithASubmitActionAndTheOtherNewlinesBreakTheLine) {
    ViewOptions submittingOptions;
    submittingOptions.submitsOnReturn = true;
    ViewFixture submitting(submittingOptions);
    ASSERT_NE(submitting.input, nullptr);
    submitting.store->setFocused(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(submitting.input->hasActiveFocus());
    submitting.window.typeText(QStringLiteral("a"));
    submitting.window.pressKey(Qt::Key_Return, Qt::ShiftModifier);
    submitting.window.pressKey(Qt::Key_Return, Qt::AltModifier);
    submitting.window.typeText(QStringLiteral("b"));
    EXPECT_EQ(submitting.store->text, QStringLiteral("a\n\nb"));
    submitting.store->events.clear();

    submitting.window.pressKey(Qt::Key_Return);

    EXPECT_EQ(submitting.shown(), QStringLiteral("a\n\nb"));
    EXPECT_EQ(submitting.store->events,
              (std::vector<std::string>{"focus false", "focusLost", "submitted"}));
    EXPECT_FALSE(submitting.input->hasActiveFocus());

    ViewFixture plain(ViewOptions{});
    ASSERT_NE(plain.input, nullptr);
    plain.focus();
    plain.window.typeText(QStringLiteral("a"));
    plain.window.pressKey(Qt::Key_Return);
    plain.window.pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(plain.store->text, QStringLiteral("a\n\n"));
    EXPECT_TRUE(plain.input->hasActiveFocus());
}

TEST(UIKitTextViewTest, ADisabledViewNeitherSubmitsNorBreaksTheLineAndRefusesToPrepare) {
    TextInputSubmission submission;
    TextInputConfiguration disabled = viewConfiguration();
    disabled.isEnabled = false;
    ViewOptions options;
    options.configuration = disabled;
    options.text = QStringLiteral("kept");
    options.submitsOnReturn = true;
    options.submission = &submission;
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    // Held by the caller's focus binding, so the keys reach it.
    view.store->setFocused(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(view.input->hasActiveFocus());
    view.store->events.clear();
    int actions = 0;

    view.window.pressKey(Qt::Key_Return);
    view.window.pressKey(Qt::Key_Return, Qt::ShiftModifier);
    view.window.typeText(QStringLiteral("x"));
    submission.submit([&actions] { ++actions; });

    EXPECT_EQ(view.shown(), QStringLiteral("kept"));
    EXPECT_TRUE(view.store->events.empty());
    EXPECT_EQ(actions, 0);
}

TEST(UIKitTextViewTest, DuringAPreeditReturnDoesNothingAndTheHeightHolds) {
    TextInputSubmission submission;
    ViewOptions options;
    options.submitsOnReturn = true;
    options.submission = &submission;
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    view.focus();
    const double before = view.height();
    int actions = 0;

    view.window.compose(
        QStringLiteral("かきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよ"));
    view.window.pressKey(Qt::Key_Return);
    submission.submit([&actions] { ++actions; });

    EXPECT_TRUE(view.input->property("inputMethodComposing").toBool());
    EXPECT_EQ(view.store->text, QString());
    EXPECT_EQ(view.height(), before);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(view.store->events, (std::vector<std::string>{"focusGained"}));

    view.window.commitComposition(QStringLiteral("行"));

    EXPECT_EQ(view.shown(), QStringLiteral("行"));
    EXPECT_EQ(view.store->text, QStringLiteral("行"));
}

TEST(UIKitTextViewTest, GrowsToFiveLinesThenScrollsAndIsNeverBelowItsMinimum) {
    ViewOptions options;
    options.maximumNumberOfLines = 5;
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    const double cap = std::max(44.0, std::ceil(16 + 5 * view.lineHeight()));
    EXPECT_EQ(view.height(), 44);
    EXPECT_FALSE(view.showsScroller());
    QQuickItem* scroller = view.window.findByIdentifier(kViewIdentifier + "-scroller");
    ASSERT_NE(scroller, nullptr);

    view.store->setText(QStringLiteral("1\n2\n3"));
    EXPECT_GT(view.height(), 44);
    EXPECT_LT(view.height(), cap);
    EXPECT_FALSE(view.showsScroller());

    view.store->setText(QStringLiteral("1\n2\n3\n4\n5"));
    EXPECT_EQ(view.height(), cap);
    EXPECT_FALSE(view.showsScroller()) << "five lines fit whole";

    view.store->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_EQ(view.height(), cap);
    EXPECT_TRUE(view.showsScroller());
    EXPECT_EQ(scroller->property("policy").toInt(), Qt::ScrollBarAlwaysOn);

    ViewFixture uncapped(ViewOptions{});
    ASSERT_NE(uncapped.input, nullptr);
    uncapped.store->setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8"));
    EXPECT_GT(uncapped.height(), cap);
    EXPECT_FALSE(uncapped.showsScroller());
    uncapped.snapshotEachLook(QStringLiteral("eight-lines"), ViewOptions{}.configuration);
}

// The mean x of the pixels that differ from `background`: where the text is drawn.
double textViewInkCentre(const QImage& image, const QColor& background) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() != background.rgb()) {
                sum += x;
                ++count;
            }
        }
    }
    return count == 0 ? -1 : sum / count;
}

TEST(UIKitTextViewTest, DrawsThePlaceholderOnlyWhileEmptyOnTheSurface) {
    const TextInputConfiguration configuration = viewConfiguration();
    ViewOptions options;
    options.configuration = configuration;
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    QQuickItem* placeholder = view.window.findByIdentifier(kViewIdentifier + "-placeholder");
    ASSERT_NE(placeholder, nullptr);
    design_tokens::RGBAColor faded = configuration.colors.text.primary;
    faded.alpha *= 0.3;
    EXPECT_EQ(placeholder->property("color").value<QColor>().rgba(), toQColor(faded).rgba());
    EXPECT_TRUE(placeholder->isVisible());
    view.snapshotEachLook(QStringLiteral("placeholder"), configuration);

    view.focus();
    view.window.typeText(QStringLiteral("Milk"));
    EXPECT_FALSE(placeholder->isVisible());

    const QImage image = view.window.window().grabWindow();
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2).rgb(),
              toQColor(configuration.colors.surface.defaultColor).rgb());
}

// A language switched at run time moves text already shown to the other edge and back.
TEST(UIKitTextViewTest, ShownTextFollowsTheLayoutMirroringBothWays) {
    ViewOptions options;
    options.text = QStringLiteral("Milk");
    ViewFixture view(options);
    ASSERT_NE(view.input, nullptr);
    const QColor surface = toQColor(options.configuration.colors.surface.defaultColor);
    QQmlComponent scope(&view.window.engine());
    scope.setData("import QtQuick\nItem {}\n", QUrl());
    const std::unique_ptr<QObject> scopeItem(scope.create());
    const auto inkAfterMirroring = [&](bool mirrored) {
        for (const char* name : {"LayoutMirroring.enabled", "LayoutMirroring.childrenInherit"}) {
            QQmlProperty mirroring(view.window.root(), QString::fromLatin1(name),
                                   qmlContext(scopeItem.get()));
            EXPECT_TRUE(mirroring.write(mirrored)) << name;
        }
        view.window.renderFrame();
        return textViewInkCentre(view.window.window().grabWindow(), surface);
    };

    const double width = view.window.window().width();
    const double leftInk = inkAfterMirroring(false);
    EXPECT_GT(leftInk, 0);
    EXPECT_LT(leftInk, width / 2);
    EXPECT_GT(inkAfterMirroring(true), width / 2);
    EXPECT_DOUBLE_EQ(inkAfterMirroring(false), leftInk) << "back at the left edge";
}

}  // namespace
}  // namespace quorla::uikit_text
