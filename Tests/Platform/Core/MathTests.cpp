/*
 * Pins down the edge cases of the numeric helpers: rounding of halves, values outside the integer
 * range, NaN, clamping and comparison with a tolerance.
 */
#include "Math/UnrealMathUtility.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Math, ConversionsToIntegerRoundHalvesUpAndStayDefinedOutOfRange)
{
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const double Inf = std::numeric_limits<double>::infinity();
	constexpr int32 IntMax = std::numeric_limits<int32>::max();
	constexpr int32 IntMin = std::numeric_limits<int32>::min();
	struct FCase { double Value; int32 Floor; int32 Ceil; int32 Round; };
	// Halves round towards positive infinity, so -1.5 gives -1 and 2.5 gives 3. 3e9 exceeds the
	// largest int32, 2147483647, and is held there, as infinity is; NaN gives 0.
	const FCase Cases[] = {
		{ 1.5, 1, 2, 2 },
		{ -1.5, -2, -1, -1 },
		{ 2.5, 2, 3, 3 },
		{ -0.4, -1, 0, 0 },
		{ 3e9, IntMax, IntMax, IntMax },
		{ -3e9, IntMin, IntMin, IntMin },
		{ Inf, IntMax, IntMax, IntMax },
		{ -Inf, IntMin, IntMin, IntMin },
		{ NaN, 0, 0, 0 },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor) << Case.Value;
		EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil) << Case.Value;
		EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round) << Case.Value;
	}
}

TEST(Math, ClampGivesTheUpperBoundForNotANumber)
{
	EXPECT_EQ(FMath::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
	EXPECT_EQ(FMath::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
	// NaN fails both less-than and greater-than tests, so the order of the comparisons inside
	// Clamp decides which bound comes out.
	EXPECT_EQ(FMath::Clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f), 1.0f);
	EXPECT_EQ(FMath::Clamp(5, 160, 1600), 160);
	EXPECT_TRUE(FMath::IsNearlyEqual(0.1 + 0.2, 0.3));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.001));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-9f));
	EXPECT_EQ(FMath::Sign(-3.0), -1.0);
	EXPECT_EQ(FMath::Sign(0), 0);
}
