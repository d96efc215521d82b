#include "source/dialog/DeadbandPercent.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cmath>
#include <limits>

using vel::variable::dialog::deadbandFraction;
using vel::variable::dialog::deadbandPercent;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Every fraction of up to three decimals shows as the percent a user writes
// for it, and that percent gives the same fraction back: "0.007" and "0.7".
TEST(DeadbandPercent, ThreeDecimalFractionsShowAsWritten)
{
    for (int k = 0; k <= 1000; ++k) {
        const QString fractionText = QString::number(k / 1000.0, 'g', QLocale::FloatingPointShortest);
        const double fraction = fractionText.toDouble();
        const QString percentText = QString::number(k / 10.0, 'g', QLocale::FloatingPointShortest);
        const double percent = deadbandPercent(fraction);
        EXPECT_EQ(QString::number(percent, 'g', QLocale::FloatingPointShortest), percentText) << k;
        EXPECT_EQ(deadbandFraction(percent), fraction) << k;
    }
}

TEST(DeadbandPercent, EdgesOfTheDoubles)
{
    const struct
    {
        double fraction, percent;
    } cases[] = {
        {0.0, 0.0},
        {inf, inf},
        {-inf, -inf},
        {-0.007, -0.7},
        {1e306, 1e308},
        {1.5e307, inf},                 // beyond the doubles: as plain scaling gives it
        {5e-324, 5e-322},              // the smallest double, whose shortest form is "5e-324"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(deadbandPercent(c.fraction), c.percent) << c.fraction;
        if (std::isfinite(c.percent)) {
            EXPECT_EQ(deadbandFraction(c.percent), c.fraction) << c.percent;
        }
    }
    EXPECT_TRUE(std::signbit(deadbandPercent(-0.0)));
    EXPECT_TRUE(std::isnan(deadbandPercent(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(deadbandFraction(5e-324), 0.0); // below the smallest double: plain scaling too
}

} // namespace
