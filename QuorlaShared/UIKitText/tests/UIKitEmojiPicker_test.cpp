#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "UIKitText/Emoji/EmojiValidatorValue.h"
#include "UIKitText/Emoji/RgiEmoji.h"
#include "UIKitText/testing/EmojiPickerStore.h"
#include "UIKitText/testing/QmlTestWindow.h"

namespace quorla::uikit_text {
namespace {

using testing::EmojiPickerStore;
using testing::QmlTestWindow;

const QString kFlag = QStringLiteral("\U0001F1EF\U0001F1F5");
const QString kToned = QStringLiteral("\U0001F44D\U0001F3FD");
const QString kFamily =
    QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");

// A picker on its own window whose caller accepts every candidate but "x" (recording each as
// "valid <text>") and writes the presentation back.
class PickerFixture {
public:
    explicit PickerFixture(bool enabled = true)
        : window(QStringLiteral("Quorla.UIKitText"), QStringLiteral("UIKitEmojiPicker"),
                 {{QStringLiteral("isPresented"), false},
                  {QStringLiteral("isEnabled"), enabled},
                  {QStringLiteral("isValidEmoji"),
                   QVariant::fromValue(EmojiValidatorValue([this](const std::string& candidate) {
                       store->events.push_back("valid " + candidate);
                       return candidate != "x";
                   }))}}) {
        QQuickItem* picker = window.root();
        if (picker == nullptr) {
            return;
        }
        store = std::make_unique<EmojiPickerStore>(picker);
        field = window.findByIdentifier(QStringLiteral("emoji-picker-field"));
        palette = picker->findChild<QObject*>(QStringLiteral("emoji-palette"));
    }

    void present(bool presented) const { store->setPresented(presented); }
    [[nodiscard]] bool paletteShown() const { return palette->property("visible").toBool(); }
    [[nodiscard]] const std::vector<std::string>& events() const { return store->events; }
    void pick(const QString& emoji) const {
        QMetaObject::invokeMethod(palette, "pick", Q_ARG(QVariant, emoji));
    }

    QmlTestWindow window;
    std::unique_ptr<EmojiPickerStore> store;
    QQuickItem* field = nullptr;
    QObject* palette = nullptr;
};

TEST(RgiEmojiTest, OffersEveryRecommendedSequenceWholeOnce) {
    const QStringList& emoji = rgiEmoji();
    EXPECT_EQ(emoji.size(), 3664);
    for (const QString& sequence : {kFlag, kToned, kFamily}) {
        EXPECT_EQ(emoji.count(sequence), 1) << sequence.toStdString();
    }
}

TEST(UIKitEmojiPickerTest, APickedSequenceIsOfferedWholeAndEndsThePresentationBeforeItIsSelected) {
    for (const QString& sequence : {kFlag, kToned, kFamily}) {
        SCOPED_TRACE(sequence.toStdString());
        PickerFixture picker;
        ASSERT_NE(picker.palette, nullptr);
        picker.present(true);
        EXPECT_FALSE(picker.paletteShown()) << "one loop turn later";
        QCoreApplication::processEvents();
        ASSERT_TRUE(picker.paletteShown());
        EXPECT_TRUE(picker.field->hasActiveFocus());

        picker.pick(sequence);

        const std::string text = sequence.toStdString();
        EXPECT_EQ(picker.events(), (std::vector<std::string>{"valid " + text, "presented false",
                                                             "selected " + text}));
        EXPECT_FALSE(picker.paletteShown());
        EXPECT_FALSE(picker.field->hasActiveFocus());
        EXPECT_EQ(picker.field->property("text").toString(), QString());
    }
}

TEST(UIKitEmojiPickerTest, SeveralCharactersOrARefusedOneAreDroppedAndThePickerStaysOpen) {
    PickerFixture picker;
    ASSERT_NE(picker.palette, nullptr);
    picker.present(true);
    QCoreApplication::processEvents();

    picker.pick(kFlag + kToned);
    picker.window.typeText(QStringLiteral("x"));

    EXPECT_EQ(picker.events(), (std::vector<std::string>{"valid x"}));
    EXPECT_EQ(picker.field->property("text").toString(), QString());
    EXPECT_TRUE(picker.paletteShown());
    EXPECT_TRUE(picker.field->hasActiveFocus());
}

TEST(UIKitEmojiPickerTest, DisabledItOpensNothingAndIgnoresTypedText) {
    PickerFixture picker(false);
    ASSERT_NE(picker.palette, nullptr);
    picker.present(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker.paletteShown());
    EXPECT_FALSE(picker.field->hasActiveFocus());

    picker.field->forceActiveFocus();
    picker.window.typeText(QStringLiteral("\U0001F600"));
    EXPECT_TRUE(picker.events().empty());
}

TEST(UIKitEmojiPickerTest, PresentingAndWithdrawingBeforeTheDeferredStepOpensNothing) {
    PickerFixture picker;
    ASSERT_NE(picker.palette, nullptr);
    picker.present(true);
    picker.present(false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker.paletteShown());
    EXPECT_FALSE(picker.field->hasActiveFocus());
    EXPECT_TRUE(picker.events().empty());
}

TEST(UIKitEmojiPickerTest, EscapeEndsThePresentation) {
    PickerFixture picker;
    ASSERT_NE(picker.palette, nullptr);
    picker.present(true);
    QCoreApplication::processEvents();

    picker.window.pressKey(Qt::Key_Escape);

    EXPECT_EQ(picker.events(), (std::vector<std::string>{"presented false"}));
    EXPECT_FALSE(picker.paletteShown());
    EXPECT_FALSE(picker.window.root()->property("isPresented").toBool());
}

}  // namespace
}  // namespace quorla::uikit_text
