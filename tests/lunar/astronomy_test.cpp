// The build host's astronomy, against ERFA read a second way and against
// published values.
#include "lunar/astronomy.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "lunar/solar_term_check.h"

namespace {

constexpr double kSecond = 1.0 / 86400;    // in days
constexpr double kArcsecond = 1.0 / 3600;  // in degrees

double DegreesApart(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Meeus, "Astronomical Algorithms", example 49.a: the new moon of 1977
// February, lunation -283, at JDE 2443192.65118.
TEST(Astronomy, NewMoonOfMeeusExample) {
  EXPECT_NEAR(astronomy::NewMoonMoment(-283), 2443192.65118, 1 * kSecond);
  EXPECT_EQ(astronomy::LunationNear(2443192.65118), -283);
}

// Every 23 days from 1897 to 2102: the ecliptic matrix and the nutation in
// longitude against the true equator and the true obliquity, the light time
// from the sun's velocity against the sun evaluated again. A second of time
// is 0.04"; the two readings differ by some 0.02 mas, and a slip in the
// light time or the velocity would cost some 10 mas.
TEST(Astronomy, ApparentSolarLongitudeAgreesWithASecondReadingOfErfa) {
  for (double jde = 2413900.5; jde < 2489100; jde += 23.0) {
    EXPECT_NEAR(
        DegreesApart(astronomy::ApparentSolarLongitude(jde), solar_term_check::ApparentSolarLongitude(jde)),
        0, 0.0005 * kArcsecond)
        << std::fixed << jde;
  }
}

TEST(Astronomy, SolarLongitudeMomentInvertsTheLongitude) {
  for (double longitude : {0.0, 90.0, 180.0, 270.0, 315.0, 359.5}) {
    for (double guess : {2415020.0, 2451545.0, 2488070.0}) {
      const double jde = astronomy::SolarLongitudeMoment(longitude, guess + longitude);
      EXPECT_NEAR(DegreesApart(astronomy::ApparentSolarLongitude(jde), longitude), 0, 0.001 * kArcsecond)
          << longitude << " " << guess;
    }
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

double CivilJulianDay(int year, int month, int day, double fraction = 0) {
  double jd0, jd1;
  eraCal2jd(year, month, day, &jd0, &jd1);
  return jd0 + jd1 + fraction;
}

// Since 1972 the clocks keep UTC: TT - UTC is 32.184 s and ERFA's count of
// leap seconds, checked on the first and last second of every day to 2025.
TEST(Astronomy, CivilTimeKeepsTheLeapSecondsOfUtc) {
  for (double jd = CivilJulianDay(1972, 1, 1); jd < CivilJulianDay(2026, 1, 1); jd += 1) {
    int year, month, day;
    double fraction, taiMinusUtc;
    eraJd2cal(jd, 0, &year, &month, &day, &fraction);
    ASSERT_EQ(eraDat(year, month, day, 0.5, &taiMinusUtc), 0) << year << "-" << month << "-" << day;
    for (double second : {0.0, 86399.0}) {
      ASSERT_EQ(astronomy::TerrestrialMinusCivilSeconds(jd + second / 86400), 32.184 + taiMinusUtc)
          << year << "-" << month << "-" << day << " " << second;
    }
  }
}

// Before 1972 and after 2050 the clocks follow Espenak and Meeus's TT - UT;
// from 2026 the forecast leaves the last count level and meets theirs in 2050
// without a step, rising all the way.
TEST(Astronomy, CivilTimeBeforeUtcAndTheForecast) {
  for (int year : {1898, 1900, 1928, 1950, 1971, 2050, 2075, 2101}) {
    const double jd = CivilJulianDay(year, 7, 2);
    EXPECT_DOUBLE_EQ(astronomy::TerrestrialMinusCivilSeconds(jd),
                     astronomy::DeltaTSeconds(2000 + (jd - astronomy::kJ2000) / 365.25))
        << year;
  }
  const double start = CivilJulianDay(2026, 1, 1), join = CivilJulianDay(2050, 1, 1);
  EXPECT_NEAR(astronomy::TerrestrialMinusCivilSeconds(start), 69.184, 0.001);
  EXPECT_NEAR(astronomy::TerrestrialMinusCivilSeconds(join - 1e-6),
              astronomy::TerrestrialMinusCivilSeconds(join), 0.01);
  double previous = astronomy::TerrestrialMinusCivilSeconds(start);
  for (double jd = start + 30; jd < CivilJulianDay(2102, 1, 1); jd += 30) {
    const double now = astronomy::TerrestrialMinusCivilSeconds(jd);
    EXPECT_GT(now, previous) << std::fixed << jd;
    EXPECT_LT(now - previous, 0.4) << std::fixed << jd;  // a month's worth, under 5 s a year
    previous = now;
  }
  EXPECT_EQ(astronomy::TerrestrialMinusCivilSeconds(NAN), 0);
  EXPECT_TRUE(std::isfinite(astronomy::TerrestrialMinusCivilSeconds(1e12)));
}

// Civil from dynamical undoes the offset, also on the day of a leap second.
TEST(Astronomy, CivilFromDynamicalUndoesTheOffset) {
  for (double civil :
       {CivilJulianDay(1901, 3, 4, 0.25), CivilJulianDay(1972, 1, 1, 0.5), CivilJulianDay(2016, 12, 31, 0.9),
        CivilJulianDay(2016, 12, 31, 1 - 30.0 / 86400), CivilJulianDay(2017, 1, 1, 0.0001),
        CivilJulianDay(2040, 6, 1), CivilJulianDay(2099, 12, 31, 0.75)}) {
    const double jde = civil + astronomy::TerrestrialMinusCivilSeconds(civil) / 86400;
    EXPECT_NEAR(astronomy::CivilFromDynamical(jde), civil, 1e-6 * kSecond) << std::fixed << civil;
  }
}

}  // namespace
