/*
 * Follows a replaced script class to its newest build, and applies script defaults to a default
 * object after the super class has initialised it.
 */
#include "ClassGenerator/ASClass.h"

UASClass* UASClass::GetMostUpToDateClass()
{
	UASClass* Newest = this;
	while (UASClass* Newer = Newest->NewerVersion.Get())
	{
		Newest = Newer;
	}
	return Newest;
}

void UASClass::InitializeDefaultObject(UObject* DefaultObject) const
{
	Super::InitializeDefaultObject(DefaultObject);
	for (const TFunction<void(UObject*)>& ApplyDefault : ScriptDefaults)
	{
		ApplyDefault(DefaultObject);
	}
}

IMPLEMENT_CLASS(UASClass)
{
}
