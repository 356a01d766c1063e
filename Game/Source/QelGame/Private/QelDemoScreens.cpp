/*
 * Plays the sample game's windows through a terminal session, with options shared through
 * DemoSessionOptions. A script file is parsed into steps, and RunScreenScript feeds them to the
 * session in order, letting the game advance between them and writing snapshots to the output
 * stream. The settings toggle swaps which window the session shows, the client's or the
 * preferences.
 */
#include "QelDemoScreens.h"

#include "Framework/Application/SlateApplication.h"
#include "Misc/FileHelper.h"
#include "QelSampleGame.h"
#include "QelScreenSnapshot.h"
#include "QelTerminalText.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <ostream>

namespace QelGame
{
	FQelTerminalSession::FOptions DemoSessionOptions(const FDemoOptions& Options)
	{
		FQelTerminalSession::FOptions Session;
		// Milliseconds become fractional seconds: 250 gives 0.25.
		Session.RepeatSeconds = Options.RepeatMilliseconds / 1000.0;
		Session.HudLine = DemoHudLine;
		Session.bSettingsKey = true;
		return Session;
	}

	void ToggleSettingsWindow(FQelSampleGame& Game, FQelTerminalSession& Session)
	{
		// A preferences window is returned only while it is shown, so this test doubles as the
		// state of the toggle.
		if (Game.GetPreferencesWindow())
		{
			Game.HidePreferencesWindow();
			if (const TSharedPtr<SWindow> Client = ShowClientWindow(Game))
			{
				Session.SetWindow(Client.ToSharedRef(), DemoHudLine);
			}
			return;
		}
		Session.SetWindow(Game.ShowPreferencesWindow(), FString());
	}

	TSharedPtr<SWindow> ShowClientWindow(FQelSampleGame& Game)
	{
		FQelHostedGame* Client = Game.GetClient();
		if (!Client || !Client->GetWindow())
		{
			return nullptr;
		}
		// Asking for the window also moves the keyboard focus to the game's viewport, so keys
		// reach the game again after the settings close.
		FSlateApplication::Get().SetKeyboardFocus(Client->GetViewportWidget());
		return Client->GetWindow();
	}

	bool LoadScreenScript(const FString& Path, TArray<QelTerminal::FScriptStep>& OutSteps, FString& OutError)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Path))
		{
			OutError = FString::Printf(TEXT("cannot read the screen script %s"), *Path);
			return false;
		}
		FString Reason;
		if (!QelTerminal::ParseScreenScript(Text, OutSteps, Reason))
		{
			OutError = FString::Printf(TEXT("%s: %s"), *Path, *Reason);
			return false;
		}
		return true;
	}

	int RunScreenScript(FQelSampleGame& Game, const TArray<QelTerminal::FScriptStep>& Steps, const FDemoOptions& Options, std::ostream& Out, std::ostream& Err)
	{
		const TSharedPtr<SWindow> Window = ShowClientWindow(Game);
		if (!Window)
		{
			Err << "QelDemo: the sample game has no client window to show\n";
			return 1;
		}
		FQelTerminalSession::FOptions SessionOptions = DemoSessionOptions(Options);
		// A script says exactly which keys it presses: none of them is a repeat by timing.
		SessionOptions.RepeatSeconds = 0.0;
		FQelTerminalSession Session(Window.ToSharedRef(), [&Game](float Delta) { Game.Step(Delta); }, SessionOptions);
		Session.SetSize(100, 30);
		const double Frame = SessionOptions.FrameSeconds;
		// One frame runs before the first step, so a script that opens with a snapshot does not
		// compose a screen before the game has stepped.
		Session.RunFor(Frame);
		for (const QelTerminal::FScriptStep& Step : Steps)
		{
			if (Session.WantsQuit())
			{
				// Quitting drops the remaining steps, but the picture below is still written if a
				// path was given.
				break;
			}
			switch (Step.Kind)
			{
			case QelTerminal::EScriptStepKind::Size:
				Session.SetSize(Step.Columns, Step.Rows);
				Session.RunFor(Frame);
				break;
			case QelTerminal::EScriptStepKind::Input:
				for (const QelTerminal::FTerminalInput& Event : Step.Events)
				{
					Session.Feed(Event);
					// The toggle is taken after each event and not after the whole step, so later
					// keys of the same step go to the window that was just switched to.
					if (Session.TakeSettingsToggle())
					{
						ToggleSettingsWindow(Game, Session);
					}
				}
				Session.RunFor(Frame);
				break;
			case QelTerminal::EScriptStepKind::Wait:
				Session.RunFor(Step.Seconds);
				break;
			case QelTerminal::EScriptStepKind::Snapshot:
				Out << QelTerminal::MakePrintable(QelTerminal::FormatSnapshot(Session.ComposeScreen())).ToUtf8() << '\n' << std::flush;
				break;
			}
		}
		if (!Options.PngPath.IsEmpty())
		{
			FString Error;
			if (!Session.WritePicture(Options.PngPath, Error))
			{
				Err << "QelDemo: " << QelTerminal::MakePrintable(Error).ToUtf8() << '\n';
				return 1;
			}
		}
		return 0;
	}
}
