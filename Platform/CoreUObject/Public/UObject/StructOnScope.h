// FStructOnScope: a block of memory laid out for a struct or a function's parameters, every property
// constructed on creation and destroyed with the scope (also when the caller returns early).
// For a function, the block is what ProcessEvent takes.
#pragma once

#include "UObject/Class.h"

class COREUOBJECT_API FStructOnScope
{
public:
	FStructOnScope() = default;
	explicit FStructOnScope(const UStruct* InStruct);
	~FStructOnScope();
	FStructOnScope(const FStructOnScope&) = delete;
	FStructOnScope& operator=(const FStructOnScope&) = delete;
	FStructOnScope(FStructOnScope&& Other) noexcept;
	FStructOnScope& operator=(FStructOnScope&& Other) noexcept;

	uint8* GetStructMemory() const { return Memory; }
	const UStruct* GetStruct() const { return Struct; }
	bool IsValid() const { return Struct != nullptr; }
	void Reset();

private:
	const UStruct* Struct = nullptr;
	uint8* Memory = nullptr;
};
