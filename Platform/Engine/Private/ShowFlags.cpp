#include "ShowFlags.h"

namespace
{
	TArray<FString> DefaultShowFlagNames()
	{
		return {TEXT("AntiAliasing"), TEXT("Bounds"), TEXT("Collision"), TEXT("Fog"), TEXT("PostProcessing"), TEXT("StaticMeshes")};
	}

	// The table, and each name's place in it (keys ignore case): a caller may look up every flag in turn.
	struct FShowFlagTable
	{
		TArray<FString> Names;
		TMap<FString, int32> Indexes;

		void Set(TArray<FString> InNames)
		{
			Names = std::move(InNames);
			Indexes.Empty();
			for (int32 Index = 0; Index < Names.Num(); ++Index)
			{
				Indexes.Add(Names[Index], Index);
			}
		}
	};

	FShowFlagTable& ShowFlags()
	{
		static FShowFlagTable Table = []
		{
			FShowFlagTable Made;
			Made.Set(DefaultShowFlagNames());
			return Made;
		}();
		return Table;
	}

	const TArray<FString>& ShowFlagNames()
	{
		return ShowFlags().Names;
	}

	// Puts a space before an upper-case letter that follows a lower-case letter or a digit.
	// "StaticMeshes" becomes "Static Meshes", while "LODFog" stays whole because the F follows
	// another capital.
	FString MakeDisplayName(const FString& Name)
	{
		FString Result;
		for (int32 Index = 0; Index < Name.Len(); ++Index)
		{
			const TCHAR C = Name[Index];
			if (Index > 0 && FChar::IsUpper(C))
			{
				const TCHAR Previous = Name[Index - 1];
				if (FChar::IsLower(Previous) || FChar::IsDigit(Previous))
				{
					Result.AppendChar(TEXT(' '));
				}
			}
			Result.AppendChar(C);
		}
		return Result;
	}
}

void FEngineShowFlags::IterateAllFlags(TFunctionRef<bool(uint32 InIndex, const FString& InName)> Functor)
{
	// Works on a copy, so the functor may replace the list while it is being walked. Returning
	// false from the functor stops the walk.
	const TArray<FString> Names = GetShowFlagNames();
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (!Functor(static_cast<uint32>(Index), Names[Index]))
		{
			return;
		}
	}
}

bool FEngineShowFlags::FindShowFlagDisplayName(const FString& InName, FText& OutText)
{
	const int32 Index = FindIndexByName(*InName);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	OutText = FText::FromString(MakeDisplayName(ShowFlagNames()[Index]));
	return true;
}

int32 FEngineShowFlags::FindIndexByName(const TCHAR* Name)
{
	const int32* Index = ShowFlags().Indexes.Find(FString(Name));
	return Index ? *Index : INDEX_NONE;
}

const TArray<FString>& FEngineShowFlags::GetShowFlagNames()
{
	return ShowFlagNames();
}

void FEngineShowFlags::SetShowFlagNames(const TArray<FString>& Names)
{
	TArray<FString> Kept;
	for (const FString& Name : Names)
	{
		if (!Name.IsEmpty() && !Kept.ContainsByPredicate([&Name](const FString& Existing) { return Existing.Equals(Name, ESearchCase::IgnoreCase); }))
		{
			Kept.Add(Name);
		}
	}
	ShowFlags().Set(std::move(Kept));
}

void FEngineShowFlags::ResetShowFlagNames()
{
	ShowFlags().Set(DefaultShowFlagNames());
}
