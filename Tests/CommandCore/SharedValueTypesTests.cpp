/*
 * Checks the console's shared value types from three sides: what a freshly made value holds, what
 * copying and moving keep, and what reflection reports about fields, script access and enum
 * entries. The helpers turn a reflected struct or enum into plain vectors, so a single comparison
 * covers names, count and order together. The later tests build values through reflected
 * operations on raw memory and arrays instead of C++ constructors, because both ways must give the
 * same defaults. No test relies on another having run.
 */
#include "Qel_ConsolePreviewRow.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleValueContext.h"
#include "Qel_ConsoleValueProvider.h"

#include "EngineTypePrinters.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	struct FExpectedField
	{
		const TCHAR* Name;
		const TCHAR* CppType;
	};

	std::vector<std::pair<FString, FString>> FieldsOf(const UStruct* Struct)
	{
		std::vector<std::pair<FString, FString>> Fields;
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			Fields.emplace_back(It->GetName(), It->GetCPPType());
		}
		return Fields;
	}

	// Compares the whole lists at once, so a field that is added, removed, renamed, retyped or
	// moved fails the test. The struct's name is printed because several structs are checked from
	// one test.
	void ExpectFields(const UStruct* Struct, std::initializer_list<FExpectedField> Expected)
	{
		std::vector<std::pair<FString, FString>> Wanted;
		for (const FExpectedField& Field : Expected)
		{
			Wanted.emplace_back(FString(Field.Name), FString(Field.CppType));
		}
		EXPECT_EQ(FieldsOf(Struct), Wanted) << Struct->GetName().ToUtf8();
	}

	std::vector<std::string> EntryNames(const UEnum* Enum)
	{
		std::vector<std::string> Names;
		// NumEnums counts the closing _MAX entry too, which is why the expected name lists end
		// with one.
		for (int32 Index = 0; Index < Enum->NumEnums(); ++Index)
		{
			Names.push_back(Enum->GetNameStringByIndex(Index).ToUtf8());
		}
		return Names;
	}
}

TEST(SharedValueTypes, AFreshOptionIsNeitherResolvedNorLocated)
{
	const FQel_ConsoleOption Option;
	// Unknown is not the zero value: Resolved is 0 and Unknown is 1, so an option that was merely
	// zero-filled would pass for resolved.
	EXPECT_EQ(Option.Resolution, EQel_ConsoleValueStatus::Unknown);
	EXPECT_EQ(Option.Destination, EQel_ConsoleValueStatus::Unknown);
	EXPECT_EQ(Option.Origin, EQel_ConsoleOrigin::Unreal);
	EXPECT_EQ(Option.ContextRevision, 0);
	EXPECT_TRUE(Option.Identity.IsNone());
	EXPECT_TRUE(Option.AssetPath.IsNull());
}

TEST(SharedValueTypes, AFreshValueResultAcceptsTheValue)
{
	const FQel_ConsoleValueResult Result;
	EXPECT_TRUE(Result.bValid);
	EXPECT_TRUE(Result.Value.IsEmpty());
	EXPECT_TRUE(Result.Error.IsEmpty());
}

TEST(SharedValueTypes, CopiesOfAContextKeepTheDependencySetOrUnset)
{
	FQel_ConsoleValueContext Unset;
	Unset.Input = TEXT("sw");
	FQel_ConsoleValueContext SetEmpty;
	// A dependency that is set to an empty string is a different state from one that is unset, and
	// copies must not merge the two.
	SetEmpty.DependencyValue = FString();

	const FQel_ConsoleValueContext CopiedUnset(Unset);
	EXPECT_FALSE(CopiedUnset.DependencyValue.IsSet());
	EXPECT_EQ(CopiedUnset.Input, FString(TEXT("sw")));

	FQel_ConsoleValueContext Assigned = SetEmpty;
	// The target has to hold a value before the assignment, or finding it unset afterwards would
	// prove nothing.
	ASSERT_TRUE(Assigned.DependencyValue.IsSet());
	Assigned = Unset;
	EXPECT_FALSE(Assigned.DependencyValue.IsSet());

	// SetEmpty is not read again after this move. The ASSERT below guards GetValue, which must not
	// be called on an unset optional.
	const FQel_ConsoleValueContext Moved(std::move(SetEmpty));
	ASSERT_TRUE(Moved.DependencyValue.IsSet());
	EXPECT_TRUE(Moved.DependencyValue.GetValue().IsEmpty());
}

