/*
 * Drives FModuleManager through start-up, lookup, unloading and shutdown with four small modules
 * that append to one shared event log. Tests compare the whole log, so a missing, repeated or
 * misplaced call fails them. Beta loads Alpha from its own start-up to create a dependency, and
 * Listener waits for the all-loaded broadcast. The manager and the delegate are process-wide, so
 * each test has to leave them as it found them.
 */
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Holds the log in a function-local static, so it exists from the first call on and the
	// modules and tests share the same vector.
	std::vector<std::string>& Events()
	{
		static std::vector<std::string> Log;
		return Log;
	}

	class FQelTestAlphaModule : public IModuleInterface
	{
	public:
		void StartupModule() override { Events().push_back("Alpha+"); }
		void ShutdownModule() override { Events().push_back("Alpha-"); }
	};

	// Depends on Alpha: loads it while starting.
	class FQelTestBetaModule : public IModuleInterface
	{
	public:
		void StartupModule() override
		{
			// Asked before anything else in start-up, so the answer shows the state while Beta is
			// still starting.
			bLoadedDuringOwnStartup = FModuleManager::Get().IsModuleLoaded(TEXT("QelTestBeta"));
			// Alpha's StartupModule runs to its end inside this call, which puts "Alpha+" ahead of
			// "Beta+" in the log.
			FModuleManager::Get().LoadModuleChecked(TEXT("QelTestAlpha"));
			Events().push_back("Beta+");
		}
		void ShutdownModule() override
		{
			// Records at the moment of shutdown whether the dependency is still there; the
			// expected text fails if Alpha goes first.
			Events().push_back(FModuleManager::Get().IsModuleLoaded(TEXT("QelTestAlpha")) ? "Beta- (Alpha still loaded)" : "Beta- (Alpha gone)");
		}
		bool bLoadedDuringOwnStartup = false;
	};

	class FQelTestGammaModule : public IModuleInterface
	{
	public:
		void StartupModule() override { Events().push_back("Gamma+"); }
		void ShutdownModule() override { Events().push_back("Gamma-"); }
	};

	// Defers part of its start-up until every module has started, as the console module does.
	class FQelTestListenerModule : public IModuleInterface
	{
	public:
		void StartupModule() override
		{
			Events().push_back("Listener+");
			// AddRaw keeps a bare pointer and does not extend the module's life, so the handle is
			// stored for removal in ShutdownModule. Without that, a later broadcast would call
			// into a destroyed object.
			Handle = FCoreDelegates::OnAllModuleLoadingPhasesComplete.AddRaw(this, &FQelTestListenerModule::OnAllLoaded);
		}
		void ShutdownModule() override
		{
			FCoreDelegates::OnAllModuleLoadingPhasesComplete.Remove(Handle);
			Events().push_back("Listener-");
		}

	private:
		void OnAllLoaded()
		{
			// Gamma is requested after Listener, so finding it here proves that the broadcast came
			// after the later modules started, not right after this one.
			const bool bGamma = FModuleManager::Get().IsModuleLoaded(TEXT("QelTestGamma"));
			Events().push_back(bGamma ? "Listener: all loaded (Gamma started)" : "Listener: all loaded (Gamma missing)");
		}
		FDelegateHandle Handle;
	};
}

// The macros stand at file scope, between the two unnamed namespaces, and tie each class to the
// name that tests pass as text.
IMPLEMENT_MODULE(FQelTestAlphaModule, QelTestAlpha)
IMPLEMENT_MODULE(FQelTestBetaModule, QelTestBeta)
IMPLEMENT_MODULE(FQelTestGammaModule, QelTestGamma)
IMPLEMENT_MODULE(FQelTestListenerModule, QelTestListener)

namespace
{
	class ModuleManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override { Events().clear(); }
		// Shutdown comes before the clearing because modules still loaded log their own shutdown
		// events, which would otherwise leak into the next test.
		void TearDown() override
		{
			FModuleManager::Get().ShutdownAllModules();
			Events().clear();
		}
		FModuleManager& Manager = FModuleManager::Get();
	};

	using FEvents = std::vector<std::string>;
}

TEST_F(ModuleManagerTest, HostStartUpStartsModulesThenBroadcastsAllLoadedOnce)
{
	int32 Broadcasts = 0;
	// The lambda holds a reference to a local variable while the delegate outlives the test, so it
	// must be removed before the function returns.
	const FDelegateHandle Counter = FCoreDelegates::OnAllModuleLoadingPhasesComplete.AddLambda([&Broadcasts] { ++Broadcasts; });

	EXPECT_TRUE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("QelTestListener"), TEXT("QelTestBeta"), TEXT("QelTestGamma")}));
	EXPECT_EQ(Events(), (FEvents{"Listener+", "Alpha+", "Beta+", "Gamma+", "Listener: all loaded (Gamma started)"}));
	EXPECT_EQ(Broadcasts, 1);
	EXPECT_TRUE(Manager.HasCompletedLoadingPhases());

	// A second call within the same start-up only loads.
	EXPECT_TRUE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("QelTestGamma")}));
	EXPECT_EQ(Broadcasts, 1);
	// Still the five entries from above: asking for Gamma again neither restarts it nor calls the
	// listener again.
	EXPECT_EQ(Events().size(), 5u);

	FCoreDelegates::OnAllModuleLoadingPhasesComplete.Remove(Counter);
}

