/*
 * Checks the cached list of console variables from building it to resolving single entries. Get
 * collects the registered variables with their flags and, for untouched floats, their constructor
 * value, and puts the studio's own first; Resolve later fills in an entry's origin, category,
 * declared state and configured default. The list is static state shared by all tests, so the
 * fixture drops it before and after each one. Within a test, variables and declarations have to be
 * in place before Get, since a built list does not change until it is invalidated or asked for
 * with another registry.
 */
#include "RegistryTestSupport.h"

#include "Misc/ConfigCacheIni.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "ScopedConfigSystem.h"

#include <initializer_list>
#include <string>

using namespace RegistryTest;

namespace
{
	using FEntries = TArray<FQel_ConsoleVariableEntry>;

	// Comparisons go through names so that a failure prints a readable category instead of a bare
	// number.
	std::string CategoryName(EQel_ConsoleStateCategory Category)
	{
		switch (Category)
		{
		case EQel_ConsoleStateCategory::Gameplay: return "Gameplay";
		case EQel_ConsoleStateCategory::DebugTools: return "DebugTools";
		case EQel_ConsoleStateCategory::Rendering: return "Rendering";
		case EQel_ConsoleStateCategory::Scalability: return "Scalability";
		case EQel_ConsoleStateCategory::Audio: return "Audio";
		case EQel_ConsoleStateCategory::Networking: return "Networking";
		case EQel_ConsoleStateCategory::Other: return "Other";
		}
		// Reached only by a value outside the listed categories, which then still shows up in the
		// failure text.
		return "category " + std::to_string(static_cast<int>(Category));
	}

	std::string OriginName(EQel_ConsoleOrigin Origin)
	{
		return Origin == EQel_ConsoleOrigin::Project ? "Project" : Origin == EQel_ConsoleOrigin::Unreal ? "Unreal" : "origin " + std::to_string(static_cast<int>(Origin));
	}

