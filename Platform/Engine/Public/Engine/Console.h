// UConsole: the engine's own drop-down console of one game viewport (its outer).
// - ConsoleState is None while closed, "Typing" or "Open" while open; FakeGotoState sets it.
// - OutputText adds text to the scrollback, one entry per line.
// - ConsoleCommand (virtual, the line the user committed): moves the line to the end of HistoryBuffer
//   (dropping an equal earlier entry, ignoring case, and the oldest beyond 50 entries), saves the history
//   (SaveConfig), echoes ">>> <line> <<<", then runs the line for ConsoleTargetPlayer's controller, or the
//   first local player controller of the viewport's game instance, or else the engine, with the output in
//   the scrollback.
// - Auto-complete: AutoCompleteList holds this console's own records (empty unless filled);
//   AugmentRuntimeAutoCompleteList lets a subclass add records to a list being built (the default adds
//   none); RegisterConsoleAutoCompleteEntries is broadcast by whoever builds such a list.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "ConsoleSettings.h"
#include "Delegates/Delegate.h"
#include "Misc/OutputDevice.h"

class UGameViewportClient;
class ULocalPlayer;

DECLARE_MULTICAST_DELEGATE_OneParam(FRegisterConsoleAutoCompleteEntries, TArray<FAutoCompleteCommand>&);

UCLASS()
class UConsole : public UObject
{
	GENERATED_BODY(UConsole, UObject)

public:
	static constexpr int32 MaxHistoryEntries = 50;

	UConsole();

	UPROPERTY()
	TObjectPtr<ULocalPlayer> ConsoleTargetPlayer;
	UPROPERTY()
	FName ConsoleState;
	// Saved with the console's configuration.
	UPROPERTY(Config)
	TArray<FString> HistoryBuffer;
	TArray<FAutoCompleteCommand> AutoCompleteList;
	TArray<FString> Scrollback;

	static FRegisterConsoleAutoCompleteEntries RegisterConsoleAutoCompleteEntries;

	virtual void FakeGotoState(FName NextStateName);
	virtual void OutputText(const FString& Text);
	virtual void ConsoleCommand(const FString& Command);
	virtual void AugmentRuntimeAutoCompleteList(TArray<FAutoCompleteCommand>& List) {}
	void ClearOutput() { Scrollback.Empty(); }

	UGameViewportClient* GetOuterUGameViewportClient() const;

private:
	// Routes output written during a command to the scrollback.
	class FConsoleOutput final : public FOutputDevice
	{
	public:
		explicit FConsoleOutput(UConsole& InConsole) : Console(InConsole) {}
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	private:
		UConsole& Console;
	};
};
