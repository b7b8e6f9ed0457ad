#pragma once
// Lets a test watch a POLY_ASSERT or POLY_VALIDATE fail instead of the process ending:
//   engine::Assert::ScopedHandler throwing{testsupport::ThrowOnAssert};
//   EXPECT_THROW(CodeThatBreaksAnInvariant(), testsupport::AssertionFailed);
// Only for code that lets exceptions through (no destructor or noexcept function on the way).

#include "engine/core/Assert.h"

#include <stdexcept>
#include <string>

namespace testsupport {

struct AssertionFailed : std::runtime_error {
    explicit AssertionFailed(const engine::Assert::Failure& f)
        : std::runtime_error(std::string(f.condition) + " (" + f.message + ")"), failure(f) {}
    engine::Assert::Failure failure;
};

[[noreturn]] inline void ThrowOnAssert(const engine::Assert::Failure& failure) {
    throw AssertionFailed(failure);
}

} // namespace testsupport