	// The entry of that exact name, or null.
	FQel_ConsoleVariableEntry* FindEntry(FEntries& Entries, const TCHAR* Name)
	{
		// The result points into the array, so it is valid only while the caller holds the
		// inventory and the array is not resized.
		for (FQel_ConsoleVariableEntry& Entry : Entries)
		{
			// FString's own == ignores case. The exact comparison also checks that the inventory
			// keeps a name as it was registered.
			if (Entry.Name.Equals(Name, ESearchCase::CaseSensitive))
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	// Matches like FindEntry but gives the position, which the ordering checks need.
	int32 IndexOf(const FEntries& Entries, const TCHAR* Name)
	{
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			if (Entries[Index].Name.Equals(Name, ESearchCase::CaseSensitive))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	// Every entry named in Firsts comes before every entry named in Lasts (the order inside each group is
	// the partition's own).
	void ExpectEveryBefore(const FEntries& Entries, std::initializer_list<const TCHAR*> Firsts, std::initializer_list<const TCHAR*> Lasts)
	{
		for (const TCHAR* First : Firsts)
		{
			const int32 FirstIndex = IndexOf(Entries, First);
			// A missing name has to stop the check here: INDEX_NONE is -1 and would pass as coming
			// before everything. The assertion leaves only this helper, so the calling test goes
			// on.
			ASSERT_NE(FirstIndex, INDEX_NONE) << FString(First).ToUtf8();
			for (const TCHAR* Last : Lasts)
			{
				const int32 LastIndex = IndexOf(Entries, Last);
				ASSERT_NE(LastIndex, INDEX_NONE) << FString(Last).ToUtf8();
				EXPECT_LT(FirstIndex, LastIndex) << FString(First).ToUtf8() << " comes after " << FString(Last).ToUtf8();
			}
		}
	}

	// A clean registry and no cached inventory around each test; the console objects a test adds go with it.
	class CVarInventory : public FRegistryTest
	{
	protected:
		void SetUp() override
		{
			FRegistryTest::SetUp();
			// The cache outlives a single test, so a list built by an earlier one could otherwise
			// be returned here without the variables this test adds.
			FQel_ConsoleCVarInventory::Invalidate();
		}

		void TearDown() override
		{
			// Dropped before the base class cleans up, so that no list describing this test's
			// variables is left behind for later code.
			FQel_ConsoleCVarInventory::Invalidate();
			FRegistryTest::TearDown();
		}

		template <typename T>
		IConsoleVariable* AddFlaggedVariable(const TCHAR* Name, T Value, uint32 Flags)
		{
			// Noted by name for the fixture's cleanup; a variable registered without this would
			// stay in the global console manager.
			OwnConsoleObjects.Add(Name);
			return IConsoleManager::Get().RegisterConsoleVariable(Name, Value, TEXT("A variable of the test."), Flags);
		}

		// A registry whose one definition class declares what Declare does.
		static UQel_ConsoleRegistry* Declare(std::function<void(UQel_ConsoleRegistry*)> Declarations)
		{
			// The callback is captured by value because it runs later, during Rediscover, and the
			// stored definition may outlast this call.
			Definitions(TEXT("CVarInventoryDefinitions"), [Declarations](const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry* Registry) { Declarations(Registry); });
			UQel_ConsoleRegistry* Registry = Rediscover();
			// EXPECT is used because ASSERT cannot leave a function that returns a value. A faulty
			// declaration is reported here, and the test still gets its registry.
			EXPECT_TRUE(Errors(Registry).empty());
			return Registry;
		}

		// The named entry of a freshly built inventory, resolved.
		static FQel_ConsoleVariableMeta ResolveFresh(UQel_ConsoleRegistry* Registry, const TCHAR* Name)
		{
			// Without this the cached list could be returned, with the entry already resolved from
			// older input.
			FQel_ConsoleCVarInventory::Invalidate();
			TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(Registry);
			FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, Name);
			if (!Entry)
			{
				// As in Declare, a function with a result cannot use ASSERT, so the failure is
				// recorded and an empty block returned.
				ADD_FAILURE() << "no entry " << FString(Name).ToUtf8();
				return {};
			}
			// Returned as a copy, because the entry that holds the resolved block may go away with
			// Entries when this function ends.
			return FQel_ConsoleCVarInventory::Resolve(*Entry, Registry);
		}
	};
}

// A scalability flag decides before the name is looked at. Otherwise prefixes are compared without
// regard to case and the narrower ones must win: "p.NetShowCorrections" is Networking while
// "p.Gravity" falls to the general "p." and is Gameplay. The dot is part of the prefix, so "pw"
// alone matches nothing. Anyone reordering the prefixes should expect the "p." and "pw." cases to
// fail first.
TEST(CVarCategory, TheFirstMatchingNamePrefixGivesTheCategoryUnlessAScalabilityFlagIsSet)
{
	using C = EQel_ConsoleStateCategory;
	struct FCase
	{
		const TCHAR* Name;
		// The raw flag word, which may hold feature flags and the set-by value together, as a real
		// variable's does.
		uint32 Flags;
		C Expected;
	};
	const FCase Cases[] = {
		{TEXT("r.Shadow.Quality"), 0, C::Rendering},
		{TEXT("r.Shadow.Quality"), ECVF_Scalability, C::Scalability},
		{TEXT("au.Reverb"), ECVF_ScalabilityGroup, C::Scalability},
		{TEXT("CVarInv.NoPrefix"), ECVF_Scalability, C::Scalability},
		// Other feature flags and the set-by byte do not count.
		{TEXT("r.Shadow.Quality"), ECVF_Cheat | ECVF_ReadOnly | ECVF_SetByConsole, C::Rendering},
		{TEXT("R.ScreenPercentage"), 0, C::Rendering},
		{TEXT("p.NetShowCorrections"), 0, C::Networking},
		{TEXT("P.NETSHOWCORRECTIONS"), 0, C::Networking},
		{TEXT("p.Gravity"), 0, C::Gameplay},
		{TEXT("pw.DebugHitboxes"), 0, C::DebugTools},
		{TEXT("pw.debug.console.toggle"), 0, C::DebugTools},
		{TEXT("pw.Player.MoveSpeed"), 0, C::Gameplay},
		{TEXT("pw.MaterialQuality"), 0, C::Rendering},
		{TEXT("pw.Render.OutlineEnemies"), 0, C::Rendering},
		{TEXT("pw.Audio.MusicVolume"), 0, C::Audio},
		{TEXT("pw.Net.SimulatedLatencyMs"), 0, C::Networking},
		{TEXT("sg.ShadowQuality"), 0, C::Scalability},
		{TEXT("t.MaxFPS"), 0, C::Scalability},
		{TEXT("ShowFlag.Bounds"), 0, C::Rendering},
		{TEXT("Audio.Enabled"), 0, C::Audio},
		{TEXT("net.MaxRepArraySize"), 0, C::Networking},
		{TEXT("gc.TimeBetweenPurgingPendingKillObjects"), 0, C::Scalability},
		{TEXT("s.AsyncLoadingTimeLimit"), 0, C::Scalability},
		{TEXT("Slate.ShowBatching"), 0, C::DebugTools},
		{TEXT("Gizmos.Scale"), 0, C::DebugTools},
		{TEXT("ld.Enabled"), 0, C::Rendering},
		{TEXT("Drone.Speed"), 0, C::Gameplay},
		{TEXT("Locations.Show"), 0, C::Gameplay},
		{TEXT("Qel.FogOfWar.Enabled"), 0, C::Gameplay},
		{TEXT("Qel.Campsite.Radius"), 0, C::Gameplay},
		{TEXT("ai.Debug"), 0, C::Gameplay},
		{TEXT("AbilitySystem.DebugAttributes"), 0, C::Gameplay},
		{TEXT("Gameplay.Tags"), 0, C::Gameplay},
		// No row matches: a prefix is only that, dots included.
		{TEXT("Qel.Sample.Greeting"), 0, C::Other},
		{TEXT("rendering.Foo"), 0, C::Other},
		{TEXT("x.r.Foo"), 0, C::Other},
		{TEXT("pw"), 0, C::Other},
		{TEXT("r"), 0, C::Other},
		{TEXT(""), 0, C::Other},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(CategoryName(QelConsole::StateCategoryForName(Case.Name, Case.Flags)), CategoryName(Case.Expected))
			<< FString(Case.Name).ToUtf8() << " flags " << Case.Flags;
	}
}

TEST_F(CVarInventory, HoldsEveryRegisteredVariableButNoUnregisteredOneAndNoCommand)
{
	IConsoleVariable* Kept = AddFlaggedVariable(TEXT("CVarInv.Kept"), 3, ECVF_Cheat);
	IConsoleVariable* Gone = AddVariable(TEXT("CVarInv.Gone"), 1);
	AddCommand(TEXT("CVarInv.Command"));
	ASSERT_TRUE(Kept && Gone);
	// The second argument keeps the variable's state: the object stays with the manager and is
	// only marked as unregistered, which the two assertions below confirm.
	IConsoleManager::Get().UnregisterConsoleObject(Gone, true);
	// The manager still enumerates the unregistered variable: the inventory must leave it out itself.
	ASSERT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("CVarInv.Gone")), Gone);
	// Without this flag the test would prove nothing about how unregistered variables are left
	// out.
	ASSERT_TRUE(Gone->TestFlags(ECVF_Unregistered));

	TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(nullptr);

	const FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, TEXT("CVarInv.Kept"));
	ASSERT_NE(Entry, nullptr);
	// A variable set only by its constructor has a set-by value of 0, so the whole word equals the
	// one flag given.
	EXPECT_EQ(Entry->Flags, static_cast<uint32>(ECVF_Cheat));
	// Building the list does not resolve anything; the block stays unset until Resolve is called
	// for the entry.
	EXPECT_FALSE(Entry->Meta.IsSet());
	EXPECT_EQ(IndexOf(*Entries, TEXT("CVarInv.Gone")), INDEX_NONE);
	EXPECT_EQ(IndexOf(*Entries, TEXT("CVarInv.Command")), INDEX_NONE);
	// Goes over the engine's variables as well, not just those this test added.
	for (const FQel_ConsoleVariableEntry& Each : *Entries)
	{
		EXPECT_EQ(Each.Flags & ECVF_Unregistered, 0u) << Each.Name.ToUtf8();
	}
}

// A constructor value is kept when the variable is a float and its set-by value is still the
// constructor's. Feature flags do not matter, as the Flagged case shows, and neither does text
// that looks like a number: "1.5" in a string variable gives none.
TEST_F(CVarInventory, KeepsTheConstructorValueOnlyOfFloatVariablesThatNothingElseHasSet)
{
	struct FCase
	{
		const TCHAR* Name;
		IConsoleVariable* Variable;
		// Unset means that the entry must hold no constructor value at all, which is different
		// from holding 0.
		TOptional<float> Expected;
	};
	IConsoleVariable* FromIni = AddVariable(TEXT("CVarInv.Float.FromIni"), 0.5f);
	IConsoleVariable* FromCommandLine = AddVariable(TEXT("CVarInv.Float.FromCommandLine"), 0.5f);
	IConsoleVariable* FromScalability = AddVariable(TEXT("CVarInv.Float.FromScalability"), 0.5f);
	// The sets must come before Get, which records the flags as they are at that time.
	FromIni->Set(TEXT("2"), ECVF_SetByConsoleVariablesIni);
	FromCommandLine->Set(2.0f, ECVF_SetByCommandline);
	// The lowest set-by of all is a set all the same.
	FromScalability->Set(0.5f, ECVF_SetByScalability);
	// FromScalability was set to the 0.5 it already had. Its value is unchanged, so only a check
	// of the set-by value can tell that it was touched.
	const FCase Cases[] = {
		{TEXT("CVarInv.Float.Untouched"), AddVariable(TEXT("CVarInv.Float.Untouched"), 0.25f), 0.25f},
		{TEXT("CVarInv.Float.Flagged"), AddFlaggedVariable(TEXT("CVarInv.Float.Flagged"), 0.75f, ECVF_Scalability | ECVF_Cheat | ECVF_RenderThreadSafe), 0.75f},
		{TEXT("CVarInv.Float.FromIni"), FromIni, {}},
		{TEXT("CVarInv.Float.FromCommandLine"), FromCommandLine, {}},
		{TEXT("CVarInv.Float.FromScalability"), FromScalability, {}},
		{TEXT("CVarInv.Int"), AddVariable(TEXT("CVarInv.Int"), 4), {}},
		{TEXT("CVarInv.Bool"), AddVariable(TEXT("CVarInv.Bool"), true), {}},
		{TEXT("CVarInv.Text"), AddVariable(TEXT("CVarInv.Text"), TEXT("1.5")), {}},
	};

	TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(nullptr);

	for (const FCase& Case : Cases)
	{
		ASSERT_NE(Case.Variable, nullptr) << FString(Case.Name).ToUtf8();
		const FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, Case.Name);
		ASSERT_NE(Entry, nullptr) << FString(Case.Name).ToUtf8();
		// The complete word is compared, set-by value included, so the entry has to copy the flags
		// unmasked.
		EXPECT_EQ(Entry->Flags, static_cast<uint32>(Case.Variable->GetFlags())) << FString(Case.Name).ToUtf8();
		EXPECT_EQ(Entry->ConstructorValue.IsSet(), Case.Expected.IsSet()) << FString(Case.Name).ToUtf8();
		// Reading an unset optional is an error, so the values are compared only when both are
		// there; a mismatch has already been reported above.
		if (Entry->ConstructorValue.IsSet() && Case.Expected.IsSet())
		{
			// 0.25 and 0.75 have exact float forms, so plain equality is enough.
			EXPECT_EQ(*Entry->ConstructorValue, *Case.Expected) << FString(Case.Name).ToUtf8();
		}
	}
}