TEST(SharedValueTypes, AnOutputMessageIsMadeFromTextLevelAndCategory)
{
	const FQel_ConsoleOutputMessage Message(TEXT("Spawned"), EQel_ConsoleOutputLevel::Warning, TEXT("LogTemp"));
	EXPECT_EQ(Message.Text, FString(TEXT("Spawned")));
	EXPECT_EQ(Message.Level, EQel_ConsoleOutputLevel::Warning);
	EXPECT_EQ(Message.Category, FString(TEXT("LogTemp")));
	EXPECT_EQ(FQel_ConsoleOutputMessage().Level, EQel_ConsoleOutputLevel::Log);
}

TEST(SharedValueTypes, ReflectedStructsListTheirFieldsInOrderWithTheirTypes)
{
	ExpectFields(FQel_ConsoleOption::StaticStruct(), {
		{TEXT("Value"), TEXT("FString")},
		{TEXT("Label"), TEXT("FString")},
		{TEXT("Detail"), TEXT("FString")},
		{TEXT("Icon"), TEXT("TSoftObjectPtr<UObject>")},
		{TEXT("Provider"), TEXT("TSubclassOf<UQel_ConsoleValueProvider>")},
		{TEXT("Identity"), TEXT("FName")},
		{TEXT("AssetPath"), TEXT("FSoftObjectPath")},
		{TEXT("Resolution"), TEXT("EQel_ConsoleValueStatus")},
		{TEXT("Destination"), TEXT("EQel_ConsoleValueStatus")},
		{TEXT("Status"), TEXT("FString")},
		{TEXT("Origin"), TEXT("EQel_ConsoleOrigin")},
		{TEXT("ContextRevision"), TEXT("int32")},
	});
	ExpectFields(FQel_ConsoleOutputMessage::StaticStruct(), {
		{TEXT("Text"), TEXT("FString")},
		{TEXT("Level"), TEXT("EQel_ConsoleOutputLevel")},
		{TEXT("Category"), TEXT("FString")},
	});
	ExpectFields(FQel_ConsoleOutputSpan::StaticStruct(), {
		{TEXT("Start"), TEXT("int32")},
		{TEXT("Length"), TEXT("int32")},
		{TEXT("Level"), TEXT("EQel_ConsoleOutputLevel")},
		{TEXT("Category"), TEXT("FString")},
	});
	ExpectFields(FQel_ConsolePreviewRow::StaticStruct(), {
		{TEXT("Label"), TEXT("FString")},
		{TEXT("Detail"), TEXT("FString")},
		{TEXT("Icon"), TEXT("TSoftObjectPtr<UObject>")},
		{TEXT("Depth"), TEXT("int32")},
	});
	ExpectFields(FQel_ConsoleValueContext::StaticStruct(), {
		{TEXT("Player"), TEXT("TWeakObjectPtr<APlayerController>")},
		{TEXT("Input"), TEXT("FString")},
		{TEXT("ParameterClass"), TEXT("TObjectPtr<UClass>")},
		{TEXT("bRemoteValues"), TEXT("bool")},
		{TEXT("DependencyValue"), TEXT("TOptional<FString>")},
	});
	ExpectFields(FQel_ConsoleValueResult::StaticStruct(), {
		{TEXT("bValid"), TEXT("bool")},
		{TEXT("Value"), TEXT("FString")},
		{TEXT("Error"), TEXT("FString")},
	});
	// The optional bool gives three states: unset, false and true.
	ExpectFields(FQel_ConsoleAliasOptions::StaticStruct(), {
		{TEXT("Route"), TEXT("EQel_ConsoleRoute")},
		{TEXT("Value"), TEXT("TOptional<bool>")},
	});
	ExpectFields(FQel_ConsoleArgumentRange::StaticStruct(), {
		{TEXT("Minimum"), TEXT("double")},
		{TEXT("Maximum"), TEXT("double")},
	});
}

