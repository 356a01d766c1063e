// The console window as the player at the remote client of the sample game has it: the game (a listen server
// and one client, without the engine's console objects) in a project folder of its own, the client's session,
// window and open view at hand, and the input a person gives, through the application. Header only.
#pragma once

#include "ConsoleSubsystemTestAccess.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Host/QelGameHost.h"
#include "QelCellRasterizer.h"
#include "QelSampleGame.h"
#include "QelScreenSnapshot.h"
#include "ScreenGolden.h"
#include "Qel_ConsoleEditorSettings.h"
#include "Qel_ConsoleInputLayer.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleView.h"
#include "ScopedConfigSystem.h"
#include "SlateTestSupport.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

class FConsoleWindowGame
{
public:
	// 100 x 30 terminal cells of 8 x 16 units.
	static inline const FVector2D ScreenSize = FVector2D(800.0, 480.0);

	FConsoleWindowGame()
		: Game(MakeOptions())
	{
		FString Error;
		bStarted = Game.Start(Error);
		EXPECT_TRUE(bStarted) << Error.ToUtf8();
		if (bStarted)
		{
			Window()->SetClientSize(ScreenSize);
			Frame();
		}
	}

	bool IsStarted() const { return bStarted; }
	FQelSampleGame& GetGame() { return Game; }
	APlayerController* Player() const { return Game.GetClientPlayer(); }
	UQel_ConsoleSubsystem* Console() const { return UQel_ConsoleSubsystem::ForPlayer(Player()); }
	UQel_ConsoleView* View() const { return Console() ? FQel_ConsoleSubsystemTestAccess::View(*Console()) : nullptr; }
	UQel_ConsoleInput* Input() const { return Console() ? FQel_ConsoleSubsystemTestAccess::InputWidget(*Console()) : nullptr; }
	TSharedRef<SWindow> Window() const { return Game.GetClient()->GetWindow().ToSharedRef(); }
	TSharedPtr<SViewport> Viewport() const { return Game.GetClient()->GetViewportWidget(); }
	const FSlateWindowElementList& Elements() const { return FSlateApplication::Get().GetLastPaintedElements(Window()); }
	TSharedPtr<SWidget> Focused() const { return FSlateApplication::Get().GetKeyboardFocusedWidget(); }

	void Frame(int32 Frames = 1)
	{
		for (int32 Index = 0; Index < Frames; ++Index)
		{
			Game.Step();
		}
	}
	// Frames until the network has nothing left in flight.
	void Settle() { Game.Settle(); Frame(); }

	// The player opens (or closes) the console as they would from the engine console.
	void Toggle()
	{
		Player()->ConsoleCommand(TEXT("pw.Debug.Console.Toggle"));
		Frame();
	}

	// The screen as a terminal of the window's size shows it.
	FString Screen() const
	{
		QelTerminal::FCellGrid Grid(static_cast<int32>(ScreenSize.X / 8.0), static_cast<int32>(ScreenSize.Y / 16.0));
		QelTerminal::RasterizeElements(Elements(), 1.0f, Grid);
		return QelTerminal::FormatSnapshot(Grid);
	}

	// The first widget the view made of that class, in its tree.
	template <typename T>
	T* FindInView() const
	{
		UQel_ConsoleView* Open = View();
		if (!Open)
		{
			return nullptr;
		}
		for (UWidget* Widget : Open->WidgetTree->GetAllWidgets())
		{
			if (T* Found = Cast<T>(Widget))
			{
				return Found;
			}
		}
		return nullptr;
	}

private:
	static FQelSampleGameOptions MakeOptions()
	{
		FQelSampleGameOptions Options;
		Options.bEngineConsoleObjects = false;
		return Options;
	}

	FScopedConfigSystem Config;
	FQelSampleGame Game;
	bool bStarted = false;
};