// An explicit origin in a declaration decides first, then the project's table of names, and what
// is left counts as the engine's. Only the two groups are compared, not the order within them.
TEST_F(CVarInventory, PutsTheStudioAuthoredVariablesFirst)
{
	// Engine variables registered first, so that the studio's must be moved ahead of them.
	AddVariable(TEXT("CVarInv.EngineA"), 1);
	AddVariable(TEXT("CVarInv.EngineB"), 1.0f);
	// In the project's own table, but declared as the engine's: the explicit origin wins.
	AddVariable(TEXT("pw.audio.musicvolume"), 1.0f);
	// Declared by a script class without an explicit origin: the declaring class does not count here.
	AddVariable(TEXT("CVarInv.DeclaredNoOrigin"), 1);
	AddVariable(TEXT("pw.match.roundseconds"), 60);
	AddVariable(TEXT("CVarInv.DeclaredProject"), 1);
	// The declarations are made after the variables are registered and before Get, which reads
	// both.
	UQel_ConsoleRegistry* Registry = Declare([](UQel_ConsoleRegistry* Registry)
		{
			Registry->DescribeConsole(TEXT("pw.audio.musicvolume"))->Origin(EQel_ConsoleOrigin::Unreal);
			Registry->DescribeConsole(TEXT("CVarInv.DeclaredNoOrigin"));
			Registry->DescribeConsole(TEXT("CVarInv.DeclaredProject"))->Origin(EQel_ConsoleOrigin::Project);
		});
	// If the declaration were not found, the ordering check below would fail for a reason that has
	// nothing to do with the order.
	ASSERT_NE(Registry->Find(TEXT("CVarInv.DeclaredProject")), nullptr);

	// The temporary reference returned by Get lives until the end of the statement, so the list
	// cannot go away while it is being checked.
	ExpectEveryBefore(*FQel_ConsoleCVarInventory::Get(Registry),
		{TEXT("pw.match.roundseconds"), TEXT("CVarInv.DeclaredProject")},
		{TEXT("CVarInv.EngineA"), TEXT("CVarInv.EngineB"), TEXT("pw.audio.musicvolume"), TEXT("CVarInv.DeclaredNoOrigin")});

	// Without a registry only the project's table of names decides.
	FQel_ConsoleCVarInventory::Invalidate();
	// With no declarations to read, two variables change sides: "pw.audio.musicvolume" loses its
	// engine origin and is first by the table, and "CVarInv.DeclaredProject" loses its project
	// origin and falls back to the rest.
	ExpectEveryBefore(*FQel_ConsoleCVarInventory::Get(nullptr),
		{TEXT("pw.match.roundseconds"), TEXT("pw.audio.musicvolume")},
		{TEXT("CVarInv.EngineA"), TEXT("CVarInv.DeclaredProject")});
}

