// FQelTerminalSession: the front end's loop without the terminal, shared by the live screen and screen
// scripts. It feeds decoded input to the Slate application (a key as key down, its character, then key up;
// the mouse at the centre of its cell, with the buttons held and the modifiers), steps the game in fixed
// frames on the manual clock, and keeps the status line: the keys to know, the chord prompt while it is
// open (F2), else the hovered widget's tool tip. Ctrl+C asks to quit and reaches nothing else.
//
// The window shown fills the terminal but its last row, which is the status line: it is sized
// Columns × (Rows - 1) cells of 8 × 16 units at the application's scale. The screen is the HUD line on the
// top row, under what the window's last frame painted, and the status line at the bottom.
//
//   FQelTerminalSession Session(ClientWindow, [&](float Delta) { Game.Step(Delta); });
//   Session.SetSize(100, 30);
//   Session.Feed(Event);                 // decoded input, in order
//   Session.RunFor(0.5);                 // thirty frames; the manual clock (when installed) moves with them
//
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "QelCellRasterizer.h"
#include "QelTerminalChord.h"
#include "QelTerminalInput.h"
#include "Templates/Function.h"

class SWindow;

class FQelTerminalSession
{
public:
	struct FOptions
	{
		// A key equal to the previous one within this many seconds is a repeat; 0 turns the guess off.
		double RepeatSeconds = 0.06;
		double FrameSeconds = 1.0 / 60.0;
		// Named in the status line: the key that opens the settings window, when there is one.
		bool bSettingsKey = false;
		// The game's own line on the top row, under the window's widgets.
		FString HudLine;
	};

	static constexpr float CellWidth = 8.0f;
	static constexpr float CellHeight = 16.0f;

	FQelTerminalSession(TSharedRef<SWindow> InWindow, TFunction<void(float)> InStepGame, const FOptions& InOptions);
	FQelTerminalSession(TSharedRef<SWindow> InWindow, TFunction<void(float)> InStepGame) : FQelTerminalSession(InWindow, std::move(InStepGame), FOptions()) {}

	void SetSize(int32 InColumns, int32 InRows);
	// Shows another window in the terminal, sized like the one before, with its own HUD line.
	void SetWindow(TSharedRef<SWindow> InWindow, const FString& InHudLine);
	int32 GetColumns() const { return Columns; }
	int32 GetRows() const { return Rows; }
	const TSharedRef<SWindow>& GetWindow() const { return Window; }

	// One decoded input. NowSeconds is when it arrived, for the repeat guess.
	void Feed(const QelTerminal::FTerminalInput& Event, double NowSeconds);
	void Feed(const QelTerminal::FTerminalInput& Event) { Feed(Event, GameSeconds); }
	bool WantsQuit() const { return bQuit; }
	// F10 was pressed (and nothing else took it): the front end shows or hides its settings window.
	bool TakeSettingsToggle() { return std::exchange(bSettingsToggle, false); }

	// Steps whole frames until Seconds of game time have passed; returns the frames stepped.
	int32 RunUntil(double Seconds);
	int32 RunFor(double Seconds) { return RunUntil(GameSeconds + Seconds); }
	double GetGameSeconds() const { return GameSeconds; }

	// The bottom row's text.
	FString GetStatusLine() const;
	// The screen as it stands: a grid of the terminal's size.
	QelTerminal::FCellGrid ComposeScreen() const;
	// The screen as a picture at 1.25 pixels per unit: the window's paint list drawn with its real shapes
	// and the fonts of the picture, the HUD and status lines as on the screen.
	[[nodiscard]] bool WritePicture(const FString& Path, FString& OutError) const;
	const QelTerminal::FChordPrompt& GetChordPrompt() const { return Prompt; }

	// The centre of a cell, in the window's units.
	FVector2D CellCentre(int32 Column, int32 Row) const;

private:
	// The HUD and the status line alone.
	QelTerminal::FCellGrid ComposeLines() const;
	void Deliver(const QelTerminal::FTerminalInput& Event);
	void DeliverKey(const QelTerminal::FTerminalInput& Event);
	void DeliverPointer(const QelTerminal::FTerminalInput& Event);

	TSharedRef<SWindow> Window;
	TFunction<void(float)> StepGame;
	// Options.HudLine follows the window shown.
	FOptions Options;
	QelTerminal::FRepeatDetector Repeats;
	QelTerminal::FChordPrompt Prompt;
	TSet<FKey> PressedButtons;
	FVector2D LastCursor;
	int32 Columns = 80;
	int32 Rows = 25;
	double GameSeconds = 0.0;
	int64 Frames = 0;
	bool bQuit = false;
	bool bSettingsToggle = false;
};
