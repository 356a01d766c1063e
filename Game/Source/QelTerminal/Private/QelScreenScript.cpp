/*
 * Parses a screen script, one step per line, into a list of steps holding input events, a screen
 * size, a wait or a snapshot request. Blank lines and lines starting with # are skipped. Typed
 * text goes through the terminal's input decoder and key names through ParseChord, so scripted
 * input has the same form as real input. The first bad line ends the parse with its line number
 * and an empty step list.
 */
#include "QelScreenScript.h"

#include "Misc/LexFromString.h"
#include "QelTerminalChord.h"

namespace QelTerminal
{
	namespace
	{
		// Both bounds are inclusive and are tested in 64 bits before narrowing. Out keeps its
		// value on failure.
		bool ParseCount(const FString& Text, int32 Min, int32 Max, int32& Out)
		{
			int64 Value = 0;
			if (!QelParse::TryParseStrictInteger(Text, Value) || Value < Min || Value > Max)
			{
				return false;
			}
			Out = static_cast<int32>(Value);
			return true;
		}

		// "ctrl", "ctrl+shift": the modifiers a pointer event carries.
		bool ParseModifiers(const FString& Text, FModifierKeysState& Out, FString& OutError)
		{
			// "ctrl+shift" is parsed as "ctrl+shift+a", which yields Ctrl and Shift; a lower-case
			// letter adds no Shift of its own.
			FTerminalInput Probe;
			// A modifier list is a chord without its key: parse it with one.
			if (!ParseChord(Text + TEXT("+a"), Probe, OutError))
			{
				// Replaces ParseChord's message, which could refer to the added key that the
				// script never wrote.
				OutError = FString::Printf(TEXT("\"%s\" are not modifiers"), *Text);
				return false;
			}
			Out = Probe.Modifiers;
			return true;
		}

		bool ParsePointer(const TArray<FString>& Words, FScriptStep& Step, FString& OutError)
		{
			const bool bWheel = Words[0].Equals(TEXT("wheel"), ESearchCase::IgnoreCase);
			// Must come before Words[1] to Words[3] are read.
			if (Words.Num() < 4 || Words.Num() > 5)
			{
				OutError = bWheel ? TEXT("expected \"wheel up|down COLUMN ROW [MODIFIERS]\"") : TEXT("expected \"mouse click|down|up|move COLUMN ROW [MODIFIERS]\"");
				return false;
			}
			FTerminalInput Event;
			// Cells count from 0, hence the largest size minus 1. The limit is the script's
			// maximum, not the size set by an earlier step.
			if (!ParseCount(Words[2], 0, MaxScriptColumns - 1, Event.Column) || !ParseCount(Words[3], 0, MaxScriptRows - 1, Event.Row))
			{
				OutError = FString::Printf(TEXT("\"%s %s\" is not a cell (column and row from 0)"), *Words[2], *Words[3]);
				return false;
			}
			if (Words.Num() == 5 && !ParseModifiers(Words[4], Event.Modifiers, OutError))
			{
				return false;
			}
			const FString& Action = Words[1];
			if (bWheel)
			{
				Event.Kind = EInputKind::MouseWheel;
				if (Action.Equals(TEXT("up"), ESearchCase::IgnoreCase) || Action.Equals(TEXT("down"), ESearchCase::IgnoreCase))
				{
					// The same signs as the decoder gives terminal wheel events.
					Event.WheelDelta = Action.Equals(TEXT("up"), ESearchCase::IgnoreCase) ? 1 : -1;
					Step.Events.Add(Event);
					return true;
				}
				OutError = FString::Printf(TEXT("the wheel goes up or down, not \"%s\""), *Action);
				return false;
			}
			Event.Key = EKeys::LeftMouseButton;
			if (Action.Equals(TEXT("click"), ESearchCase::IgnoreCase))
			{
				// A click is two events: the press is added here, then the same Event becomes the
				// release and is added at the end.
				Event.Kind = EInputKind::MouseDown;
				Step.Events.Add(Event);
				Event.Kind = EInputKind::MouseUp;
			}
			else if (Action.Equals(TEXT("down"), ESearchCase::IgnoreCase))
			{
				Event.Kind = EInputKind::MouseDown;
			}
			else if (Action.Equals(TEXT("up"), ESearchCase::IgnoreCase))
			{
				Event.Kind = EInputKind::MouseUp;
			}
			else if (Action.Equals(TEXT("move"), ESearchCase::IgnoreCase))
			{
				Event.Kind = EInputKind::MouseMove;
				// A move carries no button, so the left button set above is taken back.
				Event.Key = EKeys::Invalid;
			}
			else
			{
				OutError = FString::Printf(TEXT("the mouse can click, go down, up or move, not \"%s\""), *Action);
				return false;
			}
			Step.Events.Add(Event);
			return true;
		}