// The cache has one key, the registry, and one way to be dropped by hand, Invalidate. Identity is
// checked by comparing the addresses of the arrays.
TEST_F(CVarInventory, IsBuiltOncePerRegistryUntilInvalidated)
{
	UQel_ConsoleRegistry* First = Rediscover();
	TSharedRef<FEntries> Built = FQel_ConsoleCVarInventory::Get(First);
	EXPECT_EQ(&FQel_ConsoleCVarInventory::Get(First).Get(), &Built.Get());

	// Registered after the build: seen only by the next one.
	AddVariable(TEXT("CVarInv.Late"), 1);
	// The same registry gives the same list, however much the console manager has changed since.
	EXPECT_EQ(IndexOf(*FQel_ConsoleCVarInventory::Get(First), TEXT("CVarInv.Late")), INDEX_NONE);

	FQel_ConsoleCVarInventory::Invalidate();
	TSharedRef<FEntries> Rebuilt = FQel_ConsoleCVarInventory::Get(First);
	// Built is still held, so its memory cannot be reused; a different address therefore means a
	// new array.
	EXPECT_NE(&Rebuilt.Get(), &Built.Get());
	EXPECT_NE(IndexOf(*Rebuilt, TEXT("CVarInv.Late")), INDEX_NONE);
	// A caller that still holds the replaced inventory keeps it whole.
	EXPECT_EQ(IndexOf(*Built, TEXT("CVarInv.Late")), INDEX_NONE);
	// Guards the check above, which an emptied list would pass as well.
	EXPECT_FALSE(Built->IsEmpty());

	// A definition rebuild is a new registry, hence a new inventory.
	UQel_ConsoleRegistry* Second = Rediscover();
	// First is compared only as an address here. A rebuild has to give another object, or the next
	// check would be about the wrong thing.
	ASSERT_NE(Second, First);
	TSharedRef<FEntries> ForSecond = FQel_ConsoleCVarInventory::Get(Second);
	EXPECT_NE(&ForSecond.Get(), &Rebuilt.Get());
	EXPECT_EQ(&FQel_ConsoleCVarInventory::Get(Second).Get(), &ForSecond.Get());

	// Once its registry is gone, the inventory serves a caller that has none.
	const TWeakObjectPtr<UQel_ConsoleRegistry> WeakSecond = Second;
	// From here on Second must not be used, as its object is about to be collected; only the weak
	// pointer may be asked about it.
	QelConsole::ResetDefinitions();
	CollectGarbage();
	ASSERT_FALSE(WeakSecond.IsValid());
	// No Invalidate comes in between, so the list built for the lost registry is handed out as it
	// is, not built again.
	EXPECT_EQ(&FQel_ConsoleCVarInventory::Get(nullptr).Get(), &ForSecond.Get());
	// A new registry still gets its own list, even after the old one has been served to a caller
	// without a registry.
	EXPECT_NE(&FQel_ConsoleCVarInventory::Get(Rediscover()).Get(), &ForSecond.Get());
}

