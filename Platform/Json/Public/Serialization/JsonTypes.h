// The kinds of JSON value. None is "no value at all" (a missing field); Null is the JSON literal null.
#pragma once

#include "CoreTypes.h"

enum class EJson : uint8
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

// Deeper documents are refused by the reader and by the serializer, so that hostile or cyclic input
// can never exhaust the stack.
inline constexpr int32 QelJsonMaxDepth = 256;
