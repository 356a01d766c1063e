/*
 * Turns keys and characters from the viewport into a typed line and runs it as a command. InputKey
 * opens and closes the console and hands a finished line to ConsoleCommand, while InputChar adds
 * the text. What a command prints comes back through FConsoleOutput to OutputText, which fills the
 * Scrollback that the viewport paints. ConsoleState is None while the console is closed and Typing
 * while it is open.
 */
#include "Engine/Console.h"

#include "ConsoleSettings.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS(UConsole)
{
	Class.Config(TEXT("Input"));
	Class.Property(TEXT("ConsoleTargetPlayer"), &ThisClass::ConsoleTargetPlayer);
	Class.Property(TEXT("ConsoleState"), &ThisClass::ConsoleState);
	Class.Property(TEXT("HistoryBuffer"), &ThisClass::HistoryBuffer).Flags(CPF_Config);
}

IMPLEMENT_CLASS(UConsoleSettings)
{
	Class.Config(TEXT("Input"));
}

FRegisterConsoleAutoCompleteEntries UConsole::RegisterConsoleAutoCompleteEntries;

namespace
{
	constexpr int32 MaxScrollbackSize = 1024;
	const FName TypingState(TEXT("Typing"));

	bool IsConsoleKey(const FKey& Key)
	{
		return GetDefault<UInputSettings>()->ConsoleKeys.Contains(Key);
	}
}

UConsole::UConsole() = default;

void UConsole::FakeGotoState(FName NextStateName)
{
	ConsoleState = NextStateName;
}

// The loop runs one step past the last character so that the tail is added as well: "a\nb" gives
// the lines "a" and "b", and an empty text gives one empty line.
void UConsole::OutputText(const FString& Text)
{
	int32 Start = 0;
	for (int32 Index = 0; Index <= Text.Len(); ++Index)
	{
		if (Index == Text.Len() || Text[Index] == TEXT('\n'))
		{
			Scrollback.Add(Text.Mid(Start, Index - Start));
			Start = Index + 1;
		}
	}
	if (Scrollback.Num() > MaxScrollbackSize)
	{
		Scrollback.RemoveAt(0, Scrollback.Num() - MaxScrollbackSize);
	}
}

void UConsole::ConsoleCommand(const FString& Command)
{
	// A repeated command, whatever its case, moves to the newest end instead of being listed
	// twice.
	HistoryBuffer.RemoveAll([&Command](const FString& Entry) { return Entry.Equals(Command, ESearchCase::IgnoreCase); });
	HistoryBuffer.Add(Command);
	if (HistoryBuffer.Num() > MaxHistoryEntries)
	{
		HistoryBuffer.RemoveAt(0, HistoryBuffer.Num() - MaxHistoryEntries);
	}
	// Saved before the command runs, so the history holds the line whatever the command does.
	SaveConfig();

	OutputText(FString::Printf(TEXT(">>> %s <<<"), *Command));

	UGameViewportClient* Viewport = GetOuterUGameViewportClient();
	UWorld* World = Viewport ? Viewport->GetWorld() : nullptr;
	FConsoleOutput Output(*this);
	bool bHandled = false;
	// One target gets the command: the target player, else the first local controller, else the
	// engine. If it does not handle the command, the next one is not tried.
	if (ConsoleTargetPlayer && ConsoleTargetPlayer->PlayerController)
	{
		bHandled = ConsoleTargetPlayer->Exec(World, *Command, Output);
	}
	else if (APlayerController* Controller = (Viewport && Viewport->GetGameInstance()) ? Viewport->GetGameInstance()->GetFirstLocalPlayerController(World) : nullptr)
	{
		bHandled = Controller->ExecConsoleCommand(*Command, Output);
	}
	else if (GEngine)
	{
		bHandled = GEngine->Exec(World, *Command, Output);
	}
	if (!bHandled && !Command.TrimStartAndEnd().IsEmpty())
	{
		Output.Logf(TEXT("Command not recognized: %s"), *Command);
	}
}

// Returns whether the console used the key. An open console uses every key, so none reaches the
// game; Enter leaves it open, and closing it keeps the typed text for the next time.
bool UConsole::InputKey(const FKeyEvent& KeyEvent)
{
	bSwallowNextCharacter = false;
	const FKey Key = KeyEvent.GetKey();
	if (ConsoleState.IsNone())
	{
		if (!IsConsoleKey(Key) || KeyEvent.GetModifierKeys().AnyModifiersDown())
		{
			return false;
		}
		FakeGotoState(TypingState);
		bSwallowNextCharacter = true;
		return true;
	}
	if (Key == EKeys::Escape || IsConsoleKey(Key))
	{
		FakeGotoState(NAME_None);
		// The console key's character comes after it: it is not the game's either.
		bSwallowNextCharacter = Key != EKeys::Escape;
	}
	else if (Key == EKeys::Enter)
	{
		const FString Line = std::exchange(TypedStr, FString());
		if (!Line.TrimStartAndEnd().IsEmpty())
		{
			ConsoleCommand(Line);
		}
	}
	else if (Key == EKeys::BackSpace && !TypedStr.IsEmpty())
	{
		TypedStr.LeftChopInline(1);
	}
	return true;
}

bool UConsole::InputChar(TCHAR Character)
{
	// Tested before the state, because the character of the key that closes the console arrives
	// when the state is already None.
	if (std::exchange(bSwallowNextCharacter, false))
	{
		return true;
	}
	if (ConsoleState.IsNone())
	{
		return false;
	}
	// Enter and backspace also arrive as control characters; InputKey has dealt with them, so they
	// stay out of the text.
	if (Character >= TEXT(' ') && Character != 0x7F)
	{
		TypedStr.AppendChar(Character);
	}
	return true;
}

UGameViewportClient* UConsole::GetOuterUGameViewportClient() const
{
	return Cast<UGameViewportClient>(GetOuter());
}

void UConsole::FConsoleOutput::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	Console.OutputText(FString(V));
}
