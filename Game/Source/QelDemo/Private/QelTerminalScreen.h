// The live terminal of the demo's front end. ncursesw draws (alternate screen, colour pairs, only the cells
// that changed); input bypasses it: the raw bytes are read from standard input and decoded by
// QelTerminal::DecodeTerminalInput, since ncurses' own key decoding loses modifiers. Opening asks the
// terminal for xterm's modifyOtherKeys, the kitty keyboard protocol's first level and SGR mouse reports with
// all motion, in raw mode without signals or flow control (Ctrl+C, Ctrl+S and Ctrl+J arrive as bytes, Enter
// as CR). Closing, and a terminating signal, undo all of it. One screen at a time; game thread only (the
// signal handler only writes the reset sequences and puts the terminal's settings back).
#pragma once

#include "CoreMinimal.h"
#include "Math/Color.h"
#include "QelCellRasterizer.h"

#include <string>

namespace QelDemo
{
	class FTerminalScreen
	{
	public:
		FTerminalScreen() = default;
		~FTerminalScreen() { Close(); }
		FTerminalScreen(const FTerminalScreen&) = delete;
		FTerminalScreen& operator=(const FTerminalScreen&) = delete;

		// False with the reason when standard input or output is no terminal or the terminal is unknown.
		[[nodiscard]] bool Open(FString& OutError);
		void Close();
		bool IsOpen() const { return bOpen; }

		int32 GetColumns() const { return Columns; }
		int32 GetRows() const { return Rows; }
		// True once after the terminal changed its size (SIGWINCH); the size is then the new one.
		bool TakeResize();

		// The grid's cells in their sRGB colours; cells beyond the terminal's size are not drawn.
		void Draw(const QelTerminal::FCellGrid& Grid);

		// The bytes that arrived within TimeoutSeconds; empty when none did. bOutEnd when input closed.
		std::string Read(double TimeoutSeconds, bool& bOutEnd);

	private:
		int32 PairFor(FColor Foreground, FColor Background);

		bool bOpen = false;
		int32 Columns = 0;
		int32 Rows = 0;
		int32 Colors = 8;
	};
}
