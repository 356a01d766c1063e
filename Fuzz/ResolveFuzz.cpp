// Resolution of any line against the sample game at real scale (the engine's 7,208 console objects, the
// game's declarations), for the client's player and for the server's copy of it, where a forged ServerRun
// is resolved: a refusal carries its reason; a resolved line is one line of at most 4,096 characters, and the
// machine that runs it, resolving it again, gets the same line back, so what runs is what was validated.
#include "FuzzSupport.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Qel_ConsoleResolve.h"
#include "RealScaleGame.h"

namespace
{
	FRealScaleGame& Game()
	{
		// The game's time stands still: what it caches for a while or does on a timer then does not follow
		// how fast the machine runs, and a run with a given seed repeats.
		static QelTime::FManualClockScope Clock;
		static FRealScaleGame Started;
		return Started;
	}

	bool IsOneLine(const FString& Line)
	{
		return Line.Len() <= QelConsole::MaxLineLength && !Line.Contains(TEXT("\n")) && !Line.Contains(TEXT("\r"));
	}

	void CheckResolution(APlayerController* Player, const FString& Line)
	{
		FString Resolved;
		FString Error;
		bool bServer = false;
		if (!QelConsole::Resolve(Player, Line, Resolved, bServer, Error))
		{
			QEL_FUZZ_CHECK(!Error.IsEmpty(), TEXT("refused without a reason: ") + Line);
			return;
		}
		QEL_FUZZ_CHECK(IsOneLine(Resolved), FString::Printf(TEXT("%d characters resolved from: %s"), Resolved.Len(), *Line));
		FString Again;
		FString AgainError;
		bool bAgainServer = false;
		QEL_FUZZ_CHECK(QelConsole::Resolve(Player, Resolved, Again, bAgainServer, AgainError), Line + TEXT("\nresolved as: ") + Resolved + TEXT("\nrefused again: ") + AgainError);
		QEL_FUZZ_CHECK(Again.Equals(Resolved, ESearchCase::CaseSensitive), Line + TEXT("\nresolved as: ") + Resolved + TEXT("\nthen as: ") + Again);
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	if (!Game().IsStarted())
	{
		QelFuzz::Fail("the sample game starts", Game().GetError());
	}
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Line = QelFuzz::TextOf(Data, Size);
	CheckResolution(Game().GetPlayer(), Line);
	CheckResolution(Game().GetGame().GetClient()->GetControllerOnServer(), Line);
	return 0;
}
