#include "DemoTestSupport.h"
#include "EngineTypePrinters.h"
#include "QelPngCanvas.h"
#include "QelScreenSnapshot.h"
#include "Qel_ConsoleEditorSettings.h"
#include "ScopedDefaultObjectRestore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
	struct FScene
	{
		FTemporaryDirectory Folder;
		FString Script;

		explicit FScene(const std::string& Text)
		{
			Script = Folder.Path() + TEXT("/scene.txt");
			std::ofstream(Script.ToUtf8()) << Text;
		}
	};

	// The screen's rows of each snapshot printed, the colour maps left out.
	std::string Screens(const std::string& Out)
	{
		std::string Text;
		bool bRows = true;
		size_t Start = 0;
		while (Start < Out.size())
		{
			const size_t End = Out.find('\n', Start);
			const std::string Line = Out.substr(Start, End - Start);
			Start = End == std::string::npos ? Out.size() : End + 1;
			if (Line == "--- colours")
			{
				bRows = false;
				Text += "~\n";
			}
			else if (Line.empty() && !bRows)
			{
				bRows = true;
			}
			else if (bRows)
			{
				Text += Line + "\n";
			}
		}
		return Text;
	}
}

// A scene without a terminal: the client's window with the console closed under the HUD, the status line
// at the bottom; keys and typing reach the front end as on a terminal (F2's prompt), and Ctrl+C ends it.
TEST(DemoScreens, AScreenScriptPrintsEachSnapshotOfTheScene)
{
	FScene Scene("size 80 6\nwait 0.1\nsnapshot\nkey f2\ntype ctrl+nothing\nkey enter\nsnapshot\nkey escape ctrl+c\nsnapshot\n");
	const FDemoRun Run = RunDemo({TEXT("--screen-script"), Scene.Script});
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	EXPECT_EQ(Screens(Run.Out),
		"Sample game \xe2\x80\x94 client 1\n\n\n\n\n"
		"Alt+Tilde console \xc2\xb7 Tilde engine console \xc2\xb7 F2 chord \xc2\xb7 F10 settings \xc2\xb7 Ctrl+C quit\n~\n"
		"Sample game \xe2\x80\x94 client 1\n\n\n\n\n"
		"chord> ctrl+nothing  (\"nothing\" is not a key; Enter sends, Escape leaves)\n~\n");
	EXPECT_NE(Run.Out.find("--- legend\nA fg #969FA9 bg #000000\n"), std::string::npos) << Run.Out;
}

// F10 shows the console's preferences in their own window, which takes the pointer and the keys; F10 again
// brings the client back, and the console opened there follows what was switched on the page.
TEST(DemoScreens, F10ShowsTheEditorPreferencesAndTheConsoleFollowsWhatWasSwitchedThere)
{
	FScopedDefaultObjectRestore RestoreSettings(UQel_ConsoleEditorSettings::StaticClass());
	// Show Log's check box is on the eighth row, in the value column that starts half way across.
	FScene Scene("size 100 30\nkey f10\nwait 0.1\nsnapshot\nmouse click 50 7\nkey f10\nkey alt+tilde\nwait 0.2\nsnapshot\n");
	const FDemoRun Run = RunDemo({TEXT("--screen-script"), Scene.Script});
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	const std::string Shown = Screens(Run.Out);
	const size_t Second = Shown.find("~\n");
	ASSERT_NE(Second, std::string::npos) << Shown;
	const std::string Preferences = Shown.substr(0, Second);
	const std::string Console = Shown.substr(Second);
	EXPECT_EQ(Preferences.substr(0, Preferences.find('\n')), "Editor Preferences \xe2\x80\xba Editor \xe2\x80\xba Pellwick \xe2\x80\xba Developer Console");
	EXPECT_NE(Preferences.find("\n Show Log\n"), std::string::npos) << Preferences;
	EXPECT_EQ(Preferences.find("Sample game"), std::string::npos) << Preferences;
	EXPECT_NE(Console.find("No output yet."), std::string::npos) << Console;
}

