/*
 * Checks how environment values travel down an item tree and how the process locale is chosen. The
 * tree tests write through the `Env` of the root or middle item and read through the leaf's, so
 * each expectation depends on inheritance and not on a value set on the leaf. An item's own value
 * hides the one above it until it is reset, and reparenting makes the leaf resolve its values
 * again.
 */
#include "UI/Environment/Env.h"

#include <memory>
#include <string>
#include <vector>

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "UI/Environment/ProcessDefaultLocale.h"
#include "UIKitText/testing/ScopeTree.h"

namespace quorla::ui {
namespace {

using l10n::AppLocale;

// scope > middle > leaf (importing the module registers `Env`).
class EnvTest : public ::testing::Test, protected uikit_text::testing::ScopeTree {
protected:
    EnvTest() : ScopeTree(QStringLiteral("Quorla.UI")) {}
};

TEST_F(EnvTest, ValuesSetAtOnceReachItemsBelowTogetherAndNotifyOnlyRealChanges) {
    Env* leafEnv = Env::of(leaf);
    EXPECT_EQ(leafEnv->values(), EnvValues::outsideAnyScope());
    QSignalSpy locales(leafEnv, &Env::appLocaleChanged);
    QSignalSpy themes(leafEnv, &Env::themeChanged);
    std::vector<QString> seenWithLocale;
    const QObject receiver;
    // The handler reads a different value from the one being announced, to catch a signal sent
    // while the batch is half applied. `receiver` is declared after the vector, so it goes first
    // and ends the connection while the vector still exists.
    QObject::connect(leafEnv, &Env::appLocaleChanged, &receiver,
                     [&] { seenWithLocale.push_back(leafEnv->platformLocaleName()); });

    EnvValues values = EnvValues::outsideAnyScope();
    values.appLocale = AppLocale::ar;
    values.platformLocaleName = QStringLiteral("ar");
    Env::of(root.get())->setValues(values);
    // The same values again must notify nobody, which is why the locale count below is 1 and not
    // 2.
    Env::of(root.get())->setValues(values);

    EXPECT_EQ(leafEnv->appLocale(), AppLocale::ar);
    EXPECT_EQ(locales.count(), 1);
    EXPECT_EQ(themes.count(), 0);
    EXPECT_EQ(seenWithLocale, std::vector<QString>{QStringLiteral("ar")});
}

TEST_F(EnvTest, AnItemsOwnValueWinsUntilResetAndAMovedItemFollowsItsNewScope) {
    Env::of(root.get())->setAppLocale(AppLocale::fr);
    Env* leafEnv = Env::of(leaf);
    Env::of(middle)->setAppLocale(AppLocale::de);
    EXPECT_EQ(leafEnv->appLocale(), AppLocale::de);
    EXPECT_EQ(leafEnv->platformLocaleName(), EnvValues::outsideAnyScope().platformLocaleName)
        << "only the value set is the middle's own";

    Env::of(root.get())->setAppLocale(AppLocale::it);
    EXPECT_EQ(leafEnv->appLocale(), AppLocale::de);
    // With middle's `de` gone, the leaf sees `it`, set on the root while it was hidden, and not
    // the earlier `fr`.
    Env::of(middle)->resetAppLocale();
    EXPECT_EQ(leafEnv->appLocale(), AppLocale::it);

    QQuickItem elsewhere;
    QSignalSpy surroundings(leafEnv, &Env::surroundingChanged);
    leaf->setParentItem(&elsewhere);
    EXPECT_EQ(leafEnv->appLocale(), EnvValues::outsideAnyScope().appLocale);
    EXPECT_GE(surroundings.count(), 1);
    leaf->setParentItem(middle);
    EXPECT_EQ(leafEnv->appLocale(), AppLocale::it);
}

TEST(ProcessDefaultLocaleTest, IsMatchedOnceFromTheLanguagesOfTheFirstRead) {
    std::vector<std::string> languages = {"de-DE"};
    int reads = 0;
    // The list is captured by reference, so a second read would return `fr`; the counter also
    // catches a repeated read that happens to give the same answer.
    ProcessDefaultLocale locale([&] {
        ++reads;
        return languages;
    });

    EXPECT_EQ(locale.value(), AppLocale::de);
    languages = {"fr"};
    EXPECT_EQ(locale.value(), AppLocale::de);
    EXPECT_EQ(reads, 1);

    // No languages at all falls back to English.
    ProcessDefaultLocale none([] { return std::vector<std::string>{}; });
    EXPECT_EQ(none.value(), AppLocale::en);
}

}  // namespace
}  // namespace quorla::ui
