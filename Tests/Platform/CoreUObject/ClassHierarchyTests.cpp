/*
 * Checks what reflection reports about classes and objects: names and paths, inheritance, flags,
 * default objects, lookup, iteration and casts. The tests create small outer chains or use the
 * registered test classes directly, then compare the answers with fixed expectations. Objects are
 * left for the collection in TearDown, but class default objects are shared between tests, so a
 * test that changes one has to put it back.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class ClassHierarchyTest : public ::testing::Test
	{
	protected:
		void TearDown() override { CollectGarbage(); }
	};

	TEST_F(ClassHierarchyTest, PathNamesJoinOutersWithDotsAndColonsBelowTopLevelObjects)
	{
		UTestThing* Thing = NewObject<UTestThing>(GetTransientPackage(), TEXT("Hub"));
		UTestTarget* Inner = NewObject<UTestTarget>(Thing, TEXT("Inner"));
		UTestTarget* Deeper = NewObject<UTestTarget>(Inner, TEXT("Deeper"));
		UFunction* Fly = UTestThing::StaticClass()->FindFunctionByName(TEXT("Fly"));

		EXPECT_EQ(GetTransientPackage()->GetPathName(), FString(TEXT("/Engine/Transient")));
		EXPECT_EQ(Thing->GetPathName(), FString(TEXT("/Engine/Transient.Hub")));
		EXPECT_EQ(Inner->GetPathName(), FString(TEXT("/Engine/Transient.Hub:Inner")));
		// Only the step below the top-level object takes a colon. Hub sits directly in the
		// package, so Inner follows a colon, and Deeper, one level further down, follows a dot
		// again.
		EXPECT_EQ(Deeper->GetPathName(), FString(TEXT("/Engine/Transient.Hub:Inner.Deeper")));
		EXPECT_EQ(UTestThing::StaticClass()->GetPathName(), FString(TEXT("/Script/PlatformTests.TestThing")));
		// A function has its class as outer, and the class is the top-level object of its package,
		// so the same rule puts a colon before Fly.
		EXPECT_EQ(Fly->GetPathName(), FString(TEXT("/Script/PlatformTests.TestThing:Fly")));
		EXPECT_EQ(UObject::StaticClass()->GetPathName(), FString(TEXT("/Script/CoreUObject.Object")));
		EXPECT_EQ(Deeper->GetOutermost(), GetTransientPackage());
		EXPECT_EQ(UTestThing::StaticClass()->GetOutermost()->GetName(), FString(TEXT("/Script/PlatformTests")));
		EXPECT_EQ(Inner->GetFullName(), FString(TEXT("TestTarget /Engine/Transient.Hub:Inner")));
	}

	TEST_F(ClassHierarchyTest, UnnamedObjectsGetUniqueClassNamesWithinTheirOuter)
	{
		UTestThing* Outer = NewObject<UTestThing>();
		UTestTarget* First = NewObject<UTestTarget>(Outer);
		UTestTarget* Second = NewObject<UTestTarget>(Outer);

		EXPECT_TRUE(First->GetName().StartsWith(TEXT("TestTarget_"), ESearchCase::CaseSensitive));
		// Uniqueness is needed because both objects share one outer, where equal names would give
		// equal paths.
		EXPECT_NE(First->GetFName(), Second->GetFName());
		EXPECT_EQ(First->GetOuter(), Outer);
	}

	TEST_F(ClassHierarchyTest, ClassNamesDropThePrefixAndKeepItForCppText)
	{
		const UClass* Class = UTestThing::StaticClass();
		EXPECT_EQ(Class->GetName(), FString(TEXT("TestThing")));
		EXPECT_EQ(FString(Class->GetPrefixCPP()), FString(TEXT("U")));
		EXPECT_EQ(FTestPair::StaticStruct()->GetName(), FString(TEXT("TestPair")));
		EXPECT_EQ(FTestPair::StaticStruct()->GetStructCPPName(), FString(TEXT("FTestPair")));
		// Enums keep their leading E, unlike classes and structs, which drop their U or F.
		EXPECT_EQ(StaticEnum<ETestColor>()->GetName(), FString(TEXT("ETestColor")));
	}

	TEST_F(ClassHierarchyTest, IsChildOfHoldsAtAnyDepthAndForTheClassItself)
	{
		struct FCase
		{
			const UClass* Class;
			const UClass* Base;
			bool bExpected;
		};
		// The rows cover the class itself, one and two levels up, the reverse direction, an
		// unrelated class and the reflection classes themselves. A null base has to give false.
		const FCase Cases[] = {
			{UTestDerived::StaticClass(), UTestDerived::StaticClass(), true},
			{UTestDerived::StaticClass(), UTestThing::StaticClass(), true},
			{UTestDerived::StaticClass(), UObject::StaticClass(), true},
			{UTestThing::StaticClass(), UTestDerived::StaticClass(), false},
			{UTestTarget::StaticClass(), UTestThing::StaticClass(), false},
			{UClass::StaticClass(), UStruct::StaticClass(), true},
			{UFunction::StaticClass(), UField::StaticClass(), true},
			{UTestDerived::StaticClass(), nullptr, false},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Case.Class->IsChildOf(Case.Base), Case.bExpected) << Case.Class->GetName().ToUtf8();
		}
		EXPECT_EQ(UTestDerived::StaticClass()->GetSuperClass(), UTestThing::StaticClass());
		EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
	}

	TEST_F(ClassHierarchyTest, ClassesAreObjectsOfClassClass)
	{
		EXPECT_EQ(UTestThing::StaticClass()->GetClass(), UClass::StaticClass());
		// UClass describes itself, so following GetClass from any object ends here instead of
		// going on forever.
		EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
		EXPECT_EQ(UTestThing::StaticClass()->FindFunctionByName(TEXT("Fly"))->GetClass(), UFunction::StaticClass());
		EXPECT_EQ(StaticEnum<ETestColor>()->GetClass(), UEnum::StaticClass());
		EXPECT_EQ(GetTransientPackage()->GetClass(), UPackage::StaticClass());
		EXPECT_TRUE(UTestThing::StaticClass()->IsA<UClass>());
	}

	TEST_F(ClassHierarchyTest, EveryLinkedClassIsFoundByIterationAndDerivedClassLookup)
	{
		TArray<UClass*> Derived;
		GetDerivedClasses(UTestThing::StaticClass(), Derived);
		// The comparison is exact: the base itself is not listed, and another class derived from
		// UTestThing in this program would make it fail.
		EXPECT_EQ(Derived, TArray<UClass*>({UTestDerived::StaticClass()}));

		TArray<UClass*> UnderAbstract;
		// The last argument turns off recursion, so only direct children are returned.
		GetDerivedClasses(UTestAbstract::StaticClass(), UnderAbstract, false);
		EXPECT_EQ(UnderAbstract, TArray<UClass*>({UTestDeprecated::StaticClass()}));

		// UTestSettings is looked up by its name alone, so this test does not touch its
		// StaticClass and the class has to be registered without that.
		bool bFoundSettings = false;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			bFoundSettings |= It->GetName() == FString(TEXT("TestSettings"));
		}
		EXPECT_TRUE(bFoundSettings);
	}

	TEST_F(ClassHierarchyTest, ClassFlagsComeFromTheRegistration)
	{
		EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
		// UTestDeprecated derives from UTestAbstract, so this shows that the abstract flag is not
		// inherited.
		EXPECT_FALSE(UTestDeprecated::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
		EXPECT_TRUE(UTestDeprecated::StaticClass()->HasAnyClassFlags(CLASS_Deprecated));
		EXPECT_TRUE(UTestThing::StaticClass()->HasAllClassFlags(CLASS_Native));
		EXPECT_TRUE(UTestSettings::StaticClass()->HasAnyClassFlags(CLASS_Config));
		EXPECT_EQ(UTestSettings::StaticClass()->ClassConfigName, FName(TEXT("Game")));
		// The registration names its own package, which replaces the /Script/PlatformTests that
		// the other test classes get.
		EXPECT_EQ(UTestSettings::StaticClass()->GetPathName(), FString(TEXT("/Game/Tests.TestSettings")));
	}

	TEST_F(ClassHierarchyTest, StaticFindObjectFindsByFullPathIgnoringCase)
	{
		UTestThing* Thing = NewObject<UTestThing>(GetTransientPackage(), TEXT("Findable"));
		UTestTarget* Inner = NewObject<UTestTarget>(Thing, TEXT("Inner"));

		EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/PlatformTests.TestThing")), UTestThing::StaticClass());
		EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/script/platformtests.testthing")), UTestThing::StaticClass());
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Engine/Transient.Findable:Inner")), Inner);
		// With an outer given, the name is relative to that outer and needs no package part.
		EXPECT_EQ(StaticFindObject(nullptr, Thing, TEXT("Inner")), Inner);
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Script/PlatformTests.TestThing:Fly")), UTestThing::StaticClass()->FindFunctionByName(TEXT("Fly")));
		// The path is right but Inner is a UTestTarget, so the class filter rejects it.
		EXPECT_EQ(StaticFindObject(UTestThing::StaticClass(), nullptr, TEXT("/Engine/Transient.Findable:Inner")), nullptr);
		EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/Angelscript.Nothing")), nullptr);
		// The doubled dot leaves an empty name in the path, which gives null rather than being
		// skipped.
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Engine/Transient..Findable")), nullptr);
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("")), nullptr);

		// Marking is enough to hide the object from lookup, and no collection has run yet.
		Inner->MarkAsGarbage();
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Engine/Transient.Findable:Inner")), nullptr);
	}

	TEST_F(ClassHierarchyTest, DefaultObjectIsMadeOnDemandAndCopiedIntoNewInstances)
	{
		// This is the one default object of the class, so the changes below reach every UTestThing
		// made until they are undone.
		UTestThing* Defaults = GetMutableDefault<UTestThing>();
		EXPECT_TRUE(Defaults->HasAnyFlags(RF_ClassDefaultObject));
		EXPECT_EQ(Defaults->GetName(), FString(TEXT("Default__TestThing")));
		EXPECT_EQ(GetDefault<UTestThing>(), UTestThing::StaticClass()->GetDefaultObject());
		EXPECT_EQ(Defaults->GetWorld(), nullptr);

		const int32 Before = Defaults->Count;
		Defaults->Count = 42;
		Defaults->Options.AddDefaulted_GetRef().Value = TEXT("from defaults");
		UTestThing* Made = NewObject<UTestThing>();
		// The value comes from the default object and not from the member initialiser, which would
		// give 3.
		EXPECT_EQ(Made->Count, 42);
		ASSERT_EQ(Made->Options.Num(), 1);
		EXPECT_EQ(Made->Options[0].Value, FString(TEXT("from defaults")));
		EXPECT_FALSE(Made->HasAnyFlags(RF_ClassDefaultObject));
		// Without this, later tests in the same process would create things with a Count of 42.
		// Options has no initial entries in the class, so emptying it restores it too.
		Defaults->Count = Before;
		Defaults->Options.Empty();
	}

	TEST_F(ClassHierarchyTest, DefaultObjectsOwnSubObjectsAreNotSharedWithInstances)
	{
		const UTestOwner* Defaults = GetDefault<UTestOwner>();
		UTestOwner* Made = NewObject<UTestOwner>();
		ASSERT_NE(Made->Component, nullptr);
		// Copying the default object's properties as they are would leave both owners pointing at
		// one Component. The instance must keep the one its own constructor made.
		EXPECT_NE(Made->Component.Get(), Defaults->Component.Get());
		EXPECT_EQ(Made->Component->GetOuter(), Made);
		EXPECT_TRUE(Made->Component->HasAnyFlags(RF_DefaultSubObject));
	}

	TEST_F(ClassHierarchyTest, ObjectIterationListsLiveObjectsOfAClassAndOfAnOuter)
	{
		UTestThing* Outer = NewObject<UTestThing>();
		UTestTarget* A = NewObject<UTestTarget>(Outer);
		UTestTarget* B = NewObject<UTestTarget>(A);
		UTestTarget* Gone = NewObject<UTestTarget>(Outer);
		Gone->MarkAsGarbage();

		TArray<UObject*> Nested;
		// The search is recursive by default: A lies directly in Outer and B lies in A, which
		// makes two. Gone is also in Outer, but marked as garbage.
		GetObjectsWithOuter(Outer, Nested);
		// The order follows object slots, which are recycled: compare as sets.
		EXPECT_EQ(Nested.Num(), 2);
		EXPECT_TRUE(Nested.Contains(A) && Nested.Contains(B));
		TArray<UObject*> Direct;
		GetObjectsWithOuter(Outer, Direct, false);
		// Comparing in order is fine here, since A is the only direct child left.
		EXPECT_EQ(Direct, TArray<UObject*>({A}));

		TArray<UObject*> Targets;
		GetObjectsOfClass(UTestTarget::StaticClass(), Targets);
		EXPECT_TRUE(Targets.Contains(A) && Targets.Contains(B));
		EXPECT_FALSE(Targets.Contains(Gone));
		// Class default objects are left out unless asked for, although they are instances of the
		// class.
		EXPECT_FALSE(Targets.Contains(GetDefault<UTestTarget>()));

		int32 Seen = 0;
		for (TObjectIterator<UTestTarget> It; It; ++It)
		{
			// Counting just these two keeps the result independent of other UTestTarget objects
			// that may be alive.
			Seen += (*It == A || *It == B) ? 1 : 0;
			EXPECT_NE(*It, Gone);
		}
		EXPECT_EQ(Seen, 2);
	}

	TEST_F(ClassHierarchyTest, CastFollowsTheReflectedClass)
	{
		UTestDerived* Derived = NewObject<UTestDerived>();
		UObject* AsObject = Derived;
		EXPECT_EQ(Cast<UTestThing>(AsObject), Derived);
		EXPECT_EQ(Cast<UTestTarget>(AsObject), nullptr);
		EXPECT_EQ(Cast<UTestThing>(static_cast<UObject*>(nullptr)), nullptr);
		// ExactCast wants the very class, so a derived object is refused where Cast accepts it.
		EXPECT_EQ(ExactCast<UTestThing>(AsObject), nullptr);
		EXPECT_EQ(ExactCast<UTestDerived>(AsObject), Derived);
		EXPECT_EQ(Cast<UClass>(static_cast<UObject*>(UTestThing::StaticClass())), UTestThing::StaticClass());
	}

	TEST_F(ClassHierarchyTest, SubclassOfGivesNullForClassesOutsideItsBase)
	{
		TSubclassOf<UTestThing> Good = UTestDerived::StaticClass();
		// This compiles because StaticClass returns a plain UClass pointer. The base is checked at
		// run time, and Get then answers null.
		TSubclassOf<UTestThing> Bad = UTestTarget::StaticClass();
		EXPECT_EQ(Good.Get(), UTestDerived::StaticClass());
		EXPECT_EQ(Bad.Get(), nullptr);
		// The default object is that of the class held, UTestDerived, and not that of the
		// template's base.
		EXPECT_EQ(Good.GetDefaultObject(), GetDefault<UTestDerived>());
	}
}