TEST(DemoScreens, ThePictureOfTheLastFrameIsTheScreenAtOneAndAQuarterPixelsPerUnit)
{
	FScene Scene("size 48 10\nwait 0.05\n");
	const FString Picture = Scene.Folder.Path() + TEXT("/last.png");
	const FDemoRun Run = RunDemo({TEXT("--screen-script"), Scene.Script, TEXT("--png"), Picture});
	EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
	EXPECT_EQ(Run.Out, "");
	QelTerminal::FPngCanvas Canvas(480, 200, FColor(1, 2, 3));
	FString Error;
	ASSERT_TRUE(Canvas.DrawImage(Picture, {0, 0, 480, 200}, FColor::White, {0, 0, 480, 200}, Error)) << Error.ToUtf8();
	// 48 × 10 cells of 10 × 20 pixels: black under the HUD, the status line's background at the bottom.
	EXPECT_EQ(Canvas.GetPixel(470, 100), FColor(0, 0, 0));
	EXPECT_EQ(Canvas.GetPixel(479, 199), FColor(48, 52, 58));
}

TEST(DemoScreens, AScriptThatCannotBePlayedStopsTheDemoBeforeTheGameStarts)
{
	FScene Broken("size 72 6\nfrobnicate\n");
	FTemporaryDirectory Folder;
	struct FCase
	{
		TArray<FString> Args;
		int ExitCode;
		FString Error;
	};
	const FCase Cases[] = {
		{{TEXT("--screen-script"), Broken.Script}, 2,
			FString::Printf(TEXT("QelDemo: %s: line 2: unknown step \"frobnicate\" (size, key, type, mouse, wheel, wait, snapshot)\n"), *Broken.Script)},
		{{TEXT("--screen-script"), Folder.Path() + TEXT("/none.txt")}, 2, FString::Printf(TEXT("QelDemo: cannot read the screen script %s/none.txt\n"), *Folder.Path())},
		{{TEXT("--png"), Folder.Path() + TEXT("/x.png")}, 2, TEXT("QelDemo: --png draws the last frame of a --screen-script\n")},
		{{TEXT("--screen-script"), Broken.Script, TEXT("--exec"), TEXT("stat fps")}, 2, TEXT("QelDemo: --exec and --screen-script do not go together\n")},
	};
	for (const FCase& Case : Cases)
	{
		const FDemoRun Run = RunDemo(Case.Args);
		EXPECT_EQ(Run.ExitCode, Case.ExitCode);
		EXPECT_EQ(Run.Err.substr(0, Run.Err.find('\n') + 1), Case.Error.ToUtf8());
	}

	FScene Fine("wait 0.05\n");
	const FDemoRun Unwritable = RunDemo({TEXT("--screen-script"), Fine.Script, TEXT("--png"), Folder.Path() + TEXT("/no/folder/x.png")});
	EXPECT_EQ(Unwritable.ExitCode, 1);
	EXPECT_NE(Unwritable.Err.find(FString::Printf(TEXT("QelDemo: cannot write the image %s/no/folder/x.png\n"), *Folder.Path()).ToUtf8()), std::string::npos) << Unwritable.Err;
}

// The scene of the README's first screenshot, played as `--screen-script` plays it with the engine's
// console objects at real scale: the whole screen, HUD and status line included.
TEST(DemoScreens, TheOpenedConsoleWithSuggestionsIsTheScreenOfItsScene)
{
	const FDemoRun Run = RunDemo({TEXT("--screen-script"), FString(TEXT(QEL_SOURCE_DIR "/Docs/Screenshots/console-suggestions.scene"))});
	ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
	ASSERT_TRUE(Run.Out.ends_with("\n\n")) << Run.Out;
	FString Message;
	EXPECT_TRUE(QelTerminal::CompareWithGolden(FString::FromUtf8(Run.Out.substr(0, Run.Out.size() - 1)), TEXT(QEL_SOURCE_DIR "/Tests/Game/Screens/ConsoleSuggestions.screen"), Message))
		<< Message.ToUtf8();
}
