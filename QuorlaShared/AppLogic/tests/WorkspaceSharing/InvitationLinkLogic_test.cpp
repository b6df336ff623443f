/*
 * Checks the two halves of handling an invitation link. The first turns a URL into a token, an
 * invalid invitation or a link that is none of its business, judging the address before the code
 * in the query. The second is a state machine that takes the pending invitation, an event, the
 * session and the time, and returns the next state with one action to carry out. It keeps no state
 * itself, so the tests that walk through several events feed each returned state into the next
 * call.
 */
#include "AppLogic/WorkspaceSharing/InvitationLinkLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppLogic/testing/WorkspaceSharing/InvitationLinkPrinting.h"

namespace quorla::app_logic {
namespace invitation_link_logic_test {

using Resolution = InvitationLinkResolution;
using Continuation = InvitationLinkContinuation;
using Event = InvitationLinkEvent;
using Action = InvitationLinkAction;
using Session = InvitationLinkSession;

// The unpadded base64url text of 32 bytes; it holds "_" and "-".
const std::string kToken = "yMnKy8zNzs_Q0dLT1NXW19jZ2tvc3d7f4OHi4-Tl5uc";
// A second valid token, needed to tell a new invitation from the same one arriving again.
const std::string kOtherToken = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8";
constexpr const char* kOrigin = "https://invite.example.com";
// Written with a capital, while the scheme links below use other spellings, so the comparison must
// ignore case.
constexpr const char* kBundle = "app.quorla.Quorla";

// Origin and bundle have defaults, so a row names them only where they decide the result.
struct ResolveCase {
    std::string url;
    Resolution expected;
    std::string origin = kOrigin;
    std::string bundle = kBundle;
};

const Resolution kTokenFound{Resolution::Token{kToken}};
// Unhandled means that the address is not that of an invitation. Invalid means that the address is
// right but the query holds no usable token.
const Resolution kUnhandled{Resolution::Unhandled{}};
const Resolution kInvalid{Resolution::Invalid{}};

// The rows have no names, so the trace shows all three inputs of the one that failed.
void expectResolutions(const std::vector<ResolveCase>& cases) {
    for (const ResolveCase& row : cases) {
        SCOPED_TRACE(row.url + " on " + row.origin + " for " + row.bundle);
        EXPECT_EQ(InvitationLinkLogic::resolveURL(row.url, row.origin, row.bundle), row.expected);
    }
}

// Every URL here carries a valid token, so an unhandled result can only come from the path.
TEST(InvitationLinkLogicTest, WebLinkPathIsIOptionallyAfterOneLanguageTag) {
    const std::string web = "https://invite.example.com";
    const std::string query = "?code=" + kToken;
    // The first part of a tag is 2 to 8 letters: "en" and "abcdefgh" pass, while "e", "abcdefghi"
    // and "1a" do not. Further parts follow a hyphen and hold up to 8 letters or digits, as in
    // "en-abcdefgh-x1"; an empty one, as in "en-", is refused. The "i" must be lower case and end
    // the path, so a trailing slash is enough to miss.
    expectResolutions({
        {.url = web + "/i" + query, .expected = kTokenFound},
        {.url = web + "/en/i" + query, .expected = kTokenFound},
        {.url = web + "/zh-Hans/i" + query, .expected = kTokenFound},
        {.url = web + "/pt-BR/i" + query, .expected = kTokenFound},
        {.url = web + "/abcdefgh/i" + query, .expected = kTokenFound},
        {.url = web + "/en-abcdefgh-x1/i" + query, .expected = kTokenFound},
        {.url = web + "/i/" + query, .expected = kUnhandled},
        {.url = web + "/I" + query, .expected = kUnhandled},
        {.url = web + "/e/i" + query, .expected = kUnhandled},
        {.url = web + "/abcdefghi/i" + query, .expected = kUnhandled},
        {.url = web + "/en/US/i" + query, .expected = kUnhandled},
        {.url = web + "/en-abcdefghi/i" + query, .expected = kUnhandled},
        {.url = web + "/en-/i" + query, .expected = kUnhandled},
        {.url = web + "/1a/i" + query, .expected = kUnhandled},
        {.url = web + "//i" + query, .expected = kUnhandled},
        {.url = web + "/en/i/i" + query, .expected = kUnhandled},
        // The path is matched as written, escapes included.
        {.url = web + "/%69" + query, .expected = kUnhandled},
        {.url = web + query, .expected = kUnhandled},
        {.url = web + "/" + query, .expected = kUnhandled},
    });
}

// Scheme, host and port must equal those of the expected origin, after case and the default port
// have been evened out.
TEST(InvitationLinkLogicTest, WebLinkMustBeHttpsOnTheExpectedOriginWithoutUserInformation) {
    const std::string path = "/i?code=" + kToken;
    // ":443", ":0443" and a bare ":" all mean the default port, while a fragment has no influence.
    // User information is refused even when it is only an empty part before "@". A URL that is
    // malformed, through a trailing space or "%zz", is unhandled and not invalid, although its
    // address looks right. The expected origin is parsed as well: its path, query and fragment are
    // ignored, and one that cannot be parsed matches nothing.
    expectResolutions({
        {.url = "HTTPS://Invite.EXAMPLE.com" + path, .expected = kTokenFound},
        {.url = "https://invite.example.com:443" + path, .expected = kTokenFound},
        {.url = "https://invite.example.com:0443" + path, .expected = kTokenFound},
        {.url = "https://invite.example.com:" + path, .expected = kTokenFound},
        {.url = "https://invite.example.com" + path + "#fragment", .expected = kTokenFound},
        {.url = "https://invite.example.com:8443" + path, .expected = kUnhandled},
        // 443 plus 65536: no port wraps round to the default.
        {.url = "https://invite.example.com:65979" + path, .expected = kUnhandled},
        {.url = "https://other.example.com" + path, .expected = kUnhandled},
        {.url = "https://invite.example.com.other" + path, .expected = kUnhandled},
        {.url = "http://invite.example.com" + path, .expected = kUnhandled},
        {.url = "https://u@invite.example.com" + path, .expected = kUnhandled},
        {.url = "https://@invite.example.com" + path, .expected = kUnhandled},
        {.url = "https://u:p@invite.example.com" + path, .expected = kUnhandled},
        {.url = "https:///i?code=" + kToken, .expected = kUnhandled},
        {.url = path, .expected = kUnhandled},
        {.url = "https://invite.example.com/i?code=" + kToken + " ", .expected = kUnhandled},
        {.url = "https://invite.example.com/i?code=%zz", .expected = kUnhandled},
        {.url = "https://invite.example.com" + path,
         .expected = kTokenFound,
         .origin = "HTTPS://INVITE.example.com:443/ignored?x=1#y"},
        {.url = "https://invite.example.com:8443" + path,
         .expected = kTokenFound,
         .origin = "https://invite.example.com:8443"},
        {.url = "https://invite.example.com" + path,
         .expected = kUnhandled,
         .origin = "https://invite.example.com:8443"},
        {.url = "https://invite.example.com" + path,
         .expected = kUnhandled,
         .origin = "http://invite.example.com"},
        {.url = "https://invite.example.com" + path, .expected = kUnhandled, .origin = "not a url"},
        {.url = "https://invite.example.com" + path, .expected = kUnhandled, .origin = ""},
    });
}

TEST(InvitationLinkLogicTest, AnHttpLinkMatchesOnlyAnHttpOriginOnALoopbackHost) {
    const std::string path = "/i?code=" + kToken;
    expectResolutions({
        {.url = "http://127.0.0.1:9000" + path,
         .expected = kTokenFound,
         .origin = "http://127.0.0.1:9000"},
        {.url = "http://127.0.0.1:9000" + path,
         .expected = kUnhandled,
         .origin = "https://127.0.0.1:9000"},
        {.url = "https://127.0.0.1:9000" + path,
         .expected = kUnhandled,
         .origin = "http://127.0.0.1:9000"},
        {.url = "HTTP://LOCALHOST" + path, .expected = kTokenFound, .origin = "http://localhost"},
        {.url = "http://localhost:80" + path,
         .expected = kTokenFound,
         .origin = "http://localhost"},
        {.url = "http://localhost" + path,
         .expected = kTokenFound,
         .origin = "http://localhost:80"},
        {.url = "http://localhost:443" + path,
         .expected = kUnhandled,
         .origin = "http://localhost"},
        {.url = "http://[::1]:9000/en/i?code=" + kToken,
         .expected = kTokenFound,
         .origin = "http://[::1]:9000"},
        {.url = "http://127.0.0.1:9000/i?code=x",
         .expected = kInvalid,
         .origin = "http://127.0.0.1:9000"},
        {.url = "http://invite.example.com" + path,
         .expected = kUnhandled,
         .origin = "http://invite.example.com"},
    });
}

// The scheme may be quorla or the app's bundle identifier, in either case without regard to
// capitals, and so may the host be written.
TEST(InvitationLinkLogicTest, SchemeLinkIsTheHostJoingroupWithoutPathOrPort) {
    const std::string query = "?code=" + kToken;
    // Nothing may stand between host and query except a bare colon: a single slash, a port or an
    // "@" makes the link unhandled. Without the two slashes, "quorla:joingroup" has no host at
    // all.
    expectResolutions({
        {.url = "quorla://joingroup" + query, .expected = kTokenFound},
        {.url = "QUORLA://JOINGROUP" + query, .expected = kTokenFound},
        {.url = "quorla://joingroup:" + query, .expected = kTokenFound},
        {.url = "app.quorla.quorla://joingroup" + query, .expected = kTokenFound},
        {.url = "APP.Quorla.Quorla://joingroup" + query, .expected = kTokenFound},
        {.url = "quorla://joingroup" + query, .expected = kTokenFound, .bundle = ""},
        {.url = "app.quorla.quorla://joingroup" + query, .expected = kUnhandled, .bundle = ""},
        {.url = "quorla://joingroup/" + query, .expected = kUnhandled},
        {.url = "quorla://joingroup/i" + query, .expected = kUnhandled},
        {.url = "quorla://joingroup:80" + query, .expected = kUnhandled},
        {.url = "quorla://u@joingroup" + query, .expected = kUnhandled},
        {.url = "quorla://@joingroup" + query, .expected = kUnhandled},
        {.url = "quorla://other" + query, .expected = kUnhandled},
        {.url = "quorla:joingroup" + query, .expected = kUnhandled},
        {.url = "other://joingroup" + query, .expected = kUnhandled},
        // The web form needs https; a scheme link on the web host is no invitation.
        {.url = "quorla://invite.example.com/i" + query, .expected = kUnhandled},
    });
}

// The address is right in every row, so what fails here is invalid and never unhandled, a missing
// query included.
TEST(InvitationLinkLogicTest, TokenIsTheOneCodeItemHoldingAValidToken) {
    const std::string web = "https://invite.example.com/i";
    const std::string scheme = "quorla://joingroup";
    std::string encoded = kToken;
    // Escapes one character of the token, which must still be found after decoding. This relies on
    // kToken holding a "-": without one, find would return npos and replace would throw.
    encoded.replace(encoded.find('-'), 1, "%2D");
    // Names and values are compared after percent-decoding, so "%63ode" is "code", but case counts
    // and "Code" is not. A second code item spoils the link even when it repeats the same token or
    // has no value. The token is exactly 43 characters long: 42 or 44 fail. Those 43 characters
    // carry 43 * 6 = 258 bits, two more than the token needs, and these two must be zero; "B"
    // stands for 1 and sets the lowest.
    expectResolutions({
        {.url = scheme + "?x=1&code=" + kToken + "&y", .expected = kTokenFound},
        {.url = web + "?%63ode=" + kToken, .expected = kTokenFound},
        {.url = web + "?code=" + encoded, .expected = kTokenFound},
        {.url = scheme + "?code=" + kToken + "&code=" + kToken, .expected = kInvalid},
        {.url = web + "?code=" + kToken + "&code=" + kOtherToken, .expected = kInvalid},
        {.url = scheme + "?code", .expected = kInvalid},
        {.url = scheme + "?code=" + kToken + "&code", .expected = kInvalid},
        {.url = web + "?code=", .expected = kInvalid},
        {.url = web + "?Code=" + kToken, .expected = kInvalid},
        {.url = web, .expected = kInvalid},
        {.url = scheme + "?", .expected = kInvalid},
        {.url = web + "?code=" + kToken.substr(0, 42), .expected = kInvalid},
        {.url = web + "?code=" + kToken + "A", .expected = kInvalid},
        // Only "&" separates items, and "+" is a plus, not a space.
        {.url = web + "?code=" + kToken + ";x=1", .expected = kInvalid},
        {.url = web + "?code=" + kToken.substr(0, 42) + "+", .expected = kInvalid},
        // The last character may only carry the 256 bits of the token.
        {.url = web + "?code=" + kToken.substr(0, 42) + "B", .expected = kInvalid},
    });
}

// Times are seconds since 2001-01-01T00:00:00Z.
constexpr double kReceived = 787654321.25;
// Later than kReceived, so that a reception time shows whether it was kept from before or set by
// the current event.
constexpr double kNow = kReceived + 1000;

PendingWorkspaceInvitation pendingAt(const std::string& token, double receivedAt) {
    return {.token = token, .receivedAt = receivedAt};
}

// Both parts are taken by value and moved on, so a caller can pass shared constants as well as
// temporaries.
InvitationLinkState stateOf(std::optional<PendingWorkspaceInvitation> pending,
                            Continuation continuation) {
    return {.pending = std::move(pending), .continuation = std::move(continuation)};
}

// The continuation records which screen has already been asked for, so that the same request is
// not made twice. Joining also carries its token, which tells a request for this invitation from
// one for another.
const Continuation kWaiting{Continuation::Waiting{}};
const Continuation kAccountLink{Continuation::AccountLink{}};
const Continuation kJoining{Continuation::Joining{kToken}};
const Continuation kJoiningOther{Continuation::Joining{kOtherToken}};
const InvitationLinkState kEmpty = stateOf(std::nullopt, kWaiting);
const Event kReceivedToken{Event::Received{kToken}};
const Event kSessionChanged{Event::SessionChanged{}};
// For rules that hold whatever the session is.
const std::vector<Session> kAnySession{Session::onboarding, Session::loading,
                                       Session::anonymousReady, Session::linkedReady};

// A row stands for every combination of its states, events and sessions, all with the same
// outcome. The first row alone, with 4 states, 2 events and 4 sessions, covers 32 transitions.
struct TransitionRow {
    std::string name;
    std::vector<InvitationLinkState> from;
    std::vector<Event> events;
    std::vector<Session> sessions;
    // None: the state is left as it was.
    std::optional<InvitationLinkState> to;
    Action action;
};

// Covers the rules for ending, replacing, advancing and expiring an invitation at one fixed
// moment, kNow.
TEST(InvitationLinkLogicTest, TransitionsFollowTheStateTable) {
    // An invitation that arrived earlier. Rows that expect this form check that moving on keeps
    // the original reception time.
    const auto pending = [](Continuation continuation) {
        return stateOf(pendingAt(kToken, kReceived), std::move(continuation));
    };
    // The same token with the current time, expected only where the event brought a new
    // invitation.
    const auto receivedNow = [](Continuation continuation) {
        return stateOf(pendingAt(kToken, kNow), std::move(continuation));
    };
    // States in which kToken counts as new: nothing is pending, or another token is, whatever
    // screen had been asked for.
    const std::vector<InvitationLinkState> noneOrAnother{
        kEmpty,
        stateOf(pendingAt(kOtherToken, kReceived), kWaiting),
        stateOf(pendingAt(kOtherToken, kReceived), kJoiningOther),
        stateOf(pendingAt(kOtherToken, kReceived), kAccountLink),
        // Replaced without an expiry of its own.
        stateOf(pendingAt(kOtherToken, kNow - 400000), kWaiting),
    };
    // Receiving the token that is already pending must do exactly what a change of session does,
    // so the rows for a pending invitation run with both events.
    const std::vector<Event> bothEvents{kSessionChanged, kReceivedToken};
    // The rows also fix which rule wins. Accepting or cancelling comes before expiry: a state
    // 300000 seconds old, beyond the limit of 3 * 86400 = 259200, is emptied without an Expired
    // action. Expiry in turn comes before the session, so an old invitation opens no screen even
    // when the account is linked. While the session is not ready, the continuation stays as it was
    // and is not set back to waiting.
    const std::vector<TransitionRow> rows{
        {.name = "accepted or cancelled ends any invitation",
         .from = {kEmpty, pending(kJoining), pending(kAccountLink),
                  stateOf(pendingAt(kToken, kNow - 300000), kWaiting)},
         .events = {Event{Event::Accepted{}}, Event{Event::Cancelled{}}},
         .sessions = kAnySession,
         .to = kEmpty,
         .action = {Action::None{}}},
        {.name = "received while not ready",
         .from = noneOrAnother,
         .events = {kReceivedToken},
         .sessions = {Session::onboarding, Session::loading},
         .to = receivedNow(kWaiting),
         .action = {Action::None{}}},
        {.name = "received while anonymous",
         .from = noneOrAnother,
         .events = {kReceivedToken},
         .sessions = {Session::anonymousReady},
         .to = receivedNow(kAccountLink),
         .action = {Action::OpenAccountLink{}}},
        {.name = "received while linked",
         .from = noneOrAnother,
         .events = {kReceivedToken},
         .sessions = {Session::linkedReady},
         .to = receivedNow(kJoining),
         .action = {Action::OpenJoin{kToken}}},
        {.name = "session changes without a pending invitation",
         .from = {kEmpty},
         .events = {kSessionChanged},
         .sessions = kAnySession,
         .to = std::nullopt,
         .action = {Action::None{}}},
        {.name = "pending while not ready",
         .from = {pending(kWaiting), pending(kAccountLink), pending(kJoining)},
         .events = bothEvents,
         .sessions = {Session::onboarding, Session::loading},
         .to = std::nullopt,
         .action = {Action::None{}}},
        {.name = "pending, anonymous, not yet sent to link the account",
         .from = {pending(kWaiting), pending(kJoining)},
         .events = bothEvents,
         .sessions = {Session::anonymousReady},
         .to = pending(kAccountLink),
         .action = {Action::OpenAccountLink{}}},
        {.name = "pending, anonymous, already sent to link the account",
         .from = {pending(kAccountLink)},
         .events = bothEvents,
         .sessions = {Session::anonymousReady},
         .to = std::nullopt,
         .action = {Action::None{}}},
        {.name = "pending, linked, join screen not yet asked for this token",
         .from = {pending(kWaiting), pending(kAccountLink), pending(kJoiningOther)},
         .events = bothEvents,
         .sessions = {Session::linkedReady},
         .to = pending(kJoining),
         .action = {Action::OpenJoin{kToken}}},
        {.name = "pending, linked, join screen already asked for",
         .from = {pending(kJoining)},
         .events = bothEvents,
         .sessions = {Session::linkedReady},
         .to = std::nullopt,
         .action = {Action::None{}}},
        {.name = "pending for three days or more",
         .from = {stateOf(pendingAt(kToken, kNow - 259200), kWaiting),
                  stateOf(pendingAt(kToken, kNow - 259200), kJoining),
                  stateOf(pendingAt(kToken, kNow - 1000000), kAccountLink)},
         .events = bothEvents,
         .sessions = kAnySession,
         .to = kEmpty,
         .action = {Action::Expired{kToken}}},
    };

    for (const TransitionRow& row : rows) {
        for (const InvitationLinkState& from : row.from) {
            for (const Event& event : row.events) {
                for (const Session session : row.sessions) {
                    // Rows share their names between many combinations, so the trace adds the
                    // state, the position of the event in its variant and the number of the
                    // session.
                    SCOPED_TRACE(row.name + ", from " + ::testing::PrintToString(from) +
                                 ", event " + std::to_string(event.value.index()) + ", session " +
                                 std::to_string(static_cast<int>(session)));
                    // Without a target the expected state is the whole starting state, reception
                    // time included.
                    const InvitationLinkTransition expected{row.to.value_or(from), row.action};

                    EXPECT_EQ(InvitationLinkLogic::transition(from, event, session, kNow),
                              expected);
                }
            }
        }
    }
}

// The limit itself already counts as expired: at an age of 259199.999 seconds the invitation still
// leads to the join screen, and at retentionDuration it is gone. Expiry hands back the token,
// since the state no longer holds it.
TEST(InvitationLinkLogicTest, ExpiresWhenItsAgeReachesThreeDays) {
    const InvitationLinkState state = stateOf(pendingAt(kToken, kReceived), kWaiting);

    EXPECT_EQ(InvitationLinkLogic::transition(state, kSessionChanged, Session::linkedReady,
                                              kReceived + 259199.999),
              (InvitationLinkTransition{stateOf(pendingAt(kToken, kReceived), kJoining),
                                        {Action::OpenJoin{kToken}}}));
    EXPECT_EQ(InvitationLinkLogic::transition(state, kSessionChanged, Session::linkedReady,
                                              kReceived + InvitationLinkLogic::retentionDuration),
              (InvitationLinkTransition{kEmpty, {Action::Expired{kToken}}}));
    // The reception time lies 1e9 seconds ahead, as after the device clock was set back. The age
    // is negative and so below the limit.
    EXPECT_EQ(InvitationLinkLogic::transition(stateOf(pendingAt(kToken, kNow + 1e9), kWaiting),
                                              kSessionChanged, Session::linkedReady, kNow),
              (InvitationLinkTransition{stateOf(pendingAt(kToken, kNow + 1e9), kJoining),
                                        {Action::OpenJoin{kToken}}}))
        << "an arrival after now never expires";
}

// The session stays at loading throughout, so no screen is opened and any action that appears
// comes from expiry.
TEST(InvitationLinkLogicTest, ReceivingThePendingTokenAgainNeverExtendsItsThreeDays) {
    InvitationLinkState state = kEmpty;
    // Carries the state from one call to the next, so each expectation depends on the ones before
    // it and their order matters.
    const auto step = [&state](const Event& event, double now) {
        const auto next = InvitationLinkLogic::transition(state, event, Session::loading, now);
        state = next.state;
        return next.action;
    };

    EXPECT_EQ(step(kReceivedToken, kReceived), Action{Action::None{}});
    EXPECT_EQ(step(kReceivedToken, kReceived + 200000), Action{Action::None{}});
    EXPECT_EQ(state.pending, pendingAt(kToken, kReceived));
    // Only 59200 seconds after the second arrival, but 259200 after the first, which is the one
    // that counts. This event is used up by the expiry: it empties the state and does not store
    // the token again.
    EXPECT_EQ(step(kReceivedToken, kReceived + 259200), Action{Action::Expired{kToken}});
    EXPECT_EQ(state, kEmpty);

    EXPECT_EQ(step(kReceivedToken, kReceived + 259200), Action{Action::None{}})
        << "the same link starts a new period once it has expired";
    // With nothing pending any more, the same token at the same moment counts as new and gets its
    // own reception time.
    EXPECT_EQ(state.pending, pendingAt(kToken, kReceived + 259200));
}

// Walks one invitation from arrival during onboarding to acceptance, with the time held at kNow so
// that expiry plays no part.
TEST(InvitationLinkLogicTest, UsualRoadAsksForAccountLinkThenJoinOnceEach) {
    InvitationLinkState state = kEmpty;
    // Here the session varies from step to step, and the state is again carried along.
    const auto step = [&state](const Event& event, Session session) {
        const auto next = InvitationLinkLogic::transition(state, event, session, kNow);
        state = next.state;
        return next.action;
    };

    EXPECT_EQ(step(kReceivedToken, Session::onboarding), Action{Action::None{}});
    EXPECT_EQ(step(kSessionChanged, Session::anonymousReady), Action{Action::OpenAccountLink{}});
    // A passing return to loading keeps the account link request on record, so the next line,
    // anonymous once more, does not open that screen a second time.
    EXPECT_EQ(step(kSessionChanged, Session::loading), Action{Action::None{}});
    EXPECT_EQ(step(kSessionChanged, Session::anonymousReady), Action{Action::None{}});
    EXPECT_EQ(step(kSessionChanged, Session::linkedReady), Action{Action::OpenJoin{kToken}});
    EXPECT_EQ(step(kSessionChanged, Session::linkedReady), Action{Action::None{}});
    // A different token replaces the one being joined and asks for the join screen again, although
    // the session has not changed.
    EXPECT_EQ(step(Event{Event::Received{kOtherToken}}, Session::linkedReady),
              Action{Action::OpenJoin{kOtherToken}});
    EXPECT_EQ(step(Event{Event::Accepted{}}, Session::linkedReady), Action{Action::None{}});
    EXPECT_EQ(state, kEmpty);
}

}  // namespace invitation_link_logic_test
}  // namespace quorla::app_logic
