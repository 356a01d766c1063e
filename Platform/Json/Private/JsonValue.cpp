/*
 * Implements the typed reads on top of the virtual TryGet* methods that each kind of value
 * overrides. Integer and float reads first fetch the double and then convert it, so a value of
 * another kind fails before any conversion. The As* forms call the matching TryGet* and substitute
 * a fallback when it fails.
 */
#include "Dom/JsonValue.h"

#include "Dom/JsonObject.h"

#include <cmath>
#include <limits>

namespace
{
	// Rounds half away from zero and refuses what the integer type cannot hold.
	template <typename IntType>
	bool ToInteger(double Number, IntType& OutNumber)
	{
		// NaN would pass both range comparisons below and reach the cast, which is undefined for
		// it.
		if (!std::isfinite(Number))
		{
			return false;
		}
		const double Rounded = std::round(Number);
		// The upper bound is exclusive and a power of two, so that it is exact as a double.
		const double UpperExclusive = std::ldexp(1.0, std::numeric_limits<IntType>::digits);
		const double Lower = static_cast<double>(std::numeric_limits<IntType>::min());
		// For int32 the bound is 2147483648: 2147483647.4 rounds down and fits, 2147483647.5
		// rounds up and is refused. For unsigned types -0.4 gives 0 and -0.5 is refused.
		if (Rounded < Lower || Rounded >= UpperExclusive)
		{
			return false;
		}
		OutNumber = static_cast<IntType>(Rounded);
		return true;
	}

	// AsArray and AsObject return references, so their fallbacks must outlive the call.
	const TArray<TSharedPtr<FJsonValue>> EmptyArray;
	const TSharedPtr<FJsonObject> NullObject;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		return false;
	}
	OutNumber = static_cast<float>(Number);
	return true;
}

bool FJsonValue::TryGetNumber(int32& OutNumber) const
{
	double Number = 0.0;
	return TryGetNumber(Number) && ToInteger(Number, OutNumber);
}

bool FJsonValue::TryGetNumber(uint32& OutNumber) const
{
	double Number = 0.0;
	return TryGetNumber(Number) && ToInteger(Number, OutNumber);
}

bool FJsonValue::TryGetNumber(int64& OutNumber) const
{
	double Number = 0.0;
	return TryGetNumber(Number) && ToInteger(Number, OutNumber);
}

bool FJsonValue::TryGetNumber(uint64& OutNumber) const
{
	double Number = 0.0;
	return TryGetNumber(Number) && ToInteger(Number, OutNumber);
}

FString FJsonValue::AsString() const
{
	FString Result;
	return TryGetString(Result) ? Result : FString();
}

double FJsonValue::AsNumber() const
{
	double Result = 0.0;
	return TryGetNumber(Result) ? Result : 0.0;
}

bool FJsonValue::AsBool() const
{
	bool bResult = false;
	return TryGetBool(bResult) && bResult;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* Result = nullptr;
	return TryGetArray(Result) ? *Result : EmptyArray;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Result = nullptr;
	return TryGetObject(Result) ? *Result : NullObject;
}

bool FJsonValueObject::TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const
{
	if (!Value.IsValid())
	{
		return false;
	}
	// Points into this value, so the result must not be used after the value is gone.
	OutObject = &Value;
	return true;
}

bool FJsonValueObject::TryGetObject(TSharedPtr<FJsonObject>*& OutObject)
{
	if (!Value.IsValid())
	{
		return false;
	}
	// Through this overload the caller can replace the object held here, not just change its
	// fields.
	OutObject = &Value;
	return true;
}
