// Method. The sun: its apparent geocentric longitude from ERFA, the open
// implementation of the IAU's SOFA routines: the Earth's barycentric and
// heliocentric position and velocity from eraEpv00, the sun's light time,
// the annual aberration from eraAb, then the mean ecliptic and equinox of
// date (IAU 2006, eraEcm06) and the nutation in longitude (IAU 2006/2000A,
// eraNut06a). That keeps the longitude within milliarcseconds of the
// reference theories, far below the half second to which the tables round.
// The new moons: Meeus's series for the true phases ("Astronomical
// Algorithms", 2nd ed., 1998, chapter 49), fitted to the ELP-2000/82 lunar
// theory, within some seconds of it.
//
// The clocks: since 1972 UTC is TAI minus whole leap seconds, so TT - UTC is
// exactly 32.184 s plus the published count (IERS Bulletin C); before 1972,
// TT - UT from the polynomials of F. Espenak and J. Meeus (NASA, 2006). The
// future is a forecast: the last count held to 2026, then a parabola that
// leaves it level and meets Espenak and Meeus's long-term polynomial in 2050,
// nearly at its slope, which then runs on. Moments late in the century may
// be off by a minute or more.
#include "lunar/astronomy.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

namespace astronomy {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kMeanTropicalYear = 365.242189;    // days
constexpr double kMeanSynodicMonth = 29.530588861;  // days
constexpr double kLightTimeForOneAu = ERFA_AULT;    // seconds

double NormalizedDegrees(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

double Polynomial(double x, std::initializer_list<double> coefficients) {
  double sum = 0, power = 1;
  for (double c : coefficients) {
    sum += c * power;
    power *= x;
  }
  return sum;
}

// The Julian day of 00:00 on a proleptic Gregorian date.
constexpr double JulianDayOf(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;  // the years here are positive
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097.0 + dayOfEra - 719468 + 2440587.5;  // 1970-01-01 is JD 2440587.5
}

// TAI - UTC from the day a count began: every leap second so far (IERS
// Bulletin C). None followed the one of 2017-01-01 up to 2026.
struct LeapCount {
  int year, month, seconds;
};
constexpr LeapCount kLeapCounts[] = {
    {1972, 1, 10}, {1972, 7, 11}, {1973, 1, 12}, {1974, 1, 13}, {1975, 1, 14}, {1976, 1, 15}, {1977, 1, 16},
    {1978, 1, 17}, {1979, 1, 18}, {1980, 1, 19}, {1981, 7, 20}, {1982, 7, 21}, {1983, 7, 22}, {1985, 7, 23},
    {1988, 1, 24}, {1990, 1, 25}, {1991, 1, 26}, {1992, 7, 27}, {1993, 7, 28}, {1994, 7, 29}, {1996, 1, 30},
    {1997, 7, 31}, {1999, 1, 32}, {2006, 1, 33}, {2009, 1, 34}, {2012, 7, 35}, {2015, 7, 36}, {2017, 1, 37},
};
constexpr double kTerrestrialMinusAtomic = 32.184;  // seconds, by definition
constexpr double kForecastFromYear = 2026;
constexpr double kForecastJoinsYear = 2050;

double YearOfJulianDay(double jd) {
  return 2000.0 + (jd - kJ2000) / 365.25;
}

// The sun's apparent longitude to about 0.01 degree, a quarter of an hour
// (Meeus, chapter 25, lower accuracy): a cheap first aim for the full one.
double ApproximateSolarLongitude(double jde) {
  const double t = (jde - kJ2000) / kDaysPerJulianCentury;
  const double meanLongitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * kDegree;
  const double center = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                        (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kDegree;
  return NormalizedDegrees(meanLongitude + center - 0.00569 - 0.00478 * std::sin(omega));
}

constexpr double kMeanSolarRate = 360.0 / kMeanTropicalYear;  // degrees a day

// A moment and the sun's rate there, in degrees a day.
struct Approach {
  double jde, rate;
};

// Secant steps toward the moment at which `longitudeAt` gives `longitude`,
// until a step is below `tolerance` days; that last step is taken too. The
// first step goes at `from.rate`.
template <typename Longitude>
Approach SecantToLongitude(Longitude longitudeAt, double longitude, Approach from, double tolerance) {
  double jde = from.jde, rate = from.rate, previousJde = jde, previousBehind = 0;
  for (int step = 0; step < 12; ++step) {
    double behind = NormalizedDegrees(longitude - longitudeAt(jde));
    if (behind > 180) behind -= 360;
    if (step > 0 && jde != previousJde) rate = (previousBehind - behind) / (jde - previousJde);
    if (!(rate > 0.9 * kMeanSolarRate && rate < 1.1 * kMeanSolarRate)) rate = kMeanSolarRate;
    const double correction = behind / rate;
    previousJde = jde;
    previousBehind = behind;
    jde += correction;
    if (std::fabs(correction) < tolerance) break;
  }
  return {jde, rate};
}

// Meeus, chapter 49: the true new moon as the mean one plus periodic terms in
// the sun's and the moon's anomalies and the moon's argument of latitude.
struct PhaseTerm {
  double coefficient;     // days
  int eccentricityPower;  // how often the factor E multiplies it
  int m, mPrime, f;
};
constexpr PhaseTerm kNewMoonTerms[] = {
    {-0.40720, 0, 0, 1, 0}, {0.17241, 1, 1, 0, 0},    {0.01608, 0, 0, 2, 0},  {0.01039, 0, 0, 0, 2},
    {0.00739, 1, -1, 1, 0}, {-0.00514, 1, 1, 1, 0},   {0.00208, 2, 2, 0, 0},  {-0.00111, 0, 0, 1, -2},
    {-0.00057, 0, 0, 1, 2}, {0.00056, 1, 1, 2, 0},    {-0.00042, 0, 0, 3, 0}, {0.00042, 1, 1, 0, 2},
    {0.00038, 1, 1, 0, -2}, {-0.00024, 1, -1, 2, 0},  {-0.00007, 0, 2, 1, 0}, {0.00004, 0, 0, 2, -2},
    {0.00004, 0, 3, 0, 0},  {0.00003, 0, 1, 1, -2},   {0.00003, 0, 0, 2, 2},  {-0.00003, 0, 1, 1, 2},
    {0.00003, 0, -1, 1, 2}, {-0.00002, 0, -1, 1, -2}, {-0.00002, 0, 1, 3, 0}, {0.00002, 0, 0, 4, 0},
};

// The planetary arguments of chapter 49: degrees at k = 0, degrees per
// lunation, and the coefficient of the sine in days.
struct PlanetaryTerm {
  double base, perLunation, coefficient;
};
constexpr PlanetaryTerm kPlanetaryTerms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

}  // namespace

double DeltaTSeconds(double y) {
  if (!std::isfinite(y)) return 0;
  const double u = (y - 1820) / 100;
  if (y < 1800 || y >= 2150) return -20 + 32 * u * u;
  if (y < 1860)
    return Polynomial(y - 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                                 -0.0000001699, 0.000000000875});
  if (y < 1900)
    return Polynomial(y - 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174});
  if (y < 1920) return Polynomial(y - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
  if (y < 1941) return Polynomial(y - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
  if (y < 1961) return Polynomial(y - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
  if (y < 1986) return Polynomial(y - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
  if (y < 2005)
    return Polynomial(y - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
  if (y < 2050) return Polynomial(y - 2000, {62.92, 0.32217, 0.005589});
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double TerrestrialMinusCivilSeconds(double civilJd) {
  if (!std::isfinite(civilJd)) return 0;
  const double year = YearOfJulianDay(civilJd);
  const LeapCount& first = kLeapCounts[0];
  if (civilJd < JulianDayOf(first.year, first.month, 1) || year >= kForecastJoinsYear)
    return DeltaTSeconds(year);
  const LeapCount& last = std::end(kLeapCounts)[-1];
  const double lastKnown = kTerrestrialMinusAtomic + last.seconds;
  if (year >= kForecastFromYear) {
    const double s = (year - kForecastFromYear) / (kForecastJoinsYear - kForecastFromYear);
    return lastKnown + (DeltaTSeconds(kForecastJoinsYear) - lastKnown) * s * s;
  }
  int seconds = first.seconds;
  for (const LeapCount& c : kLeapCounts) {
    if (civilJd >= JulianDayOf(c.year, c.month, 1)) seconds = c.seconds;
  }
  return kTerrestrialMinusAtomic + seconds;
}

double CivilFromDynamical(double jde) {
  // The offset changes by at most a second at a time; a few rounds settle it
  // (a moment inside an inserted leap second has no civil name and gets one
  // beside it).
  double civil = jde;
  for (int round = 0; round < 4; ++round) civil = jde - TerrestrialMinusCivilSeconds(civil) / kSecondsPerDay;
  return civil;
}

double ApparentSolarLongitude(double jde) {
  // TDB differs from TT by under 2 ms, which moves the sun by 0.0001".
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(kJ2000, jde - kJ2000, heliocentric, barycentric);
  // The sun where its light left it: its barycentric place (the Earth's
  // barycentric minus heliocentric one) one light time earlier, seen from the
  // Earth's barycentric place now. The sun moves some 10 m/s about the
  // barycentre, so its velocity carries it back well enough.
  double toSun[3], velocity[3];
  const double distance = std::sqrt(eraPdp(heliocentric[0], heliocentric[0]));
  const double lightTime = distance * kLightTimeForOneAu / kSecondsPerDay;  // days
  for (int i = 0; i < 3; ++i) {
    const double sunPlace = barycentric[0][i] - heliocentric[0][i];
    const double sunVelocity = barycentric[1][i] - heliocentric[1][i];
    toSun[i] = sunPlace - sunVelocity * lightTime - barycentric[0][i];
    velocity[i] = barycentric[1][i] * kLightTimeForOneAu / kSecondsPerDay;  // in units of c
  }
  double direction[3], apparent[3];
  double sunDistance;
  eraPn(toSun, &sunDistance, direction);
  eraAb(direction, velocity, sunDistance, std::sqrt(1 - eraPdp(velocity, velocity)), apparent);
  double toEcliptic[3][3], ecliptic[3];
  eraEcm06(kJ2000, jde - kJ2000, toEcliptic);
  eraRxp(toEcliptic, apparent, ecliptic);
  double nutationInLongitude, nutationInObliquity;
  eraNut06a(kJ2000, jde - kJ2000, &nutationInLongitude, &nutationInObliquity);
  return NormalizedDegrees((std::atan2(ecliptic[1], ecliptic[0]) + nutationInLongitude) / kDegree);
}

double SolarLongitudeMoment(double longitude, double guess) {
  // Aim with the cheap series, which also gives the rate to 1e-4; then the
  // full one mostly takes two steps, the last of under a second, which leaves
  // well under a millisecond.
  const Approach aim = SecantToLongitude(ApproximateSolarLongitude, longitude, {guess, kMeanSolarRate}, 1e-5);
  return SecantToLongitude(ApparentSolarLongitude, longitude, aim, 1e-5).jde;
}

double NewMoonMoment(int lunation) {
  const double k = lunation;
  const double t = k / 1236.85;  // Julian centuries from J2000.0
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double mean =
      2451550.09766 + kMeanSynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kDegree;
  const double mPrime =
      (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDegree;
  const double f =
      (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDegree;
  const double omega = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kDegree;

  double correction = -0.00017 * std::sin(omega);
  for (const PhaseTerm& p : kNewMoonTerms) {
    const double factor = p.eccentricityPower == 0 ? 1 : (p.eccentricityPower == 1 ? e : e * e);
    correction += p.coefficient * factor * std::sin(p.m * m + p.mPrime * mPrime + p.f * f);
  }
  for (int i = 0; i < static_cast<int>(std::size(kPlanetaryTerms)); ++i) {
    const PlanetaryTerm& p = kPlanetaryTerms[i];
    double argument = p.base + p.perLunation * k;
    if (i == 0) argument -= 0.009173 * t2;  // A1 alone has a square term
    correction += p.coefficient * std::sin(argument * kDegree);
  }
  return mean + correction;
}

int LunationNear(double jde) {
  if (!std::isfinite(jde)) return 0;
  const double k = std::round((jde - 2451550.09766) / kMeanSynodicMonth);
  if (k > 1e6) return 1000000;
  if (k < -1e6) return -1000000;
  return static_cast<int>(k);
}

}  // namespace astronomy
