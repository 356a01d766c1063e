/*
 * Reports one scalar of a material parameter collection to the given context: its current value in
 * the context's world together with the collection's default, or else a reason why it is
 * unavailable.
 */
#include "Qel_ConsoleMaterialState.h"

#include "Qel_ConsoleStateContext.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UObject/ReflectionRegistration.h"

void UQel_ConsoleMaterialState::ReadScalar(UQel_ConsoleStateContext* Context, UMaterialParameterCollection* Collection, FName Parameter)
{
	// Without a context there is nowhere to report even a failure.
	if (!Context)
	{
		return;
	}
	const UWorld* World = Context->GetWorld();
	if (!IsValid(Collection) || !World)
	{
		Context->Unavailable(TEXT("No loaded material collection or world."));
		return;
	}
	bool bFound = false;
	const float Default = Collection->GetScalarParameterDefaultValue(Parameter, bFound);
	// The flag, not the value, tells a missing parameter from one whose default is 0.
	if (!bFound)
	{
		Context->Unavailable(TEXT("The material collection has no matching scalar."));
		return;
	}

	// Looked up rather than asked of the world, which would make an instance: a reader only reads.
	float Current = Default;
	TArray<UObject*> Instances;
	GetObjectsOfClass(UMaterialParameterCollectionInstance::StaticClass(), Instances);
	for (UObject* Object : Instances)
	{
		const UMaterialParameterCollectionInstance* Instance = Cast<UMaterialParameterCollectionInstance>(Object);
		// The object search spans every loaded world, so an instance counts only when this world
		// owns it and it belongs to this collection.
		if (!IsValid(Instance) || Instance->GetOuter() != World || Instance->GetCollection() != Collection)
		{
			continue;
		}
		if (!Instance->GetScalarParameterValue(Parameter, Current))
		{
			Context->Unavailable(TEXT("Material scalar could not be read."));
			return;
		}
		break;
	}
	// With no matching instance, Current still holds the default, so both numbers are equal.
	Context->Number(Current);
	Context->DefaultNumber(Default);
}

IMPLEMENT_CLASS(UQel_ConsoleMaterialState)
{
	Class.Meta(TEXT("ToolTip"), TEXT("Engine-specific read helper, separate from generic sampling, contexts and game cheat definitions."));
	Class.Function(TEXT("ReadScalar"), &ThisClass::ReadScalar, TEXT("Context"), TEXT("Collection"), TEXT("Parameter")).Flags(FUNC_BlueprintCallable);
}
