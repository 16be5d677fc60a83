/*
 * Follows one optional source through two fresh tokens and a clear, checking that replacing or
 * clearing the source cancels the token it gave out.
 */
#include "Common/Utils/CancellationUtil.hpp"
#include <gtest/gtest.h>

using Brimhold::CancellationUtil;

TEST(CancellationUtil, AFreshTokenCancelsTheOneHandedOutBefore) {
    std::optional<Engine::CancellationSource> source;
    // The source starts empty, so the first call has to create it and has nothing to cancel.
    const auto first = CancellationUtil::GetFreshToken(source);
    EXPECT_FALSE(first.IsCancellationRequested());
    const auto second = CancellationUtil::GetFreshToken(source);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(second.IsCancellationRequested());

    CancellationUtil::Clear(source);
    EXPECT_TRUE(second.IsCancellationRequested());
    EXPECT_FALSE(source.has_value());
    CancellationUtil::Clear(source); // nothing held: nothing happens
    EXPECT_FALSE(source.has_value());
}
