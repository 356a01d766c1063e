/*
 * Runs each theme function in table order over one array and passes the resulting class
 * descriptions to the class generator to add, reload or remove. Nothing is cached: each entry
 * point runs the themes again, so removal by name reaches what was registered only while the
 * themes keep giving the same classes.
 */
#include "QelGameScripts.h"

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "Scripts/QelGameScriptThemes.h"

namespace
{
	using FThemeFunction = void (*)(TArray<FAngelscriptClassBuilder>&);

	// Every theme file of Private/Scripts/, in load order. A new theme adds its function here.
	const FThemeFunction Themes[] = {
		&QelGameScripts::AddMatchScripts,
		&QelGameScripts::AddLoadoutScripts,
		&QelGameScripts::AddHandlerScripts,
		&QelGameScripts::AddArgumentScripts,
		&QelGameScripts::AddCommonScripts,
		&QelGameScripts::AddConsoleViewScripts,
	};
}

namespace QelGame
{
	TArray<FAngelscriptClassBuilder> MakeScriptClasses()
	{
		TArray<FAngelscriptClassBuilder> Classes;
		for (FThemeFunction Theme : Themes)
		{
			Theme(Classes);
		}
		return Classes;
	}

	TArray<FString> ScriptClassNames()
	{
		TArray<FString> Names;
		for (const FAngelscriptClassBuilder& Class : MakeScriptClasses())
		{
			Names.Add(Class.GetClassName());
		}
		return Names;
	}

	int32 RegisterScripts()
	{
		int32 Made = 0;
		for (const FAngelscriptClassBuilder& Class : MakeScriptClasses())
		{
			// A class that AddClass turns down is left out of the total, and the loop goes on with
			// the rest.
			Made += FAngelscriptClassGenerator::AddClass(Class) ? 1 : 0;
		}
		return Made;
	}

	void ReloadScripts(bool bFullReload)
	{
		FAngelscriptClassGenerator::PerformReload(bFullReload, MakeScriptClasses());
	}

	void UnregisterScripts()
	{
		for (const FString& Name : ScriptClassNames())
		{
			FAngelscriptClassGenerator::RemoveClass(Name);
		}
	}
}
