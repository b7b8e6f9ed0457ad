// The two tiers of checks: what reaches the failure handler, when the costly tier runs, and
// that nothing runs on past a failed check.
#include "engine/core/Assert.h"

#include "tests/support/AssertThrows.h"

#include <gtest/gtest.h>

#include <cstring>

using engine::Assert::ScopedHandler;
using testsupport::AssertionFailed;
using testsupport::ThrowOnAssert;

namespace {

// Bumps the counter each time it is called, whatever result it hands back, so a test can tell a
// condition that was evaluated from one that was skipped.
bool Counted(int& evaluations, bool result) {
    ++evaluations;
    return result;
}

} // namespace

TEST(Assert, AFailedCheckReportsWhereAndWhatToTheHandler) {
    ScopedHandler throwing{ThrowOnAssert};
    // The check must stay exactly two lines below this one, since its own line number is what the
    // handler should receive.
    const int expectedLine = __LINE__ + 2;
    try {
        POLY_ASSERT(1 + 1 == 3, "arithmetic still works");
        // Reached only if the handler did not throw out of the check above.
        FAIL() << "the check did not fail";
    } catch (const AssertionFailed& e) {
        EXPECT_NE(std::strstr(e.failure.file, "AssertTest.cpp"), nullptr) << e.failure.file;
        EXPECT_EQ(e.failure.line, expectedLine);
        EXPECT_STREQ(e.failure.condition, "1 + 1 == 3");
        EXPECT_STREQ(e.failure.message, "arithmetic still works");
    }
    EXPECT_NO_THROW(POLY_ASSERT(1 + 1 == 2, "holds"));
}

TEST(Assert, ValidationEvaluatesItsConditionOnlyWhereSwitchedOn) {
    ScopedHandler throwing{ThrowOnAssert};
    int evaluations = 0;
    POLY_VALIDATE(Counted(evaluations, true), "holds");
    EXPECT_EQ(evaluations, engine::Assert::Validation ? 1 : 0);

    // With validation off, even a false condition must pass without reaching the handler.
    if constexpr (engine::Assert::Validation)
        EXPECT_THROW(POLY_VALIDATE(Counted(evaluations, false), "broken invariant"), AssertionFailed);
    else
        EXPECT_NO_THROW(POLY_VALIDATE(Counted(evaluations, false), "broken invariant"));
}

TEST(Assert, TheSanitizerBuildRunsValidation) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(engine::Assert::Validation);
#else
    GTEST_SKIP() << "not a sanitizer build";
#endif
}

TEST(Assert, ScopedHandlerPutsThePreviousHandlerBack) {
    // SetHandler returns the handler it replaces, so swapping in null and putting the result
    // straight back reads the current one.
    const engine::Assert::Handler before = engine::Assert::SetHandler(nullptr);
    engine::Assert::SetHandler(before);
    {
        ScopedHandler throwing{ThrowOnAssert};
        {
            ScopedHandler inner{nullptr}; // the default handler, for this scope only
        }
        EXPECT_THROW(POLY_ASSERT(false, "still throwing"), AssertionFailed);
    }
    // Both scopes have ended, so the handler replaced here must be the one found at the start.
    EXPECT_EQ(engine::Assert::SetHandler(before), before);
}

using AssertDeathTest = ::testing::Test;

TEST_F(AssertDeathTest, TheDefaultHandlerPrintsTheCheckAndStops) {
    // The pattern is matched against what the dying child process writes to its error stream.
    EXPECT_DEATH(POLY_ASSERT(2 < 1, "order"), R"(AssertTest\.cpp:[0-9]+: assertion failed: 2 < 1 \(order\))");
}

TEST_F(AssertDeathTest, AHandlerThatReturnsStillStops) {
    // The silent handler is installed in the child process only, so later tests keep theirs. The
    // empty pattern accepts whatever is printed, because only the stop matters.
    EXPECT_DEATH(
        {
            engine::Assert::SetHandler([](const engine::Assert::Failure&) {});
            POLY_ASSERT(false, "ignored by the handler");
        },
        "");
}
