/*
 * Tests both halves of a state declaration: the context into which a reader reports a value, and
 * the builder that describes a state. A context holds the value as text together with its kind and
 * availability, and each report overwrites part of that, so the tests also check what a call
 * leaves alone. Builders come from the UQel_ConsoleState factories and are then changed through
 * chained setters. The last test needs a running game, because the context finds its world through
 * a player.
 */
#include "Qel_ConsoleState.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleStateContext.h"

#include "EngineTypePrinters.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Host/QelGameHost.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
	constexpr double Infinity = std::numeric_limits<double>::infinity();
	constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

	// A context as the sampler leaves it before a reader call.
	UQel_ConsoleStateContext* PresetContext()
	{
		UQel_ConsoleStateContext* Context = NewObject<UQel_ConsoleStateContext>();
		Context->Value = TEXT("No state was returned by the reader.");
		return Context;
	}
}

TEST(StateDeclarations, TheContextReportsWhatTheReaderSays)
{
	// Longer than the 160 characters that a context keeps, so the two long cases show the cut.
	const FString Long = FString::ChrN(200, TEXT('x'));
	struct FCase
	{
		const char* Name;
		std::function<void(UQel_ConsoleStateContext&)> Report;
		FString Value;
		EQel_ConsoleStateKind Kind;
		bool bAvailable;
	};
	// Numbers are written in plain decimals: 2.0 keeps its ".0" and 1e-7 becomes "0.0000001" with
	// no exponent. A number that is not finite still has the kind Number and a text, but counts as
	// unavailable. Empty text, in contrast, is an available value.
	const FCase Cases[] = {
		{"true", [](auto& C) { C.Boolean(true); }, TEXT("true"), EQel_ConsoleStateKind::Boolean, true},
		{"false", [](auto& C) { C.Boolean(false); }, TEXT("false"), EQel_ConsoleStateKind::Boolean, true},
		{"whole number", [](auto& C) { C.Number(2.0); }, TEXT("2.0"), EQel_ConsoleStateKind::Number, true},
		{"fraction", [](auto& C) { C.Number(0.25); }, TEXT("0.25"), EQel_ConsoleStateKind::Number, true},
		{"tiny number", [](auto& C) { C.Number(1e-7); }, TEXT("0.0000001"), EQel_ConsoleStateKind::Number, true},
		{"negative", [](auto& C) { C.Number(-3.5); }, TEXT("-3.5"), EQel_ConsoleStateKind::Number, true},
		{"NaN", [](auto& C) { C.Number(NaN); }, TEXT("nan"), EQel_ConsoleStateKind::Number, false},
		{"infinity", [](auto& C) { C.Number(Infinity); }, TEXT("inf"), EQel_ConsoleStateKind::Number, false},
		{"negative infinity", [](auto& C) { C.Number(-Infinity); }, TEXT("-inf"), EQel_ConsoleStateKind::Number, false},
		{"text", [](auto& C) { C.Text(TEXT("Ghost")); }, TEXT("Ghost"), EQel_ConsoleStateKind::Text, true},
		{"empty text", [](auto& C) { C.Text(FString()); }, FString(), EQel_ConsoleStateKind::Text, true},
		{"long text", [&Long](auto& C) { C.Text(Long); }, Long.Left(160), EQel_ConsoleStateKind::Text, true},
		{"unavailable", [](auto& C) { C.Unavailable(TEXT("No world.")); }, TEXT("No world."), EQel_ConsoleStateKind::Unavailable, false},
		{"long reason", [&Long](auto& C) { C.Unavailable(Long); }, Long.Left(160), EQel_ConsoleStateKind::Unavailable, false},
	};
	for (const FCase& Case : Cases)
	{
		// A new context for each case, because a report does not reset everything an earlier one
		// wrote.
		UQel_ConsoleStateContext* Context = PresetContext();
		Case.Report(*Context);
		// Compared with case, since == on FString ignores it and would accept "NaN" for "nan".
		EXPECT_TRUE(Context->Value.Equals(Case.Value, ESearchCase::CaseSensitive)) << Case.Name << ": " << Context->Value.ToUtf8();
		EXPECT_EQ(Context->Kind, Case.Kind) << Case.Name;
		EXPECT_EQ(Context->bAvailable, Case.bAvailable) << Case.Name;
		// Reporting a value never sets a default; that takes a separate DefaultNumber call.
		EXPECT_FALSE(Context->DefaultValue.IsSet()) << Case.Name;
	}
}

