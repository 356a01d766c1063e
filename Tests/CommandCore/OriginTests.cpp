/*
 * Decides whether classes, console objects and command declarations belong to the project or to
 * Unreal, and checks how script methods report their parameter defaults. Small native classes are
 * placed in chosen packages, and a made-up project with plugins supplies the module names those
 * packages are matched against. The set of studio modules used for classification is built once
 * per process, so a global test environment declares the project and triggers that first use
 * before any test runs. Tests may then change the declared project freely: a newly built module
 * set follows the change, while class classification keeps the first one. After each test the
 * standard project is declared again and the script classes are removed.
 */
#include "Qel_ConsoleOrigin.h"

#include "AngelscriptManager.h"
#include "Interfaces/ProjectsHost.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/ReflectionRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Native classes placed in the packages of the modules they stand for.
UCLASS()
class UOriginTestGameThing : public UObject
{
	GENERATED_BODY(UOriginTestGameThing, UObject)
};
UCLASS()
class UOriginTestEngineThing : public UObject
{
	GENERATED_BODY(UOriginTestEngineThing, UObject)
};
UCLASS()
class UOriginTestToolsThing : public UObject
{
	GENERATED_BODY(UOriginTestToolsThing, UObject)
};
UCLASS()
class UOriginTestStatsThing : public UObject
{
	GENERATED_BODY(UOriginTestStatsThing, UObject)
};
UCLASS()
class UOriginTestGameplayThing : public UObject
{
	GENERATED_BODY(UOriginTestGameplayThing, UObject)
};
UCLASS()
class UOriginTestEnginePluginThing : public UObject
{
	GENERATED_BODY(UOriginTestEnginePluginThing, UObject)
};
UCLASS()
class UOriginTestDisabledPluginThing : public UObject
{
	GENERATED_BODY(UOriginTestDisabledPluginThing, UObject)
};
UCLASS()
class UOriginTestLatePluginThing : public UObject
{
	GENERATED_BODY(UOriginTestLatePluginThing, UObject)
};
UCLASS()
class UOriginTestContentThing : public UObject
{
	GENERATED_BODY(UOriginTestContentThing, UObject)
};
UCLASS()
class UOriginTestUpperContentThing : public UObject
{
	GENERATED_BODY(UOriginTestUpperContentThing, UObject)
};
UCLASS()
class UOriginTestLookalikeThing : public UObject
{
	GENERATED_BODY(UOriginTestLookalikeThing, UObject)
};

// The package path alone sets these classes apart. The part after /Script/ is a module name,
// matched against the modules that DeclareOriginProject lists, so a rename in one place must be
// made in the other.
IMPLEMENT_CLASS(UOriginTestGameThing) { Class.Package(TEXT("/Script/QelGame")); }
IMPLEMENT_CLASS(UOriginTestEngineThing) { Class.Package(TEXT("/Script/Engine")); }
IMPLEMENT_CLASS(UOriginTestToolsThing) { Class.Package(TEXT("/Script/QelToolsRuntime")); }
IMPLEMENT_CLASS(UOriginTestStatsThing) { Class.Package(TEXT("/Script/MurroStatsCore")); }
IMPLEMENT_CLASS(UOriginTestGameplayThing) { Class.Package(TEXT("/Script/GameplayExtras")); }
IMPLEMENT_CLASS(UOriginTestEnginePluginThing) { Class.Package(TEXT("/Script/QelEngineBridge")); }
IMPLEMENT_CLASS(UOriginTestDisabledPluginThing) { Class.Package(TEXT("/Script/MurroDormant")); }
// DeclareOriginProject leaves this module out on purpose: one test adds its plugin later, after
// the module set has been fixed.
IMPLEMENT_CLASS(UOriginTestLatePluginThing) { Class.Package(TEXT("/Script/QelLatecomer")); }
IMPLEMENT_CLASS(UOriginTestContentThing) { Class.Package(TEXT("/Game/Blueprints/BP_Door")); }
// Same root as the class above but in capitals, to show that the /Game/ comparison ignores case.
IMPLEMENT_CLASS(UOriginTestUpperContentThing) { Class.Package(TEXT("/GAME/Legacy/BP_Crate")); }
// Begins with the letters "/Game" but has no slash after them, so a prefix check that forgot the
// slash would wrongly accept it.
IMPLEMENT_CLASS(UOriginTestLookalikeThing) { Class.Package(TEXT("/GameplayTags/Tags")); }

