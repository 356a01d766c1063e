#include "QelFrontEnd.h"

#include "Framework/Application/SlateApplication.h"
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
		const TCHAR* const HudLine = TEXT("Sample game \u2014 client 1");
		const FColor HudColor(150, 160, 170);
		const FColor StatusForeground(230, 230, 230);
		const FColor StatusBackground(48, 52, 58);
		// The game may fall this far behind the wall clock before it slows down instead of catching up.
		constexpr double MaxLagSeconds = 0.25;

		void WriteRow(TArray<FScreenCell>& Cells, int32 Columns, int32 Row, const FString& Text, FColor Foreground, FColor Background, bool bFillRow)
		{
			int32 Column = 0;
			for (int32 Index = 0; Index < Text.Len() && Column < Columns; ++Index)
			{
				FScreenCell& Cell = Cells[Row * Columns + Column++];
				Cell.CodePoint = static_cast<uint32>(Text[Index]);
				Cell.Foreground = Foreground;
				Cell.Background = Background;
			}
			for (; bFillRow && Column < Columns; ++Column)
			{
				Cells[Row * Columns + Column] = FScreenCell{' ', Foreground, Background};
			}
		}

		// What the terminal shows: the HUD under the window's paint, the status line at the bottom.
		TArray<FScreenCell> ComposeScreen(const FQelTerminalSession& Session)
		{
			const int32 Columns = Session.GetColumns();
			const int32 Rows = Session.GetRows();
			TArray<FScreenCell> Cells;
			Cells.SetNum(Columns * Rows);
			WriteRow(Cells, Columns, 0, HudLine, HudColor, FScreenCell().Background, false);
			WriteRow(Cells, Columns, Rows - 1, Session.GetStatusLine(), StatusForeground, StatusBackground, true);
			return Cells;
		}

		double WallSeconds(std::chrono::steady_clock::time_point Start)
		{
			return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
		}
	}

	int RunFrontEnd(FQelSampleGame& Game, const QelGame::FDemoOptions& Options, std::ostream& Err)
	{
		FQelHostedGame* Client = Game.GetClient();
		if (!Client || !Client->GetWindow())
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
		FSlateApplication::Get().SetKeyboardFocus(Client->GetViewportWidget());

		FQelTerminalSession::FOptions SessionOptions;
		SessionOptions.RepeatSeconds = Options.RepeatMilliseconds / 1000.0;
		FQelTerminalSession Session(Client->GetWindow().ToSharedRef(), [&Game](float Delta) { Game.Step(Delta); }, SessionOptions);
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
				Screen.Draw(ComposeScreen(Session), Session.GetColumns(), Session.GetRows());
				bDirty = false;
			}
			// Wait for input until the next frame, or until an unfinished escape sequence has waited enough.
			double Now = WallSeconds(Start);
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
				Pending.erase(0, static_cast<size_t>(Decoded.Consumed));
				for (const QelTerminal::FTerminalInput& Event : Decoded.Events)
				{
					Session.Feed(Event, Now);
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
				Lag = Now - Session.GetGameSeconds() - MaxLagSeconds;
			}
			bDirty = Session.RunUntil(Now - Lag) > 0 || bDirty;
		}
		Screen.Close();
		return 0;
	}
}
