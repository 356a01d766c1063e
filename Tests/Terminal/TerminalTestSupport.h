// How the terminal tests write decoded input: "Ctrl+Shift+H", "Shift+A 'A'" (with the character typed),
// "Ctrl+L repeat", "down Ctrl+LeftMouseButton @4,2", "wheel -1 @12,8"; several events joined by " | ".
#pragma once

#include "QelTerminalInput.h"

#include <string>

namespace TerminalTest
{
	// Prefixes always come out in the order Ctrl, Alt, Shift, Cmd, each with its own "+", so a
	// caller appends the key name directly. With nothing held the result is empty. The session
	// tests' recorder uses this too, so a new order changes their expected strings as well.
	inline std::string Modifiers(const FModifierKeysState& M)
	{
		std::string Text;
		Text += M.IsControlDown() ? "Ctrl+" : "";
		Text += M.IsAltDown() ? "Alt+" : "";
		Text += M.IsShiftDown() ? "Shift+" : "";
		Text += M.IsCommandDown() ? "Cmd+" : "";
		return Text;
	}

	inline std::string Describe(const QelTerminal::FTerminalInput& Event)
	{
		using QelTerminal::EInputKind;
		// Built before the switch for the key and button cases; the wheel case names no key and
		// takes the modifiers alone.
		const std::string Key = Modifiers(Event.Modifiers) + Event.Key.ToString().ToUtf8();
		const std::string Cell = " @" + std::to_string(Event.Column) + "," + std::to_string(Event.Row);
		switch (Event.Kind)
		{
		case EInputKind::Key:
			// A zero character means the key typed nothing, so no quoted part is written.
			return Key + (Event.Character != 0 ? " '" + FString::Chr(static_cast<TCHAR>(Event.Character)).ToUtf8() + "'" : "") + (Event.bRepeat ? " repeat" : "");
		case EInputKind::MouseWheel:
			// std::to_string writes a minus but no plus, so 1 needs the sign added to read "wheel
			// +1".
			return "wheel " + Modifiers(Event.Modifiers) + (Event.WheelDelta > 0 ? "+" : "") + std::to_string(Event.WheelDelta) + Cell;
		case EInputKind::MouseDown: return "down " + Key + Cell;
		case EInputKind::MouseUp: return "up " + Key + Cell;
		case EInputKind::MouseMove: return "move " + Key + Cell;
		}
		return std::string();
	}

	inline std::string DescribeAll(const TArray<QelTerminal::FTerminalInput>& Events)
	{
		std::string Text;
		for (const QelTerminal::FTerminalInput& Event : Events)
		{
			// The separator goes before every entry but the first.
			Text += (Text.empty() ? "" : " | ") + Describe(Event);
		}
		return Text;
	}
}
