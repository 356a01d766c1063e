/*
 * Turns strings into int32, int64, float or double through the whole-text parsers of
 * QelNumberScan, and returns their verdict.
 */
#include "Misc/DefaultValueHelper.h"

#include "NumberScan.h"

#include <limits>

bool FDefaultValueHelper::ParseInt(const FString& Source, int32& OutVal)
{
	int64 Value = 0;
	// Passing the int32 limits keeps the later cast from losing bits. OutVal is left alone on
	// failure.
	if (!QelNumberScan::ParseWholeSigned(Source.View(), true, true, std::numeric_limits<int32>::min(), MAX_int32, Value))
	{
		return false;
	}
	OutVal = static_cast<int32>(Value);
	return true;
}

bool FDefaultValueHelper::ParseInt64(const FString& Source, int64& OutVal)
{
	return QelNumberScan::ParseWholeSigned(Source.View(), true, true, std::numeric_limits<int64>::min(), MAX_int64, OutVal);
}

bool FDefaultValueHelper::ParseFloat(const FString& Source, float& OutVal)
{
	return QelNumberScan::ParseWholeFloat(Source.View(), true, OutVal);
}

bool FDefaultValueHelper::ParseDouble(const FString& Source, double& OutVal)
{
	return QelNumberScan::ParseWholeDouble(Source.View(), true, OutVal);
}