// Unavailable replaces the text and the availability but not the kind. A context that has reported
// nothing has the kind Unavailable, which is why the table above expects that kind there.
TEST(StateDeclarations, UnavailableKeepsTheKindReportedBefore)
{
	UQel_ConsoleStateContext* Context = PresetContext();
	Context->Boolean(true);
	Context->Unavailable(TEXT("No cheat manager."));
	EXPECT_EQ(Context->Kind, EQel_ConsoleStateKind::Boolean);
	EXPECT_FALSE(Context->bAvailable);
	EXPECT_EQ(Context->Value, FString(TEXT("No cheat manager.")));
}

TEST(StateDeclarations, TextCutsNeverSplitACharacter)
{
	// 159 characters, then a character outside the basic plane (two code units) across the limit.
	const FString Text = FString::ChrN(159, TEXT('a')) + FString(TEXT("\U0001F600")) + TEXT("tail");
	UQel_ConsoleStateContext* Context = PresetContext();
	Context->Text(Text);
	// The pair would take places 160 and 161, so it is dropped whole and 159 characters remain.
	// Keeping its first half would leave an invalid string.
	EXPECT_EQ(Context->Value, FString::ChrN(159, TEXT('a')));
	Context->Unavailable(Text);
	EXPECT_EQ(Context->Value, FString::ChrN(159, TEXT('a')));

	// Here 158 characters and the pair make exactly 160, so the character stays and just the tail
	// is cut.
	const FString Fits = FString::ChrN(158, TEXT('a')) + FString(TEXT("\U0001F600")) + TEXT("tail");
	Context->Text(Fits);
	EXPECT_EQ(Context->Value.Len(), 160);
}

TEST(StateDeclarations, AReaderDefaultIsKeptOnlyWhenFinite)
{
	struct FCase
	{
		double Value;
		TOptional<FString> Expected;
	};
	const FCase Cases[] = {
		{3.0, FString(TEXT("3.0"))},
		{0.5, FString(TEXT("0.5"))},
		{-0.0, FString(TEXT("-0.0"))},
		{Infinity, TOptional<FString>()},
		{-Infinity, TOptional<FString>()},
		{NaN, TOptional<FString>()},
	};
	for (const FCase& Case : Cases)
	{
		UQel_ConsoleStateContext* Context = PresetContext();
		// An older default that a value which is not finite must clear, not merely leave in place.
		Context->DefaultValue = FString(TEXT("stale"));
		Context->DefaultNumber(Case.Value);
		// Stops the test on a mismatch, because GetValue() below may only be called on an optional
		// that is set.
		ASSERT_EQ(Context->DefaultValue.IsSet(), Case.Expected.IsSet()) << Case.Value;
		if (Case.Expected.IsSet())
		{
			EXPECT_EQ(Context->DefaultValue.GetValue(), Case.Expected.GetValue());
		}
		// Giving a default is not a report: the context still counts as having no value.
		EXPECT_FALSE(Context->bAvailable);
		EXPECT_EQ(Context->Kind, EQel_ConsoleStateKind::Unavailable);
	}
}

