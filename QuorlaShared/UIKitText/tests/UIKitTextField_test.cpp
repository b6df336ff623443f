#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QtTest/QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DesignTokens/Colors/ThemePalettes.h"
#include "UIKitText/DynamicFont.h"
#include "UIKitText/QtConversion.h"
#include "UIKitText/RegisteredFontFaces.h"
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

const QString kIdentifier = QStringLiteral("app-shell-test-field");

TextInputConfiguration fieldConfiguration(std::optional<int> maxLength = std::nullopt) {
    return testing::inputConfiguration({.identifier = kIdentifier.toStdString(),
                                        .placeholder = "List name",
                                        .label = "Name",
                                        .hint = "The list's name"},
                                       maxLength);
}

// A field on its own window, its state in a store, and the input focused when asked.
class FieldFixture {
public:
    explicit FieldFixture(const TextInputConfiguration& configuration, const QString& text = {},
                          TextInputSubmission* submission = nullptr)
        : window(QStringLiteral("Quorla.UIKitText"), QStringLiteral("UIKitTextField"),
                 {{QStringLiteral("text"), text},
                  {QStringLiteral("configuration"),
                   QVariant::fromValue(TextInputConfigurationValue(configuration))},
                  {QStringLiteral("submission"), QVariant::fromValue(submission)}}) {
        if (window.root() != nullptr) {
            store = std::make_unique<TextFieldStore>(window.root());
            input = window.findByIdentifier(kIdentifier);
        }
    }

    void focus() const {
        input->forceActiveFocus();
        EXPECT_TRUE(input->hasActiveFocus());
    }

    void reconfigure(const TextInputConfiguration& configuration) const {
        window.root()->setProperty("configuration",
                                   QVariant::fromValue(TextInputConfigurationValue(configuration)));
    }

    [[nodiscard]] QString shown() const { return input->property("text").toString(); }

    QmlTestWindow window;
    std::unique_ptr<TextFieldStore> store;
    QQuickItem* input = nullptr;
};

TEST(UIKitTextFieldTest, TypingKeepsAtMostMaxLengthCharactersInTheInputAndTheStore) {
    struct LimitRow {
        std::optional<int> maxLength;
        QString typed;
        QString expected;
    };
    const std::vector<LimitRow> rows = {
        {3, QStringLiteral("abcd"), QStringLiteral("abc")},
        {0, QStringLiteral("abcd"), QString()},
        {-5, QStringLiteral("abcd"), QString()},
        {2, QStringLiteral("\U0001F1EF\U0001F1F5e\u0301x"),
         QStringLiteral("\U0001F1EF\U0001F1F5e\u0301")},
        {std::nullopt, QStringLiteral("abcd"), QStringLiteral("abcd")},
    };
    for (const LimitRow& row : rows) {
        SCOPED_TRACE(row.typed.toStdString() + " within " +
                     std::to_string(row.maxLength.value_or(-1)));
        FieldFixture field(fieldConfiguration(row.maxLength));
        ASSERT_NE(field.input, nullptr);
        field.focus();

        field.window.typeText(row.typed);

        EXPECT_EQ(field.shown(), row.expected);
        EXPECT_EQ(field.store->text, row.expected);
        EXPECT_EQ(field.input->property("cursorPosition").toInt(), row.expected.size());
    }
}

TEST(UIKitTextFieldTest, APreeditIsNeitherCommittedNorSubmittedUntilItEnds) {
    TextInputSubmission submission;
    FieldFixture field(fieldConfiguration(), {}, &submission);
    ASSERT_NE(field.input, nullptr);
    field.focus();
    int actions = 0;

    field.window.compose(QStringLiteral("か"));
    field.window.pressKey(Qt::Key_Return);
    submission.submit([&actions] { ++actions; });

    EXPECT_TRUE(field.input->property("inputMethodComposing").toBool());
    EXPECT_EQ(field.store->text, QString());
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(field.store->events, (std::vector<std::string>{"focusGained"}));

    field.window.commitComposition(QStringLiteral("行"));

    EXPECT_EQ(field.shown(), QStringLiteral("行"));
    EXPECT_EQ(field.store->text, QStringLiteral("行"));
}

TEST(UIKitTextFieldTest, PasteNormalisesThenReplacesTheSelectionThenCuts) {
    TextInputConfiguration configuration = fieldConfiguration(4);
    configuration.normalizeText = [](const std::string& text) {
        std::string normalized = text;
        for (char& character : normalized) {
            if (character == '\n') {
                character = ' ';
            }
        }
        return normalized;
    };
    FieldFixture field(configuration, QStringLiteral("xy"));
    ASSERT_NE(field.input, nullptr);
    field.focus();
    field.input->setProperty("cursorPosition", 1);

    field.window.paste(QStringLiteral("a\nb"));

    EXPECT_EQ(field.shown(), QStringLiteral("xa b"));
    EXPECT_EQ(field.store->text, QStringLiteral("xa b"));
}

