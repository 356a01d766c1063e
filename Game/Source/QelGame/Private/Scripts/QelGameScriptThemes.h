// One function per theme file of Private/Scripts/; each appends the theme's script classes.
#pragma once

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "CoreMinimal.h"

namespace QelGameScripts
{
	// MatchScripts.cpp: teams (a provider over a fixed list), maps (a provider over primary assets), joining
	// a team, and the match's console variables.
	void AddMatchScripts(TArray<FAngelscriptClassBuilder>& Out);

	// LoadoutScripts.cpp: weapons (a preview provider over primary assets) and giving one to a player.
	void AddLoadoutScripts(TArray<FAngelscriptClassBuilder>& Out);

	// HandlerScripts.cpp: one declaration of each way a command runs: an argument over a console command, Exec
	// aliases on the pawn and on a cheat-manager extension, a handler with a parameter of every kind, and a
	// handler that defers and completes a few frames later.
	void AddHandlerScripts(TArray<FAngelscriptClassBuilder>& Out);
}
