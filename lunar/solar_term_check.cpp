#include "lunar/solar_term_check.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace solar_term_check {
namespace {

constexpr double kJ2000 = ERFA_DJ00;
constexpr double kJulianDayOfDateTimeZero = 2415018.5;  // 1899-12-30 00:00
constexpr double kDegree = ERFA_DD2R;

double NormalizedDegrees(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

}  // namespace

double ApparentSolarLongitude(double jde) {
  // The Earth now, the sun where its light left it: the light time found by
  // evaluating the sun again at the earlier moment until it settles.
  double earthHeliocentric[2][3], earthBarycentric[2][3];
  eraEpv00(kJ2000, jde - kJ2000, earthHeliocentric, earthBarycentric);
  double toSun[3];
  eraSxp(-1, earthHeliocentric[0], toSun);
  for (int round = 0; round < 3; ++round) {
    const double lightTime = eraPm(toSun) * ERFA_AULT / ERFA_DAYSEC;
    double h[2][3], b[2][3];
    eraEpv00(kJ2000, jde - kJ2000 - lightTime, h, b);
    for (int i = 0; i < 3; ++i) toSun[i] = (b[0][i] - h[0][i]) - earthBarycentric[0][i];
  }
  // Aberration to first order in v/c: for the sun, whose direction is nearly
  // square to the Earth's motion, the higher terms stay below a microarcsecond.
  double direction[3], velocity[3], apparent[3];
  double distance;
  eraPn(toSun, &distance, direction);
  eraSxp(ERFA_AULT / ERFA_DAYSEC, earthBarycentric[1], velocity);
  const double along = eraPdp(direction, velocity);
  for (int i = 0; i < 3; ++i) apparent[i] = direction[i] + velocity[i] - along * direction[i];
  // To the true equator and equinox of date, then about the equinox by the
  // true obliquity onto the ecliptic.
  double toTrueEquator[3][3], equatorial[3];
  eraPnm06a(kJ2000, jde - kJ2000, toTrueEquator);
  eraRxp(toTrueEquator, apparent, equatorial);
  double nutationInLongitude, nutationInObliquity;
  eraNut06a(kJ2000, jde - kJ2000, &nutationInLongitude, &nutationInObliquity);
  const double obliquity = eraObl06(kJ2000, jde - kJ2000) + nutationInObliquity;
  const double y = equatorial[1] * std::cos(obliquity) + equatorial[2] * std::sin(obliquity);
  return NormalizedDegrees(std::atan2(y, equatorial[0]) / kDegree);
}

double DynamicalFromBeijingSeconds(std::int64_t beijingSeconds) {
  const double utcSeconds = static_cast<double>(beijingSeconds - 8 * 3600);
  const double days = std::floor(utcSeconds / ERFA_DAYSEC);
  double tai1, tai2, tt1, tt2;
  eraUtctai(kJulianDayOfDateTimeZero + days, (utcSeconds - days * ERFA_DAYSEC) / ERFA_DAYSEC, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  return tt1 + tt2;
}

double SecondsPastLongitude(std::int64_t beijingSeconds, double longitude) {
  const double jde = DynamicalFromBeijingSeconds(beijingSeconds);
  double past = NormalizedDegrees(ApparentSolarLongitude(jde) - longitude);
  if (past > 180) past -= 360;
  const double step = 0.01;  // days
  const double rate =
      NormalizedDegrees(ApparentSolarLongitude(jde + step) - ApparentSolarLongitude(jde - step)) / (2 * step);
  return past / rate * ERFA_DAYSEC;
}

}  // namespace solar_term_check
