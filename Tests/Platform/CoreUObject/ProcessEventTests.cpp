/*
 * Calls reflected functions through ProcessEvent with a parameter block, memory laid out as the
 * UFunction describes. The usual steps are to find the function, build the block with
 * FStructOnScope, write the arguments by name, call, and read the results from the same block.
 * UTestThing records calls in Calls, which shows what the native body received. The last test
 * builds and tears down its block by hand.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class ProcessEventTest : public ::testing::Test
	{
	protected:
		// Nothing references Thing, so a collection in the middle of a test would destroy it.
		void SetUp() override { Thing = NewObject<UTestThing>(); }
		void TearDown() override { CollectGarbage(); }

		// Returns a reference into the block, so it serves for writing arguments and reading
		// results alike. T has to be the parameter's C++ type, and Function the one the block was
		// built for, since its offsets are applied to that memory.
		template <typename T>
		static T& Param(const FStructOnScope& Parms, const UFunction* Function, const TCHAR* Name)
		{
			return *Function->FindPropertyByName(Name)->ContainerPtrToValuePtr<T>(Parms.GetStructMemory());
		}

		UTestThing* Thing = nullptr;
	};

	TEST_F(ProcessEventTest, NativeFunctionReadsItsArgumentsFromTheBlock)
	{
		UFunction* Fly = Thing->FindFunction(TEXT("Fly"));
		FStructOnScope Parms(Fly);
		Param<int32>(Parms, Fly, TEXT("Speed")) = 12;
		Param<FString>(Parms, Fly, TEXT("Message")) = TEXT("a long message that does not fit a small string buffer");
		Thing->ProcessEvent(Fly, Parms.GetStructMemory());
		EXPECT_EQ(Thing->Calls, TArray<FString>({TEXT("Fly 12 [a long message that does not fit a small string buffer]")}));
	}

	TEST_F(ProcessEventTest, ReturnValueAndOutParametersAreWrittenBackIntoTheBlock)
	{
		UFunction* Add = Thing->FindFunction(TEXT("Add"));
		FStructOnScope AddParms(Add);
		Param<int32>(AddParms, Add, TEXT("A")) = 40;
		Param<int32>(AddParms, Add, TEXT("B")) = 2;
		Thing->ProcessEvent(Add, AddParms.GetStructMemory());
		// Reads through ReturnValueOffset to check the offset itself; the other tests find the
		// return value by name.
		EXPECT_EQ(*reinterpret_cast<int32*>(AddParms.GetStructMemory() + Add->ReturnValueOffset), 42);

		UFunction* Split = Thing->FindFunction(TEXT("Split"));
		FStructOnScope SplitParms(Split);
		Param<FString>(SplitParms, Split, TEXT("Text")) = TEXT("left side,right side");
		Thing->ProcessEvent(Split, SplitParms.GetStructMemory());
		EXPECT_EQ(Param<FString>(SplitParms, Split, TEXT("Left")), FString(TEXT("left side")));
		EXPECT_EQ(Param<FString>(SplitParms, Split, TEXT("Right")), FString(TEXT("right side")));
	}

	TEST_F(ProcessEventTest, VirtualDispatchReachesTheMostDerivedNativeBody)
	{
		UTestDerived* Derived = NewObject<UTestDerived>();
		UFunction* BaseAdd = UTestThing::StaticClass()->FindFunctionByName(TEXT("Add"));
		UFunction* DerivedAdd = Derived->FindFunction(TEXT("Add"));
		FStructOnScope Parms(DerivedAdd);
		Param<int32>(Parms, DerivedAdd, TEXT("A")) = 1;
		Param<int32>(Parms, DerivedAdd, TEXT("B")) = 2;
		Derived->ProcessEvent(DerivedAdd, Parms.GetStructMemory());
		// The base body would give 1 + 2 = 3, so the extra 100 shows that the derived body ran.
		EXPECT_EQ(Param<int32>(Parms, DerivedAdd, TEXT("ReturnValue")), 103);

		// Calling the base's function object runs the base body, as in the engine.
		FStructOnScope BaseParms(BaseAdd);
		Param<int32>(BaseParms, BaseAdd, TEXT("A")) = 1;
		Param<int32>(BaseParms, BaseAdd, TEXT("B")) = 2;
		Derived->ProcessEvent(BaseAdd, BaseParms.GetStructMemory());
		EXPECT_EQ(Param<int32>(BaseParms, BaseAdd, TEXT("ReturnValue")), 3);

		// These are direct C++ calls, without ProcessEvent, and each object answers with the
		// native body of its own class.
		EXPECT_EQ(Derived->Describe(4), FString(TEXT("native derived 4")));
		EXPECT_EQ(Thing->Describe(4), FString(TEXT("native thing 4")));
	}

	TEST_F(ProcessEventTest, StaticFunctionsRunWithoutTheirObject)
	{
		UFunction* Twice = Thing->FindFunction(TEXT("Twice"));
		FStructOnScope Parms(Twice);
		Param<int32>(Parms, Twice, TEXT("Value")) = 21;
		Thing->ProcessEvent(Twice, Parms.GetStructMemory());
		EXPECT_EQ(Param<int32>(Parms, Twice, TEXT("ReturnValue")), 42);
	}

	TEST_F(ProcessEventTest, ParameterBlocksConstructAndDestroyEveryParameter)
	{
		// Under the address sanitizer a string left undestroyed is reported as a leak.
		UFunction* Split = Thing->FindFunction(TEXT("Split"));
		// Each round builds and destroys a new block whose long strings need heap memory, so a
		// missing destruction would show up.
		for (int32 Round = 0; Round < 3; ++Round)
		{
			FStructOnScope Parms(Split);
			EXPECT_TRUE(Param<FString>(Parms, Split, TEXT("Left")).IsEmpty());
			Param<FString>(Parms, Split, TEXT("Text")) = FString::ChrN(200, TEXT('x')) + TEXT(",") + FString::ChrN(200, TEXT('y'));
			Thing->ProcessEvent(Split, Parms.GetStructMemory());
		}

		UFunction* Hush = Thing->FindFunction(TEXT("Hush"));
		// A function without parameters still gets a block that is not null, so callers can pass
		// it on like any other.
		FStructOnScope Empty(Hush);
		EXPECT_NE(Empty.GetStructMemory(), nullptr);
		Thing->ProcessEvent(Hush, Empty.GetStructMemory());
		EXPECT_EQ(Thing->Calls.Last(), FString(TEXT("Hush")));
	}

	TEST_F(ProcessEventTest, ManualBlocksFollowTheEngineSequence)
	{
		UFunction* Fly = Thing->FindFunction(TEXT("Fly"));
		// Raw stack memory has no lifetime handling of its own, so this test has to do what
		// FStructOnScope does elsewhere. The assertion below makes sure that 64 bytes hold the
		// parameters.
		alignas(16) uint8 Block[64];
		ASSERT_LE(Fly->ParmsSize, sizeof(Block));
		// Must come before any write: setting Message assigns to a string, which has to exist
		// first.
		for (TFieldIterator<FProperty> It(Fly); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			It->InitializeValue_InContainer(Block);
		}
		ASSERT_TRUE(FindFProperty<FIntProperty>(Fly, TEXT("Speed"))->TryImportText(TEXT("9"), FindFProperty<FIntProperty>(Fly, TEXT("Speed"))->ContainerPtrToValuePtr<void>(Block)));
		FindFProperty<FStrProperty>(Fly, TEXT("Message"))->SetPropertyValue_InContainer(Block, FString::ChrN(100, TEXT('m')));
		Thing->ProcessEvent(Fly, Block);
		// ProcessEvent leaves the parameters alive, so whoever built the block destroys them, once
		// each and after the call.
		for (TFieldIterator<FProperty> It(Fly); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			It->DestroyValue_InContainer(Block);
		}
		EXPECT_EQ(Thing->Calls, TArray<FString>({FString(TEXT("Fly 9 [")) + FString::ChrN(100, TEXT('m')) + TEXT("]")}));
	}
}
