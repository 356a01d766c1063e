// The execution toast: the feedback for a command typed into the console that closed itself on execute. A
// small panel at the bottom centre of the player's game viewport shows "COMMAND ISSUED", the dispatched line
// and the last lines of the command's output as they arrive. It lasts CommandFeedbackDuration seconds (at
// most 2; a value that is not a number counts as 2; 0 shows nothing), fades out over the last quarter, never
// takes the mouse, and goes quietly as soon as it cannot be shown: its player, viewport client or world gone
// or changed, the world being torn down, or the engine's own console open. Output that arrives later never
// makes it last longer.
//
// The player's console session owns it through a shared pointer; its fade tick is bound weakly, so a toast
// that is let go hides and never ticks again. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Layout/Visibility.h"
#include "Qel_ConsoleRecord.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtrTemplates.h"

class SOverlay;
class SVerticalBox;
class UGameViewportClient;
class ULocalPlayer;
class UWorld;

class FQel_ConsoleExecutionToast : public TSharedFromThis<FQel_ConsoleExecutionToast>
{
public:
	static constexpr int32 MaxOutputCharacters = 1200;
	static constexpr int32 MaxOutputLines = 6;
	static constexpr int32 ViewportZOrder = 9999;

	~FQel_ConsoleExecutionToast();

	// A new toast for the record Id of the player, showing Command, the resolved line that was dispatched,
	// and the output the record already has.
	void Show(ULocalPlayer* InPlayer, const FString& Id, const FString& Command, const FQel_ConsoleRecord& Record);
	// New output of the record the toast follows; anything else is ignored. The timing is left alone.
	void Update(const FString& Id, const FQel_ConsoleRecord& Record);
	// Off the screen, everything forgotten.
	void Hide();
	void DismissForWorld(const UWorld* InWorld);

	bool IsShown() const { return ShowTime.IsSet(); }
	// The record it follows; empty while hidden.
	FString GetId() const { return RecordId.Get(FString()); }
	UWorld* GetWorld() const { return World.Get(); }
	// What is on the viewport while shown, and the box of output rows in it.
	const TSharedPtr<SOverlay>& GetRoot() const { return Root; }
	const TSharedPtr<SVerticalBox>& GetOutputBox() const { return OutputBox; }

private:
	void Present();
	bool Tick(float DeltaTime);
	bool CanDisplay() const;
	EVisibility GetRootVisibility() const;

	TWeakObjectPtr<ULocalPlayer> Player;
	TWeakObjectPtr<UGameViewportClient> ViewportClient;
	TWeakObjectPtr<UWorld> World;
	TSharedPtr<SOverlay> Root;
	TSharedPtr<SVerticalBox> OutputBox;
	TOptional<FString> RecordId;
	// The filtered output last laid out.
	TOptional<FString> LastOutput;
	FTSTicker::FDelegateHandle TickerHandle;
	// Platform seconds when it was presented; set exactly while Root is on the viewport.
	TOptional<double> ShowTime;
};
