// UEngine and GEngine: the engine object of the process (none until a host makes one) with its world
// contexts, in the order they were made (a play-in-editor session has one per client), and the on-screen
// debug messages.
// - On-screen messages: a message added under a key replaces the message under that key in place; with
//   bNewerOnTop a new message goes first, otherwise last. Tick counts their time down and removes those
//   whose time ran out.
// - Exec runs a line typed for a world: it ends in the console manager's ProcessUserConsoleInput.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "Containers/IndirectArray.h"
#include "Engine/EngineTypes.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"

class FOutputDevice;
class UConsole;
class UGameInstance;
class UGameViewportClient;
class UWorld;

struct FWorldContext
{
	EWorldType::Type WorldType = EWorldType::None;
	FName ContextHandle;
	// The play-in-editor instance number; -1 outside play-in-editor.
	int32 PIEInstance = -1;
	UGameInstance* OwningGameInstance = nullptr;
	UGameViewportClient* GameViewport = nullptr;

	UWorld* World() const { return ThisCurrentWorld; }
	void SetCurrentWorld(UWorld* World) { ThisCurrentWorld = World; }

private:
	friend class UEngine;
	UWorld* ThisCurrentWorld = nullptr;
};

struct FScreenMessageString
{
	uint64 Key = 0;
	FString ScreenMessage;
	FColor DisplayColor = FColor::White;
	float TimeToDisplay = 0.0f;
	float CurrentTimeDisplayed = 0.0f;
	FVector2D TextScale = FVector2D::UnitVector;
};

UCLASS()
class UEngine : public UObject
{
	GENERATED_BODY(UEngine, UObject)

public:
	UEngine();

	// The class of every game viewport's console.
	UPROPERTY()
	TSubclassOf<UConsole> ConsoleClass;
	// The first game viewport client made, while it lives.
	UPROPERTY()
	TObjectPtr<UGameViewportClient> GameViewport;

	const TIndirectArray<FWorldContext>& GetWorldContexts() const { return WorldList; }
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	const FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld) const;
	FWorldContext* GetWorldContextFromHandle(FName WorldContextHandle);
	// Tears down the context's world (UWorld::BeginTearDown), shuts its game instance down, marks the
	// world's objects as garbage and forgets the context.
	void DestroyWorldContext(UWorld* InWorld);

	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);

	void AddOnScreenDebugMessage(uint64 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop = true, const FVector2D& TextScale = FVector2D::UnitVector);
	void RemoveOnScreenDebugMessage(uint64 Key);
	void ClearOnScreenDebugMessages() { ScreenMessages.Empty(); }
	// The messages in display order.
	const TArray<FScreenMessageString>& GetOnScreenDebugMessages() const { return ScreenMessages; }
	const FScreenMessageString* FindOnScreenDebugMessage(uint64 Key) const;

	virtual void Tick(float DeltaSeconds);

private:
	// The worlds, game instances and viewports of the contexts, for the collector.
	class FWorldContextReferencer : public FGCObject
	{
	public:
		explicit FWorldContextReferencer(UEngine& InEngine) : Engine(InEngine) {}
		void AddReferencedObjects(FReferenceCollector& Collector) override;
		FString GetReferencerName() const override { return TEXT("UEngine world contexts"); }

	private:
		UEngine& Engine;
	};

	TIndirectArray<FWorldContext> WorldList;
	TArray<FScreenMessageString> ScreenMessages;
	int32 NextContextHandle = 0;
	FWorldContextReferencer ContextReferencer;
};

extern UEngine* GEngine;
