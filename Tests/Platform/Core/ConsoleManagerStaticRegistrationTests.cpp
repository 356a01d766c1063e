/*
 * Checks console objects that register themselves from the constructors of global objects, and
 * which module name a registration records. The globals go to the one process-wide manager, whose
 * state carries over from test to test, while the module tests register their own names with
 * standalone managers. Most of the global commands append to a shared call list, which the command
 * test clears, fills by typing lines and compares in order. The definitions at the end are
 * compiled under other paths by means of #line, because without a scope the module name is derived
 * from the source path.
 */
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	std::string U8(const FString& Text) { return Text.ToUtf8(); }

	UWorld* FakeWorld()
	{
		static int Marker = 0;
		return reinterpret_cast<UWorld*>(&Marker);
	}

	std::vector<std::string> GStaticCalls;

	void RecordArgs(const TArray<FString>& Args)
	{
		// Joining with commas makes the split visible: a "b c" is recorded as args:a,"b,c".
		GStaticCalls.push_back("args:" + U8(FString::Join(Args, TEXT(","))));
	}

	TAutoConsoleVariable<bool> CVarStaticBool(TEXT("test.cm.StaticBool"), true, TEXT("A static bool."));
	TAutoConsoleVariable<int32> CVarStaticInt(TEXT("test.cm.StaticInt"), 3, TEXT("A static int."), ECVF_Cheat);
	TAutoConsoleVariable<float> CVarStaticFloat(TEXT("test.cm.StaticFloat"), 0.5f, TEXT(""));
	TAutoConsoleVariable<FString> CVarStaticString(TEXT("test.cm.StaticString"), TEXT("text"), TEXT(""));
	// The variable registered next refers to this integer, so a typed value lands here. The
	// integer has to outlive that registration.
	int32 GStaticRefValue = 9;
	FAutoConsoleVariableRef CVarStaticRef(TEXT("test.cm.StaticRef"), GStaticRefValue, TEXT(""));

	FAutoConsoleCommand CmdStaticArgs(TEXT("test.cm.Args"), TEXT(""), FConsoleCommandWithArgsDelegate::CreateStatic(&RecordArgs));
	FAutoConsoleCommandWithWorld CmdStaticWorld(TEXT("test.cm.World"), TEXT(""),
		FConsoleCommandWithWorldDelegate::CreateLambda([](UWorld* World) { GStaticCalls.push_back(World == FakeWorld() ? "world" : "no world"); }));
	// The "!" is added only for a null world, so the expected "world+args:2" also proves that the
	// world arrived.
	FAutoConsoleCommandWithWorldAndArgs CmdStaticWorldAndArgs(TEXT("test.cm.WorldAndArgs"), TEXT(""),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>& Args, UWorld* World) { GStaticCalls.push_back("world+args:" + std::to_string(Args.Num()) + (World ? "" : "!")); }));
	FAutoConsoleCommandWithWorldArgsAndOutputDevice CmdStaticToggle(TEXT("test.cm.Toggle"), TEXT("Toggles."),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateLambda([](const TArray<FString>& Args, UWorld*, FOutputDevice& Out)
			{
				// An argument adds a usage line but does not stop the command, so "test.cm.Toggle
				// now" both prints and records a call.
				if (Args.Num() > 0)
				{
					Out.Log(TEXT("Usage: test.cm.Toggle"));
				}
				GStaticCalls.push_back("toggle");
			}));
	FAutoConsoleCommandWithOutputDevice CmdStaticOut(TEXT("test.cm.Out"), TEXT(""),
		FConsoleCommandWithOutputDeviceDelegate::CreateLambda([](FOutputDevice& Out) { Out.Log(TEXT("printed")); }));
}

// Defined at the end of this file, under the names of module source files.
IConsoleVariable* RegisterFromEnginePrivateSource(IConsoleManager& Manager);
IConsoleVariable* RegisterFromFolderlessSource(IConsoleManager& Manager);
// Declared here so that a test can use it; the definition has to stay below the #line that gives
// it a plugin path.
extern TAutoConsoleVariable<int32> GCVarFromPluginHeader;

