// FOptionalSize: a size override that may be unset.
#pragma once

#include "CoreMinimal.h"

struct FOptionalSize
{
	constexpr FOptionalSize() = default;
	constexpr FOptionalSize(float InSize) : Size(InSize), bIsSet(true) {}

	bool IsSet() const { return bIsSet; }
	float Get() const { return Size; }
	bool operator==(const FOptionalSize&) const = default;

private:
	float Size = 0.0f;
	bool bIsSet = false;
};
