#define NCURSES_WIDECHAR 1
#include "QelTerminalScreen.h"

#include "QelTerminalPalette.h"
#include "QelTerminalText.h"

#include <curses.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cwchar>

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace QelDemo
{
	namespace
	{
		// modifyOtherKeys 2, the kitty keyboard protocol's first level (pushed), all mouse motion in SGR form.
		const char ModesOn[] = "\x1b[>4;2m\x1b[>1u\x1b[?1003h\x1b[?1006h";
		// Their undoing, then the main screen and the cursor back, for a signal that ends the program
		// before ncurses can do its part.
		const char ModesOff[] = "\x1b[?1006l\x1b[?1003l\x1b[<u\x1b[>4m";
		const char ScreenBack[] = "\x1b[0m\x1b[?1049l\x1b[?25h";

		// What the signal handler needs, set while a screen is open.
		struct termios GSavedTerminal;
		volatile sig_atomic_t GTerminalSaved = 0;
		volatile sig_atomic_t GResized = 0;
		SCREEN* GScreen = nullptr;

		const int TerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

		void WriteAll(const char* Text, size_t Length)
		{
			while (Length > 0)
			{
				const ssize_t Written = ::write(STDOUT_FILENO, Text, Length);
				if (Written <= 0)
				{
					if (Written < 0 && errno == EINTR)
					{
						continue;
					}
					return;
				}
				Text += Written;
				Length -= static_cast<size_t>(Written);
			}
		}

		void OnTerminatingSignal(int Signal)
		{
			WriteAll(ModesOff, sizeof(ModesOff) - 1);
			WriteAll(ScreenBack, sizeof(ScreenBack) - 1);
			if (GTerminalSaved)
			{
				tcsetattr(STDIN_FILENO, TCSANOW, &GSavedTerminal);
			}
			std::signal(Signal, SIG_DFL);
			std::raise(Signal);
		}

		void OnResize(int)
		{
			GResized = 1;
		}

		// Wide characters need a UTF-8 locale; the environment's when it is one, else C.UTF-8.
		void UseUtf8Locale()
		{
			const char* Current = std::setlocale(LC_CTYPE, "");
			const bool bUtf8 = Current && (std::strstr(Current, "UTF-8") || std::strstr(Current, "utf8") || std::strstr(Current, "UTF8") || std::strstr(Current, "utf-8"));
			if (!bUtf8)
			{
				std::setlocale(LC_CTYPE, "C.UTF-8");
			}
		}
	}

	bool FTerminalScreen::Open(FString& OutError)
	{
		check(!GScreen);
		if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
		{
			OutError = TEXT("standard input and output must be a terminal (use --shell or --exec otherwise)");
			return false;
		}
		UseUtf8Locale();
		if (tcgetattr(STDIN_FILENO, &GSavedTerminal) == 0)
		{
			GTerminalSaved = 1;
		}
		GScreen = newterm(nullptr, stdout, stdin);
		if (!GScreen)
		{
			OutError = TEXT("the terminal is not known (check TERM)");
			GTerminalSaved = 0;
			return false;
		}
		set_term(GScreen);
		raw();
		nonl();
		noecho();
		keypad(stdscr, FALSE);
		curs_set(0);
		if (has_colors())
		{
			start_color();
			Colors = COLORS;
		}
		getmaxyx(stdscr, Rows, Columns);
		bOpen = true;

		for (const int Signal : TerminatingSignals)
		{
			std::signal(Signal, OnTerminatingSignal);
		}
		std::signal(SIGWINCH, OnResize);
		refresh();
		std::fflush(stdout);
		WriteAll(ModesOn, sizeof(ModesOn) - 1);
		return true;
	}

	void FTerminalScreen::Close()
	{
		if (!bOpen)
		{
			return;
		}
		bOpen = false;
		std::fflush(stdout);
		WriteAll(ModesOff, sizeof(ModesOff) - 1);
		endwin();
		delscreen(GScreen);
		GScreen = nullptr;
		for (const int Signal : TerminatingSignals)
		{
			std::signal(Signal, SIG_DFL);
		}
		std::signal(SIGWINCH, SIG_DFL);
		if (GTerminalSaved)
		{
			tcsetattr(STDIN_FILENO, TCSANOW, &GSavedTerminal);
			GTerminalSaved = 0;
		}
	}

	bool FTerminalScreen::TakeResize()
	{
		if (!GResized)
		{
			return false;
		}
		GResized = 0;
		winsize Size{};
		if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &Size) == 0 && Size.ws_row > 0 && Size.ws_col > 0)
		{
			resizeterm(Size.ws_row, Size.ws_col);
		}
		getmaxyx(stdscr, Rows, Columns);
		return true;
	}

	int32 FTerminalScreen::PairFor(FColor Foreground, FColor Background)
	{
		if (Colors < 8)
		{
			return 0;
		}
		// alloc_pair keeps the pairs in use and reuses the oldest when the terminal's run out.
		const int Pair = alloc_pair(QelTerminal::NearestPaletteIndex(Foreground, Colors), QelTerminal::NearestPaletteIndex(Background, Colors));
		return Pair < 0 ? 0 : Pair;
	}

	void FTerminalScreen::Draw(const QelTerminal::FCellGrid& Grid)
	{
		const int32 DrawRows = FMath::Min(Grid.GetRows(), Rows);
		const int32 DrawColumns = FMath::Min(Grid.GetColumns(), Columns);
		for (int32 Row = 0; Row < DrawRows; ++Row)
		{
			for (int32 Column = 0; Column < DrawColumns; ++Column)
			{
				const QelTerminal::FCell& Cell = Grid.At(Column, Row);
				// The right half of a wide character is drawn with its left half.
				if (Cell.bContinuation)
				{
					continue;
				}
				// Whatever the game drew, the terminal only ever gets printable characters.
				wchar_t Text[2] = {static_cast<wchar_t>(QelTerminal::VisibleCodePoint(Cell.GetDisplayedCodePoint())), 0};
				// A wide character in the last column has no room: a space instead.
				if (Column + 1 == DrawColumns && wcwidth(Text[0]) > 1)
				{
					Text[0] = L' ';
				}
				// A blank cell shows its background only.
				const FColor Foreground = Cell.IsBlank() ? Cell.Background.ToFColor(true) : Cell.Foreground.ToFColor(true);
				int Pair = PairFor(Foreground, Cell.Background.ToFColor(true));
				cchar_t Character;
				setcchar(&Character, Text, A_NORMAL, 0, &Pair);
				mvadd_wch(Row, Column, &Character);
			}
		}
		refresh();
	}

	std::string FTerminalScreen::Read(double TimeoutSeconds, bool& bOutEnd)
	{
		bOutEnd = false;
		pollfd Wanted{STDIN_FILENO, POLLIN, 0};
		const int Milliseconds = static_cast<int>(std::ceil(FMath::Max(0.0, TimeoutSeconds) * 1000.0));
		const int Ready = poll(&Wanted, 1, Milliseconds);
		if (Ready <= 0)
		{
			return std::string();
		}
		char Chunk[4096];
		const ssize_t Count = ::read(STDIN_FILENO, Chunk, sizeof(Chunk));
		if (Count > 0)
		{
			return std::string(Chunk, static_cast<size_t>(Count));
		}
		bOutEnd = Count == 0 || (errno != EINTR && errno != EAGAIN);
		return std::string();
	}
}
