// Chords written as text ("ctrl+m", "ctrl+shift+h", "alt+tilde", "f2", "`"), for the chord prompt and for
// screen scripts, and the chord prompt itself: a legacy terminal cannot send some chords (Ctrl+M is Enter,
// Ctrl+I is Tab, Ctrl+digits and Ctrl+Shift+letter are not told apart), so F2 opens a "chord> " prompt in
// the status line where the chord is typed and Enter sends it. The prompt is the front end's own: it never
// takes Slate focus, and only keys go to it while it is open.
#pragma once

#include "CoreMinimal.h"
#include "QelTerminalInput.h"

namespace QelTerminal
{
	// Modifiers ("ctrl", "control", "alt", "shift", "cmd") joined by '+' before one key, ignoring case. The
	// key is a key's name ("Enter", "tilde", "PageUp", "F10", "Semicolon"), a digit or a letter, "space",
	// "esc", or one printable character ("`", ":" is Shift+Semicolon). The event types the key's character
	// when no Ctrl, Alt or Cmd is held. False with the reason otherwise.
	[[nodiscard]] bool ParseChord(const FString& Text, FTerminalInput& OutEvent, FString& OutError);

	class FChordPrompt
	{
	public:
		static constexpr const TCHAR* Label = TEXT("chord> ");

		bool IsOpen() const { return bOpen; }
		// Takes a key event when the prompt is open, or F2 (which opens it); false for anything else. When
		// Enter completes a chord, OutChord is the key to send, and the prompt closes.
		bool Take(const FTerminalInput& Event, TOptional<FTerminalInput>& OutChord);
		// What the status line shows while the prompt is open: the label, the typed text, and the reason the
		// last Enter was refused.
		FString StatusText() const;

	private:
		bool bOpen = false;
		FString Text;
		FString Error;
	};
}
