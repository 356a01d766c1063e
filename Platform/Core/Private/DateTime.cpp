/*
 * Converts between a tick count, where a tick is 100 nanoseconds and zero is the start of
 * 0001-01-01, and calendar fields, Unix seconds and text. The calendar work goes through a day
 * number: floor division splits the ticks into days and time of day, and two inverse helpers map
 * days since 1970 to year, month and day and back. The current time comes from the manual clock
 * when that supplies one, otherwise from the system clock. Parsing moves a cursor through the text
 * and builds a date only after the fields validate.
 */
#include "Misc/DateTime.h"

#include "ManualClock.h"
#include "Misc/AssertionMacros.h"

#include <chrono>
#include <ctime>

namespace
{
	// Shifts day numbers between the two epochs in use: the civil helpers count from 1970-01-01,
	// ticks from 0001-01-01.
	constexpr int64 DaysFrom0001To1970 = 719162;

	// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
	int64 DaysFromCivil(int64 Year, int64 Month, int64 Day)
	{
		// Years are counted from March, so January and February belong to the year before and a
		// leap day falls at the year's end, where it cannot shift later months.
		Year -= Month <= 2 ? 1 : 0;
		const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
		const int64 YearOfEra = Year - Era * 400;
		// The 153 formula gives the days before a month when March is month 0: April gives (153 +
		// 2) / 5 = 31, the length of March.
		const int64 DayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
		// An era is 400 years or 146097 days, and 719468 moves the origin from 0000-03-01 to
		// 1970-01-01. For 1970-01-01 the sum is 4 * 146097 + 135080 - 719468 = 0.
		return Era * 146097 + DayOfEra - 719468;
	}

	// Exact inverse of DaysFromCivil, so the two must keep the same March-based year and the same
	// constants.
	void CivilFromDays(int64 Days, int32& OutYear, int32& OutMonth, int32& OutDay)
	{
		Days += 719468;
		const int64 Era = (Days >= 0 ? Days : Days - 146096) / 146097;
		const int64 DayOfEra = Days - Era * 146097;
		// Removes the leap days before dividing by 365. On the last day of an era, 146096, this is
		// (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400.
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		const int64 MonthIndex = (5 * DayOfYear + 2) / 153;
		OutDay = static_cast<int32>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
		OutMonth = static_cast<int32>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
		OutYear = static_cast<int32>(YearOfEra + Era * 400 + (OutMonth <= 2 ? 1 : 0));
	}

	// C++ division rounds toward zero, which would put moments before an epoch in the wrong day or
	// second. FloorDiv(-1, 10) gives -1, not 0.
	int64 FloorDiv(int64 A, int64 B)
	{
		const int64 Q = A / B;
		return (A % B != 0 && (A < 0) != (B < 0)) ? Q - 1 : Q;
	}

	int64 DaysSince0001(int64 Ticks) { return FloorDiv(Ticks, ETimespan::TicksPerDay); }
	// Floor division keeps this from 0 up to one day less a tick, even for negative tick counts.
	int64 TicksOfDay(int64 Ticks) { return Ticks - DaysSince0001(Ticks) * ETimespan::TicksPerDay; }

	FDateTime RealUtcNow()
	{
		const auto Since = std::chrono::system_clock::now().time_since_epoch();
		const int64 Micro = std::chrono::duration_cast<std::chrono::microseconds>(Since).count();
		return FDateTime(DaysFrom0001To1970 * ETimespan::TicksPerDay + Micro * ETimespan::TicksPerMicrosecond);
	}

	// A cursor over the text being parsed; every read fails cleanly at the terminating zero.
	struct FCursor
	{
		const TCHAR* At;

