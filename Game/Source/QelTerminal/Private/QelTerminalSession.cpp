/*
 * Feeds terminal input to a Slate window, steps the game in fixed frames, and composes what the
 * window last painted into a cell grid or a PNG. Input passes the repeat tracker, the prompt and
 * the session's own shortcuts before it becomes Slate events. The grid's last row belongs to the
 * status line, so the window is one row shorter than the grid, and sizing, pointer input and
 * composing all depend on that. Composing reads the last painted elements, so it shows changes
 * only after the window has painted again.
 */
#include "QelTerminalSession.h"

#include "Containers/StringConv.h"
#include "Fonts/FontMeasure.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformTime.h"
#include "Input/Events.h"
#include "QelScreenPicture.h"
#include "QelTerminalText.h"
#include "Widgets/SWindow.h"

namespace
{
	using QelTerminal::EInputKind;
	using QelTerminal::FTerminalInput;

	const TCHAR* const KeysText = TEXT("Alt+Tilde console \u00b7 Tilde engine console \u00b7 F2 chord");
	const TCHAR* const SettingsText = TEXT(" \u00b7 F10 settings");
	const TCHAR* const QuitText = TEXT(" \u00b7 Ctrl+C quit");
	// sRGB #969FA9 and the status line's #E6E6E6 on #30343A, in the grid's linear colours.
	const FLinearColor HudColor(0.305f, 0.347f, 0.397f);
	const FLinearColor StatusForeground(0.791f, 0.791f, 0.791f);
	const FLinearColor StatusBackground(0.030f, 0.035f, 0.042f);

	// Text on one row of the grid from its first cell, cut at the grid's edge, in cells as the window's text
	// takes them: a wide glyph two, a control character (a tool tip's line break) one with its picture, so
	// that nothing but a visible glyph reaches the terminal. With a background the whole row takes it.
	void WriteRow(QelTerminal::FCellGrid& Grid, int32 Row, const FString& Text, const FLinearColor& Foreground, const FLinearColor* Background)
	{
		const std::u16string_view Units = Text.View();
		int32 Column = 0;
		for (int32 Index = 0; Index < static_cast<int32>(Units.size());)
		{
			int32 Used = 1;
			const uint32 CodePoint = FSlateFontMeasure::DecodeCodePoint(Units, Index, Used);
			Index += Used;
			const int32 Cells = FSlateFontMeasure::GetCodePointAdvance(CodePoint) > FSlateFontMeasure::CharacterWidth ? 2 : 1;
			// Checked for the whole glyph before any cell is written, so a wide glyph that would
			// straddle the edge is dropped instead of leaving half of itself in the last column.
			if (Column + Cells > Grid.GetColumns())
			{
				break;
			}
			for (int32 Part = 0; Part < Cells; ++Part)
			{
				QelTerminal::FCell& Cell = Grid.At(Column++, Row);
				Cell.CodePoint = Part == 0 ? QelTerminal::VisibleCodePoint(CodePoint) : 0;
				Cell.bContinuation = Part > 0;
				Cell.Foreground = Foreground;
			}
		}
		for (int32 Each = 0; Background && Each < Grid.GetColumns(); ++Each)
		{
			Grid.At(Each, Row).Background = *Background;
		}
	}

	// The match is exact: Ctrl+Shift+C does not pass as Ctrl+C, and with bControl false no
	// modifier at all may be held.
	bool IsOnly(const FModifierKeysState& Modifiers, bool bControl)
	{
		return Modifiers.IsControlDown() == bControl && !Modifiers.IsAltDown() && !Modifiers.IsShiftDown() && !Modifiers.IsCommandDown();
	}
}

FQelTerminalSession::FQelTerminalSession(TSharedRef<SWindow> InWindow, TFunction<void(float)> InStepGame, const FOptions& InOptions)
	: Window(std::move(InWindow)), StepGame(std::move(InStepGame)), Options(InOptions), Repeats(InOptions.RepeatSeconds)
{
	SetSize(Columns, Rows);
}

void FQelTerminalSession::SetSize(int32 InColumns, int32 InRows)
{
	Columns = FMath::Max(1, InColumns);
	// Two rows are the least that work, one for the window and one for the status line; with one
	// row the window's height would be zero. At 24 rows the window gets 23.
	Rows = FMath::Max(2, InRows);
	const float Scale = FSlateApplication::Get().GetApplicationScale();
	Window->SetClientSize(FVector2D(Columns * CellWidth * Scale, (Rows - 1) * CellHeight * Scale));
}

// The new window takes the current grid size. Frame count, prompt, held buttons and last cursor
// position carry over from the previous window.
void FQelTerminalSession::SetWindow(TSharedRef<SWindow> InWindow, const FString& InHudLine)
{
	Window = std::move(InWindow);
	Options.HudLine = InHudLine;
	SetSize(Columns, Rows);
}

