// Puts every reflected property of a class default object back as it was when the object was made, so that
// a test may change the default object (settings, say) without leaking into the next test of the process.
#pragma once

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

class FScopedDefaultObjectRestore
{
public:
	explicit FScopedDefaultObjectRestore(UClass* InClass)
		: Class(InClass)
		// A new object starts as a copy of the default object.
		, Snapshot(NewObject<UObject>(GetTransientPackage(), InClass))
	{
	}
	~FScopedDefaultObjectRestore()
	{
		UObject* DefaultObject = Class->GetDefaultObject();
		for (TFieldIterator<FProperty> It(Class); It; ++It)
		{
			It->CopyCompleteValue_InContainer(DefaultObject, Snapshot.Get());
		}
	}
	FScopedDefaultObjectRestore(const FScopedDefaultObjectRestore&) = delete;
	FScopedDefaultObjectRestore& operator=(const FScopedDefaultObjectRestore&) = delete;

private:
	UClass* Class;
	TStrongObjectPtr<UObject> Snapshot;
};