// Origin and category are found independently. "pw.net.simulatedlatencyms" is declared as the
// engine's and is still Networking by its name, and "au.CVarInv.Declared" is the project's and
// still Audio. A declaration without an origin, such as "CVarInv.DeclaredNoOrigin", leaves the
// variable with the engine.
TEST_F(CVarInventory, ResolveGivesTheOriginAndTheCategory)
{
	struct FCase
	{
		const TCHAR* Name;
		EQel_ConsoleOrigin Origin;
		EQel_ConsoleStateCategory Category;
	};
	AddVariable(TEXT("pw.match.roundseconds"), 60);
	// The name alone would give Rendering; the flag makes it Scalability.
	AddFlaggedVariable(TEXT("r.CVarInv.Sharpen"), 1.0f, ECVF_Scalability);
	AddVariable(TEXT("CVarInv.Unknown"), 1);
	AddVariable(TEXT("pw.net.simulatedlatencyms"), 0);
	AddVariable(TEXT("au.CVarInv.Declared"), 1);
	AddVariable(TEXT("CVarInv.DeclaredNoOrigin"), 1);
	UQel_ConsoleRegistry* Registry = Declare([](UQel_ConsoleRegistry* Registry)
		{
			Registry->DescribeConsole(TEXT("pw.net.simulatedlatencyms"))->Origin(EQel_ConsoleOrigin::Unreal);
			Registry->DescribeConsole(TEXT("au.CVarInv.Declared"))->Origin(EQel_ConsoleOrigin::Project);
			Registry->DescribeConsole(TEXT("CVarInv.DeclaredNoOrigin"));
		});
	const FCase Cases[] = {
		{TEXT("pw.match.roundseconds"), EQel_ConsoleOrigin::Project, EQel_ConsoleStateCategory::Gameplay},
		{TEXT("r.CVarInv.Sharpen"), EQel_ConsoleOrigin::Unreal, EQel_ConsoleStateCategory::Scalability},
		{TEXT("CVarInv.Unknown"), EQel_ConsoleOrigin::Unreal, EQel_ConsoleStateCategory::Other},
		{TEXT("pw.net.simulatedlatencyms"), EQel_ConsoleOrigin::Unreal, EQel_ConsoleStateCategory::Networking},
		{TEXT("au.CVarInv.Declared"), EQel_ConsoleOrigin::Project, EQel_ConsoleStateCategory::Audio},
		{TEXT("CVarInv.DeclaredNoOrigin"), EQel_ConsoleOrigin::Unreal, EQel_ConsoleStateCategory::Other},
	};

	TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(Registry);
	for (const FCase& Case : Cases)
	{
		FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, Case.Name);
		ASSERT_NE(Entry, nullptr) << FString(Case.Name).ToUtf8();
		// Bound by reference because the block is stored in the entry, which the last check of the
		// loop confirms.
		const FQel_ConsoleVariableMeta& Meta = FQel_ConsoleCVarInventory::Resolve(*Entry, Registry);
		EXPECT_EQ(OriginName(Meta.Origin), OriginName(Case.Origin)) << FString(Case.Name).ToUtf8();
		EXPECT_EQ(CategoryName(Meta.Category), CategoryName(Case.Category)) << FString(Case.Name).ToUtf8();
		// No declaration here has a state and no configuration value is given for these names, so
		// both parts stay empty.
		EXPECT_EQ(Meta.State.Get(), nullptr) << FString(Case.Name).ToUtf8();
		EXPECT_FALSE(Meta.ConfigDefault.IsSet()) << FString(Case.Name).ToUtf8();
		EXPECT_TRUE(Entry->Meta.IsSet()) << FString(Case.Name).ToUtf8();
	}
}