TEST(SharedValueTypes, ScriptsSeeOptionsAndMessagesWritableAndSpansReadOnly)
{
	struct FCase
	{
		const UScriptStruct* Struct;
		bool bReadOnly;
	};
	const FCase Cases[] = {
		{FQel_ConsoleOption::StaticStruct(), false},
		{FQel_ConsoleOutputMessage::StaticStruct(), false},
		{FQel_ConsolePreviewRow::StaticStruct(), false},
		{FQel_ConsoleValueResult::StaticStruct(), false},
		{FQel_ConsoleOutputSpan::StaticStruct(), true},
		{FQel_ConsoleValueContext::StaticStruct(), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Struct->HasMetaData(TEXT("BlueprintType"))) << Case.Struct->GetName().ToUtf8();
		for (TFieldIterator<FProperty> It(Case.Struct); It; ++It)
		{
			EXPECT_TRUE(It->HasAnyPropertyFlags(CPF_BlueprintVisible)) << It->GetName().ToUtf8();
			// Comparing the flag with bReadOnly tests both directions: a writable field in a span
			// fails, and so does a read-only field in an option.
			EXPECT_EQ(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly), Case.bReadOnly) << It->GetName().ToUtf8();
		}
	}
	// These two are reflected but not offered to scripts. The loop over their fields would pass on
	// an empty struct; the field lists in the test above rule that out.
	for (const UScriptStruct* Hidden : {FQel_ConsoleAliasOptions::StaticStruct(), FQel_ConsoleArgumentRange::StaticStruct()})
	{
		EXPECT_FALSE(Hidden->HasMetaData(TEXT("BlueprintType"))) << Hidden->GetName().ToUtf8();
		for (TFieldIterator<FProperty> It(Hidden); It; ++It)
		{
			EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintVisible)) << It->GetName().ToUtf8();
		}
	}
}

TEST(SharedValueTypes, TheReflectedStructOperationsConstructAndCopyLikeTheTypes)
{
	const UScriptStruct* Struct = FQel_ConsoleValueContext::StaticStruct();
	// Raw storage with the type's size and alignment: no constructor runs here, so
	// InitializeStruct has to come before any access and DestroyStruct has to end each buffer's
	// use. The checks in between are EXPECT, since a failed ASSERT would return early and skip the
	// destruction.
	alignas(FQel_ConsoleValueContext) unsigned char Made[sizeof(FQel_ConsoleValueContext)];
	alignas(FQel_ConsoleValueContext) unsigned char Copy[sizeof(FQel_ConsoleValueContext)];
	Struct->InitializeStruct(Made);
	Struct->InitializeStruct(Copy);
	auto& Source = *reinterpret_cast<FQel_ConsoleValueContext*>(Made);
	auto& Target = *reinterpret_cast<FQel_ConsoleValueContext*>(Copy);
	EXPECT_FALSE(Source.DependencyValue.IsSet());
	// Gives the target a value the source lacks, so the copy has to clear the optional as well as
	// fill in Input.
	Target.DependencyValue = FString(TEXT("stale"));
	Source.Input = TEXT("typed");
	// The destination comes first, then the source.
	Struct->CopyScriptStruct(Copy, Made);
	EXPECT_EQ(Target.Input, FString(TEXT("typed")));
	EXPECT_FALSE(Target.DependencyValue.IsSet());
	Struct->DestroyStruct(Made);
	Struct->DestroyStruct(Copy);

	const UScriptStruct* ResultStruct = FQel_ConsoleValueResult::StaticStruct();
	alignas(FQel_ConsoleValueResult) unsigned char ResultMemory[sizeof(FQel_ConsoleValueResult)];
	ResultStruct->InitializeStruct(ResultMemory);
	// True can't come from zeroed memory, so this shows that the type's own default was applied.
	EXPECT_TRUE(reinterpret_cast<FQel_ConsoleValueResult*>(ResultMemory)->bValid);
	ResultStruct->DestroyStruct(ResultMemory);
}