		bool Peek(TCHAR C) const { return *At == C; }
		bool Take(TCHAR C)
		{
			if (*At != C)
			{
				return false;
			}
			++At;
			return true;
		}
		// Moves the cursor and writes Out only when all Count digits are there. The terminating
		// zero is not a digit, so the loop stops before reading past it.
		bool Digits(int32 Count, int32& Out)
		{
			int32 Value = 0;
			for (int32 I = 0; I < Count; ++I)
			{
				if (!FChar::IsDigit(At[I]))
				{
					return false;
				}
				Value = Value * 10 + FChar::ConvertCharDigitToInt(At[I]);
			}
			At += Count;
			Out = Value;
			return true;
		}
		bool AtEnd() const { return *At == 0; }
	};
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// Bad fields are a caller's error here, so text from outside must pass Validate first, as
	// ParseIso8601 does.
	check(Validate(Year, Month, Day, Hour, Minute, Second, Millisecond));
	const int64 Days = DaysFromCivil(Year, Month, Day) + DaysFrom0001To1970;
	Ticks = Days * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::UtcNow()
{
	FDateTime Manual;
	if (QelTime::Private::ReadManualUtcNow(Manual))
	{
		return Manual;
	}
	return RealUtcNow();
}

FDateTime FDateTime::Now()
{
	FDateTime Manual;
	// A manual time is returned as it stands, with no local offset added, so Now and UtcNow agree
	// while it is set.
	if (QelTime::Private::ReadManualUtcNow(Manual))
	{
		return Manual;
	}
	const FDateTime Utc = RealUtcNow();
	const std::time_t Unix = static_cast<std::time_t>(Utc.ToUnixTimestamp());
	std::tm Local{};
	if (localtime_r(&Unix, &Local) == nullptr)
	{
		return Utc;
	}
	// tm_gmtoff is seconds east of UTC at that moment, daylight saving included: 3600 for one hour
	// ahead.
	return Utc + FTimespan(static_cast<int64>(Local.tm_gmtoff) * ETimespan::TicksPerSecond);
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	return FDateTime((DaysFrom0001To1970 * 86400 + UnixTime) * ETimespan::TicksPerSecond);
}

int64 FDateTime::ToUnixTimestamp() const
{
	// Rounds down, so half a second before 1970 gives -1 rather than 0.
	return FloorDiv(Ticks, ETimespan::TicksPerSecond) - DaysFrom0001To1970 * 86400;
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
	return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static constexpr int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		return 0;
	}
	return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// Month is tested before DaysInMonth uses it. Second 60 is refused, so leap seconds cannot be
	// expressed.
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month)
		&& Hour >= 0 && Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59
		&& Millisecond >= 0 && Millisecond <= 999;
}

FDateTime FDateTime::GetDate() const
{
	return FDateTime(DaysSince0001(Ticks) * ETimespan::TicksPerDay);
}

FTimespan FDateTime::GetTimeOfDay() const
{
	return FTimespan(TicksOfDay(Ticks));
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	CivilFromDays(DaysSince0001(Ticks) - DaysFrom0001To1970, OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Year;
}

int32 FDateTime::GetMonth() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Month;
}

int32 FDateTime::GetDay() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Day;
}

int32 FDateTime::GetDayOfYear() const
{
	const int32 Year = GetYear();
	// Counts from 1, so January 1st gives 1.
	return static_cast<int32>(DaysSince0001(Ticks) - (DaysFromCivil(Year, 1, 1) + DaysFrom0001To1970)) + 1;
}

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 0001-01-01 was a Monday.
	const int64 Index = DaysSince0001(Ticks) % 7;
	// Relies on the enum numbering Monday as 0. Day 719162, 1970-01-01, leaves 3, a Thursday.
	return static_cast<EDayOfWeek>(Index < 0 ? Index + 7 : Index);
}

