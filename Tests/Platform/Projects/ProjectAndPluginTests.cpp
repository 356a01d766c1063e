/*
 * Checks the plugin and project registry from both sides: a host declares a project and plugins
 * through QelProjects, and the tests read them back through IProjectManager and IPluginManager.
 * The registry is shared by the whole process, so the fixture resets it around each test.
 * AddPlugin reports by its result whether a declaration was accepted, and the tests assert on that
 * before they look a plugin up.
 */
#include "Interfaces/IPluginManager.h"
#include "Interfaces/IProjectManager.h"
#include "Interfaces/ProjectsHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	class Projects : public testing::Test
	{
	protected:
		// The declarations live outside the fixture object, so a new fixture alone would not clear
		// them. This reset drops what earlier tests left, and the one in TearDown keeps this
		// test's entries from later ones.
		void SetUp() override { QelProjects::Reset(); }
		void TearDown() override { QelProjects::Reset(); }

		// Turns the names into plain strings so that one comparison covers count, order and
		// spelling, and a failure prints readable lists.
		static std::vector<std::string> ModuleNames(const TArray<FModuleDescriptor>& Modules)
		{
			std::vector<std::string> Names;
			for (const FModuleDescriptor& Module : Modules)
			{
				Names.push_back(Module.Name.ToString().ToUtf8());
			}
			return Names;
		}
	};

	QelProjects::FPluginDeclaration Plugin(const char* Name, EPluginLoadedFrom From, TArray<FName> Modules, bool bEnabled = true)
	{
		QelProjects::FPluginDeclaration Declaration;
		Declaration.Name = Name;
		// The directory is derived from the name, so "QelTools" gets "/Plugins/QelTools". The
		// lookup test relies on this form.
		Declaration.BaseDir = FString(TEXT("/Plugins/")) + FString(Name);
		Declaration.LoadedFrom = From;
		Declaration.Modules = std::move(Modules);
		Declaration.bEnabled = bEnabled;
		return Declaration;
	}
}

TEST_F(Projects, ThereIsNoProjectUntilTheHostDeclaresOne)
{
	EXPECT_EQ(IProjectManager::Get().GetCurrentProject(), nullptr);
	EXPECT_TRUE(IPluginManager::Get().GetEnabledPlugins().IsEmpty());
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("QelDeveloperConsole")));
}

TEST_F(Projects, TheProjectListsItsModulesInDeclarationOrder)
{
	FProjectDescriptor Project;
	Project.Modules = {FModuleDescriptor("QelGame"), FModuleDescriptor("QelGameEditor")};
	QelProjects::SetCurrentProject(Project);

	const FProjectDescriptor* Current = IProjectManager::Get().GetCurrentProject();
	ASSERT_NE(Current, nullptr);
	EXPECT_EQ(ModuleNames(Current->Modules), (std::vector<std::string>{"QelGame", "QelGameEditor"}));
}

TEST_F(Projects, AProjectHandedOutStaysReadableAfterTheHostDeclaresAnother)
{
	FProjectDescriptor First;
	First.Modules = {FModuleDescriptor("First")};
	QelProjects::SetCurrentProject(First);
	// Held is a raw pointer kept across the second declaration. If that declaration overwrote the
	// first descriptor in place, or freed it, the read through Held below would no longer give
	// "First".
	const FProjectDescriptor* Held = IProjectManager::Get().GetCurrentProject();

	FProjectDescriptor Second;
	Second.Modules = {FModuleDescriptor("Second")};
	QelProjects::SetCurrentProject(Second);

	EXPECT_EQ(ModuleNames(Held->Modules), (std::vector<std::string>{"First"}));
	EXPECT_EQ(ModuleNames(IProjectManager::Get().GetCurrentProject()->Modules), (std::vector<std::string>{"Second"}));
}