// States are searched from the last to the first for one that is valid and of the CVar kind. The
// category comes from that state alone, or from the name when it has none; "r." then gives
// Rendering. An invalid declaration offers no state at all.
TEST_F(CVarInventory, ResolveTakesTheLastValidCVarStateOfAValidDeclaration)
{
	AddVariable(TEXT("r.CVarInv.Stacked"), 1.0f);
	struct FCase
	{
		const char* What;
		std::function<void(UQel_ConsoleCommandBuilder*)> Change;
		// Index into the declaration's states, or INDEX_NONE when no state may be taken.
		int32 ExpectedState;
		EQel_ConsoleStateCategory ExpectedCategory;
	};
	const FCase Cases[] = {
		{"as declared", [](UQel_ConsoleCommandBuilder*) {}, 1, EQel_ConsoleStateCategory::Audio},
		{"the last state without a category", [](UQel_ConsoleCommandBuilder* Command)
			{
				// The first state gets a category that must not be used: the last state is still
				// the one chosen, and its missing category falls back to the name, not to the
				// state before it.
				Command->States[0]->StateCategory = EQel_ConsoleStateCategory::Networking;
				Command->States[1]->StateCategory.Reset();
			},
			1, EQel_ConsoleStateCategory::Rendering},
		{"the last state invalid", [](UQel_ConsoleCommandBuilder* Command) { Command->States[1]->bValid = false; }, 0, EQel_ConsoleStateCategory::Rendering},
		{"the last state not a CVar state", [](UQel_ConsoleCommandBuilder* Command) { Command->States[1]->Kind = EQel_ConsoleStateKind::Number; }, 0, EQel_ConsoleStateCategory::Rendering},
		{"the declaration invalid", [](UQel_ConsoleCommandBuilder* Command) { Command->bInvalid = true; }, INDEX_NONE, EQel_ConsoleStateCategory::Rendering},
	};
	for (const FCase& Case : Cases)
	{
		// Declared anew in each pass, because Change alters the builder and would otherwise carry
		// over into the next case.
		UQel_ConsoleRegistry* Registry = Declare([](UQel_ConsoleRegistry* Registry)
			{
				Registry->DescribeConsole(TEXT("r.CVarInv.Stacked"))
					->State(UQel_ConsoleState::CVar())
					->State(UQel_ConsoleState::CVar()->Category(EQel_ConsoleStateCategory::Audio));
			});
		UQel_ConsoleCommandBuilder* Command = Registry->Find(TEXT("r.CVarInv.Stacked"));
		ASSERT_NE(Command, nullptr);
		// The cases index both states, so their number has to be certain before Change runs.
		ASSERT_EQ(Command->States.Num(), 2);
		// Altered before the entry is resolved, since a resolved entry no longer looks at its
		// declaration.
		Case.Change(Command);

		const FQel_ConsoleVariableMeta Meta = ResolveFresh(Registry, TEXT("r.CVarInv.Stacked"));

		const UQel_ConsoleStateBuilder* Expected = Case.ExpectedState == INDEX_NONE ? nullptr : Command->States[Case.ExpectedState].Get();
		// Compares the address of the state, so picking the wrong one of the two fails even where
		// both would give the same category.
		EXPECT_EQ(Meta.State.Get(), Expected) << Case.What;
		EXPECT_EQ(CategoryName(Meta.Category), CategoryName(Case.ExpectedCategory)) << Case.What;
	}
}

TEST_F(CVarInventory, ResolveReadsTheConfigDefaultFromTheEngineConsoleVariablesSection)
{
	// Redirects the configuration for this test only, so the values written below do not reach the
	// real settings.
	FScopedConfigSystem Config;
	ASSERT_TRUE(Config.IsValid());
	ASSERT_TRUE(FScopedConfigSystem::WriteAndReload(GEngineIni,
		"[ConsoleVariables]\n"
		"r.cvarinv.fromini=0.5\n"
		"CVarInv.Empty=\n"
		"[SystemSettings]\n"
		"CVarInv.OtherSection=3\n"));
	// The right section and a real value, but in the game's file and not the engine's, so it must
	// not be found.
	GConfig->SetString(TEXT("ConsoleVariables"), TEXT("CVarInv.InGameIni"), TEXT("7"), GGameIni);
	struct FCase
	{
		const TCHAR* Name;
		// Unset means that there is no such key, while an empty string means a key with nothing
		// after the equals sign. Resolve has to keep the two apart.
		TOptional<FString> Expected;
	};
	const FCase Cases[] = {
		// Keys ignore case, as the engine's configuration does.
		{TEXT("r.CVarInv.FromIni"), FString(TEXT("0.5"))},
		{TEXT("CVarInv.Empty"), FString()},
		{TEXT("CVarInv.OtherSection"), {}},
		{TEXT("CVarInv.InGameIni"), {}},
	};
	for (const FCase& Case : Cases)
	{
		AddVariable(Case.Name, 1.0f);
	}

	TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(nullptr);
	for (const FCase& Case : Cases)
	{
		FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, Case.Name);
		ASSERT_NE(Entry, nullptr) << FString(Case.Name).ToUtf8();
		// Copied out of the entry's block. No registry is needed, as the configured default
		// depends only on the name and the engine's configuration.
		const TOptional<FString> Value = FQel_ConsoleCVarInventory::Resolve(*Entry, nullptr).ConfigDefault;
		EXPECT_EQ(Value.IsSet(), Case.Expected.IsSet()) << FString(Case.Name).ToUtf8();
		if (Value.IsSet() && Case.Expected.IsSet())
		{
			EXPECT_EQ(*Value, *Case.Expected) << FString(Case.Name).ToUtf8();
		}
	}
}