namespace
{
	// Builds a plugin with a single module. Plugin and module names are separate arguments because
	// the studio rule looks at the plugin's name, while a class is found through its module.
	QelProjects::FPluginDeclaration Plugin(const TCHAR* Name, EPluginLoadedFrom From, const TCHAR* Module, bool bEnabled = true)
	{
		QelProjects::FPluginDeclaration Declaration;
		Declaration.Name = Name;
		Declaration.BaseDir = FString(TEXT("/Plugins/")) + Name;
		Declaration.LoadedFrom = From;
		Declaration.Modules = {FName(Module)};
		Declaration.bEnabled = bEnabled;
		return Declaration;
	}

	// The project these tests classify against: the sample game's module, the console plugin, and plugins
	// of every kind the rules tell apart.
	void DeclareOriginProject()
	{
		// Starting from nothing lets the function be called again after each test and give the
		// same project, whatever the test had added.
		QelProjects::Reset();
		FProjectDescriptor Project;
		Project.Modules = {FModuleDescriptor(TEXT("QelGame"))};
		QelProjects::SetCurrentProject(Project);
		const QelProjects::FPluginDeclaration Plugins[] = {
			Plugin(TEXT("QelDeveloperConsole"), EPluginLoadedFrom::Project, TEXT("QelDeveloperConsole")),
			Plugin(TEXT("QelTools"), EPluginLoadedFrom::Project, TEXT("QelToolsRuntime")),
			Plugin(TEXT("murroStats"), EPluginLoadedFrom::Project, TEXT("MurroStatsCore")),
			Plugin(TEXT("Gameplay"), EPluginLoadedFrom::Project, TEXT("GameplayExtras")),
			Plugin(TEXT("QelEngineBridge"), EPluginLoadedFrom::Engine, TEXT("QelEngineBridge")),
			Plugin(TEXT("MurroDormant"), EPluginLoadedFrom::Project, TEXT("MurroDormant"), false),
		};
		// Iterates by value because the array is const and one entry's directory is changed below.
		for (QelProjects::FPluginDeclaration Declaration : Plugins)
		{
			if (Declaration.Name == TEXT("QelDeveloperConsole"))
			{
				// The console plugin gets its real folder in the source tree in place of the
				// invented /Plugins/ path.
				Declaration.BaseDir = FString(TEXT(QEL_SOURCE_DIR)) / TEXT("Plugins/QelDeveloperConsole");
			}
			EXPECT_TRUE(QelProjects::AddPlugin(Declaration));
		}
	}

	// The studio module set is made once per process, on first use: this makes that first use happen with
	// the project above, before any test runs.
	class FOriginProjectEnvironment : public ::testing::Environment
	{
	public:
		void SetUp() override
		{
			DeclareOriginProject();
			// The answer is not used. The call is made for its side effect, building the module
			// set while the declared project is the one above; it must stay after
			// DeclareOriginProject.
			QelConsole::ClassIsProject(UObject::StaticClass());
		}
	};

	// Runs during static initialisation, before the tests start, as GoogleTest requires for
	// environments. GoogleTest takes ownership of the object, so it must not be deleted here. The
	// variable exists just to make the call happen.
	[[maybe_unused]] ::testing::Environment* const OriginProjectEnvironment = ::testing::AddGlobalTestEnvironment(new FOriginProjectEnvironment);

