// FDateTime: a point in time as ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian
// calendar. Valid values lie between MinValue (0001-01-01) and MaxValue (9999-12-31 23:59:59.9999999).
// UtcNow reads the process clock of HAL/PlatformTime.h, so a test's manual clock drives it too; under a
// manual clock Now is UtcNow (no local zone), so that results never depend on the machine's time zone.
// The texts have fixed widths, so that they sort as the times do:
//   ToIso8601  "YYYY-MM-DDTHH:MM:SS.mmmZ" (milliseconds truncated, always UTC)
//   ToString   "YYYY.MM.DD-HH.MM.SS"
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Misc/Timespan.h"
#include "Templates/TypeHash.h"

enum class EDayOfWeek : uint8 { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

class FDateTime
{
public:
	constexpr FDateTime() = default;
	constexpr explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}
	// The fields must form a valid date and time (Validate); anything else is a programmer error.
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	static FDateTime UtcNow();
	static FDateTime Now();
	static FDateTime Today() { return Now().GetDate(); }
	static constexpr FDateTime MinValue() { return FDateTime(0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3652059LL * ETimespan::TicksPerDay - 1); }

	// Seconds since 1970-01-01 00:00:00 UTC; the fraction of a second is dropped towards the past.
	static FDateTime FromUnixTimestamp(int64 UnixTime);
	int64 ToUnixTimestamp() const;

	static bool IsLeapYear(int32 Year);
	// 0 for a month outside 1..12.
	static int32 DaysInMonth(int32 Year, int32 Month);
	static int32 DaysInYear(int32 Year) { return IsLeapYear(Year) ? 366 : 365; }
	static bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);

	constexpr int64 GetTicks() const { return Ticks; }
	FDateTime GetDate() const;
	FTimespan GetTimeOfDay() const;
	void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	int32 GetYear() const;
	int32 GetMonth() const;
	int32 GetDay() const;
	int32 GetDayOfYear() const;
	EDayOfWeek GetDayOfWeek() const;
	int32 GetHour() const;
	int32 GetMinute() const;
	int32 GetSecond() const;
	int32 GetMillisecond() const;

	FString ToIso8601() const;
	FString ToString() const;

	// Accepts "YYYY-MM-DD" and "YYYY-MM-DDTHH:MM[:SS[.fraction]]" followed by nothing (read as UTC), "Z", or
	// an offset "+HH:MM", "-HH:MM", "+HHMM" or "+HH"; the result is in UTC. Fractions keep at most 7 digits.
	// Anything else, out-of-range fields or a result outside MinValue..MaxValue is refused and leaves Out alone.
	[[nodiscard]] static bool ParseIso8601(const TCHAR* Text, FDateTime& OutDateTime);

	constexpr FDateTime operator+(const FTimespan& Span) const { return FDateTime(Ticks + Span.GetTicks()); }
	constexpr FDateTime operator-(const FTimespan& Span) const { return FDateTime(Ticks - Span.GetTicks()); }
	constexpr FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
	constexpr FDateTime& operator+=(const FTimespan& Span) { Ticks += Span.GetTicks(); return *this; }
	constexpr FDateTime& operator-=(const FTimespan& Span) { Ticks -= Span.GetTicks(); return *this; }
	constexpr auto operator<=>(const FDateTime&) const = default;

private:
	int64 Ticks = 0;
};

inline uint32 GetTypeHash(const FDateTime& DateTime) { return GetTypeHash(DateTime.GetTicks()); }
inline FString LexToString(const FDateTime& DateTime) { return DateTime.ToString(); }
