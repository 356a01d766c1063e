// Where an edit of a details view lands: a path of property names from the shown object down to one value,
// "Name", "Struct.Field", "Array[2]" (an element), "Array[2].Field". Every named property must be editable
// (CPF_Edit); array elements need no flag of their own.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

class UObject;

namespace QelDetails
{
	struct FResolvedProperty
	{
		// The property of the object that holds the value.
		FProperty* Member = nullptr;
		// The property the value is of (the array's inner property for an element).
		FProperty* Leaf = nullptr;
		void* Value = nullptr;
	};

	// False with the reason when a segment names no editable property, an index is out of range, or a
	// segment follows a value that is not a struct.
	[[nodiscard]] bool ResolvePropertyPath(UObject* Object, const FString& Path, FResolvedProperty& Out, FString& OutError);

	// Reads Text as a value of the resolved property: a number must be finite and is clamped to the
	// property's "ClampMin" and "ClampMax" metadata. False with the reason, and the value left alone, when
	// the text is not a value.
	[[nodiscard]] bool SetValueFromText(const FResolvedProperty& Target, const FString& Text, FString& OutError);

	// Tells the object what changed, as an edit in its details does.
	void NotifyEdited(UObject* Object, const FResolvedProperty& Target, EPropertyChangeType::Type ChangeType);

	// The value as its row shows it (the property's text form; strings and names as they are).
	FString ValueText(const FProperty& Property, const void* Value);

	// "DisplayName" metadata, else the name spaced at its words (a bool's leading "b" dropped).
	FText DisplayNameOf(const FProperty& Property);
}
