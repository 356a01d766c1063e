/*
 * Checks when the collector destroys objects and what becomes of the pointers to them. The main
 * evidence is FTestDestroyLog, a shared list of the names of destroyed objects, which the fixture
 * empties around each test. Tests create named objects, set up or leave out references, collect,
 * and then read the log and the pointers. A raw C++ pointer keeps nothing alive, so an object
 * without another hold goes at the next CollectGarbage. The last test covers shutdown in a child
 * process, because StaticExit destroys every live object.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class ObjectLifetimeTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Collecting comes first: objects left by an earlier test log their names as they go,
			// and would refill a log that had been emptied before.
			CollectGarbage();
			FTestDestroyLog::Names().Empty();
		}
		void TearDown() override
		{
			// The test body has ended by now, so its strong pointers and referencers are gone and
			// no longer hold anything.
			CollectGarbage();
			FTestDestroyLog::Names().Empty();
		}

		static UTestThing* MakeThing(const TCHAR* Name, UObject* Outer = GetTransientPackage()) { return NewObject<UTestThing>(Outer, Name); }
		// Counts exact matches, so a test can tell one destruction from two.
		static int32 TimesDestroyed(const TCHAR* Name)
		{
			return FTestDestroyLog::Names().FilterByPredicate([Name](const FString& Entry) { return Entry == FString(Name); }).Num();
		}
	};

	// Holds objects the way a non-reflected system does.
	struct FTestReferencer : FGCObject
	{
		UObject* Held = nullptr;
		// Held is handed over as a variable, not just a value, so the collector can also clear it
		// when the object turns out to be garbage.
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Held); }
	};

	TEST_F(ObjectLifetimeTest, UnreferencedObjectsAreDestroyedWithBeginDestroyOnce)
	{
		TWeakObjectPtr<UTestThing> Weak = MakeThing(TEXT("Loose"));
		EXPECT_TRUE(Weak.IsValid());
		CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
		EXPECT_EQ(Weak.Get(), nullptr);
		// Stale differs from empty: the pointer was set to an object that has since gone.
		EXPECT_TRUE(Weak.IsStale());
		EXPECT_EQ(FTestDestroyLog::Names(), TArray<FString>({TEXT("Loose")}));
		CollectGarbage();
		EXPECT_EQ(TimesDestroyed(TEXT("Loose")), 1);
	}

	TEST_F(ObjectLifetimeTest, ReachableObjectsSurviveThroughEveryKindOfStrongReference)
	{
		UTestThing* Root = MakeThing(TEXT("Root"));
		Root->AddToRoot();
		UTestThing* InArray = MakeThing(TEXT("InArray"));
		UTestThing* InStruct = MakeThing(TEXT("InStruct"));
		UTestThing* InMap = MakeThing(TEXT("InMap"));
		UTestThing* InOptional = MakeThing(TEXT("InOptional"));
		UTestThing* InChild = MakeThing(TEXT("InChild"));
		UTestThing* Chained = MakeThing(TEXT("Chained"));
		// Puts one object behind each kind of holder: array element, struct field, map value,
		// optional and plain object property. Chained is reached only through another object.
		Root->Items.Add(InArray);
		Root->Pair.Target = InStruct;
		Root->Named.Add(TEXT("key"), InMap);
		Root->MaybeTarget = TObjectPtr<UObject>(InOptional);
		Root->Child = InChild;
		InChild->Child = Chained;

		UTestThing* ByStrongPointer = MakeThing(TEXT("ByStrongPointer"));
		TStrongObjectPtr<UTestThing> Strong(ByStrongPointer);
		UTestThing* ByReferencer = MakeThing(TEXT("ByReferencer"));
		FTestReferencer Referencer;
		Referencer.Held = ByReferencer;

		UTestThing* OnlyWeak = MakeThing(TEXT("OnlyWeak"));
		// These two must not survive. Watched is a weak pointer, and Hidden is not a registered
		// property, so the collector doesn't see what it points to.
		Root->Watched = OnlyWeak;
		UTestThing* OnlyHidden = MakeThing(TEXT("OnlyHidden"));
		Root->Hidden = OnlyHidden;

		CollectGarbage();
		// Comparing the full list also shows that none of the nine held objects was destroyed.
		EXPECT_EQ(FTestDestroyLog::Names(), TArray<FString>({TEXT("OnlyWeak"), TEXT("OnlyHidden")}));
		EXPECT_EQ(Root->Items[0].Get(), InArray);
		EXPECT_EQ(Root->Pair.Target.Get(), InStruct);
		EXPECT_EQ(Root->Named.FindRef(TEXT("KEY")).Get(), InMap);
		EXPECT_EQ(InChild->Child.Get(), Chained);
		EXPECT_EQ(Strong.Get(), ByStrongPointer);
		EXPECT_EQ(Referencer.Held, ByReferencer);
		EXPECT_FALSE(Root->Watched.IsValid());

		Root->RemoveFromRoot();
		Strong.Reset();
		Referencer.Held = nullptr;
		CollectGarbage();
		// The log was not emptied in between: 2 names from the first collection, then 9 more for
		// Root, the six objects it reached, ByStrongPointer and ByReferencer.
		EXPECT_EQ(FTestDestroyLog::Names().Num(), 11);
	}

	TEST_F(ObjectLifetimeTest, AnObjectKeepsItsOuterAlive)
	{
		UTestThing* Outer = MakeThing(TEXT("Outer"));
		UTestThing* Inner = MakeThing(TEXT("Inner"), Outer);
		// Only the inner object is held, so the outer survives through the inner one's reference
		// to it.
		TStrongObjectPtr<UTestThing> Keep(Inner);
		CollectGarbage();
		EXPECT_TRUE(FTestDestroyLog::Names().IsEmpty());
		EXPECT_EQ(Inner->GetOuter(), Outer);
	}

	TEST_F(ObjectLifetimeTest, GarbageIsDestroyedEvenWhenReferencedAndReferencesToItAreCleared)
	{
		UTestThing* Root = MakeThing(TEXT("Root"));
		Root->AddToRoot();
		UTestThing* Doomed = MakeThing(TEXT("Doomed"));
		UTestThing* InsideDoomed = MakeThing(TEXT("InsideDoomed"), Doomed);
		Root->Items.Add(Doomed);
		Root->Pair.Target = Doomed;
		Root->Named.Add(TEXT("doomed"), InsideDoomed);
		Root->Child = InsideDoomed;
		TStrongObjectPtr<UTestThing> Strong(Doomed);
		FTestReferencer Referencer;
		Referencer.Held = InsideDoomed;

		// Marking outweighs every hold set up above: the properties of a rooted object, the strong
		// pointer and the referencer.
		Doomed->MarkAsGarbage();
		EXPECT_FALSE(IsValid(Doomed));
		EXPECT_FALSE(TWeakObjectPtr<UTestThing>(Doomed).IsValid());
		// Until the collection the object still exists, so a weak pointer resolves when asked to
		// include garbage.
		EXPECT_TRUE(TWeakObjectPtr<UTestThing>(Doomed).IsValid(true));
		CollectGarbage();

		// InsideDoomed was never marked. It goes because its outer goes, and it is logged before
		// that outer.
		EXPECT_EQ(FTestDestroyLog::Names(), TArray<FString>({TEXT("InsideDoomed"), TEXT("Doomed")}));
		// The element stays as null and the array keeps its length, so the indices of other
		// elements would not shift.
		EXPECT_EQ(Root->Items, TArray<TObjectPtr<UObject>>({nullptr}));
		EXPECT_EQ(Root->Pair.Target, nullptr);
		EXPECT_EQ(Root->Named.FindRef(TEXT("doomed")), nullptr);
		EXPECT_EQ(Root->Child, nullptr);
		EXPECT_EQ(Strong.Get(), nullptr);
		EXPECT_EQ(Referencer.Held, nullptr);
		Root->RemoveFromRoot();
	}

	TEST_F(ObjectLifetimeTest, ExplicitDestructionRunsBeginDestroyNowAndOnlyOnce)
	{
		UTestThing* Thing = MakeThing(TEXT("Explicit"));
		TStrongObjectPtr<UTestThing> Strong(Thing);
		// Runs at once in spite of the strong pointer. The result tells whether this call did the
		// work, so the second call gives false.
		EXPECT_TRUE(Thing->ConditionalBeginDestroy());
		EXPECT_EQ(FTestDestroyLog::Names(), TArray<FString>({TEXT("Explicit")}));
		EXPECT_FALSE(IsValid(Thing));
		EXPECT_TRUE(Thing->HasAnyFlags(RF_BeginDestroyed));
		EXPECT_FALSE(Thing->ConditionalBeginDestroy());
		CollectGarbage();
		EXPECT_EQ(TimesDestroyed(TEXT("Explicit")), 1);
		EXPECT_EQ(Strong.Get(), nullptr);
	}

	TEST_F(ObjectLifetimeTest, WeakPointersNeverResolveARecycledSlot)
	{
		UTestThing* First = MakeThing(TEXT("First"));
		const uint32 Slot = First->GetUniqueID();
		TWeakObjectPtr<UTestThing> Weak(First);
		CollectGarbage();

		// Made until one lands in the freed slot.
		TArray<TStrongObjectPtr<UTestTarget>> Made;
		// The objects made are all kept, so the loop goes on using up slots until the freed one
		// comes round. The limit ends the test if it never does.
		while (Made.IsEmpty() || Made.Last()->GetUniqueID() != Slot)
		{
			Made.Emplace(NewObject<UTestTarget>());
			ASSERT_LT(Made.Num(), 100000);
		}
		// The slot is occupied again, so an index alone would lead to the new object. The old
		// pointer has to stay null, even when garbage is included.
		EXPECT_EQ(Weak.Get(), nullptr);
		EXPECT_EQ(Weak.Get(true), nullptr);
		EXPECT_NE(TWeakObjectPtr<UTestTarget>(Made.Last().Get()), TWeakObjectPtr<UTestTarget>());
	}

	TEST_F(ObjectLifetimeTest, WeakPointersCompareAndHashByTheObjectTheyWereSetTo)
	{
		UTestThing* A = MakeThing(TEXT("A"));
		UTestThing* B = MakeThing(TEXT("B"));
		TStrongObjectPtr<UTestThing> KeepB(B);
		TMap<TWeakObjectPtr<UTestThing>, int32> Map;
		Map.Add(A, 1);
		Map.Add(B, 2);
		EXPECT_EQ(Map.FindRef(TWeakObjectPtr<UTestThing>(A)), 1);
		EXPECT_EQ(TWeakObjectPtr<UTestThing>(A), TWeakObjectPtr<UTestThing>(A));
		EXPECT_NE(TWeakObjectPtr<UTestThing>(A), TWeakObjectPtr<UTestThing>(B));
		EXPECT_EQ(TWeakObjectPtr<UObject>(A), A);
		A->MarkAsGarbage();
		CollectGarbage();
		// Collection doesn't remove entries with dead keys. The entry for A stays, and must not
		// disturb the lookup of B.
		EXPECT_EQ(Map.Num(), 2);
		EXPECT_FALSE(Map.begin()->Key.IsValid());
		EXPECT_EQ(Map.FindRef(TWeakObjectPtr<UTestThing>(B)), 2);
	}

	TEST_F(ObjectLifetimeTest, WeakDelegateBindingsStopWithTheirObject)
	{
		DECLARE_DELEGATE_RetVal(int32, FTestCount);
		UTestThing* Thing = MakeThing(TEXT("Bound"));
		Thing->Count = 9;
		// The raw capture keeps nothing alive. The binding watches the object passed as the first
		// argument, and is no longer bound once that has gone.
		FTestCount Delegate = FTestCount::CreateWeakLambda(Thing, [Thing] { return Thing->Count; });
		EXPECT_TRUE(Delegate.IsBound());
		EXPECT_EQ(Delegate.Execute(), 9);
		CollectGarbage();
		EXPECT_FALSE(Delegate.IsBound());
	}

	TEST_F(ObjectLifetimeTest, DefaultObjectsAndClassesAreKeptAlive)
	{
		const UTestThing* Defaults = GetDefault<UTestThing>();
		TWeakObjectPtr<const UTestThing> Weak(Defaults);
		CollectGarbage();
		EXPECT_EQ(Weak.Get(), Defaults);
		// With false, no default object is created on demand, so this finds the one from before
		// the collection or none.
		EXPECT_EQ(UTestThing::StaticClass()->GetDefaultObject(false), Defaults);
		EXPECT_TRUE(IsValid(UTestThing::StaticClass()));
	}

	TEST_F(ObjectLifetimeTest, ObjectsOfKeepFlagsSurviveThatCollection)
	{
		UTestThing* Standalone = NewObject<UTestThing>(GetTransientPackage(), TEXT("Standalone"), RF_Standalone);
		// Nothing references the object, so the flag passed here is all that keeps it.
		CollectGarbage(RF_Standalone);
		EXPECT_TRUE(FTestDestroyLog::Names().IsEmpty());
		// Cleared so that a later collection that keeps standalone objects doesn't hold on to this
		// one.
		Standalone->ClearFlags(RF_Standalone);
	}

	TEST_F(ObjectLifetimeTest, RenamingMovesAnObjectAndRefusesTakenNames)
	{
		UTestThing* A = MakeThing(TEXT("RenameA"));
		UTestThing* B = MakeThing(TEXT("RenameB"));
		EXPECT_FALSE(A->Rename(TEXT("RenameB")));
		EXPECT_TRUE(A->Rename(TEXT("RenameC"), B));
		EXPECT_EQ(A->GetPathName(), FString(TEXT("/Engine/Transient.RenameB:RenameC")));
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Engine/Transient.RenameA")), nullptr);
		// A now lies inside B, so moving B into A would make each the outer of the other.
		EXPECT_FALSE(B->Rename(nullptr, A));
	}
}

namespace
{
	TEST(ObjectSystemExit, StaticExitDestroysEveryLiveObjectOnce)
	{
		// In this style the child runs the test binary afresh instead of carrying on from a fork
		// of the running process.
		GTEST_FLAG_SET(death_test_style, "threadsafe");
		// The exit code carries the result: 0 if ExplicitAtExit was logged once, although it was
		// destroyed before StaticExit, and if the inner object went before its rooted outer;
		// otherwise 1. std::_Exit leaves without running static destructors.
		EXPECT_EXIT(
			{
				FTestDestroyLog::Names().Empty();
				UTestThing* Rooted = NewObject<UTestThing>(GetTransientPackage(), TEXT("RootedAtExit"));
				Rooted->AddToRoot();
				NewObject<UTestThing>(Rooted, TEXT("InsideAtExit"));
				NewObject<UTestThing>(GetTransientPackage(), TEXT("ExplicitAtExit"))->ConditionalBeginDestroy();
				StaticExit();
				const TArray<FString>& Names = FTestDestroyLog::Names();
				const bool bOnce = Names.FilterByPredicate([](const FString& Name) { return Name == FString(TEXT("ExplicitAtExit")); }).Num() == 1;
				const int32 Inside = Names.Find(FString(TEXT("InsideAtExit")));
				const int32 Outer = Names.Find(FString(TEXT("RootedAtExit")));
				std::_Exit(bOnce && Inside != INDEX_NONE && Outer != INDEX_NONE && Inside < Outer ? 0 : 1);
			},
			::testing::ExitedWithCode(0), "");
	}
}
