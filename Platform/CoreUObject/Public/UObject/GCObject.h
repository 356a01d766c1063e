// FGCObject: a non-reflected holder of object references. While it exists, every collection asks its
// AddReferencedObjects for the objects it keeps alive; a reference to an object the collection destroys
// anyway (marked as garbage) is cleared through the collector.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UObjectGlobals.h"

class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject& Other);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return TEXT("FGCObject"); }

	// Every live FGCObject, for the collector.
	static void ForEachReferencer(TFunction<void(FGCObject&)> Visitor);

private:
	void Register();
	void Unregister();

	FGCObject* PrevReferencer = nullptr;
	FGCObject* NextReferencer = nullptr;
};