	// FName compares without regard to case and may print the spelling that was registered first,
	// so names are lower-cased before comparing. Sorting removes any dependence on the set's
	// iteration order.
	std::vector<std::string> SortedNames(const TSet<FName>& Names)
	{
		std::vector<std::string> Result;
		for (const FName& Name : Names)
		{
			Result.push_back(Name.ToString().ToLower().ToUtf8());
		}
		std::sort(Result.begin(), Result.end());
		return Result;
	}

	class Origin : public ::testing::Test
	{
	protected:
		// Puts the standard project back for the next test. Script classes are unregistered before
		// the garbage collection so that the same pass can reclaim what is no longer referenced.
		void TearDown() override
		{
			DeclareOriginProject();
			FAngelscriptClassGenerator::RemoveAllClasses();
			CollectGarbage();
		}

		// Names need to differ within a test, since teardown is what removes the registered
		// classes.
		static UClass* ScriptClass(const TCHAR* Name, UClass* Super = UObject::StaticClass())
		{
			return FAngelscriptClassBuilder(Name, Super).Register();
		}
	};
}

TEST_F(Origin, AClassIsTheProjectsWhenScriptedUnderGameOrInAStudioModule)
{
	UClass* Script = ScriptClass(TEXT("OriginScriptedThing"));
	struct FCase
	{
		const char* What;
		const UClass* Class;
		bool bProject;
	};
	// The plugin rows change one condition at a time. QelToolsRuntime passes because its plugin is
	// enabled, loaded from the project and named with a studio prefix; GameplayExtras fails on the
	// name, QelEngineBridge on where it was loaded from, and MurroDormant on being disabled. A
	// null class is accepted and is not the project's.
	const FCase Cases[] = {
		{"no class", nullptr, false},
		{"a script class", Script, true},
		{"a script provider", ScriptClass(TEXT("OriginScriptedValues"), UQel_ConsoleValueProvider::StaticClass()), true},
		{"a native class under /Game/", UOriginTestContentThing::StaticClass(), true},
		{"a native class under /GAME/", UOriginTestUpperContentThing::StaticClass(), true},
		{"a package that only starts like /Game", UOriginTestLookalikeThing::StaticClass(), false},
		{"the project's module", UOriginTestGameThing::StaticClass(), true},
		{"the console plugin's module", UQel_ConsoleValueProvider::StaticClass(), true},
		{"a project plugin named Qel...", UOriginTestToolsThing::StaticClass(), true},
		{"a project plugin named murro... in another case", UOriginTestStatsThing::StaticClass(), true},
		{"a project plugin with another name", UOriginTestGameplayThing::StaticClass(), false},
		{"an engine plugin named Qel...", UOriginTestEnginePluginThing::StaticClass(), false},
		{"a disabled project plugin", UOriginTestDisabledPluginThing::StaticClass(), false},
		{"an engine module", UOriginTestEngineThing::StaticClass(), false},
		{"the object system", UObject::StaticClass(), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::ClassIsProject(Case.Class), Case.bProject) << Case.What;
	}
}

TEST_F(Origin, TheStudioModulesAreTheProjectsAndThoseOfStudioPluginsLoadedFromTheProject)
{
	// Of the seven declared modules, counting QelGame, four remain: Gameplay is dropped for its
	// name, QelEngineBridge for being an engine plugin and MurroDormant for being disabled.
	EXPECT_EQ(SortedNames(QelConsole::BuildStudioModuleSet()),
		(std::vector<std::string>{"murrostatscore", "qeldeveloperconsole", "qelgame", "qeltoolsruntime"}));

	// With no project and no plugins the result is empty, which also shows that this function
	// builds its set afresh on each call.
	QelProjects::Reset();
	EXPECT_TRUE(QelConsole::BuildStudioModuleSet().IsEmpty());

	FProjectDescriptor Project;
	Project.Modules = {FModuleDescriptor(TEXT("QelGame")), FModuleDescriptor(TEXT("QelGameEditor"))};
	QelProjects::SetCurrentProject(Project);
	// The prefix is matched whatever its case, so the all-capitals plugin still contributes its
	// module. The next plugin has a matching name too but is loaded from the engine, so
	// "murroengine" is missing from the expected list.
	EXPECT_TRUE(QelProjects::AddPlugin(Plugin(TEXT("MURROSTATS"), EPluginLoadedFrom::Project, TEXT("MurroStatsCore"))));
	EXPECT_TRUE(QelProjects::AddPlugin(Plugin(TEXT("Murro"), EPluginLoadedFrom::Engine, TEXT("MurroEngine"))));
	EXPECT_EQ(SortedNames(QelConsole::BuildStudioModuleSet()), (std::vector<std::string>{"murrostatscore", "qelgame", "qelgameeditor"}));
}

