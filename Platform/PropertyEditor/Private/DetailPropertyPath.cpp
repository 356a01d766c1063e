/*
 * Turns a path given as text into the property and memory address it names, then reads, writes and
 * reports that value. ResolvePropertyPath goes down one struct level per segment and fills an
 * FResolvedProperty, which SetValueFromText writes through and NotifyEdited reports. The address
 * points straight into the object or into an array's storage, so a result must be used before that
 * array is resized or the object goes away.
 */
#include "DetailPropertyPath.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Object.h"

#include <cmath>

namespace QelDetails
{
	namespace
	{
		// "Name" or "Name[Index]"; false when the brackets do not hold a whole non-negative number.
		bool SplitSegment(const FString& Segment, FString& OutName, int32& OutIndex)
		{
			OutIndex = INDEX_NONE;
			const int32 Open = Segment.Find(TEXT("["));
			if (Open == INDEX_NONE)
			{
				OutName = Segment;
				return !OutName.IsEmpty();
			}
			if (!Segment.EndsWith(TEXT("]")))
			{
				return false;
			}
			OutName = Segment.Left(Open);
			// For "Items[12]", Open is 5 and the length 9, so Mid(6, 2) yields "12".
			const FString Digits = Segment.Mid(Open + 1, Segment.Len() - Open - 2);
			if (OutName.IsEmpty() || Digits.IsEmpty())
			{
				return false;
			}
			for (const TCHAR Character : Digits)
			{
				if (Character < TEXT('0') || Character > TEXT('9'))
				{
					return false;
				}
			}
			return LexTryParseString(OutIndex, *Digits);
		}
	}

	bool ResolvePropertyPath(UObject* Object, const FString& Path, FResolvedProperty& Out, FString& OutError)
	{
		Out = FResolvedProperty();
		if (!Object)
		{
			OutError = TEXT("no object is shown");
			return false;
		}
		TArray<FString> Segments;
		// Passing false keeps empty segments, so "A..B" is refused by SplitSegment instead of
		// being read as "A.B".
		Path.ParseIntoArray(Segments, TEXT("."), false);
		const UStruct* Struct = Object->GetClass();
		void* Container = Object;
		for (int32 Step = 0; Step < Segments.Num(); ++Step)
		{
			FString Name;
			int32 Index = INDEX_NONE;
			FProperty* Property = Struct && SplitSegment(Segments[Step], Name, Index) ? Struct->FindPropertyByName(FName(*Name)) : nullptr;
			if (!Property || !Property->HasAnyPropertyFlags(CPF_Edit))
			{
				OutError = FString::Printf(TEXT("%s names no editable property"), *Path);
				return false;
			}
			// For "Items[2].Size", Member stays Items while Leaf moves on to Size.
			if (Step == 0)
			{
				Out.Member = Property;
			}
			void* Value = Property->ContainerPtrToValuePtr<void>(Container);
			if (Index != INDEX_NONE)
			{
				const FArrayProperty* Array = CastField<FArrayProperty>(Property);
				if (!Array)
				{
					OutError = FString::Printf(TEXT("%s is not an array"), *Name);
					return false;
				}
				FScriptArrayHelper Elements(Array, Value);
				if (!Elements.IsValidIndex(Index))
				{
					OutError = FString::Printf(TEXT("%s has no element %d"), *Name, Index);
					return false;
				}
				Value = Elements.GetRawPtr(Index);
				// From here the element counts, not the array: a struct element lets the next
				// segment name one of its fields.
				Property = Array->Inner;
			}
			Out.Leaf = Property;
			Out.Value = Value;
			const FStructProperty* StructProperty = CastField<FStructProperty>(Property);
			// Anything but a struct leaves this null, which makes a further segment fail at the
			// top of the loop.
			Struct = StructProperty ? StructProperty->Struct : nullptr;
			Container = Value;
		}
		if (!Out.Leaf)
		{
			OutError = TEXT("an empty path names no property");
			return false;
		}
		return true;
	}

	bool SetValueFromText(const FResolvedProperty& Target, const FString& Text, FString& OutError)
	{
		const FNumericProperty* Number = CastField<FNumericProperty>(Target.Leaf);
		if (!Number || Number->IsEnum())
		{
			return Target.Leaf->TryImportText(Text, Target.Value, nullptr, &OutError);
		}
		// Read into a copy first: a refused number leaves the value as it was.
		alignas(16) uint8 Scratch[16] = {};
		check(Number->GetSize() <= static_cast<int32>(sizeof(Scratch)));
		Number->CopySingleValue(Scratch, Target.Value);
		if (!Number->TryImportText(Text.TrimStartAndEnd(), Scratch, nullptr, &OutError))
		{
			return false;
		}
		double Read = Number->IsFloatingPoint() ? Number->GetFloatingPointPropertyValue(Scratch) : static_cast<double>(Number->GetSignedIntPropertyValue(Scratch));
		// Tested before the clamps, which would turn an infinity into a bound and store it as if
		// it had been typed.
		if (!std::isfinite(Read))
		{
			OutError = FString::Printf(TEXT("%s is not a finite number"), *Text);
			return false;
		}
		// With ClampMin 0 and ClampMax 10, 12 is stored as 10. The upper bound is applied last, so
		// it wins if the two cross.
		if (const FString* Min = Number->FindMetaData(TEXT("ClampMin")))
		{
			Read = FMath::Max(Read, FCString::Atod(**Min));
		}
		if (const FString* Max = Number->FindMetaData(TEXT("ClampMax")))
		{
			Read = FMath::Min(Read, FCString::Atod(**Max));
		}
		if (Number->IsFloatingPoint())
		{
			Number->SetFloatingPointPropertyValue(Target.Value, Read);
		}
		else
		{
			// A clamp can bring in a fraction: ClampMin 1.6 raises 0 to 1.6, which is stored as 2.
			Number->SetIntPropertyValue(Target.Value, static_cast<int64>(std::llround(Read)));
		}
		return true;
	}

	void NotifyEdited(UObject* Object, const FResolvedProperty& Target, EPropertyChangeType::Type ChangeType)
	{
		FPropertyChangedEvent Event(Target.Leaf, ChangeType);
		Event.MemberProperty = Target.Member;
		Object->PostEditChangeProperty(Event);
	}

	FString ValueText(const FProperty& Property, const void* Value)
	{
		FString Text;
		Property.ExportTextItem_Direct(Text, Value, nullptr, nullptr, 0);
		return Text;
	}

	FText DisplayNameOf(const FProperty& Property)
	{
		if (const FString* DisplayName = Property.FindMetaData(TEXT("DisplayName")))
		{
			return FText::FromString(*DisplayName);
		}
		FString Name = Property.GetName();
		// "bIsOpen" becomes "IsOpen" here and "Is Open" below; the length test keeps a lone "b" as
		// it is.
		if (CastField<FBoolProperty>(&Property) && Name.Len() > 1 && Name[0] == TEXT('b') && FChar::IsUpper(Name[1]))
		{
			Name.RightChopInline(1);
		}
		FString Spaced;
		for (int32 Index = 0; Index < Name.Len(); ++Index)
		{
			// A space goes in only where a capital follows a non-capital, so "MaxHTTPSize" becomes
			// "Max HTTPSize".
			if (Index > 0 && FChar::IsUpper(Name[Index]) && !FChar::IsUpper(Name[Index - 1]))
			{
				Spaced += TEXT(' ');
			}
			Spaced += Name[Index];
		}
		return FText::FromString(Spaced);
	}
}