TEST(UIKitTextFieldTest, ReturnSubmitsAndEndsEditingOnlyWhenConfiguredTo) {
    struct ReturnRow {
        const char* name;
        bool resigns;
        bool enabled;
        std::vector<std::string> events;
        bool keepsFocus;
    };
    const std::vector<ReturnRow> rows = {
        {"resigns", true, true, {"focus false", "focusLost", "submitted"}, false},
        {"keeps focus", false, true, {"submitted"}, true},
        {"disabled", true, false, {}, true},
    };
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.name);
        FieldFixture field(fieldConfiguration());
        ASSERT_NE(field.input, nullptr);
        field.focus();
        field.window.typeText(QStringLiteral("a"));
        TextInputConfiguration configuration = fieldConfiguration();
        configuration.resignsFirstResponderOnSubmit = row.resigns;
        configuration.isEnabled = row.enabled;
        // A disabled field keeps its focus while the caller's focus binding holds it.
        field.store->setFocused(true);
        field.reconfigure(configuration);
        field.store->events.clear();

        field.window.pressKey(Qt::Key_Return);

        EXPECT_EQ(field.store->events, row.events);
        EXPECT_EQ(field.input->hasActiveFocus(), row.keepsFocus);
    }
}

TEST(UIKitTextFieldTest, ALongBindingIsShownCutWhileTheStoreKeepsItUntilTheNextCommit) {
    FieldFixture field(fieldConfiguration(3));
    ASSERT_NE(field.input, nullptr);

    field.store->setText(QStringLiteral("abcde"));

    EXPECT_EQ(field.shown(), QStringLiteral("abc"));
    EXPECT_EQ(field.store->text, QStringLiteral("abcde"));

    field.focus();
    field.input->setFocus(false);

    EXPECT_EQ(field.store->text, QStringLiteral("abc"));
}

TEST(UIKitTextFieldTest, FocusBindingMovesTheFocusOnTheNextLoopTurn) {
    FieldFixture field(fieldConfiguration());
    ASSERT_NE(field.input, nullptr);

    field.store->setFocused(true);
    EXPECT_FALSE(field.input->hasActiveFocus()) << "deferred";
    QCoreApplication::processEvents();
    EXPECT_TRUE(field.input->hasActiveFocus());

    field.store->setFocused(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(field.input->hasActiveFocus());
    EXPECT_EQ(field.store->events, (std::vector<std::string>{"focusGained", "focusLost"}));
}

TEST(UIKitTextFieldTest, IsAtLeastFortyEightHighAndRightAlignedUnderMirroring) {
    FieldFixture field(fieldConfiguration());
    ASSERT_NE(field.input, nullptr);

    EXPECT_GE(field.window.root()->implicitHeight(), 48);
    EXPECT_EQ(field.input->property("effectiveHorizontalAlignment").toInt(), Qt::AlignLeft);

    // The field's own context does not import QtQuick, whose attached type this is.
    QQmlComponent scope(&field.window.engine());
    scope.setData("import QtQuick\nItem {}\n", QUrl());
    const std::unique_ptr<QObject> scopeItem(scope.create());
    // As a mirrored scope above the field does.
    for (const char* name : {"LayoutMirroring.enabled", "LayoutMirroring.childrenInherit"}) {
        QQmlProperty mirroring(field.window.root(), QString::fromLatin1(name),
                               qmlContext(scopeItem.get()));
        ASSERT_TRUE(mirroring.write(true)) << name;
    }

    EXPECT_EQ(field.input->property("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
    field.store->setText(QStringLiteral("Right-aligned"));
    testing::snapshotEachInputLook(
        field.window, QStringLiteral("text"), [&field](const testing::InputLook& look) {
            field.reconfigure(testing::inLook(fieldConfiguration(), look));
        });
}

// A language switched at run time mirrors a field that already shows its text.
TEST(UIKitTextFieldTest, TextShownBeforeTheLayoutIsMirroredMovesToTheRightEdge) {
    FieldFixture field(fieldConfiguration(), QStringLiteral("Family"));
    ASSERT_NE(field.input, nullptr);
    field.window.renderFrame();
    const double leftCaret = field.input->property("cursorRectangle").toRectF().x();
    QQmlComponent scope(&field.window.engine());
    scope.setData("import QtQuick\nItem {}\n", QUrl());
    const std::unique_ptr<QObject> scopeItem(scope.create());

    for (const char* name : {"LayoutMirroring.enabled", "LayoutMirroring.childrenInherit"}) {
        QQmlProperty mirroring(field.window.root(), QString::fromLatin1(name),
                               qmlContext(scopeItem.get()));
        ASSERT_TRUE(mirroring.write(true)) << name;
    }
    field.window.renderFrame();

    const double width = field.input->width();
    EXPECT_LT(leftCaret, width / 2);
    EXPECT_GT(field.input->property("cursorRectangle").toRectF().x(), width / 2)
        << "the caret after the text sits at the right edge";
}

TEST(UIKitTextFieldTest, DrawsThePlaceholderInTheTextColourAtThirtyPercentAndSnapshots) {
    const TextInputConfiguration configuration = fieldConfiguration();
    FieldFixture field(configuration);
    ASSERT_NE(field.input, nullptr);
    QQuickItem* placeholder = field.window.findByIdentifier(kIdentifier + "-placeholder");
    ASSERT_NE(placeholder, nullptr);
    design_tokens::RGBAColor expected = configuration.colors.text.primary;
    expected.alpha *= 0.3;

    // Items keep 8 bits a channel.
    EXPECT_EQ(placeholder->property("color").value<QColor>().rgba(), toQColor(expected).rgba());
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("List name"));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_EQ(field.input->property("color").value<QColor>().rgba(),
              toQColor(configuration.colors.text.primary).rgba());
    const auto relook = [&](const testing::InputLook& look) {
        field.reconfigure(testing::inLook(configuration, look));
    };
    testing::snapshotEachInputLook(field.window, QStringLiteral("placeholder"), relook);
    field.window.renderFrame();
    const QImage empty = field.window.window().grabWindow();

    field.focus();
    field.window.typeText(QStringLiteral("Groceries \U0001F34E"));

    EXPECT_FALSE(placeholder->isVisible());
    field.window.renderFrame();
    EXPECT_NE(field.window.window().grabWindow(), empty);
    testing::snapshotEachInputLook(field.window, QStringLiteral("typed"), relook);
}

TEST(UIKitTextFieldTest, SnapshotWritesNothingWithoutAFolder) {
    const QByteArray folder = qgetenv("QUORLA_UI_SNAPSHOTS");
    qunsetenv("QUORLA_UI_SNAPSHOTS");
    FieldFixture field(fieldConfiguration());

    const std::optional<QString> written = field.window.snapshot(QStringLiteral("none"));

    if (!folder.isEmpty()) {
        qputenv("QUORLA_UI_SNAPSHOTS", folder);
    }
    EXPECT_EQ(written, std::nullopt);
}

TEST(UIKitTextFieldTest, ASubmissionCommitsWhatTheFieldShowsBeforeTheActionUnlessDisabled) {
    TextInputSubmission submission;
    FieldFixture field(fieldConfiguration(3), QStringLiteral("abcde"), &submission);
    ASSERT_NE(field.input, nullptr);
    std::vector<QString> seen;
    const auto action = [&field, &seen] { seen.push_back(field.store->text); };

    submission.submit(action);

    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("abc")});
    TextInputConfiguration disabled = fieldConfiguration(2);
    disabled.isEnabled = false;
    field.reconfigure(disabled);
    submission.submit(action);
    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(field.store->text, QStringLiteral("abc"));
}