FVector2D FQelTerminalSession::CellCentre(int32 Column, int32 Row) const
{
	const float Scale = FSlateApplication::Get().GetApplicationScale();
	// The half-cell offset puts the point well inside the cell, so rounding cannot move a click
	// into a neighbour.
	return FVector2D((Column + 0.5) * CellWidth * Scale, (Row + 0.5) * CellHeight * Scale);
}

// The order matters. Repeats are applied first, to a copy, so that every later stage sees the
// result. The prompt comes next, and an event it takes never reaches the quit and settings checks.
// A chord it hands back goes straight to the window, so a chord of Ctrl+C does not quit.
void FQelTerminalSession::Feed(const FTerminalInput& Event, double NowSeconds)
{
	FTerminalInput Input = Event;
	Repeats.Apply(Input, NowSeconds);
	TOptional<FTerminalInput> Chord;
	if (Prompt.Take(Input, Chord))
	{
		if (Chord.IsSet())
		{
			Deliver(*Chord);
		}
		return;
	}
	if (Input.Kind == EInputKind::Key && Input.Key == EKeys::C && IsOnly(Input.Modifiers, true))
	{
		// Only a flag is set here and the key is not delivered, so the window never sees it.
		bQuit = true;
		return;
	}
	if (Options.bSettingsKey && Input.Kind == EInputKind::Key && Input.Key == EKeys::F10 && IsOnly(Input.Modifiers, false))
	{
		bSettingsToggle = true;
		return;
	}
	Deliver(Input);
}

void FQelTerminalSession::Deliver(const FTerminalInput& Event)
{
	if (Event.Kind == EInputKind::Key)
	{
		DeliverKey(Event);
	}
	else
	{
		DeliverPointer(Event);
	}
}

// One terminal event becomes a full key press: down, characters, up. A key without a character,
// such as F10, sends down and up only; a character without a key sends just the character events.
void FQelTerminalSession::DeliverKey(const FTerminalInput& Event)
{
	FSlateApplication& Application = FSlateApplication::Get();
	// A character no key of the layout types comes as the character alone.
	if (Event.Key.IsValid())
	{
		Application.ProcessKeyDownEvent(FKeyEvent(Event.Key, Event.Modifiers, 0, Event.bRepeat, Event.Character, 0));
	}
	if (Event.Character != 0)
	{
		// One character event per UTF-16 unit: a surrogate pair comes as two.
		std::u16string Units;
		QelText::AppendCodePoint(Units, Event.Character);
		for (const TCHAR Unit : Units)
		{
			Application.ProcessKeyCharEvent(FCharacterEvent(Unit, Event.Modifiers, 0, Event.bRepeat));
		}
	}
	if (Event.Key.IsValid())
	{
		Application.ProcessKeyUpEvent(FKeyEvent(Event.Key, Event.Modifiers, 0, false, Event.Character, 0));
	}
}

void FQelTerminalSession::DeliverPointer(const FTerminalInput& Event)
{
	// The status line is the front end's, not the window's.
	if (Event.Row >= Rows - 1 || Event.Column >= Columns)
	{
		return;
	}
	FSlateApplication& Application = FSlateApplication::Get();
	const FVector2D Position = CellCentre(Event.Column, Event.Row);
	// The old position is read before it is overwritten, because the pointer event carries both
	// and Slate derives the cursor's movement from them.
	const FVector2D Last = LastCursor;
	LastCursor = Position;
	switch (Event.Kind)
	{
	case EInputKind::MouseDown:
		// The set changes before the event is built, so a press lists its own button as held and a
		// release no longer does.
		PressedButtons.Add(Event.Key);
		Application.ProcessMouseButtonDownEvent(FPointerEvent(0, 0, Position, Last, PressedButtons, Event.Key, 0.0f, Event.Modifiers));
		break;
	case EInputKind::MouseUp:
	{
		// A terminal that names no button on release lets go of every one.
		const FKey Button = Event.Key.IsValid() ? Event.Key : (PressedButtons.Num() > 0 ? *PressedButtons.begin() : EKeys::LeftMouseButton);
		if (Event.Key.IsValid())
		{
			PressedButtons.Remove(Button);
		}
		else
		{
			PressedButtons.Empty();
		}
		Application.ProcessMouseButtonUpEvent(FPointerEvent(0, 0, Position, Last, PressedButtons, Button, 0.0f, Event.Modifiers));
		break;
	}
	case EInputKind::MouseMove:
		Application.ProcessMouseMoveEvent(FPointerEvent(0, 0, Position, Last, PressedButtons, EKeys::Invalid, 0.0f, Event.Modifiers));
		break;
	case EInputKind::MouseWheel:
		if (Event.WheelDelta != 0)
		{
			Application.ProcessMouseWheelOrGestureEvent(FPointerEvent(0, 0, Position, Last, PressedButtons, EKeys::Invalid, static_cast<float>(Event.WheelDelta), Event.Modifiers));
		}
		break;
	case EInputKind::Key:
		break;
	}
}

