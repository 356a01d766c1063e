/*
 * Holds the engine's world contexts and on-screen debug messages. A context ties a world to its
 * game instance and viewport; CreateNewWorldContext adds one, and DestroyWorldContext shuts its
 * objects down in order before dropping it. The context referencer reports these objects to the
 * garbage collector for as long as the context is listed. Tick ages the messages and removes
 * expired ones.
 */
#include "Engine/Engine.h"

#include "Engine/Console.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"

UEngine* GEngine = nullptr;

IMPLEMENT_CLASS(UEngine)
{
	Class.Property(TEXT("ConsoleClass"), &ThisClass::ConsoleClass);
	Class.Property(TEXT("GameViewport"), &ThisClass::GameViewport);
}

UEngine::UEngine()
	: ContextReferencer(*this)
{
	ConsoleClass = UConsole::StaticClass();
}

// Contexts are not objects the collector walks by itself, so their pointers are reported here.
void UEngine::FWorldContextReferencer::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (FWorldContext& Context : Engine.WorldList)
	{
		Collector.AddReferencedObject(Context.ThisCurrentWorld);
		Collector.AddReferencedObject(Context.OwningGameInstance);
		Collector.AddReferencedObject(Context.GameViewport);
	}
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	FWorldContext& Context = WorldList.Add_GetRef(MakeUnique<FWorldContext>());
	Context.WorldType = WorldType;
	// The counter only goes up, so a destroyed context's handle is not given out again.
	Context.ContextHandle = FName(*FString::Printf(TEXT("Context_%d"), NextContextHandle++));
	return Context;
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (FWorldContext& Context : WorldList)
	{
		// Null is refused because a context without a world yet would otherwise match it.
		if (InWorld && Context.World() == InWorld)
		{
			return &Context;
		}
	}
	return nullptr;
}

const FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld) const
{
	return const_cast<UEngine*>(this)->GetWorldContextFromWorld(InWorld);
}

FWorldContext* UEngine::GetWorldContextFromHandle(FName WorldContextHandle)
{
	for (FWorldContext& Context : WorldList)
	{
		if (Context.ContextHandle == WorldContextHandle)
		{
			return &Context;
		}
	}
	return nullptr;
}

namespace
{
	// Weak references to the object and everything inside it (levels, actors, components, players,
	// subsystems) stop resolving at once; the next collection destroys them.
	void MarkWithInnerObjectsAsGarbage(UObject* Object)
	{
		TArray<UObject*> Inner;
		GetObjectsWithOuter(Object, Inner, true);
		Inner.Add(Object);
		for (UObject* Each : Inner)
		{
			// Rooted objects are skipped, as the root set is meant to keep them alive.
			if (!Each->IsRooted())
			{
				Each->MarkAsGarbage();
			}
		}
	}
}

// Unlike GetWorldContextFromWorld, a null world is accepted here and picks the first context that
// has no world. The world begins teardown first, then the game instance, the viewport and the
// world's objects follow, and the list entry goes last because the earlier steps still read the
// context.
void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	const int32 Index = [this, InWorld]
	{
		for (int32 I = 0; I < WorldList.Num(); ++I)
		{
			if (WorldList[I].World() == InWorld)
			{
				return I;
			}
		}
		return static_cast<int32>(INDEX_NONE);
	}();
	if (Index == INDEX_NONE)
	{
		return;
	}
	FWorldContext& Context = WorldList[Index];
	if (InWorld)
	{
		InWorld->BeginTearDown();
	}
	if (UGameInstance* GameInstance = Context.OwningGameInstance)
	{
		// Must come while the context is still attached: removing players reaches the viewport
		// through it to clear their widgets.
		GameInstance->Shutdown();
		// The context goes below; a game instance kept alive by someone must not point at it.
		GameInstance->SetWorldContext(nullptr);
		MarkWithInnerObjectsAsGarbage(GameInstance);
	}
	if (UGameViewportClient* Viewport = Context.GameViewport)
	{
		Viewport->DetachViewport();
		if (GameViewport == Viewport)
		{
			GameViewport = nullptr;
		}
		MarkWithInnerObjectsAsGarbage(Viewport);
	}
	if (InWorld)
	{
		MarkWithInnerObjectsAsGarbage(InWorld);
	}
	WorldList.RemoveAt(Index);
	// If the main viewport was the one destroyed, the first remaining context that has a viewport
	// supplies the new one.
	if (!GameViewport)
	{
		for (const FWorldContext& Remaining : WorldList)
		{
			if (Remaining.GameViewport)
			{
				GameViewport = Remaining.GameViewport;
				break;
			}
		}
	}
}

bool UEngine::Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
	return IConsoleManager::Get().ProcessUserConsoleInput(Cmd, Ar, InWorld);
}

// The key identifies a message: reusing it rewrites the text and restarts the timer, but the
// message keeps its place and bNewerOnTop is ignored.
void UEngine::AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop, const FVector2D& TextScale)
{
	for (FScreenMessageString& Message : ScreenMessages)
	{
		if (Message.Key == Key)
		{
			Message.ScreenMessage = DebugMessage;
			Message.DisplayColor = DisplayColor;
			Message.TimeToDisplay = TimeToDisplay;
			Message.CurrentTimeDisplayed = 0.0f;
			Message.TextScale = TextScale;
			return;
		}
	}
	FScreenMessageString Message;
	Message.Key = Key;
	Message.ScreenMessage = DebugMessage;
	Message.DisplayColor = DisplayColor;
	Message.TimeToDisplay = TimeToDisplay;
	Message.TextScale = TextScale;
	if (bNewerOnTop)
	{
		ScreenMessages.Insert(std::move(Message), 0);
	}
	else
	{
		ScreenMessages.Add(std::move(Message));
	}
}

void UEngine::RemoveOnScreenDebugMessage(uint64 Key)
{
	ScreenMessages.RemoveAll([Key](const FScreenMessageString& Message) { return Message.Key == Key; });
}

const FScreenMessageString* UEngine::FindOnScreenDebugMessage(uint64 Key) const
{
	return ScreenMessages.FindByPredicate([Key](const FScreenMessageString& Message) { return Message.Key == Key; });
}

void UEngine::Tick(float DeltaSeconds)
{
	for (FScreenMessageString& Message : ScreenMessages)
	{
		Message.CurrentTimeDisplayed += DeltaSeconds;
	}
	// The comparison is strict: with a display time of 2 seconds and ticks of 1 second, the
	// message survives the second tick and goes on the third.
	ScreenMessages.RemoveAll([](const FScreenMessageString& Message) { return Message.CurrentTimeDisplayed > Message.TimeToDisplay; });
}