TEST(SharedValueTypes, AReflectedArrayOfOptionsGrowsWithDefaultOptions)
{
	UQel_ConsoleStringArgumentBuilder* Builder = NewObject<UQel_ConsoleStringArgumentBuilder>();
	const FArrayProperty* Values = FindFProperty<FArrayProperty>(Builder->GetClass(), TEXT("Values"));
	ASSERT_NE(Values, nullptr);
	FScriptArrayHelper Helper(Values, Values->ContainerPtrToValuePtr<void>(Builder));
	// Grows the array through its property alone, without naming the element type. Elements that
	// were only zeroed would read as Resolved (0) in the loop below, not Unknown.
	Helper.AddValues(3);
	ASSERT_EQ(Builder->Values.Num(), 3);
	for (const FQel_ConsoleOption& Option : Builder->Values)
	{
		EXPECT_EQ(Option.Resolution, EQel_ConsoleValueStatus::Unknown);
		EXPECT_EQ(Option.Destination, EQel_ConsoleValueStatus::Unknown);
	}
}

TEST(SharedValueTypes, EnumerationsListTheirValuesInOrderAndFitInOneByte)
{
	// The size is checked at compile time, so a wider underlying type stops the build before any
	// test runs.
	static_assert(sizeof(EQel_ConsoleOrigin) == 1 && sizeof(EQel_ConsoleOutputLevel) == 1 && sizeof(EQel_ConsoleRoute) == 1
		&& sizeof(EQel_ConsoleArgumentKind) == 1 && sizeof(EQel_ConsoleValueStatus) == 1);
	struct FCase
	{
		const UEnum* Enum;
		std::vector<std::string> Names;
	};
	const FCase Cases[] = {
		{StaticEnum<EQel_ConsoleOrigin>(), {"Unreal", "Project", "EQel_ConsoleOrigin_MAX"}},
		{StaticEnum<EQel_ConsoleOutputLevel>(), {"Log", "Display", "Warning", "Error", "Fatal", "Verbose", "VeryVerbose", "EQel_ConsoleOutputLevel_MAX"}},
		{StaticEnum<EQel_ConsoleRoute>(), {"Inferred", "Local", "Server", "HandlerManaged", "EQel_ConsoleRoute_MAX"}},
		{StaticEnum<EQel_ConsoleArgumentKind>(), {"Inferred", "String", "Integer", "Number", "Boolean", "Custom", "EQel_ConsoleArgumentKind_MAX"}},
		{StaticEnum<EQel_ConsoleValueStatus>(), {"Resolved", "Unknown", "Missing", "EQel_ConsoleValueStatus_MAX"}},
	};
	for (const FCase& Case : Cases)
	{
		// Stops here on null, because the following lines all dereference the pointer.
		ASSERT_NE(Case.Enum, nullptr);
		EXPECT_TRUE(Case.Enum->HasMetaData(TEXT("BlueprintType"))) << Case.Names[0] << ": scripts use every one of them";
		EXPECT_EQ(EntryNames(Case.Enum), Case.Names);
		// Leaves out the last entry, _MAX. For EQel_ConsoleOrigin, NumEnums is 3, so indexes 0 and
		// 1 are checked: Unreal must be 0 and Project 1. A gap or a reordered value breaks the
		// match.
		for (int32 Index = 0; Index + 1 < Case.Enum->NumEnums(); ++Index)
		{
			EXPECT_EQ(Case.Enum->GetValueByIndex(Index), Index);
		}
	}
}
