#include "lunar/astronomy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kSecond = 1.0 / 86400;    // in days
constexpr double kArcsecond = 1.0 / 3600;  // in degrees

// Meeus, "Astronomical Algorithms", example 49.a: the new moon of 1977
// February, lunation -283, at JDE 2443192.65118.
TEST(Astronomy, NewMoonOfMeeusExample) {
  EXPECT_NEAR(astronomy::NewMoonMoment(-283), 2443192.65118, 1 * kSecond);
  EXPECT_EQ(astronomy::LunationNear(2443192.65118), -283);
}

// Meeus, example 25.b: on 1992-10-13 0h TD the sun's apparent longitude is
// 199°54'21.818".
TEST(Astronomy, ApparentSolarLongitudeOfMeeusExample) {
  const double expected = 199 + 54.0 / 60 + 21.818 / 3600;
  EXPECT_NEAR(astronomy::ApparentSolarLongitude(2448908.5), expected, 0.05 * kArcsecond);
}

TEST(Astronomy, SolarLongitudeMomentInvertsTheLongitude) {
  for (double longitude : {0.0, 90.0, 180.0, 270.0, 315.0, 359.5}) {
    const double jde = astronomy::SolarLongitudeMoment(longitude, 2451545.0 + longitude);
    double off = astronomy::ApparentSolarLongitude(jde) - longitude;
    if (off > 180) off -= 360;
    EXPECT_NEAR(off, 0, 0.001 * kArcsecond) << longitude;
  }
}

// Espenak and Meeus's values at the joins of their polynomials, and a
// defined value for any input.
TEST(Astronomy, DeltaT) {
  EXPECT_NEAR(astronomy::DeltaTSeconds(1900), -2.79, 0.01);
  EXPECT_NEAR(astronomy::DeltaTSeconds(2000), 63.86, 0.01);
  EXPECT_NEAR(astronomy::DeltaTSeconds(2050), 93.0, 0.1);
  EXPECT_NEAR(astronomy::DeltaTSeconds(1899.999), astronomy::DeltaTSeconds(1900), 0.2);
  EXPECT_EQ(astronomy::DeltaTSeconds(NAN), 0);
  EXPECT_TRUE(std::isfinite(astronomy::DeltaTSeconds(1e9)));
}

}  // namespace