TEST_F(Origin, APluginDeclaredAfterTheFirstClassificationIsNotSeen)
{
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin(TEXT("QelLatecomer"), EPluginLoadedFrom::Project, TEXT("QelLatecomer"))));

	// These two lines differ on purpose: a new build contains the late plugin's module, yet
	// classification still uses the set made in the environment's SetUp. Code that adds plugins
	// later cannot expect ClassIsProject to change its answer.
	EXPECT_TRUE(QelConsole::BuildStudioModuleSet().Contains(FName(TEXT("QelLatecomer"))));
	EXPECT_FALSE(QelConsole::ClassIsProject(UOriginTestLatePluginThing::StaticClass()));
}

TEST_F(Origin, AConsoleObjectIsTheProjectsWhenItsLowerCasedNameIsInTheProjectTable)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bProject;
	};
	// The whole name must match after lower-casing. "pw.Debug.Console" is refused although longer
	// listed names begin with it, and a leading space is not trimmed, so that name fails as well.
	const FCase Cases[] = {
		{TEXT("pw.Debug.Console.Toggle"), true},
		{TEXT("PW.DEBUG.CONSOLE.PROFILEVALIDATION"), true},
		{TEXT("pw.debug.console.toggle"), true},
		{TEXT("pw.Player.MoveSpeed"), true},
		{TEXT("qel.Sample.Echo"), true},
		{TEXT("r.ScreenPercentage"), false},
		{TEXT("pw.Debug.Console"), false},
		{TEXT(" pw.Debug.Console.Toggle"), false},
		{TEXT(""), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(QelConsole::RegisteredByProject(Case.Name), Case.bProject) << FString(Case.Name).ToUtf8();
	}
}

TEST_F(Origin, ADeclarationTakesItsExplicitOriginThenItsExecClassThenItsHandlerClassThenTheFallback)
{
	UClass* Script = ScriptClass(TEXT("OriginScriptedCheat"));
	UClass* Engine = UOriginTestEngineThing::StaticClass();
	UClass* Game = UOriginTestGameThing::StaticClass();
	using EOrigin = EQel_ConsoleOrigin;
	struct FCase
	{
		const char* What;
		TOptional<EOrigin> Explicit;
		UClass* ExecClass;
		UClass* HandlerClass;
		EOrigin Fallback;
		EOrigin Expected;
	};
	// Wherever a builder field decides, the fallback is the opposite of the expected origin, so a
	// rule that was skipped would show as a failure. In the third row the engine Exec class
	// settles the matter as Unreal; the lookup does not go on to the script handler, which would
	// have given Project.
	const FCase Cases[] = {
		{"explicit Unreal over a script handler", EOrigin::Unreal, nullptr, Script, EOrigin::Project, EOrigin::Unreal},
		{"explicit Project over an engine Exec class", EOrigin::Project, Engine, nullptr, EOrigin::Unreal, EOrigin::Project},
		{"an engine Exec class before a script handler", {}, Engine, Script, EOrigin::Project, EOrigin::Unreal},
		{"a project Exec class", {}, Game, nullptr, EOrigin::Unreal, EOrigin::Project},
		{"a script handler", {}, nullptr, Script, EOrigin::Unreal, EOrigin::Project},
		{"an engine handler", {}, nullptr, Engine, EOrigin::Project, EOrigin::Unreal},
		{"nothing set, Project fallback", {}, nullptr, nullptr, EOrigin::Project, EOrigin::Project},
		{"nothing set, Unreal fallback", {}, nullptr, nullptr, EOrigin::Unreal, EOrigin::Unreal},
	};
	for (const FCase& Case : Cases)
	{
		// A new builder for each row keeps fields set by one case from leaking into the next.
		UQel_ConsoleCommandBuilder* Builder = NewObject<UQel_ConsoleCommandBuilder>();
		Builder->CommandOrigin = Case.Explicit;
		Builder->ExecClass = Case.ExecClass;
		Builder->HandlerClass = Case.HandlerClass;
		EXPECT_EQ(QelConsole::DefinitionOrigin(Builder, Case.Fallback), Case.Expected) << Case.What;
	}
	// A null builder is allowed and simply yields the fallback, whichever it is.
	EXPECT_EQ(QelConsole::DefinitionOrigin(nullptr, EOrigin::Project), EOrigin::Project);
	EXPECT_EQ(QelConsole::DefinitionOrigin(nullptr, EOrigin::Unreal), EOrigin::Unreal);
}

