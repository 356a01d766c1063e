// FTimespan: a signed length of time counted in ticks of 100 nanoseconds, the unit FDateTime uses.
// Conversions from seconds and milliseconds round to the nearest tick; the Get* totals are exact
// quotients as doubles; out-of-range conversions saturate. Arithmetic is plain int64 arithmetic: callers keep within about ±29,000 years.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cmath>

namespace ETimespan
{
	// Every constant counts ticks as int64, so products with int32 values are done in 64 bits. A
	// second is 10,000,000 ticks, a day 864,000,000,000.
	inline constexpr int64 TicksPerMicrosecond = 10;
	inline constexpr int64 TicksPerMillisecond = 10'000;
	inline constexpr int64 TicksPerSecond = 10'000'000;
	inline constexpr int64 TicksPerMinute = 60 * TicksPerSecond;
	inline constexpr int64 TicksPerHour = 60 * TicksPerMinute;
	inline constexpr int64 TicksPerDay = 24 * TicksPerHour;
	inline constexpr int64 TicksPerWeek = 7 * TicksPerDay;
}

// One tick count is the whole state: the constructors and From* functions turn units into ticks,
// the Get* functions turn them back, and arithmetic and comparison work on the count itself.
class FTimespan
{
public:
	constexpr FTimespan() = default;
	// Explicit, so that a plain integer in some other unit does not silently become a span of
	// ticks.
	constexpr explicit FTimespan(int64 InTicks) : Ticks(InTicks) {}
	// Parts may exceed their usual range or be negative, since they are simply added up: (0, 90,
	// 0) is the same span as (1, 30, 0).
	constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds)
		: Ticks(Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute + Seconds * ETimespan::TicksPerSecond) {}
	constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds)
		: Ticks(Days * ETimespan::TicksPerDay + Hours * ETimespan::TicksPerHour + Minutes * ETimespan::TicksPerMinute + Seconds * ETimespan::TicksPerSecond) {}

	static FTimespan FromDays(double Days) { return FromUnits(Days, ETimespan::TicksPerDay); }
	static FTimespan FromHours(double Hours) { return FromUnits(Hours, ETimespan::TicksPerHour); }
	static FTimespan FromMinutes(double Minutes) { return FromUnits(Minutes, ETimespan::TicksPerMinute); }
	static FTimespan FromSeconds(double Seconds) { return FromUnits(Seconds, ETimespan::TicksPerSecond); }
	static FTimespan FromMilliseconds(double Milliseconds) { return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond); }
	static FTimespan FromMicroseconds(double Microseconds) { return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond); }
	static constexpr FTimespan Zero() { return FTimespan(0); }
	// Written as a subtraction because 2^63 does not fit a signed 64-bit literal, so it cannot be
	// negated directly.
	static constexpr FTimespan MinValue() { return FTimespan(static_cast<int64>(-0x7fffffffffffffffLL - 1)); }
	static constexpr FTimespan MaxValue() { return FTimespan(MAX_int64); }

	constexpr int64 GetTicks() const { return Ticks; }
	constexpr bool IsZero() const { return Ticks == 0; }
	// Ticks beyond 2^53, about 28 years, may be rounded when they become a double, so use GetTicks
	// where each tick matters.
	double GetTotalDays() const { return static_cast<double>(Ticks) / ETimespan::TicksPerDay; }
	double GetTotalHours() const { return static_cast<double>(Ticks) / ETimespan::TicksPerHour; }
	double GetTotalMinutes() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMinute; }
	double GetTotalSeconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerSecond; }
	double GetTotalMilliseconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMillisecond; }
	double GetTotalMicroseconds() const { return static_cast<double>(Ticks) / ETimespan::TicksPerMicrosecond; }
	// Components of the span, each with the span's sign.
	constexpr int32 GetDays() const { return static_cast<int32>(Ticks / ETimespan::TicksPerDay); }
	// Division truncates toward zero and the remainder keeps the sign: a span of -90 minutes gives
	// -1 here and -30 from GetMinutes.
	constexpr int32 GetHours() const { return static_cast<int32>((Ticks / ETimespan::TicksPerHour) % 24); }
	constexpr int32 GetMinutes() const { return static_cast<int32>((Ticks / ETimespan::TicksPerMinute) % 60); }
	constexpr int32 GetSeconds() const { return static_cast<int32>((Ticks / ETimespan::TicksPerSecond) % 60); }
	// Drops what is below a millisecond: 15,009,999 ticks leave 5,009,999 after the whole second,
	// which gives 500.
	constexpr int32 GetFractionMilli() const { return static_cast<int32>((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond); }
	// Needs a count above MinValue, whose magnitude has no int64 counterpart.
	constexpr FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }

	constexpr FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
	constexpr FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
	constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
	// The product goes through double and rounds halves away from zero: 5 ticks times 0.5 gives 3.
	// Unlike FromUnits there is no saturation, so the result must fit int64.
	FTimespan operator*(double Scalar) const { return FTimespan(static_cast<int64>(std::llround(static_cast<double>(Ticks) * Scalar))); }
	FTimespan operator/(double Scalar) const { return FTimespan(static_cast<int64>(std::llround(static_cast<double>(Ticks) / Scalar))); }
	constexpr FTimespan& operator+=(const FTimespan& Other) { Ticks += Other.Ticks; return *this; }
	constexpr FTimespan& operator-=(const FTimespan& Other) { Ticks -= Other.Ticks; return *this; }
	// The defaulted comparison also supplies ==, and both look at Ticks alone.
	constexpr auto operator<=>(const FTimespan&) const = default;

private:
	// Out-of-range counts saturate and NaN is zero, rather than wrapping to an arbitrary span.
	static FTimespan FromUnits(double Count, int64 TicksPerUnit)
	{
		const double Scaled = Count * static_cast<double>(TicksPerUnit);
		// Tested first because NaN compares false with both limits below and would otherwise reach
		// llround, which has no defined result for it.
		if (std::isnan(Scaled))
		{
			return Zero();
		}
		// The limit sits a little below the int64 maximum of about 9.223e18, so whatever passes
		// both tests fits the cast. Infinity ends here too.
		if (Scaled >= 9.2e18)
		{
			return MaxValue();
		}
		if (Scaled <= -9.2e18)
		{
			return MinValue();
		}
		// Halves round away from zero: 0.25 microseconds is 2.5 ticks and becomes 3.
		return FTimespan(static_cast<int64>(std::llround(Scaled)));
	}

	int64 Ticks = 0;
};

inline FTimespan operator*(double Scalar, const FTimespan& Span) { return Span * Scalar; }
inline uint32 GetTypeHash(const FTimespan& Span) { return GetTypeHash(Span.GetTicks()); }
