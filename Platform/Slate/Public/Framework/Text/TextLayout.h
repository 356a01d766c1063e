// FTextLocation: a place in a text, as a line and an offset (code units) within it.
#pragma once

#include "CoreMinimal.h"

struct FTextLocation
{
	FTextLocation() = default;
	FTextLocation(int32 InLineIndex, int32 InOffset) : LineIndex(InLineIndex), Offset(InOffset) {}

	int32 GetOffset() const { return Offset; }
	bool operator==(const FTextLocation&) const = default;

private:
	int32 LineIndex = 0;
	int32 Offset = 0;
};
