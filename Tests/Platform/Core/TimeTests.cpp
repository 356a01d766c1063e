/*
 * Pins down the clock, time spans and dates, down to the exact text that dates are written to and
 * read from. Clock tests install a manual clock for a scope, in which seconds, cycles and UTC time
 * move together and only on request. Date tests mostly loop over tables of cases and print the
 * text of a failing row. Spans and dates count ticks of 100 nanoseconds, so 10,000 ticks make a
 * millisecond, the finest unit the ISO writer keeps.
 */
#include "HAL/PlatformTime.h"
#include "Misc/DateTime.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
	std::string Utf8(const FString& Text) { return Text.ToUtf8(); }

	// Time fields default to zero, so a bare date means midnight.
	FDateTime At(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0)
	{
		return FDateTime(Year, Month, Day, Hour, Minute, Second, Millisecond);
	}
}

TEST(ManualClock, DrivesSecondsCyclesAndUtcNowTogether)
{
	QelTime::FManualClockScope Clock(100.0);
	ASSERT_TRUE(QelTime::IsManualClockInstalled());
	EXPECT_EQ(FPlatformTime::Seconds(), 100.0);
	const uint64 StartCycles = FPlatformTime::Cycles64();
	// Manual cycles are nanoseconds: 100 seconds times 1,000,000,000.
	EXPECT_EQ(StartCycles, 100'000'000'000ULL);
	// The date starts at the default base whatever the starting seconds are; the 100 seconds are
	// not added to it.
	EXPECT_EQ(Utf8(FDateTime::UtcNow().ToIso8601()), "2024-01-01T00:00:00.000Z");

	Clock.Advance(0.25);
	// 100.25 has an exact binary form, so comparing doubles for equality is sound here.
	EXPECT_EQ(FPlatformTime::Seconds(), 100.25);
	const uint64 Elapsed = FPlatformTime::Cycles64() - StartCycles;
	EXPECT_EQ(Elapsed, 250'000'000ULL);
	EXPECT_DOUBLE_EQ(FPlatformTime::ToMilliseconds64(Elapsed), 250.0);
	EXPECT_DOUBLE_EQ(static_cast<double>(Elapsed) * FPlatformTime::GetSecondsPerCycle64(), 0.25);
	EXPECT_EQ(Utf8(FDateTime::UtcNow().ToIso8601()), "2024-01-01T00:00:00.250Z");

	// SetSeconds takes an absolute value. Going from 100.25 to 160.25 is a move of 60 seconds, and
	// the UTC time follows by one minute.
	Clock.SetSeconds(160.25);
	EXPECT_EQ(FPlatformTime::Seconds(), 160.25);
	EXPECT_EQ(Utf8(FDateTime::UtcNow().ToIso8601()), "2024-01-01T00:01:00.250Z");
}

TEST(ManualClock, WallClockMovesOnFromTheDateItWasSetTo)
{
	QelTime::FManualClockScope Clock(5.0);
	// Time that passed before SetUtcNow must not be added to the new date, which is why the clock
	// is moved first.
	Clock.Advance(2.0);
	Clock.SetUtcNow(At(2031, 12, 31, 23, 59, 59));
	EXPECT_EQ(Utf8(FDateTime::UtcNow().ToIso8601()), "2031-12-31T23:59:59.000Z");
	Clock.Advance(1.5);
	EXPECT_EQ(Utf8(FDateTime::UtcNow().ToIso8601()), "2032-01-01T00:00:00.500Z");
	// No local zone under the manual clock: results never depend on the machine.
	EXPECT_EQ(FDateTime::Now(), FDateTime::UtcNow());
}

TEST(ManualClock, ScopeRestoresTheClockThatWasThereBefore)
{
	{
		QelTime::FManualClockScope Outer(10.0);
		// A date other than the default base, so that a restored outer clock can be told apart
		// from a freshly installed one.
		Outer.SetUtcNow(At(2020, 6, 1));
		{
			QelTime::FManualClockScope Inner(500.0);
			EXPECT_EQ(FPlatformTime::Seconds(), 500.0);
			// The inner scope starts from the default base and does not inherit the outer date.
			EXPECT_EQ(FDateTime::UtcNow(), QelTime::DefaultUtcBase());
		}
		EXPECT_TRUE(QelTime::IsManualClockInstalled());
		EXPECT_EQ(FPlatformTime::Seconds(), 10.0);
		EXPECT_EQ(FDateTime::UtcNow(), At(2020, 6, 1));
	}
	EXPECT_FALSE(QelTime::IsManualClockInstalled());
	const double First = FPlatformTime::Seconds();
	const uint64 FirstCycles = FPlatformTime::Cycles64();
	// The real clock is back, and two quick reads may return the same value, so only "not smaller"
	// can be required.
	EXPECT_GE(FPlatformTime::Seconds(), First);
	EXPECT_GE(FPlatformTime::Cycles64(), FirstCycles);
	// The machine's wall clock is well after the clock base.
	EXPECT_GT(FDateTime::UtcNow(), QelTime::DefaultUtcBase());
}

TEST(ManualClockDeathTest, RefusesToGoBackwards)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The clock is installed in the child process that the death test starts, so the aborted run
	// leaves no manual clock in this one.
	EXPECT_DEATH(
		{
			QelTime::FManualClockScope Clock(10.0);
			Clock.SetSeconds(9.0);
		},
		"Assertion failed");
	EXPECT_DEATH(
		{
			QelTime::FManualClockScope Clock(10.0);
			Clock.Advance(-0.001);
		},
		"Assertion failed");
}