TEST_F(Origin, TheScriptDefaultsOfAScriptMethodComeInTheEnginesTextForm)
{
	FAngelscriptClassBuilder Builder(TEXT("OriginSpawner"), UObject::StaticClass());
	// The names after the lambda go with its parameters in order, leaving out Self. The defaults
	// are written as script source would write them, with quotes around the string and an f after
	// the float.
	Builder.Method(TEXT("Spawn"), [](UObject* Self, int32 Count, const FString& Label, float Scale, bool bLoud, int32 Seed) {},
			TEXT("Count"), TEXT("Label"), TEXT("Scale"), TEXT("bLoud"), TEXT("Seed"))
		.Default(TEXT("Count"), TEXT("5"))
		.Default(TEXT("Label"), TEXT("\"crate box\""))
		.Default(TEXT("Scale"), TEXT("1.5f"))
		.Default(TEXT("bLoud"), TEXT("true"))
		.Default(TEXT("Seed"), TEXT("five"));
	Builder.Method(TEXT("Plain"), [](UObject* Self, int32 Count) {}, TEXT("Count"));
	// Registration comes after both methods have been added, so the finished class contains them.
	UClass* Class = Builder.Register();

	// The keys are bare parameter names, without the CPP_Default_ prefix that native metadata
	// uses. Values are converted on the way: "1.5f" becomes "1.5" and the label loses its quotes.
	const TMap<FName, FString> Defaults = QelConsole::GetFunctionMetaData(Class->FindFunctionByName(TEXT("Spawn")));
	std::vector<std::string> Pairs;
	// The pairs are not sorted, so the comparison below also fixes their order as that of the
	// parameters.
	for (const TPair<FName, FString>& Pair : Defaults)
	{
		Pairs.push_back((Pair.Key.ToString() + TEXT("=") + Pair.Value).ToUtf8());
	}
	// Seed's default does not read as an integer, so it is left out.
	EXPECT_EQ(Pairs, (std::vector<std::string>{"Count=5", "Label=crate box", "Scale=1.5", "bLoud=true"}));

	// No defaults, a native function and a null function all give an empty map, so callers need no
	// check of their own beforehand.
	EXPECT_TRUE(QelConsole::GetFunctionMetaData(Class->FindFunctionByName(TEXT("Plain"))).IsEmpty());
	EXPECT_TRUE(QelConsole::GetFunctionMetaData(UQel_ConsoleValueProvider::StaticClass()->FindFunctionByName(TEXT("Complete"))).IsEmpty());
	EXPECT_TRUE(QelConsole::GetFunctionMetaData(nullptr).IsEmpty());
}
