/*
 * Checks what DuplicateObject copies, what it leaves out and where references in the copy point.
 * Each test builds a source, duplicates it and inspects the copy, in one case after changing the
 * source to prove that nothing is shared. References to objects inside the source's own tree must
 * lead to their copies, while references to anything outside keep their target.
 */
#include "CoreUObjectTestTypes.h"

#include <gtest/gtest.h>

namespace
{
	class DuplicateObjectTest : public ::testing::Test
	{
	protected:
		void TearDown() override { CollectGarbage(); }
	};

	TEST_F(DuplicateObjectTest, CopiesEveryReflectedFieldDeeplyAndIndependently)
	{
		UTestTarget* Shared = NewObject<UTestTarget>(GetTransientPackage(), TEXT("SharedTarget"));
		UTestThing* Source = NewObject<UTestThing>();
		Source->Count = 11;
		Source->Label = TEXT("source");
		// This refers to storage inside the array, so it holds only until the array grows. Its
		// last use is the comparison with the copy, before the AddDefaulted further down.
		FTestOption& Option = Source->Options.AddDefaulted_GetRef();
		Option.Value = TEXT("first");
		Option.Asset = TSoftObjectPtr<UObject>(FSoftObjectPath(TEXT("/Game/Icons/First.First")));
		Option.Weight = 0.25;
		Source->Note = FString(TEXT("noted"));
		Source->Pair.Key = TEXT("pair");
		Source->Pair.Target = Shared;
		Source->Named.Add(TEXT("shared"), Shared);
		Source->Tags.Add(TEXT("Tagged"));
		Source->Kind = UTestTarget::StaticClass();
		Source->Color = ETestColor::Blue;
		Source->Scratch = 99;

		UTestThing* Copy = DuplicateObject(Source, GetTransientPackage());
		ASSERT_NE(Copy, nullptr);
		EXPECT_NE(Copy, Source);
		EXPECT_EQ(Copy->GetClass(), UTestThing::StaticClass());
		EXPECT_EQ(Copy->Count, 11);
		EXPECT_EQ(Copy->Label, FString(TEXT("source")));
		ASSERT_EQ(Copy->Options.Num(), 1);
		EXPECT_EQ(Copy->Options[0], Option);
		EXPECT_EQ(Copy->Note, TOptional<FString>(FString(TEXT("noted"))));
		// Shared lies outside Source, so the copy refers to the same object.
		EXPECT_EQ(Copy->Pair.Target.Get(), Shared);
		EXPECT_EQ(Copy->Named.FindRef(TEXT("shared")).Get(), Shared);
		// Names compare without regard to case, so "tagged" finds "Tagged".
		EXPECT_TRUE(Copy->Tags.Contains(TEXT("tagged")));
		EXPECT_EQ(Copy->Kind.Get(), UTestTarget::StaticClass());
		EXPECT_EQ(Copy->Color, ETestColor::Blue);
		// Scratch is registered as transient, so the 99 is not carried over and the initial 0
		// remains.
		EXPECT_EQ(Copy->Scratch, 0);

		// From here on only the source changes, so any difference in the copy would mean shared
		// storage.
		Source->Options[0].Value = TEXT("changed");
		Source->Options[0].Weight.Reset();
		Source->Options.AddDefaulted();
		Source->Note.Reset();
		Source->Pair.Key = TEXT("changed");
		EXPECT_EQ(Copy->Options.Num(), 1);
		EXPECT_EQ(Copy->Options[0].Value, FString(TEXT("first")));
		EXPECT_EQ(Copy->Options[0].Weight, TOptional<double>(0.25));
		EXPECT_TRUE(Copy->Note.IsSet());
		EXPECT_EQ(Copy->Pair.Key, FString(TEXT("pair")));
	}

	TEST_F(DuplicateObjectTest, SubObjectsAreDuplicatedAndReferencesPointAtTheCopies)
	{
		UTestThing* Source = NewObject<UTestThing>();
		UTestThing* Owned = NewObject<UTestThing>(Source, TEXT("Owned"));
		UTestThing* OwnedDeeper = NewObject<UTestThing>(Owned, TEXT("Deeper"));
		UTestTarget* Outside = NewObject<UTestTarget>();
		Source->Child = Owned;
		Source->Items = {Owned, Outside};
		Source->Watched = OwnedDeeper;
		Owned->Child = OwnedDeeper;
		// This closes a cycle back to the root, so the duplication has to cope with it and point
		// the copied child at Copy.
		Owned->Pair.Target = Source;

		UObject* NewOuter = NewObject<UTestTarget>();
		UTestThing* Copy = DuplicateObject(Source, NewOuter, TEXT("Copy"));
		EXPECT_EQ(Copy->GetOuter(), NewOuter);
		EXPECT_EQ(Copy->GetFName(), FName(TEXT("Copy")));
		UTestThing* CopiedOwned = Cast<UTestThing>(Copy->Child);
		ASSERT_NE(CopiedOwned, nullptr);
		EXPECT_NE(CopiedOwned, Owned);
		EXPECT_EQ(CopiedOwned->GetOuter(), Copy);
		EXPECT_EQ(CopiedOwned->GetName(), FString(TEXT("Owned")));
		EXPECT_EQ(Copy->Items[0].Get(), CopiedOwned);
		// Outside was made without Source as its outer, so it is shared and not duplicated.
		EXPECT_EQ(Copy->Items[1].Get(), Outside);
		EXPECT_EQ(CopiedOwned->Pair.Target.Get(), Copy);
		ASSERT_NE(CopiedOwned->Child, nullptr);
		EXPECT_EQ(CopiedOwned->Child->GetOuter(), CopiedOwned);
		// The weak reference must follow as well, to the copy of an object two levels down.
		EXPECT_EQ(Copy->Watched.Get(), CopiedOwned->Child.Get());
		EXPECT_EQ(Owned->Child.Get(), OwnedDeeper);
	}

	TEST_F(DuplicateObjectTest, ConstructorMadeSubObjectsAreReusedNotDoubled)
	{
		UTestOwner* Source = NewObject<UTestOwner>();
		Source->Component->Tag = 5;
		// Two properties now name one sub-object, and they must still agree in the copy.
		Source->Link = Source->Component;

		UTestOwner* Copy = DuplicateObject(Source, GetTransientPackage());
		ASSERT_NE(Copy->Component, nullptr);
		EXPECT_NE(Copy->Component.Get(), Source->Component.Get());
		EXPECT_EQ(Copy->Component->GetOuter(), Copy);
		EXPECT_EQ(Copy->Component->Tag, 5);
		EXPECT_EQ(Copy->Link.Get(), Copy->Component.Get());
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Copy, Inner);
		// The copy's constructor already made a Component, so a duplicate placed beside it would
		// make this 2.
		EXPECT_EQ(Inner.Num(), 1);
	}

	TEST_F(DuplicateObjectTest, DuplicatingADefaultObjectGivesAnOrdinaryObject)
	{
		UTestThing* Copy = DuplicateObject(GetDefault<UTestThing>(), GetTransientPackage());
		// Carrying these flags over would make the copy pass for a default object, which object
		// listings leave out.
		EXPECT_FALSE(Copy->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
		EXPECT_EQ(Copy->Count, GetDefault<UTestThing>()->Count);
	}
}
