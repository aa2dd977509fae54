// Method: the sun from the VSOP87D theory of the Earth (Bretagnon and Francou,
// 1988), truncated as in J. Meeus, "Astronomical Algorithms" (2nd ed., 1998),
// chapter 32 and appendix III, with the FK5 correction, the IAU 1980 nutation
// in longitude (its larger terms) and the annual aberration of chapters 22 and
// 25; the new moons from Meeus's series for the true phases (chapter 49),
// which is fitted to the ELP-2000/82 lunar theory. The truncation keeps the
// solar longitude within about an arcsecond (some 25 seconds of time) and the
// new moons within about half a minute. TT - UT comes from the polynomials of
// F. Espenak and J. Meeus (NASA, 2006); after the 2020s it is a forecast, so
// moments late in the century may be off by a minute or more.
#include "lunar/astronomy.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

namespace astronomy {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kArcsecond = kDegree / 3600.0;
constexpr double kDaysPerJulianMillennium = 365250.0;
constexpr double kDaysPerJulianCentury = 36525.0;
constexpr double kMeanTropicalYear = 365.242189;    // days
constexpr double kMeanSynodicMonth = 29.530588861;  // days

double NormalizedDegrees(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

// One periodic term of VSOP87: amplitude (1e-8 radian or 1e-8 AU), phase
// (radian), frequency (radian per Julian millennium).
struct PeriodicTerm {
  double amplitude, phase, frequency;
};

// VSOP87D, Earth, heliocentric ecliptic longitude L0 .. L5, truncated as in
// Meeus, appendix III.
constexpr PeriodicTerm kEarthL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr PeriodicTerm kEarthL1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr PeriodicTerm kEarthL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30}, {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr PeriodicTerm kEarthL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr PeriodicTerm kEarthL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr PeriodicTerm kEarthL5[] = {{1, 3.14, 0}};

// VSOP87D, Earth, radius vector R0 and R1, only their leading terms: the
// distance enters only the aberration (20.5" / R), where 1e-5 AU is 0.0002".
constexpr PeriodicTerm kEarthR0[] = {
    {100013989, 0, 0},          {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},          {1576, 2.8469, 7860.4194},
};
constexpr PeriodicTerm kEarthR1[] = {{103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}};

template <std::size_t N>
double SumSeries(const PeriodicTerm (&series)[N], double tau) {
  double sum = 0;
  for (const PeriodicTerm& t : series) sum += t.amplitude * std::cos(t.phase + t.frequency * tau);
  return sum;
}

// One term of the IAU 1980 nutation in longitude: multiples of the mean
// elongation D, the sun's and the moon's mean anomalies M and M', the moon's
// argument of latitude F and the longitude of its ascending node, then the
// coefficient of the sine in 0.0001" and its change per Julian century.
struct NutationTerm {
  int d, m, mPrime, f, omega;
  double sine, sinePerCentury;
};

// The terms of Meeus's table 22.A of at least 0.0006"; the rest together stay
// below 0.005".
constexpr NutationTerm kNutationInLongitude[] = {
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
};

// Nutation in longitude, in radians, at T Julian centuries from J2000.0
// (Meeus, chapter 22).
double NutationInLongitude(double t) {
  const double t2 = t * t, t3 = t2 * t;
  const double d = (297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474) * kDegree;
  const double m = (357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000) * kDegree;
  const double mPrime = (134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250) * kDegree;
  const double f = (93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270) * kDegree;
  const double omega = (125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000) * kDegree;
  double sum = 0;
  for (const NutationTerm& n : kNutationInLongitude) {
    const double argument = n.d * d + n.m * m + n.mPrime * mPrime + n.f * f + n.omega * omega;
    sum += (n.sine + n.sinePerCentury * t) * std::sin(argument);
  }
  return sum * 0.0001 * kArcsecond;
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

double Polynomial(double x, std::initializer_list<double> coefficients) {
  double sum = 0, power = 1;
  for (double c : coefficients) {
    sum += c * power;
    power *= x;
  }
  return sum;
}

// The sun's apparent longitude to about 0.01 degree, a quarter of an hour
// (Meeus, chapter 25, lower accuracy): a cheap first aim for the full series.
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

double UniversalFromDynamical(double jde) {
  const double year = 2000.0 + (jde - kJ2000) / 365.25;
  return jde - DeltaTSeconds(year) / 86400.0;
}

double ApparentSolarLongitude(double jde) {
  const double tau = (jde - kJ2000) / kDaysPerJulianMillennium;
  const double t = tau * 10;  // Julian centuries
  const double heliocentric =
      Polynomial(tau, {SumSeries(kEarthL0, tau), SumSeries(kEarthL1, tau), SumSeries(kEarthL2, tau),
                       SumSeries(kEarthL3, tau), SumSeries(kEarthL4, tau), SumSeries(kEarthL5, tau)}) *
      1e-8;
  const double radius = Polynomial(tau, {SumSeries(kEarthR0, tau), SumSeries(kEarthR1, tau)}) * 1e-8;
  // Geocentric, then from the VSOP87 dynamical frame to FK5 (Meeus 32.3).
  const double fk5Correction = -0.09033 * kArcsecond;
  const double aberration = -20.4898 * kArcsecond / radius;
  const double longitude =
      heliocentric + std::numbers::pi + fk5Correction + NutationInLongitude(t) + aberration;
  return NormalizedDegrees(longitude / kDegree);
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