// The first Resolve fixes the block for as long as its entry lives; only a new inventory looks at
// the inputs again.
TEST_F(CVarInventory, ResolveHappensOnceAndARebuiltInventoryResolvesAgain)
{
	FScopedConfigSystem Config;
	ASSERT_TRUE(Config.IsValid());
	// Set in memory only, which is enough because Resolve reads the loaded configuration.
	GConfig->SetString(TEXT("ConsoleVariables"), TEXT("r.CVarInv.Once"), TEXT("2"), GEngineIni);
	AddVariable(TEXT("r.CVarInv.Once"), 1.0f);
	UQel_ConsoleRegistry* Registry = Declare([](UQel_ConsoleRegistry* Registry)
		{
			Registry->DescribeConsole(TEXT("r.CVarInv.Once"))->Origin(EQel_ConsoleOrigin::Project)->State(UQel_ConsoleState::CVar()->Category(EQel_ConsoleStateCategory::Audio));
		});
	UQel_ConsoleCommandBuilder* Command = Registry->Find(TEXT("r.CVarInv.Once"));
	ASSERT_NE(Command, nullptr);

	TSharedRef<FEntries> Entries = FQel_ConsoleCVarInventory::Get(Registry);
	FQel_ConsoleVariableEntry* Entry = FindEntry(*Entries, TEXT("r.CVarInv.Once"));
	ASSERT_NE(Entry, nullptr);
	// The address is kept so that the second call can be shown to return the same block and not an
	// equal one.
	const FQel_ConsoleVariableMeta* First = &FQel_ConsoleCVarInventory::Resolve(*Entry, Registry);

	// Every input changes; the resolved block does not.
	Command->CommandOrigin = EQel_ConsoleOrigin::Unreal;
	Command->States[0]->StateCategory = EQel_ConsoleStateCategory::Networking;
	GConfig->SetString(TEXT("ConsoleVariables"), TEXT("r.CVarInv.Once"), TEXT("3"), GEngineIni);
	const FQel_ConsoleVariableMeta& Again = FQel_ConsoleCVarInventory::Resolve(*Entry, Registry);
	// The stored answers remain Project, Audio and "2", although the inputs now say Unreal,
	// Networking and "3".
	EXPECT_EQ(&Again, First);
	EXPECT_EQ(OriginName(Again.Origin), "Project");
	EXPECT_EQ(CategoryName(Again.Category), "Audio");
	ASSERT_TRUE(Again.ConfigDefault.IsSet());
	EXPECT_EQ(*Again.ConfigDefault, FString(TEXT("2")));
	// The block refers to the live state object, whose category has just been changed. The
	// category in the block is a copy taken when it was resolved, so the two can differ.
	EXPECT_EQ(Again.State.Get(), Command->States[0].Get());

	// ResolveFresh drops the cached list, but Entries still holds the old one, so Entry and Again
	// remain valid. The new entry has no block yet and reads all three changed inputs.
	const FQel_ConsoleVariableMeta Fresh = ResolveFresh(Registry, TEXT("r.CVarInv.Once"));
	EXPECT_EQ(OriginName(Fresh.Origin), "Unreal");
	EXPECT_EQ(CategoryName(Fresh.Category), "Networking");
	ASSERT_TRUE(Fresh.ConfigDefault.IsSet());
	EXPECT_EQ(*Fresh.ConfigDefault, FString(TEXT("3")));
}
