/*
 * Decides whether a class, a console object's name or a command builder belongs to the project or
 * to the engine, and reads the default values that a script method declares. A class is judged by
 * its type, then by its package path, then by its module, and a builder without an explicit origin
 * goes through that same class test. The module set and the name set are function-local statics,
 * so the first call that needs one fixes its content for the rest of the process.
 */
#include "Qel_ConsoleOrigin.h"

#include "AngelscriptManager.h"
#include "ClassGenerator/ASClass.h"
#include "Interfaces/IPluginManager.h"
#include "Interfaces/IProjectManager.h"
#include "Misc/PackageName.h"
#include "Qel_ConsoleSchema.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

namespace
{
	// The project's own natively registered console objects, lower-cased: the console module's two and those
	// of the game module QelGame. A project object missing here is shown as the engine's.
	const TCHAR* const ProjectConsoleNameTable[] = {
		TEXT("pw.debug.console.toggle"),
		TEXT("pw.debug.console.profilevalidation"),
		TEXT("pw.player.movespeed"),
		TEXT("pw.player.infiniteammo"),
		TEXT("pw.match.roundseconds"),
		TEXT("pw.render.outlineenemies"),
		TEXT("pw.audio.musicvolume"),
		TEXT("pw.net.simulatedlatencyms"),
		TEXT("pw.build.freebuilding"),
		TEXT("pw.debug.showhitboxes"),
		TEXT("qel.fogofwar.enabled"),
		TEXT("qel.sample.greeting"),
		TEXT("pw.match.restart"),
		TEXT("pw.game.listplayers"),
		TEXT("qel.sample.echo"),
	};

	bool IsStudioPluginName(const FString& Name)
	{
		return Name.StartsWith(TEXT("Qel"), ESearchCase::IgnoreCase) || Name.StartsWith(TEXT("Murro"), ESearchCase::IgnoreCase);
	}

	// Built on first use and never again: plugins enabled and projects declared later are not seen.
	const TSet<FName>& StudioModules()
	{
		static const TSet<FName> Modules = QelConsole::BuildStudioModuleSet();
		return Modules;
	}

	const TSet<FString>& ProjectConsoleNames()
	{
		static const TSet<FString> Names = []
		{
			TSet<FString> Result;
			for (const TCHAR* Name : ProjectConsoleNameTable)
			{
				Result.Add(FString(Name));
			}
			return Result;
		}();
		return Names;
	}
}

namespace QelConsole
{
	bool ClassIsProject(const UClass* Class)
	{
		if (!Class)
		{
			return false;
		}
		// A script class is settled by its type alone, before its package is looked at.
		if (Cast<UASClass>(Class))
		{
			return true;
		}
		const FString PackageName = Class->GetOutermost()->GetName();
		if (PackageName.StartsWith(TEXT("/Game/"), ESearchCase::IgnoreCase))
		{
			return true;
		}
		// A native class lives in a package named after its module: "/Script/QelGame" shortens to
		// "QelGame", which is the form the set holds. A module outside the set gives false, which
		// DefinitionOrigin turns into Unreal.
		const TSet<FName>& Modules = StudioModules();
		return Modules.Contains(FName(*FPackageName::GetShortName(PackageName)));
	}

	TSet<FName> BuildStudioModuleSet()
	{
		TSet<FName> Modules;
		if (const FProjectDescriptor* Project = IProjectManager::Get().GetCurrentProject())
		{
			for (const FModuleDescriptor& Module : Project->Modules)
			{
				Modules.Add(Module.Name);
			}
		}
		for (const TSharedRef<IPlugin>& Plugin : IPluginManager::Get().GetEnabledPlugins())
		{
			// Both tests must hold: an engine plugin named "Qel..." is left out, and so is a
			// project plugin under another name. The project's own modules above are taken
			// whatever their names.
			if (Plugin->GetLoadedFrom() != EPluginLoadedFrom::Project || !IsStudioPluginName(Plugin->GetName()))
			{
				continue;
			}
			for (const FModuleDescriptor& Module : Plugin->GetDescriptor().Modules)
			{
				Modules.Add(Module.Name);
			}
		}
		return Modules;
	}

	bool RegisteredByProject(const FString& Name)
	{
		// The set compares ignoring case.
		return ProjectConsoleNames().Contains(Name);
	}

	EQel_ConsoleOrigin DefinitionOrigin(const UQel_ConsoleCommandBuilder* Builder, EQel_ConsoleOrigin Fallback)
	{
		if (!Builder)
		{
			return Fallback;
		}
		if (Builder->CommandOrigin.IsSet())
		{
			return Builder->CommandOrigin.GetValue();
		}
		// The first class that is set decides alone: an engine Exec class gives Unreal even when
		// the handler class is the project's.
		if (Builder->ExecClass)
		{
			return ClassIsProject(Builder->ExecClass) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
		}
		if (Builder->HandlerClass)
		{
			return ClassIsProject(Builder->HandlerClass) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
		}
		return Fallback;
	}

	TMap<FName, FString> GetFunctionMetaData(const UFunction* Function)
	{
		TMap<FName, FString> Defaults;
		const UASClass* ScriptClass = Function ? Cast<UASClass>(Function->GetOuter()) : nullptr;
		if (!ScriptClass)
		{
			return Defaults;
		}
		// Classes are looked up by their prefixed name, which the reflected name lacks: prefix "U"
		// and name "Qel_Foo" give "UQel_Foo".
		const TSharedPtr<FAngelscriptClassDesc> ClassDesc = FAngelscriptManager::Get().GetClass(FString(ScriptClass->GetPrefixCPP()) + ScriptClass->GetName());
		if (!ClassDesc)
		{
			return Defaults;
		}
		const FString FunctionName = Function->GetName();
		const FAngelscriptMethodDesc* Method = nullptr;
		for (const TSharedRef<FAngelscriptMethodDesc>& Candidate : ClassDesc->Methods)
		{
			// Only methods bound to a reflected function can stand for one.
			if (Candidate->bIsUFunction && Candidate->MethodName.Equals(FunctionName, ESearchCase::IgnoreCase))
			{
				// Points into a description that ClassDesc keeps alive until the function returns.
				Method = &Candidate.Get();
				break;
			}
		}
		if (!Method)
		{
			return Defaults;
		}
		for (const FAngelscriptArgumentDesc& Argument : Method->Arguments)
		{
			FString UnrealDefault;
			// A parameter without a default, without a valid type or whose default does not
			// convert gets no entry, so a missing name does not tell which of these it was.
			if (!Argument.DefaultValue.IsEmpty() && Argument.Type.IsValid() && Argument.Type.DefaultValue_AngelscriptToUnreal(Argument.DefaultValue, UnrealDefault))
			{
				Defaults.Add(FName(*Argument.ArgumentName), UnrealDefault);
			}
		}
		return Defaults;
	}
}