TEST(Timespan, ConvertsUnitsToTicksOfOneHundredNanoseconds)
{
	// One second is 10,000,000 ticks, so 1.5 seconds give 15,000,000; 0.25 milliseconds at 10,000
	// ticks each give 2,500.
	EXPECT_EQ(FTimespan::FromSeconds(1.5).GetTicks(), 15'000'000);
	EXPECT_EQ(FTimespan::FromMilliseconds(0.25).GetTicks(), 2'500);
	EXPECT_EQ(FTimespan::FromMinutes(2).GetTicks(), 1'200'000'000);
	EXPECT_EQ(FTimespan::FromDays(1).GetTicks(), ETimespan::TicksPerDay);
	// Three arguments mean hours, minutes and seconds, here 3723 seconds. The four-argument form
	// used below puts days first, so the same leading 1 means a day there.
	EXPECT_EQ(FTimespan(1, 2, 3).GetTicks(), (3600 + 120 + 3) * ETimespan::TicksPerSecond);
	EXPECT_DOUBLE_EQ(FTimespan::FromMilliseconds(1250).GetTotalSeconds(), 1.25);
	EXPECT_DOUBLE_EQ(FTimespan::FromSeconds(0.5).GetTotalMilliseconds(), 500.0);

	const FTimespan Span = FTimespan(1, 2, 3, 4) + FTimespan::FromMilliseconds(567);
	EXPECT_EQ(Span.GetDays(), 1);
	EXPECT_EQ(Span.GetHours(), 2);
	EXPECT_EQ(Span.GetMinutes(), 3);
	EXPECT_EQ(Span.GetSeconds(), 4);
	EXPECT_EQ(Span.GetFractionMilli(), 567);
	EXPECT_EQ((-Span).GetDuration(), Span);
	EXPECT_LT(FTimespan::FromSeconds(1), FTimespan::FromSeconds(2));
	EXPECT_EQ(FTimespan::FromSeconds(3) - FTimespan::FromSeconds(1), FTimespan::FromSeconds(2));
	EXPECT_EQ(FTimespan::FromSeconds(3) * 0.5, FTimespan::FromSeconds(1.5));
}

TEST(Timespan, SaturatesInsteadOfWrappingOnHugeOrUndefinedCounts)
{
	// Converting a double beyond the integer range is undefined in C++, so the value must be
	// clamped before the cast; its sign picks the end of the range.
	EXPECT_EQ(FTimespan::FromSeconds(1e300), FTimespan::MaxValue());
	EXPECT_EQ(FTimespan::FromSeconds(-1e300), FTimespan::MinValue());
	EXPECT_EQ(FTimespan::FromSeconds(std::numeric_limits<double>::infinity()), FTimespan::MaxValue());
	// NaN compares false with every bound, so clamping by comparison alone does not catch it. It
	// is given the defined result of zero.
	EXPECT_EQ(FTimespan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), FTimespan::Zero());
}

TEST(DateTime, WritesFixedWidthIsoAndDefaultTexts)
{
	struct FCase
	{
		FDateTime Value;
		const char* Iso;
		const char* Default;
	};
	// The span of 9'999'999 ticks is one tick short of a second, so its text must stop at .999.
	// The timestamp of -1 lies before the Unix epoch and must borrow from the previous day, giving
	// 23:59:59 on 31 December 1969.
	const FCase Cases[] = {
		{At(2024, 3, 5, 7, 8, 9, 123), "2024-03-05T07:08:09.123Z", "2024.03.05-07.08.09"},
		{FDateTime::MinValue(), "0001-01-01T00:00:00.000Z", "0001.01.01-00.00.00"},
		{FDateTime::MaxValue(), "9999-12-31T23:59:59.999Z", "9999.12.31-23.59.59"},
		{At(2000, 2, 29, 23, 59, 59, 999), "2000-02-29T23:59:59.999Z", "2000.02.29-23.59.59"},
		{At(1900, 3, 1), "1900-03-01T00:00:00.000Z", "1900.03.01-00.00.00"},
		// Milliseconds are truncated, never rounded up into the next second.
		{At(2024, 12, 31, 23, 59, 59) + FTimespan(9'999'999), "2024-12-31T23:59:59.999Z", "2024.12.31-23.59.59"},
		{FDateTime::FromUnixTimestamp(0), "1970-01-01T00:00:00.000Z", "1970.01.01-00.00.00"},
		{FDateTime::FromUnixTimestamp(1'700'000'000), "2023-11-14T22:13:20.000Z", "2023.11.14-22.13.20"},
		{FDateTime::FromUnixTimestamp(-1), "1969-12-31T23:59:59.000Z", "1969.12.31-23.59.59"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Utf8(Case.Value.ToIso8601()), Case.Iso);
		EXPECT_EQ(Utf8(Case.Value.ToString()), Case.Default);
	}
}

TEST(DateTime, CalendarFieldsFollowTheGregorianCalendar)
{
	const FDateTime Leap = At(2024, 2, 29, 13, 14, 15, 16);
	EXPECT_EQ(Leap.GetYear(), 2024);
	EXPECT_EQ(Leap.GetMonth(), 2);
	EXPECT_EQ(Leap.GetDay(), 29);
	EXPECT_EQ(Leap.GetHour(), 13);
	EXPECT_EQ(Leap.GetMinute(), 14);
	EXPECT_EQ(Leap.GetSecond(), 15);
	EXPECT_EQ(Leap.GetMillisecond(), 16);
	// 31 days of January plus 29 of February make day 60, so counting starts at 1.
	EXPECT_EQ(Leap.GetDayOfYear(), 60);
	EXPECT_EQ(Leap.GetDate(), At(2024, 2, 29));
	EXPECT_EQ(Leap.GetTimeOfDay(), FTimespan(13, 14, 15) + FTimespan::FromMilliseconds(16));
	EXPECT_EQ(At(2024, 1, 1).GetDayOfWeek(), EDayOfWeek::Monday);
	EXPECT_EQ(At(1970, 1, 1).GetDayOfWeek(), EDayOfWeek::Thursday);
	EXPECT_EQ(FDateTime::MinValue().GetDayOfWeek(), EDayOfWeek::Monday);

	EXPECT_TRUE(FDateTime::IsLeapYear(2000));
	// 1900 divides by 100 but not by 400, so it is a common year, while 2000 divides by 400 and is
	// a leap year.
	EXPECT_FALSE(FDateTime::IsLeapYear(1900));
	EXPECT_EQ(FDateTime::DaysInMonth(2023, 2), 28);
	EXPECT_EQ(FDateTime::DaysInMonth(2024, 2), 29);
	// A month outside 1 to 12 yields 0 days, not a failure.
	EXPECT_EQ(FDateTime::DaysInMonth(2024, 13), 0);
	EXPECT_FALSE(FDateTime::Validate(2023, 2, 29, 0, 0, 0, 0));
	EXPECT_FALSE(FDateTime::Validate(10000, 1, 1, 0, 0, 0, 0));

	// The span crosses 29 February, hence two days and not one.
	EXPECT_EQ(At(2024, 3, 1) - At(2024, 2, 28), FTimespan::FromDays(2));
	EXPECT_EQ(At(2023, 12, 31, 23, 0, 0) + FTimespan::FromHours(1), At(2024, 1, 1));
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1'700'000'000).ToUnixTimestamp(), 1'700'000'000);
	// The moment is half a second before the epoch. Unix seconds round down, giving -1; cutting
	// toward zero would give 0.
	EXPECT_EQ((FDateTime::FromUnixTimestamp(-1) + FTimespan::FromMilliseconds(500)).ToUnixTimestamp(), -1);
}

TEST(DateTime, ParseIso8601ReadsTheWrittenFormAndItsVariants)
{
	struct FCase
	{
		const char16_t* Text;
		FDateTime Expected;
	};
	// An offset is taken off to reach UTC: 09:08:09+02:00 and 01:38:09-0530 are both 07:08:09, and
	// text without a zone is read as UTC. Fraction digits count by place, so .1 is 100
	// milliseconds, and digits past the seventh are dropped, which leaves 1'234'567 ticks from
	// .123456789.
	const FCase Cases[] = {
		{u"2024-03-05T07:08:09.123Z", At(2024, 3, 5, 7, 8, 9, 123)},
		{u"2024-03-05T07:08:09Z", At(2024, 3, 5, 7, 8, 9)},
		{u"2024-03-05T07:08:09", At(2024, 3, 5, 7, 8, 9)},
		{u"2024-03-05T07:08Z", At(2024, 3, 5, 7, 8)},
		{u"2024-03-05", At(2024, 3, 5)},
		{u"2024-02-29T00:00:00Z", At(2024, 2, 29)},
		{u"2024-03-05T07:08:09.1Z", At(2024, 3, 5, 7, 8, 9, 100)},
		{u"2024-03-05T07:08:09.1234567Z", At(2024, 3, 5, 7, 8, 9) + FTimespan(1'234'567)},
		{u"2024-03-05T07:08:09.123456789Z", At(2024, 3, 5, 7, 8, 9) + FTimespan(1'234'567)},
		{u"2024-03-05T09:08:09.000+02:00", At(2024, 3, 5, 7, 8, 9)},
		{u"2024-03-05T01:38:09-0530", At(2024, 3, 5, 7, 8, 9)},
		{u"2024-03-05T09:08:09+02", At(2024, 3, 5, 7, 8, 9)},
		{u"2024-01-01T00:30:00+01:00", At(2023, 12, 31, 23, 30)},
		{u"0001-01-01T00:00:00.000Z", FDateTime::MinValue()},
		{u"9999-12-31T23:59:59.9999999Z", FDateTime::MaxValue()},
	};
	for (const FCase& Case : Cases)
	{
		FDateTime Parsed;
		EXPECT_TRUE(FDateTime::ParseIso8601(Case.Text, Parsed)) << Utf8(FString(Case.Text));
		EXPECT_EQ(Parsed, Case.Expected) << Utf8(FString(Case.Text)) << " read as " << Utf8(Parsed.ToIso8601());
	}
}

TEST(DateTime, ParseIso8601RefusesMalformedOrOutOfRangeText)
{
	// Fields have fixed widths, a time needs at least hours and minutes, and nothing may precede
	// or follow the text. The last two rows are valid as local times, but their offsets push the
	// UTC value one minute before the first or past the last representable date.
	const char16_t* const Cases[] = {
		u"",
		u"notes",
		u"2024-3-05",
		u"2024/03/05",
		u"24-03-05",
		u"2024-13-01",
		u"2024-00-10",
		u"2023-02-29",
		u"2024-04-31",
		u"2024-03-05T",
		u"2024-03-05T07",
		u"2024-03-05T7:08:09Z",
		u"2024-03-05T24:00:00Z",
		u"2024-03-05T07:60:00Z",
		u"2024-03-05T07:08:60Z",
		u"2024-03-05T07:08:09.Z",
		u"2024-03-05T07:08:09.123Zjunk",
		u"2024-03-05T07:08:09.123 ",
		u" 2024-03-05",
		u"2024-03-05 07:08:09",
		u"2024-03-05T07:08:09+2:00",
		u"2024-03-05T07:08:09+02:0",
		u"2024-03-05T07:08:09+24:00",
		u"2024-03-05T07:08:09+01:60",
		u"2024-03-05T07:08:09+",
		u"0000-12-31",
		u"0001-01-01T00:00:00+00:01",
		u"9999-12-31T23:59:59-00:01",
	};
	for (const char16_t* Text : Cases)
	{
		// A recognisable date shows whether a refused parse wrote to its output. This matters most
		// for rows that fail late, such as trailing junk after a complete date and time.
		const FDateTime Untouched = At(1999, 9, 9);
		FDateTime Out = Untouched;
		EXPECT_FALSE(FDateTime::ParseIso8601(Text, Out)) << Utf8(FString(Text));
		EXPECT_EQ(Out, Untouched) << Utf8(FString(Text));
	}
	FDateTime Out;
	EXPECT_FALSE(FDateTime::ParseIso8601(nullptr, Out));
}

TEST(DateTime, IsoTextRoundTripsToTheMillisecond)
{
	const FDateTime Values[] = {
		FDateTime::MinValue(),
		At(1, 12, 31, 23, 59, 59, 999),
		At(1600, 2, 29, 12),
		At(1970, 1, 1),
		At(2024, 3, 5, 7, 8, 9, 123),
		At(2038, 1, 19, 3, 14, 8),
		At(9999, 12, 31, 23, 59, 59, 999),
	};
	for (const FDateTime& Value : Values)
	{
		FDateTime Parsed;
		// The string returned by ToIso8601 is a temporary that lives until the end of the full
		// expression, so the pointer taken from it stays valid during the parse.
		ASSERT_TRUE(FDateTime::ParseIso8601(*Value.ToIso8601(), Parsed)) << Utf8(Value.ToIso8601());
		EXPECT_EQ(Parsed, Value) << Utf8(Value.ToIso8601());
	}
	// Below a millisecond the text drops the rest, so the round trip lands on the millisecond.
	FDateTime Parsed;
	ASSERT_TRUE(FDateTime::ParseIso8601(*FDateTime::MaxValue().ToIso8601(), Parsed));
	// The largest date ends in .9999999 seconds and its text in .999. The lost 0.0009999 seconds
	// are 9,999 ticks.
	EXPECT_EQ(Parsed, FDateTime::MaxValue() - FTimespan(9'999));
}

TEST(DateTime, IsoTextsSortAsTheirTimes)
{
	// Year 999 is written as 0999. Without the padding its text would start with 9 and sort after
	// 2024.
	const FDateTime Earlier = At(999, 12, 31, 23, 59, 59, 999);
	const FDateTime Later = At(2024, 1, 1);
	EXPECT_LT(Earlier.ToIso8601().Compare(Later.ToIso8601()), 0);
	// Hours are padded too: 09 sorts before 10, where a bare 9 would not.
	EXPECT_LT(At(2024, 1, 1, 9).ToIso8601().Compare(At(2024, 1, 1, 10).ToIso8601()), 0);
}