TEST_F(Projects, EnabledPluginsAreListedInDeclarationOrderWithWhereTheyCameFrom)
{
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("QelTools", EPluginLoadedFrom::Project, {"QelTools", "QelToolsEditor"})));
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("Paper2D", EPluginLoadedFrom::Engine, {"Paper2D"})));
	// The disabled plugin is declared third of four, so leaving it out must close the gap without
	// disturbing the others: declarations 0, 1 and 3 become entries 0, 1 and 2.
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("murroStats", EPluginLoadedFrom::Project, {"MurroStats"}, false)));
	// A plugin without modules still counts as enabled and must be listed.
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("Gameplay", EPluginLoadedFrom::Project, {})));

	const TArray<TSharedRef<IPlugin>> Enabled = IPluginManager::Get().GetEnabledPlugins();

	struct FRow
	{
		const char* Name;
		EPluginLoadedFrom From;
		std::vector<std::string> Modules;
	};
	const FRow Expected[] = {
		{"QelTools", EPluginLoadedFrom::Project, {"QelTools", "QelToolsEditor"}},
		{"Paper2D", EPluginLoadedFrom::Engine, {"Paper2D"}},
		{"Gameplay", EPluginLoadedFrom::Project, {}},
	};
	// This has to be fatal, because the loop runs to Enabled.Num() while Expected has just three
	// rows.
	ASSERT_EQ(Enabled.Num(), 3);
	for (int32 Index = 0; Index < Enabled.Num(); ++Index)
	{
		SCOPED_TRACE(Expected[Index].Name);
		EXPECT_EQ(Enabled[Index]->GetName().ToUtf8(), Expected[Index].Name);
		EXPECT_EQ(Enabled[Index]->GetLoadedFrom(), Expected[Index].From);
		EXPECT_EQ(ModuleNames(Enabled[Index]->GetDescriptor().Modules), Expected[Index].Modules);
		EXPECT_TRUE(Enabled[Index]->IsEnabled());
	}
}

TEST_F(Projects, FindPluginIgnoresCaseAndAlsoFindsDisabledPlugins)
{
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("QelDeveloperConsole", EPluginLoadedFrom::Project, {"QelDeveloperConsole"})));
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("murroStats", EPluginLoadedFrom::Project, {"MurroStats"}, false)));

	// The lookup uses another case than the declaration, but the plugin must still report its name
	// as declared.
	const TSharedPtr<IPlugin> Console = IPluginManager::Get().FindPlugin(TEXT("qeldeveloperconsole"));
	ASSERT_TRUE(Console);
	EXPECT_EQ(Console->GetName().ToUtf8(), "QelDeveloperConsole");
	EXPECT_EQ(Console->GetBaseDir().ToUtf8(), "/Plugins/QelDeveloperConsole");

	const TSharedPtr<IPlugin> Stats = IPluginManager::Get().FindPlugin(TEXT("MurroStats"));
	ASSERT_TRUE(Stats);
	EXPECT_FALSE(Stats->IsEnabled());
	EXPECT_FALSE(IPluginManager::Get().FindPlugin(TEXT("Missing")));
}

TEST_F(Projects, APluginNeedsANameNoOtherPluginHas)
{
	ASSERT_TRUE(QelProjects::AddPlugin(Plugin("QelTools", EPluginLoadedFrom::Project, {"QelTools"})));

	// This name differs from the first in case alone, so uniqueness has to follow the same
	// case-insensitive rule as FindPlugin.
	EXPECT_FALSE(QelProjects::AddPlugin(Plugin("qeltools", EPluginLoadedFrom::Engine, {"Other"})));
	EXPECT_FALSE(QelProjects::AddPlugin(Plugin("", EPluginLoadedFrom::Project, {})));

	// A refused declaration must leave no trace: one plugin remains, and it still comes from
	// Project, not from the Engine origin of the refused duplicate.
	ASSERT_EQ(IPluginManager::Get().GetEnabledPlugins().Num(), 1);
	EXPECT_EQ(IPluginManager::Get().FindPlugin(TEXT("QelTools"))->GetLoadedFrom(), EPluginLoadedFrom::Project);
}
