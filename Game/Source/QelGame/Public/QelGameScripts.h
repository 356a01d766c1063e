// The sample game's scripts: script classes made with the script-class builder, as the game's AngelScript
// files would declare them (console declarations, value and preview providers). One file per theme under
// Private/Scripts/ adds its classes; QelGameScripts.cpp lists the themes (see Game/README.md).
// Game thread only.
#pragma once

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "CoreMinimal.h"

namespace QelGame
{
	// A fresh description of every sample script class, theme by theme.
	TArray<FAngelscriptClassBuilder> MakeScriptClasses();
	TArray<FString> ScriptClassNames();

	// The initial load: makes every sample script class without a reload event (before the console module
	// starts, as the script layer does at start-up). Returns the number of classes made.
	int32 RegisterScripts();
	// A script reload that replaces every sample script class with a fresh build; the reload event tells the
	// console module to rebuild its declarations.
	void ReloadScripts(bool bFullReload);
	// Removes every sample script class without a reload event.
	void UnregisterScripts();
}