// Seconds is a point on the session's timeline, not a duration, so a second call with the same
// value steps nothing. With frames of 0.1, a first call with 0.35 runs 3 frames and leaves
// GameSeconds at 0.3. The small tolerance admits a frame that rounding puts just past the limit,
// as 3 * 0.1 is slightly more than 0.3 in doubles. FrameSeconds must be above zero, or the loop
// would not end.
int32 FQelTerminalSession::RunUntil(double Seconds)
{
	int32 Stepped = 0;
	// Frames are counted, not summed, so that a long run does not drift from whole frames.
	while ((Frames + 1) * Options.FrameSeconds <= Seconds + 1e-9)
	{
		if (QelTime::IsManualClockInstalled())
		{
			// The clock moves before the step, so the game reads the time at the end of the frame
			// it is computing.
			QelTime::AdvanceManualSeconds(Options.FrameSeconds);
		}
		StepGame(static_cast<float>(Options.FrameSeconds));
		++Frames;
		++Stepped;
		GameSeconds = Frames * Options.FrameSeconds;
	}
	return Stepped;
}

// Rows is at least 2, so the two lines never share a row. The HUD line passes no background and
// leaves the grid's own in place.
QelTerminal::FCellGrid FQelTerminalSession::ComposeLines() const
{
	QelTerminal::FCellGrid Grid(Columns, Rows);
	WriteRow(Grid, 0, Options.HudLine, HudColor, nullptr);
	WriteRow(Grid, Rows - 1, GetStatusLine(), StatusForeground, &StatusBackground);
	return Grid;
}

QelTerminal::FCellGrid FQelTerminalSession::ComposeScreen() const
{
	// The HUD line is in the grid before the window is rasterized and is not restored afterwards,
	// so the window may paint over it.
	QelTerminal::FCellGrid Grid = ComposeLines();
	TArray<QelTerminal::FCell> StatusLine;
	for (int32 Column = 0; Column < Columns; ++Column)
	{
		StatusLine.Add(Grid.At(Column, Rows - 1));
	}
	FSlateApplication& Application = FSlateApplication::Get();
	QelTerminal::RasterizeElements(Application.GetLastPaintedElements(Window), Application.GetApplicationScale(), Grid);
	// The status line is the front end's: nothing the window paints covers it.
	for (int32 Column = 0; Column < Columns; ++Column)
	{
		Grid.At(Column, Rows - 1) = StatusLine[Column];
	}
	return Grid;
}

bool FQelTerminalSession::WritePicture(const FString& Path, FString& OutError) const
{
	constexpr double PixelsPerUnit = 1.25;
	const float Scale = FSlateApplication::Get().GetApplicationScale();
	// Cell sizes stay fractional and only the canvas size is cut to whole pixels, so rows do not
	// drift from their place as rounding adds up.
	const double CellPixelsX = CellWidth * Scale * PixelsPerUnit;
	const double CellPixelsY = CellHeight * Scale * PixelsPerUnit;
	QelTerminal::FPngCanvas Canvas(static_cast<int32>(Columns * CellPixelsX), static_cast<int32>(Rows * CellPixelsY), FColor(0, 0, 0));
	const QelTerminal::FCellGrid Lines = ComposeLines();
	const auto DrawRow = [&](int32 Row) {
		return QelTerminal::DrawGridRow(Lines, Row, CellPixelsX, CellPixelsY, Canvas, OutError);
	};
	// Drawing order gives the same layering as the grid: HUD line, window, status line on top. The
	// chain stops at the first failure, so no file is written after a failed draw.
	return DrawRow(0) && QelTerminal::DrawPaintList(FSlateApplication::Get().GetLastPaintedElements(Window), PixelsPerUnit, Canvas, OutError) && DrawRow(Rows - 1)
		&& Canvas.WritePng(Path, OutError);
}

// An open prompt replaces the whole line. Otherwise the tool tip comes last, so on a narrow grid
// it is cut before the key hints.
FString FQelTerminalSession::GetStatusLine() const
{
	if (Prompt.IsOpen())
	{
		return Prompt.StatusText();
	}
	FString Status = KeysText;
	if (Options.bSettingsKey)
	{
		Status += SettingsText;
	}
	Status += QuitText;
	const FText ToolTip = FSlateApplication::Get().GetHoveredToolTipText();
	if (!ToolTip.IsEmpty())
	{
		Status += TEXT("  ");
		Status += ToolTip.ToString();
	}
	return Status;
}
