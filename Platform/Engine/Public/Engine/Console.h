// UConsole: the engine's own drop-down console of one game viewport (its outer).
// - ConsoleState is None while closed, "Typing" or "Open" while open; FakeGotoState sets it.
// - OutputText adds text to the scrollback, one entry per line.
// - ConsoleCommand (virtual, the line the user committed): moves the line to the end of HistoryBuffer
//   (dropping an equal earlier entry, ignoring case, and the oldest beyond 50 entries), saves the history
//   (SaveConfig), echoes ">>> <line> <<<", then runs the line for ConsoleTargetPlayer's controller, or the
//   first local player controller of the viewport's game instance, or else the engine, with the output in
//   the scrollback.
// - Typing (the viewport hands it the keys no widget handled): while closed, a console key of the input
//   settings (UInputSettings::ConsoleKeys) with no modifier held opens it in "Typing" and takes the
//   character that key types. While open it takes every key: characters are added to TypedStr, BackSpace
//   removes the last one, Enter runs TypedStr (ConsoleCommand, unless it is only white space) and empties
//   it, and Escape or a console key closes the console, keeping what was typed.
// - Auto-complete: AutoCompleteList holds this console's own records (empty unless filled);
//   AugmentRuntimeAutoCompleteList lets a subclass add records to a list being built (the default adds
//   none); RegisterConsoleAutoCompleteEntries is broadcast by whoever builds such a list.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"
#include "ConsoleSettings.h"
#include "Delegates/Delegate.h"
#include "Input/Events.h"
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
	// The line being typed.
	FString TypedStr;

	static FRegisterConsoleAutoCompleteEntries RegisterConsoleAutoCompleteEntries;

	virtual void FakeGotoState(FName NextStateName);
	virtual void OutputText(const FString& Text);
	virtual void ConsoleCommand(const FString& Command);
	virtual void AugmentRuntimeAutoCompleteList(TArray<FAutoCompleteCommand>& List) {}
	void ClearOutput() { Scrollback.Empty(); }

	// A key down and a typed character; true when the console took them.
	virtual bool InputKey(const FKeyEvent& KeyEvent);
	virtual bool InputChar(TCHAR Character);

	UGameViewportClient* GetOuterUGameViewportClient() const;

private:
	// The character event that follows the key down which opened the console belongs to that key.
	bool bSwallowNextCharacter = false;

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
