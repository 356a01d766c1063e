/*
 * Runs the client window live in the terminal, returning 1 when there is no window or the terminal
 * cannot be opened, and 0 after a quit or the end of input. Each turn of the loop draws if
 * something changed, waits for bytes, feeds the decoded events to the session and then runs the
 * game up to the wall clock less Lag. Pending carries undecoded bytes from one turn to the next.
 */
#include "QelFrontEnd.h"

#include "Framework/Application/SlateApplication.h"
#include "QelDemoScreens.h"
#include "QelSampleGame.h"
#include "QelTerminalScreen.h"
#include "QelTerminalSession.h"
#include "Widgets/SViewport.h"
#include "Widgets/SWindow.h"

#include <chrono>
#include <ostream>
#include <string>

namespace QelDemo
{
	namespace
	{
		// The game may fall this far behind the wall clock before it slows down instead of catching up.
		constexpr double MaxLagSeconds = 0.25;

		double WallSeconds(std::chrono::steady_clock::time_point Start)
		{
			return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		}
	}

	int RunFrontEnd(FQelSampleGame& Game, const QelGame::FDemoOptions& Options, std::ostream& Err)
	{
		const TSharedPtr<SWindow> Window = QelGame::ShowClientWindow(Game);
		if (!Window)
		{
			Err << "QelDemo: the sample game has no client window to show\n";
			return 1;
		}
		FTerminalScreen Screen;
		FString Error;
		if (!Screen.Open(Error))
		{
			Err << "QelDemo: " << Error.ToUtf8() << '\n';
			return 1;
		}
		const FQelTerminalSession::FOptions SessionOptions = QelGame::DemoSessionOptions(Options);
		FQelTerminalSession Session(Window.ToSharedRef(), [&Game](float Delta) { Game.Step(Delta); }, SessionOptions);
		Session.SetSize(Screen.GetColumns(), Screen.GetRows());
		Session.RunFor(SessionOptions.FrameSeconds);

		const auto Start = std::chrono::steady_clock::now();
		double Lag = 0.0;
		std::string Pending;
		double LastByte = 0.0;
		bool bDirty = true;
		while (!Session.WantsQuit())
		{
			if (bDirty)
			{
				Screen.Draw(Session.ComposeScreen());
				bDirty = false;
			}
			// Wait for input until the next frame, or until an unfinished escape sequence has waited enough.
			double Now = WallSeconds(Start);
			// Game time, one frame and Lag add up to the wall time of the next frame; a negative
			// wait is read as none.
			double Wait = (Session.GetGameSeconds() + SessionOptions.FrameSeconds + Lag) - Now;
			if (!Pending.empty())
			{
				Wait = FMath::Min(Wait, LastByte + QelTerminal::EscapeTimeoutSeconds - Now);
			}
			bool bEnd = false;
			const std::string Bytes = Screen.Read(FMath::Max(0.0, Wait), bEnd);
			if (bEnd)
			{
				break;
			}
			Now = WallSeconds(Start);
			if (!Bytes.empty())
			{
				Pending += Bytes;
				LastByte = Now;
			}
			if (!Pending.empty())
			{
				const bool bFlush = Now - LastByte >= QelTerminal::EscapeTimeoutSeconds;
				const QelTerminal::FDecodedInput Decoded = QelTerminal::DecodeTerminalInput(Pending, bFlush);
				// An unfinished sequence stays in Pending until later bytes complete it or the
				// timeout flushes it.
				Pending.erase(0, static_cast<size_t>(Decoded.Consumed));
				for (const QelTerminal::FTerminalInput& Event : Decoded.Events)
				{
					Session.Feed(Event, Now);
					if (Session.TakeSettingsToggle())
					{
						QelGame::ToggleSettingsWindow(Game, Session);
					}
					bDirty = true;
				}
			}
			if (Screen.TakeResize())
			{
				Session.SetSize(Screen.GetColumns(), Screen.GetRows());
				bDirty = true;
			}
			if (Now - Lag - Session.GetGameSeconds() > MaxLagSeconds)
			{
				// With the game at 1.0 s and the wall clock at 1.6 s, Lag becomes 0.35: the game
				// runs to 1.25 s and the rest is never caught up.
				Lag = Now - Session.GetGameSeconds() - MaxLagSeconds;
			}
			// RunUntil stands on the left because || would skip it whenever bDirty is already
			// true, and the game would not advance.
			bDirty = Session.RunUntil(Now - Lag) > 0 || bDirty;
		}
		Screen.Close();
		return 0;
	}
}