TEST(ConsoleStaticRegistration, StaticVariablesAreRegisteredWithTheProcessManager)
{
	IConsoleManager& Manager = IConsoleManager::Get();
	// The upper-case name finds the same object, so lookup in the process manager ignores case as
	// well.
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("TEST.CM.STATICBOOL")), CVarStaticBool.AsVariable());
	EXPECT_EQ(U8(CVarStaticBool->GetHelp()), "A static bool.");
	EXPECT_TRUE(CVarStaticBool.GetValueOnGameThread());
	EXPECT_EQ(CVarStaticInt.GetValueOnGameThread(), 3);
	EXPECT_TRUE(CVarStaticInt->TestFlags(ECVF_Cheat));
	EXPECT_EQ(CVarStaticFloat.GetValueOnGameThread(), 0.5f);
	EXPECT_EQ(U8(CVarStaticString.GetValueOnGameThread()), "text");
	EXPECT_EQ(CVarStaticRef->GetInt(), 9);

	FOutputDeviceNull Out;
	// The cheat flag on this variable does not keep a typed value out here.
	ASSERT_TRUE(Manager.ProcessUserConsoleInput(TEXT("test.cm.StaticInt 4"), Out, nullptr));
	EXPECT_EQ(CVarStaticInt.GetValueOnGameThread(), 4);
	ASSERT_TRUE(Manager.ProcessUserConsoleInput(TEXT("test.cm.StaticRef 10"), Out, nullptr));
	EXPECT_EQ(GStaticRefValue, 10);
	// The typed 4 was recorded as set by the console, so putting 3 back needs at least that
	// priority; a lower one would be refused.
	CVarStaticInt->Set(3, ECVF_SetByConsole);
}

TEST(ConsoleStaticRegistration, StaticCommandsRunThroughTheProcessManager)
{
	IConsoleManager& Manager = IConsoleManager::Get();
	// Constructed with true, the device ends each message with a newline, as the expected text
	// below shows.
	FStringOutputDevice Out(true);
	GStaticCalls.clear();
	for (const TCHAR* Line : {TEXT("test.cm.Args a \"b c\""), TEXT("test.cm.World"), TEXT("test.cm.WorldAndArgs x y"), TEXT("test.cm.Toggle"), TEXT("test.cm.Toggle now"), TEXT("test.cm.Out")})
	{
		SCOPED_TRACE(FString(Line).ToUtf8());
		EXPECT_TRUE(Manager.ProcessUserConsoleInput(Line, Out, FakeWorld()));
	}
	// Six lines leave five entries, since test.cm.Out writes to the output device and not to the
	// list.
	EXPECT_EQ(GStaticCalls, (std::vector<std::string>{"args:a,\"b,c\"", "world", "world+args:2", "toggle", "toggle"}));
	EXPECT_EQ(U8(Out), "Usage: test.cm.Toggle\nprinted\n");
	EXPECT_NE(CmdStaticArgs.AsCommand(), nullptr);
	EXPECT_EQ(CmdStaticArgs.AsVariable(), nullptr);
}

// Destroying the registering object removes the name but not the console object behind it, so
// First and Command can still be read after the block. Registering the name again hands back the
// same object with its last value, 6, while its default text becomes that of the new registration,
// 2.
TEST(ConsoleStaticRegistration, DestroyedRegistrationUnregistersAndARecreatedOneRevivesItsState)
{
	IConsoleVariable* First = nullptr;
	IConsoleCommand* Command = nullptr;
	{
		TAutoConsoleVariable<int32> Scoped(TEXT("test.cm.Scoped"), 1, TEXT(""));
		FAutoConsoleCommand ScopedCommand(TEXT("test.cm.ScopedCommand"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
		First = Scoped.AsVariable();
		Command = ScopedCommand.AsCommand();
		// 6 differs from both registered values, 1 and 2, so finding it later proves that the
		// state was carried over.
		Scoped->Set(TEXT("6"), ECVF_SetByConsoleVariablesIni);
	}
	EXPECT_TRUE(First->TestFlags(ECVF_Unregistered));
	EXPECT_TRUE(Command->TestFlags(ECVF_Unregistered));
	FOutputDeviceNull Out;
	EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("test.cm.ScopedCommand"), Out, nullptr));

	TAutoConsoleVariable<int32> Again(TEXT("test.cm.Scoped"), 2, TEXT(""));
	EXPECT_EQ(Again.AsVariable(), First);
	EXPECT_EQ(Again.GetValueOnGameThread(), 6);
	EXPECT_EQ(U8(Again->GetDefaultValue()), "2");
}