TEST(StateDeclarations, FactoriesMakeATemplateOfTheirKindWithItsDefault)
{
	struct FCase
	{
		UQel_ConsoleStateBuilder* State;
		EQel_ConsoleStateKind Kind;
		FName Id;
		TOptional<FString> Baseline;
	};
	// The baselines are texts: "false", "0" and, for Text, a string that is set but empty. CVar
	// has no baseline at all, so unset and empty must stay distinct here.
	const FCase Cases[] = {
		{UQel_ConsoleState::Boolean(TEXT("God")), EQel_ConsoleStateKind::Boolean, TEXT("God"), FString(TEXT("false"))},
		{UQel_ConsoleState::Number(TEXT("Speed")), EQel_ConsoleStateKind::Number, TEXT("Speed"), FString(TEXT("0"))},
		{UQel_ConsoleState::Text(TEXT("Mode")), EQel_ConsoleStateKind::Text, TEXT("Mode"), FString()},
		{UQel_ConsoleState::CVar(), EQel_ConsoleStateKind::CVar, NAME_None, TOptional<FString>()},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.State->Kind, Case.Kind);
		EXPECT_EQ(Case.State->Id, Case.Id);
		ASSERT_EQ(Case.State->Baseline.IsSet(), Case.Baseline.IsSet());
		if (Case.Baseline.IsSet())
		{
			EXPECT_TRUE(Case.State->Baseline.GetValue().Equals(Case.Baseline.GetValue(), ESearchCase::CaseSensitive));
		}
		EXPECT_EQ(Case.State->GetOuter(), GetTransientPackageAsObject());
		EXPECT_EQ(Case.State->Scope, EQel_ConsoleStateScope::Inherit);
		EXPECT_TRUE(Case.State->bValid);
		EXPECT_FALSE(Case.State->StateCategory.IsSet());
	}
	// Each call makes a new object, so changing one declaration cannot alter another.
	EXPECT_NE(UQel_ConsoleState::CVar(), UQel_ConsoleState::CVar());
}

TEST(StateDeclarations, BuilderSettersChainAndFillTheDeclaration)
{
	UQel_ConsoleStateBuilder* State = UQel_ConsoleState::Number(TEXT("Pawns"));
	// Each setter returns the builder it was called on, which the comparison with State below
	// confirms; the chain changes one object and makes no copies.
	UQel_ConsoleStateBuilder* Chained = State->Actors(APawn::StaticClass())
											->Category(EQel_ConsoleStateCategory::Rendering)
											->Default(TEXT("1"))
											->Label(TEXT("Pawns alive"))
											->OnServer()
											->ReadByName(TEXT("ReadPawns"))
											->StoredArgument();
	EXPECT_EQ(Chained, State);
	EXPECT_EQ(State->ActorClass.Get(), APawn::StaticClass());
	EXPECT_EQ(State->StateCategory, TOptional<EQel_ConsoleStateCategory>(EQel_ConsoleStateCategory::Rendering));
	// Replaces the "0" that the Number factory had put there.
	EXPECT_EQ(State->Baseline, TOptional<FString>(FString(TEXT("1"))));
	EXPECT_EQ(State->DisplayLabel, FString(TEXT("Pawns alive")));
	EXPECT_EQ(State->Scope, EQel_ConsoleStateScope::Server);
	EXPECT_EQ(State->Reader, FName(TEXT("ReadPawns")));
	EXPECT_TRUE(State->bStoredArgument);
	// The later call wins: Local() overwrites the Server scope set by OnServer().
	EXPECT_EQ(State->Local()->Scope, EQel_ConsoleStateScope::Local);
	// An empty default is stored as a set, empty baseline and does not remove the baseline.
	EXPECT_EQ(State->Default(FString())->Baseline, TOptional<FString>(FString()));
}

TEST(StateDeclarations, TheContextWorldIsThePlayersWhileThePlayerExists)
{
	FQelGameHost Host;
	FQelHostedGame& Game = Host.StartStandalone();
	APlayerController* Player = Game.GetPlayerController();
	ASSERT_NE(Player, nullptr);

	// Held strongly because CollectGarbage() below would otherwise be free to destroy the context
	// itself.
	TStrongObjectPtr<UQel_ConsoleStateContext> Context(NewObject<UQel_ConsoleStateContext>());
	EXPECT_EQ(Context->GetWorld(), nullptr);
	Context->Player = Player;
	EXPECT_EQ(Context->GetWorld(), Game.GetWorld());

	Host.TearDown(Game);
	// After the teardown the collection removes the player, and the context must then give no
	// world instead of following a dead pointer.
	CollectGarbage();
	EXPECT_EQ(Context->GetWorld(), nullptr);
}