		bool ParseLine(const FString& Line, FScriptStep& Step, FString& OutError)
		{
			TArray<FString> Words;
			// Empty words are dropped, so runs of blanks count as one. Words[0] exists because
			// ParseScreenScript skips blank lines.
			Line.Replace(TEXT("\t"), TEXT(" ")).ParseIntoArray(Words, TEXT(" "), true);
			const FString& Command = Words[0];
			// The type, key, mouse and wheel steps only fill Events and leave Step.Kind at its
			// default.
			if (Command.Equals(TEXT("type"), ESearchCase::IgnoreCase))
			{
				// Everything after "type " is typed, spaces included.
				const FString Text = Line.TrimStart().RightChop(5);
				// The chop removes "type" and one separator, so "type  a" types a space and then
				// a; a bare "type" leaves nothing.
				if (Text.IsEmpty())
				{
					OutError = TEXT("expected \"type TEXT\"");
					return false;
				}
				// The flush is on because no more bytes will follow: an unfinished sequence at the
				// end is settled now instead of being held back.
				Step.Events = DecodeTerminalInput(Text.ToUtf8(), true).Events;
				return true;
			}
			if (Command.Equals(TEXT("key"), ESearchCase::IgnoreCase))
			{
				if (Words.Num() < 2)
				{
					OutError = TEXT("expected \"key CHORD...\"");
					return false;
				}
				for (int32 Index = 1; Index < Words.Num(); ++Index)
				{
					FTerminalInput Event;
					if (!ParseChord(Words[Index], Event, OutError))
					{
						return false;
					}
					Step.Events.Add(Event);
				}
				return true;
			}
			if (Command.Equals(TEXT("mouse"), ESearchCase::IgnoreCase) || Command.Equals(TEXT("wheel"), ESearchCase::IgnoreCase))
			{
				return ParsePointer(Words, Step, OutError);
			}
			if (Command.Equals(TEXT("size"), ESearchCase::IgnoreCase))
			{
				Step.Kind = EScriptStepKind::Size;
				// Two rows at least: one for the game, one for the status line.
				if (Words.Num() != 3 || !ParseCount(Words[1], 1, MaxScriptColumns, Step.Columns) || !ParseCount(Words[2], 2, MaxScriptRows, Step.Rows))
				{
					OutError = FString::Printf(TEXT("expected \"size COLUMNS ROWS\", at most %d by %d and 2 rows at least"), MaxScriptColumns, MaxScriptRows);
					return false;
				}
				return true;
			}
			if (Command.Equals(TEXT("wait"), ESearchCase::IgnoreCase))
			{
				// The range test below is written as !(Seconds >= 0.0) so that NaN, which fails
				// every comparison, is refused as well.
				Step.Kind = EScriptStepKind::Wait;
				// An hour of game time at most: a script is a short scene, and a typo must not hang it.
				if (Words.Num() != 2 || !LexTryParseString(Step.Seconds, *Words[1]) || !(Step.Seconds >= 0.0) || Step.Seconds > 3600.0)
				{
					OutError = TEXT("expected \"wait SECONDS\" (game seconds, 0 to 3600)");
					return false;
				}
				return true;
			}
			if (Command.Equals(TEXT("snapshot"), ESearchCase::IgnoreCase) && Words.Num() == 1)
			{
				Step.Kind = EScriptStepKind::Snapshot;
				return true;
			}
			OutError = FString::Printf(TEXT("unknown step \"%s\" (size, key, type, mouse, wheel, wait, snapshot)"), *Command);
			return false;
		}
	}

	bool ParseScreenScript(const FString& Text, TArray<FScriptStep>& OutSteps, FString& OutError)
	{
		OutSteps.Reset();
		TArray<FString> Lines;
		// Empty lines are kept, so that Index + 1 is the line number in the script.
		Text.ParseIntoArray(Lines, TEXT("\n"), false);
		for (int32 Index = 0; Index < Lines.Num(); ++Index)
		{
			FString Line = Lines[Index];
			// Left in place, the carriage return of a Windows line ending would be decoded as
			// Enter at the end of a type step.
			if (Line.EndsWith(TEXT("\r"), ESearchCase::CaseSensitive))
			{
				Line.LeftChopInline(1);
			}
			// Used only for the test below. ParseLine gets the untrimmed Line, since spaces at the
			// end of a type step are typed.
			const FString Trimmed = Line.TrimStartAndEnd();
			if (Trimmed.IsEmpty() || Trimmed.StartsWith(TEXT("#"), ESearchCase::CaseSensitive))
			{
				continue;
			}
			FScriptStep Step;
			Step.Line = Index + 1;
			FString Reason;
			if (!ParseLine(Line, Step, Reason))
			{
				OutError = FString::Printf(TEXT("line %d: %s"), Index + 1, *Reason);
				// All or nothing: the steps before the bad line are dropped too.
				OutSteps.Reset();
				return false;
			}
			OutSteps.Add(std::move(Step));
		}
		return true;
	}
}
