/*
 * Stores named scalar defaults in a collection and lets each collection instance override them by
 * name. The collection decides which names exist; the instance keeps only the values that were set
 * and otherwise falls back to the default.
 */
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

IMPLEMENT_STRUCT(FCollectionScalarParameter)
{
	Struct.Property(TEXT("ParameterName"), &ThisStruct::ParameterName);
	Struct.Property(TEXT("DefaultValue"), &ThisStruct::DefaultValue);
}

IMPLEMENT_CLASS(UMaterialParameterCollection)
{
	Class.Property(TEXT("ScalarParameters"), &ThisClass::ScalarParameters);
}

IMPLEMENT_CLASS(UMaterialParameterCollectionInstance)
{
	Class.Property(TEXT("Collection"), &ThisClass::Collection);
	Class.Property(TEXT("ScalarParameterValues"), &ThisClass::ScalarParameterValues);
}

IMPLEMENT_CLASS(UMaterialInterface)
{
	Class.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_CLASS(UMaterial)
{
}

const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	// The first match wins when names repeat. The pointer leads into the array, so it must not be
	// kept across changes to it.
	return ScalarParameters.FindByPredicate([ParameterName](const FCollectionScalarParameter& Parameter) { return Parameter.ParameterName == ParameterName; });
}

float UMaterialParameterCollection::GetScalarParameterDefaultValue(FName ParameterName, bool& bParameterFound) const
{
	const FCollectionScalarParameter* Parameter = GetScalarParameterByName(ParameterName);
	// Tells a missing parameter from one whose default really is 0.
	bParameterFound = Parameter != nullptr;
	return Parameter ? Parameter->DefaultValue : 0.0f;
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	if (!Collection || !Collection->GetScalarParameterByName(ParameterName))
	{
		return false;
	}
	// Replaces an earlier override of the same name.
	ScalarParameterValues.Add(ParameterName, ParameterValue);
	return true;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const
{
	const FCollectionScalarParameter* Parameter = Collection ? Collection->GetScalarParameterByName(ParameterName) : nullptr;
	if (!Parameter)
	{
		// The output is left untouched on failure.
		return false;
	}
	const float* Override = ScalarParameterValues.Find(ParameterName);
	// With a default of 0.5 and an override of 0.8 this gives 0.8; without the override, 0.5.
	OutParameterValue = Override ? *Override : Parameter->DefaultValue;
	return true;
}