TEST_F(ModuleManagerTest, ShutdownAllModulesRunsInReverseStartOrderSoDependenciesOutliveUsers)
{
	ASSERT_TRUE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("QelTestListener"), TEXT("QelTestBeta"), TEXT("QelTestGamma")}));
	// Drops the start-up entries so that the comparison below sees shutdown alone.
	Events().clear();
	Manager.ShutdownAllModules();
	// Order follows completed start-ups, not requests. Alpha finished inside Beta's start-up,
	// giving Listener, Alpha, Beta, Gamma; reversed, Beta shuts down while Alpha is still loaded.
	EXPECT_EQ(Events(), (FEvents{"Gamma-", "Beta- (Alpha still loaded)", "Alpha-", "Listener-"}));
	for (const TCHAR* Name : {TEXT("QelTestAlpha"), TEXT("QelTestBeta"), TEXT("QelTestGamma"), TEXT("QelTestListener")})
	{
		EXPECT_FALSE(Manager.IsModuleLoaded(Name));
	}
	// Shutdown also resets the completed state, which is what lets a later start-up broadcast
	// again.
	EXPECT_FALSE(Manager.HasCompletedLoadingPhases());
}

TEST_F(ModuleManagerTest, StartingAgainAfterShutdownBroadcastsAgain)
{
	ASSERT_TRUE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("QelTestListener")}));
	Manager.ShutdownAllModules();
	Events().clear();
	ASSERT_TRUE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("QelTestListener")}));
	// Only Listener was requested this time, so Gamma is reported missing.
	EXPECT_EQ(Events(), (FEvents{"Listener+", "Listener: all loaded (Gamma missing)"}));
}

TEST_F(ModuleManagerTest, ModuleThatIsNotCompiledInCannotBeLoaded)
{
	EXPECT_FALSE(Manager.ModuleExists(TEXT("LevelEditor")));
	EXPECT_EQ(Manager.LoadModule(TEXT("LevelEditor")), nullptr);
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("LevelEditor")));
	EXPECT_EQ(FModuleManager::GetModulePtr<IModuleInterface>(TEXT("LevelEditor")), nullptr);

	// The host's start-up still loads the rest and still completes.
	EXPECT_FALSE(Manager.LoadModulesAndCompleteLoadingPhases({TEXT("LevelEditor"), TEXT("QelTestListener")}));
	EXPECT_TRUE(Manager.IsModuleLoaded(TEXT("QelTestListener")));
	// The false result above reports the one name that failed; it does not mean that start-up
	// stopped there.
	EXPECT_EQ(Events(), (FEvents{"Listener+", "Listener: all loaded (Gamma missing)"}));
}

TEST_F(ModuleManagerTest, LoadingIsByNameIgnoringCaseAndHappensOnce)
{
	EXPECT_TRUE(Manager.ModuleExists(TEXT("qeltestgamma")));
	IModuleInterface* First = Manager.LoadModule(TEXT("QelTestGamma"));
	IModuleInterface* Second = Manager.LoadModule(TEXT("QELTESTGAMMA"));
	EXPECT_NE(First, nullptr);
	EXPECT_EQ(First, Second);
	EXPECT_EQ(FModuleManager::GetModulePtr<FQelTestGammaModule>(TEXT("QelTestGamma")), First);
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<FQelTestGammaModule>(TEXT("QelTestGamma")), First);
	// One start-up entry after four accesses in two spellings shows that a single instance served
	// them all.
	EXPECT_EQ(Events(), (FEvents{"Gamma+"}));
}

TEST_F(ModuleManagerTest, ModuleCountsAsLoadedDuringItsOwnStartup)
{
	// The reference belongs to the manager and is valid only while the module stays loaded, so it
	// is read before TearDown shuts everything down.
	FQelTestBetaModule& Beta = FModuleManager::LoadModuleChecked<FQelTestBetaModule>(TEXT("QelTestBeta"));
	EXPECT_TRUE(Beta.bLoadedDuringOwnStartup);
}

TEST_F(ModuleManagerTest, UnloadShutsTheModuleDownOnce)
{
	ASSERT_NE(Manager.LoadModule(TEXT("QelTestGamma")), nullptr);
	EXPECT_TRUE(Manager.UnloadModule(TEXT("QelTestGamma")));
	EXPECT_FALSE(Manager.UnloadModule(TEXT("QelTestGamma")));
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("QelTestGamma")));
	Manager.ShutdownAllModules();
	// A single "Gamma-" shows that neither the second unload nor the full shutdown reached the
	// module again.
	EXPECT_EQ(Events(), (FEvents{"Gamma+", "Gamma-"}));
}
