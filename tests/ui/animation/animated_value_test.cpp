/*
 * Drives one value under a fake clock through a glide, a change of target half way and a jump.
 */
#include <ui/animation/animated_value.h>

#include <core/clock.h>

#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

TEST(AnimatedValueTest, GlidesToEachTargetFromWhatItShows)
{
    ScopedFakeClock fake;
    QWidget button;
    auto *scale = new AnimatedValue(&button, 128, 1.0);
    scale->animateTo(0.96);
    fake->advance(64);
    EXPECT_NEAR(scale->value(), 0.98, 1e-12);

    scale->animateTo(1.0); // released half way: back from 0.98, no jump
    EXPECT_NEAR(scale->value(), 0.98, 1e-12);
    // The new glide takes the full 128 ms again: 64 ms cover half of 0.98 to 1.0, giving 0.99.
    fake->advance(64);
    EXPECT_NEAR(scale->value(), 0.99, 1e-12);
    fake->advance(64);
    EXPECT_EQ(scale->value(), 1.0);
    EXPECT_FALSE(scale->isAnimating());

    scale->jumpTo(0.45);
    EXPECT_EQ(scale->value(), 0.45);
}
