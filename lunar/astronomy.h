// The positions of the sun and the moon, reduced to what the lunar calendar
// needs: the moments of the solar terms and of the new moons. Times are
// Julian days; "dynamical" ones (JDE) run on Terrestrial Time, "civil" ones on
// the time scale of the clocks (UTC since 1972, Universal Time before).
//
// This is build-host code: the sun comes from ERFA, which the Windows program
// does not carry. The program embeds only the tables made from it
// (lunar/lunar_table_maker.h).
#pragma once

namespace astronomy {

// Julian day of DateTime 0, 1899-12-30 00:00.
inline constexpr double kJulianDayOfDateTimeZero = 2415018.5;
// Julian day of J2000.0, 2000-01-01 12:00 TT.
inline constexpr double kJ2000 = 2451545.0;

// TT - UT in seconds for a (fractional) year, from the polynomials of
// F. Espenak and J. Meeus; used where no clock of record says better.
double DeltaTSeconds(double year);
// TT minus the civil time scale, in seconds, at a civil Julian day.
double TerrestrialMinusCivilSeconds(double civilJd);
// The civil Julian day of a dynamical moment.
double CivilFromDynamical(double jde);

// The sun's apparent geocentric longitude at a dynamical moment, in degrees
// 0 <= x < 360, on the ecliptic and from the true equinox of date.
double ApparentSolarLongitude(double jde);
// The dynamical moment near `guess` (within about a month) at which the sun's
// apparent longitude is `longitude` degrees.
double SolarLongitudeMoment(double longitude, double guess);

// The dynamical moment of the true new moon of lunation k; lunation 0 is the
// new moon of 2000-01-06.
double NewMoonMoment(int k);
// The lunation whose mean new moon lies nearest to a dynamical moment.
int LunationNear(double jde);

}  // namespace astronomy