// Scopes nest: the inner one names the module while it lives, and leaving it brings the outer one
// back. Once all are closed, Current() is null.
TEST(ConsoleStaticRegistration, ModuleScopeNamesTheRegisteringModule)
{
	TUniquePtr<IConsoleManager> Manager = IConsoleManager::CreateStandalone();
	IConsoleVariable* Engine = nullptr;
	IConsoleVariable* Game = nullptr;
	IConsoleVariable* EngineAgain = nullptr;
	{
		FConsoleManagerModuleScope EngineScope(TEXT("Engine"));
		Engine = Manager->RegisterConsoleVariable(TEXT("m.Engine"), 0, TEXT(""));
		{
			FConsoleManagerModuleScope GameScope(TEXT("QelGame"));
			Game = Manager->RegisterConsoleVariable(TEXT("m.Game"), 0, TEXT(""));
		}
		EngineAgain = Manager->RegisterConsoleVariable(TEXT("m.EngineAgain"), 0, TEXT(""));
	}
	EXPECT_EQ(FConsoleManagerModuleScope::Current(), nullptr);
	EXPECT_EQ(U8(Engine->GetRegisteringModuleName()), "Engine");
	EXPECT_EQ(U8(Game->GetRegisteringModuleName()), "QelGame");
	EXPECT_EQ(U8(EngineAgain->GetRegisteringModuleName()), "Engine");

	Manager->UnregisterConsoleObject(Engine);
	// Reviving a name under another scope returns the same object but replaces its module name,
	// here Engine by Reloaded.
	FConsoleManagerModuleScope Reloaded(TEXT("Reloaded"));
	EXPECT_EQ(Manager->RegisterConsoleVariable(TEXT("m.Engine"), 0, TEXT("")), Engine);
	EXPECT_EQ(U8(Engine->GetRegisteringModuleName()), "Reloaded");
}

// In these cases the name is the folder just above Private or Public:
// /src/Platform/Engine/Private/... gives Engine. A path with neither folder gives an empty name.
TEST(ConsoleStaticRegistration, WithoutAScopeTheSourceFileNamesTheModule)
{
	TUniquePtr<IConsoleManager> Manager = IConsoleManager::CreateStandalone();
	EXPECT_EQ(U8(RegisterFromEnginePrivateSource(*Manager)->GetRegisteringModuleName()), "Engine");
	EXPECT_EQ(U8(RegisterFromFolderlessSource(*Manager)->GetRegisteringModuleName()), "");
	EXPECT_EQ(U8(Manager->RegisterConsoleVariable(TEXT("m.FromTest"), 0, TEXT(""))->GetRegisteringModuleName()), "");
	EXPECT_EQ(U8(GCVarFromPluginHeader->GetRegisteringModuleName()), "QelDeveloperConsole");
	EXPECT_EQ(U8(CVarStaticBool->GetRegisteringModuleName()), "");
	{
		// An open scope wins over the path: the function that gave Engine above now gives Loader.
		FConsoleManagerModuleScope Scope(TEXT("Loader"));
		EXPECT_EQ(U8(RegisterFromEnginePrivateSource(*Manager)->GetRegisteringModuleName()), "Loader");
		EXPECT_EQ(U8(Manager->RegisterConsoleVariable(TEXT("m.Scoped"), 0, TEXT(""))->GetRegisteringModuleName()), "Loader");
	}
}

// Everything below reports other source files, so that registrations from module sources can be shown.
#line 1 "/src/Platform/Engine/Private/Rendering/FakeEngineSource.cpp"
IConsoleVariable* RegisterFromEnginePrivateSource(IConsoleManager& Manager)
{
	// The test calls this twice on one manager, so the earlier registration is removed to let the
	// second call register under the open scope. On the first call there is no such name yet.
	Manager.UnregisterConsoleObject(TEXT("m.FromEngine"), true);
	return Manager.RegisterConsoleVariable(TEXT("m.FromEngine"), 0, TEXT(""));
}
#line 1 "/src/Game/FakeGameSource.cpp"
// The path set above has no Private or Public folder, which is the case that yields an empty
// module name.
IConsoleVariable* RegisterFromFolderlessSource(IConsoleManager& Manager)
{
	return Manager.RegisterConsoleVariable(TEXT("m.FromGame"), 0, TEXT(""));
}
#line 1 "/src/Plugins/QelDeveloperConsole/Source/QelDeveloperConsole/Public/FakeHeader.h"
// Runs during static initialisation with no scope open in this code, so the module name has to
// come from the header path set above.
TAutoConsoleVariable<int32> GCVarFromPluginHeader(TEXT("test.cm.FromPlugin"), 0, TEXT(""));
