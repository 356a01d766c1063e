// FMath: the scalar helpers engine code calls. Conversions to int32 are defined for every input:
// NaN gives 0 and values beyond int32 saturate at its limits (the engine leaves those undefined).
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <limits>
#include <type_traits>

#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)

struct FMath
{
	template <typename T>
	static constexpr T Max(T A, T B) { return A >= B ? A : B; }
	template <typename T>
	static constexpr T Min(T A, T B) { return A <= B ? A : B; }
	// A NaN value gives MaxValue, as the engine's does: callers repair non-finite values first.
	template <typename T>
	static constexpr T Clamp(T Value, T MinValue, T MaxValue) { return Value < MinValue ? MinValue : (Value < MaxValue ? Value : MaxValue); }
	template <typename T>
	static constexpr T Abs(T A) { return A >= T(0) ? A : -A; }
	template <typename T>
	static constexpr T Sign(T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
	template <typename T>
	static constexpr T Square(T A) { return A * A; }

	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }
	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER) { return std::fabs(A - B) <= ErrorTolerance; }
	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(A - B) <= ErrorTolerance; }
	static bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER) { return std::fabs(Value) <= ErrorTolerance; }
	static bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(Value) <= ErrorTolerance; }

	static int32 FloorToInt(double Value) { return ToInt32(std::floor(Value)); }
	static int32 CeilToInt(double Value) { return ToInt32(std::ceil(Value)); }
	// Halves round up (towards positive infinity), as the engine does: -1.5 gives -1.
	static int32 RoundToInt(double Value) { return ToInt32(std::floor(Value + 0.5)); }

private:
	static int32 ToInt32(double Whole)
	{
		if (std::isnan(Whole)) { return 0; }
		if (Whole <= static_cast<double>(std::numeric_limits<int32>::min())) { return std::numeric_limits<int32>::min(); }
		if (Whole >= static_cast<double>(std::numeric_limits<int32>::max())) { return std::numeric_limits<int32>::max(); }
		return static_cast<int32>(Whole);
	}
};