int32 FDateTime::GetHour() const { return static_cast<int32>(TicksOfDay(Ticks) / ETimespan::TicksPerHour); }
int32 FDateTime::GetMinute() const { return static_cast<int32>((TicksOfDay(Ticks) / ETimespan::TicksPerMinute) % 60); }
int32 FDateTime::GetSecond() const { return static_cast<int32>((TicksOfDay(Ticks) / ETimespan::TicksPerSecond) % 60); }
int32 FDateTime::GetMillisecond() const { return static_cast<int32>((TicksOfDay(Ticks) / ETimespan::TicksPerMillisecond) % 1000); }

FString FDateTime::ToIso8601() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return FString::Printf(TEXT("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ"), Year, Month, Day, GetHour(), GetMinute(), GetSecond(), GetMillisecond());
}

FString FDateTime::ToString() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return FString::Printf(TEXT("%04d.%02d.%02d-%02d.%02d.%02d"), Year, Month, Day, GetHour(), GetMinute(), GetSecond());
}

// Accepts a date alone, or a date, 'T' and hours and minutes, with optional seconds, fraction and
// zone. Text without a zone is taken as UTC. OutDateTime is written only on success.
bool FDateTime::ParseIso8601(const TCHAR* Text, FDateTime& OutDateTime)
{
	if (Text == nullptr)
	{
		return false;
	}
	FCursor Cursor{Text};
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
	int64 Fraction = 0;
	if (!Cursor.Digits(4, Year) || !Cursor.Take(u'-') || !Cursor.Digits(2, Month) || !Cursor.Take(u'-') || !Cursor.Digits(2, Day))
	{
		return false;
	}

	int64 OffsetTicks = 0;
	if (Cursor.Take(u'T'))
	{
		if (!Cursor.Digits(2, Hour) || !Cursor.Take(u':') || !Cursor.Digits(2, Minute))
		{
			return false;
		}
		if (Cursor.Take(u':'))
		{
			if (!Cursor.Digits(2, Second))
			{
				return false;
			}
			if (Cursor.Take(u'.'))
			{
				int32 Count = 0;
				for (; FChar::IsDigit(*Cursor.At); ++Cursor.At, ++Count)
				{
					// Seven digits make whole ticks; further digits are read but dropped.
					if (Count < 7)
					{
						Fraction = Fraction * 10 + FChar::ConvertCharDigitToInt(*Cursor.At);
					}
				}
				if (Count == 0)
				{
					return false;
				}
				// Pads short fractions to seven digits: ".5" becomes 5000000 ticks, half a second.
				for (; Count < 7; ++Count)
				{
					Fraction *= 10;
				}
			}
		}

		if (!Cursor.Take(u'Z') && (Cursor.Peek(u'+') || Cursor.Peek(u'-')))
		{
			const int64 Sign = Cursor.Peek(u'-') ? -1 : 1;
			++Cursor.At;
			int32 OffsetHours = 0, OffsetMinutes = 0;
			if (!Cursor.Digits(2, OffsetHours))
			{
				return false;
			}
			const bool bColon = Cursor.Take(u':');
			// Minutes are optional unless a colon promises them: "+05", "+0530" and "+05:30" pass,
			// "+05:" fails.
			if ((bColon || FChar::IsDigit(*Cursor.At)) && !Cursor.Digits(2, OffsetMinutes))
			{
				return false;
			}
			if (OffsetHours > 23 || OffsetMinutes > 59)
			{
				return false;
			}
			OffsetTicks = Sign * (OffsetHours * ETimespan::TicksPerHour + OffsetMinutes * ETimespan::TicksPerMinute);
		}
	}

	if (!Cursor.AtEnd() || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	// The text gives local time at the offset; UTC is that time minus the offset.
	const int64 Ticks = FDateTime(Year, Month, Day, Hour, Minute, Second).GetTicks() + Fraction - OffsetTicks;
	// An offset can push a valid date out of range: 0001-01-01T00:00+01:00 would fall an hour
	// before the first day.
	if (Ticks < MinValue().GetTicks() || Ticks > MaxValue().GetTicks())
	{
		return false;
	}
	OutDateTime = FDateTime(Ticks);
	return true;
}
