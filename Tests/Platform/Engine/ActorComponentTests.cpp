/*
 * Checks the life of actors and their components in a running standalone game: when play begins
 * and ends, what destruction leaves behind, and how owners are set. Test actors and components
 * write to a shared log, and the tests compare its entries in order.
 */
#include "EngineTestHost.h"

#include "Engine/Level.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

namespace
{
	class ActorComponentTest : public ::testing::Test
	{
	protected:
		ActorComponentTest()
			: Host(MakeEngineTestOptions())
			, Game(Host.StartStandalone())
		{
			// Clears whatever starting the game may have logged, so that tests see only their own
			// entries.
			FEngineTestLog::Reset();
		}
		~ActorComponentTest() override { FEngineTestLog::Reset(); }

		AEngineTestActor* Spawn(const TCHAR* Name)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = FName(Name);
			// Gives null when a living actor already has the name.
			return Game.GetWorld()->SpawnActor<AEngineTestActor>(AEngineTestActor::StaticClass(), Parameters);
		}

		FQelGameHost Host;
		FQelHostedGame& Game;
	};

	TEST_F(ActorComponentTest, AComponentMadeByItsOwnersConstructorPlaysWithIt)
	{
		AEngineTestActor* Actor = Spawn(TEXT("Box"));
		ASSERT_TRUE(Actor);
		EXPECT_EQ(Actor->Logged->GetOwner(), Actor);
		EXPECT_EQ(Actor->FindComponentByClass<UEngineTestLoggingComponent>(), Actor->Logged);
		EXPECT_EQ(Actor->Logged->GetWorld(), Game.GetWorld());
		EXPECT_FALSE(Actor->Logged->GetIsReplicated());
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("BeginPlay Box"), TEXT("BeginPlay Logged")}));

		EXPECT_TRUE(Actor->Destroy());
		EXPECT_FALSE(Actor->Destroy());
		// Play ends in the reverse order of its beginning: the component first, then its actor.
		// The second Destroy adds nothing.
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("BeginPlay Box"), TEXT("BeginPlay Logged"), TEXT("EndPlay Logged Destroyed"), TEXT("EndPlay Box Destroyed")}));
		EXPECT_FALSE(IsValid(Actor->Logged));
	}

	TEST_F(ActorComponentTest, AComponentAddedLaterPlaysOnceRegisteredAndEndsPlayOnce)
	{
		AEngineTestActor* Actor = Spawn(TEXT("Box"));
		FEngineTestLog::Reset();
		auto* Added = NewObject<UEngineTestLoggingComponent>(Actor, FName(TEXT("Added")));
		EXPECT_EQ(Added->GetOwner(), Actor);
		EXPECT_FALSE(Added->IsRegistered());
		EXPECT_TRUE(FEngineTestLog::Entries().IsEmpty());

		Added->RegisterComponent();
		// The repeated call must not begin play again.
		Added->RegisterComponent();
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("BeginPlay Added")}));

		Added->DestroyComponent();
		Added->DestroyComponent();
		EXPECT_EQ(FEngineTestLog::Entries(), TArray<FString>({TEXT("BeginPlay Added"), TEXT("EndPlay Added Destroyed")}));
		TArray<UEngineTestLoggingComponent*> Left;
		Actor->GetComponents(Left);
		EXPECT_EQ(Left, TArray<UEngineTestLoggingComponent*>({Actor->Logged}));
	}

	TEST_F(ActorComponentTest, ADestroyedActorLeavesANullInItsLevelSlot)
	{
		AEngineTestActor* First = Spawn(TEXT("First"));
		AEngineTestActor* Second = Spawn(TEXT("Second"));
		const TArray<AActor*>& Actors = Game.GetWorld()->GetLevels()[0]->Actors;
		const int32 FirstIndex = Actors.Find(First);
		ASSERT_NE(FirstIndex, INDEX_NONE);

		First->Destroy();
		EXPECT_EQ(Actors[FirstIndex], nullptr);
		// The slot is set to null, not removed, so the actors behind it keep their indexes.
		EXPECT_EQ(Actors[FirstIndex + 1], Second);
		EXPECT_EQ(Spawn(TEXT("Second")), nullptr);
	}

	TEST_F(ActorComponentTest, AnOwnerChainCannotLoopBack)
	{
		AEngineTestActor* First = Spawn(TEXT("First"));
		AEngineTestActor* Second = Spawn(TEXT("Second"));
		Second->SetOwner(First);
		First->SetOwner(Second);
		// The refused call leaves First without an owner and the existing link untouched.
		EXPECT_EQ(First->GetOwner(), nullptr);
		EXPECT_EQ(Second->GetOwner(), First);
	}
}
