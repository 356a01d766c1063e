// The last frame of a test window rasterized to terminal cells (one per 8 x 16 units at the application's
// scale) and compared with a golden snapshot under the source tree; QEL_UPDATE_GOLDEN=1 rewrites the golden. For binaries that link
// QelTerminal.
#pragma once

#include "QelCellRasterizer.h"
#include "QelScreenSnapshot.h"
#include "SlateTestSupport.h"

#include <gtest/gtest.h>

namespace SlateTest
{
	// GoldenPath is relative to the source tree ("Tests/.../Screens/Name.screen").
	inline testing::AssertionResult MatchesScreenGolden(const TSharedRef<SWindow>& Window, const TCHAR* GoldenPath)
	{
		const FVector2D Size = Window->GetClientSizeInScreen();
		const float Scale = FSlateApplication::Get().GetApplicationScale();
		int32 Columns = 0;
		int32 Rows = 0;
		QelTerminal::GridSizeForWindow(Size.X, Size.Y, Scale, Columns, Rows);
		QelTerminal::FCellGrid Grid(Columns, Rows);
		QelTerminal::RasterizeElements(FSlateApplication::Get().GetLastPaintedElements(Window), Scale, Grid);
		FString Message;
		if (QelTerminal::CompareWithGolden(QelTerminal::FormatSnapshot(Grid), FString(QEL_SOURCE_DIR) + TEXT("/") + GoldenPath, Message))
		{
			return testing::AssertionSuccess();
		}
		return testing::AssertionFailure() << Message.ToUtf8();
	}

	inline testing::AssertionResult MatchesScreenGolden(const FScopedWindow& Screen, const TCHAR* GoldenPath)
	{
		return MatchesScreenGolden(Screen.Window, GoldenPath);
	}
}
