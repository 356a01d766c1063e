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

	// ArgumentScripts.cpp: arguments of console variables and commands declared every way (a range with a
	// default, integer choices, an example provider, an omittable last argument), fixed boolean and
	// server-routed aliases, a provider argument that depends on an earlier one, and a handler of three typed
	// arguments.
	void AddArgumentScripts(TArray<FAngelscriptClassBuilder>& Out);

	// CommonScripts.cpp: the cheats behind the console's common commands (tools, stamina, unstuck, god mode,
	// revive, respawn, teleport, time dilation, the HUD overlay), each writing one line; most run on the server.
	void AddCommonScripts(TArray<FAngelscriptClassBuilder>& Out);

	// ConsoleViewScripts.cpp: the console window the game draws (DeveloperConsoleView), the layer it sits in
	// (DeveloperConsoleInputLayer) and its preferences popup (DeveloperConsolePreferences).
	void AddConsoleViewScripts(TArray<FAngelscriptClassBuilder>& Out);
}