TEST(UIKitTextFieldTest, PrepareAnswersFalseOnceTheFieldIsGone) {
    TextInputSubmission submission;
    int actions = 0;
    {
        FieldFixture field(fieldConfiguration(), QStringLiteral("x"), &submission);
        ASSERT_NE(field.input, nullptr);
        submission.submit([&actions] { ++actions; });
        EXPECT_EQ(actions, 1);
    }

    submission.submit([&actions] { ++actions; });

    EXPECT_EQ(actions, 1);
}

TEST(UIKitTextFieldTest, ADisabledFieldHeldByItsFocusBindingKeepsFocusButRefusesTyping) {
    TextInputConfiguration configuration = fieldConfiguration();
    configuration.isEnabled = false;
    FieldFixture field(configuration, QStringLiteral("ab"));
    ASSERT_NE(field.input, nullptr);
    EXPECT_FALSE(field.input->isEnabled());

    field.store->setFocused(true);
    QCoreApplication::processEvents();
    field.window.typeText(QStringLiteral("c"));

    EXPECT_TRUE(field.input->hasActiveFocus());
    EXPECT_EQ(field.shown(), QStringLiteral("ab"));
    EXPECT_EQ(field.store->text, QStringLiteral("ab"));
}

TEST(UIKitTextFieldTest, AClickOnTheEmptyAreaAroundTheInputFocusesIt) {
    FieldFixture field(fieldConfiguration());
    ASSERT_NE(field.input, nullptr);
    ASSERT_GT(field.input->y(), 2) << "the input is centred in a taller field";

    QTest::mouseClick(&field.window.window(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));

    EXPECT_TRUE(field.input->hasActiveFocus());
}

TEST(UIKitTextFieldTest, DrawsInTheFaceTheScopeAboveChose) {
    RegisteredFontFaces::process().add("Test-Serif", {.family = "DejaVu Serif"});
    FieldFixture field(fieldConfiguration());
    ASSERT_NE(field.input, nullptr);
    auto* scope =
        qobject_cast<DynamicFont*>(qmlAttachedPropertiesObject<DynamicFont>(field.window.root()));

    scope->setFace(FontFaceValue(FontFaceSelection({{400, "Test-Serif"}}, false)));

    EXPECT_EQ(field.input->property("font").value<QFont>().families(),
              QStringList{QStringLiteral("DejaVu Serif")});
    scope->resetFace();
    EXPECT_EQ(field.input->property("font").value<QFont>().families(),
              QGuiApplication::font().families());
    RegisteredFontFaces::process().remove("Test-Serif");
}

}  // namespace
}  // namespace quorla::uikit_text
