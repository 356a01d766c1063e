// The session's suggestion state and the completion helpers around a catalogue entry: its completion form
// with the "-server" switch, its usage text, and the identity and origin of a typed line (favourites compare
// lines by identity; history and favourite lines show their origin). Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleTypes.h"
#include "Qel_ConsoleValueContext.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <string>
#include <string_view>

class APawn;
class APlayerController;
class UClass;
class UQel_ConsoleCommandBuilder;
class UWorld;

// What one session keeps between suggestion updates.
struct FQel_ConsoleSuggestionState
{
	// Every command the player can run, as of the last build.
	FQel_ConsoleCatalogue Catalogue;
	// The world and the classes of the controller, its pawn and its cheat manager at the last build; a
	// change of any of them means other Exec receivers, so the catalogue is built again.
	TWeakObjectPtr<UWorld> CatalogueWorld;
	TWeakObjectPtr<UClass> CatalogueController;
	TWeakObjectPtr<UClass> CataloguePawn;
	TWeakObjectPtr<UClass> CatalogueCheatManager;
	bool bCatalogueBuilt = false;

	// The command options: one per catalogue entry, by name ignoring case, as the index of the entry; an
	// option is made from its entry when a row is read, since a catalogue holds thousands that are never
	// shown. Beside each, the entry's name in lower case: a keystroke on a command name ranks them all.
	TArray<int32> CommandOrder;
	// In the order of CommandOrder, views into LabelText, which holds them all: one block for thousands of
	// names, built once per catalogue. Typing a command name finds its entry among them by binary search.
	TArray<std::u16string_view> CommandLabels;
	std::u16string LabelText;
	// Where each entry's label starts in LabelText, in catalogue order, and where the last one ends.
	TArray<int32> LabelStarts;
	// Beside each label, the characters it holds (QelConsole::CharacterMask), its first one and whether it is
	// all there is: a filter whose characters a label lacks cannot match it, and a one-letter filter is
	// ranked from these alone, without reading the label's text.
	struct FCommandKey
	{
		uint64 Mask = 0;
		char16_t First = 0;
		bool bSingle = false;
	};
	TArray<FCommandKey> CommandKeys;
	// The last command-name filter (lower case) and the positions in CommandOrder that it matched: a filter
	// that extends it can only match among those.
	TOptional<FString> CommandFilter;
	TArray<int32> CommandMatches;

	// The options of the argument under the caret, kept until their key changes, and beside each its label
	// and value in lower case: a keystroke in the argument ranks them all, and providers return thousands.
	// No key while the options are being fetched or some provider could not be asked.
	TArray<FQel_ConsoleOption> ArgumentOptions;
	TArray<FString> ArgumentLabels;
	TArray<FString> ArgumentValues;
	TOptional<FString> OptionsKey;
	TWeakObjectPtr<APlayerController> OptionsPlayer;
	TWeakObjectPtr<APawn> OptionsPawn;
	// Platform seconds of the last provider query.
	TOptional<double> OptionsFetchTime;
	// Set while a provider answers: its script may call back into the session, whose update then leaves the
	// providers for a later one instead of asking them again from inside the query.
	bool bQueryingProviders = false;

	// The token under completion up to the caret, without double quotes.
	FString CompletionFilter;
	// The rows index the command options (true) or ArgumentOptions (false).
	bool bCommandSuggestions = false;
	// What the typed-value row shows.
	FQel_ConsoleOption TypedOption;
};

// The token that completion writes over: its index (0 the command name; the number of tokens when the caret
// follows a blank and starts the next one), its bounds in the line, and its text up to the caret without
// double quotes.
struct FQel_ConsoleCompletionToken
{
	int32 Index = 0;
	int32 Start = 0;
	int32 End = 0;
	FString Filter;
};

// One update's rows by ranking bucket: (destination x 3 + resolution) x 3 + match tier; within a bucket in
// the order of the source list.
struct FQel_ConsoleRankedRows
{
	static constexpr int32 NumBuckets = 27;
	TArray<int32> Buckets[NumBuckets];

	// Files the option under its bucket when Filter is in its label or value (all three in lower case);
	// false when it is in neither.
	bool Rank(const FQel_ConsoleOption& Option, int32 Index, std::u16string_view Label, std::u16string_view Value, std::u16string_view Filter);
};

// The argument under the caret as one update sees it: the entry its command names, the entry's completion
// form, the argument (none past the last one), the value context and the argument's providers.
struct FQel_ConsoleArgumentQuery
{
	FQel_ConsoleArgumentQuery(APlayerController* InController, const TArray<FQel_ConsoleToken>& InTokens, int32 InTokenIndex);

	APlayerController* Controller = nullptr;
	const TArray<FQel_ConsoleToken>& Tokens;
	int32 TokenIndex = 0;
	const FQel_ConsoleCommand* Entry = nullptr;
	TOptional<FQel_ConsoleCommand> FormStorage;
	const FQel_ConsoleCommand* Form = nullptr;
	const FQel_ConsoleParameter* Argument = nullptr;
	FQel_ConsoleValueContext Context;
	class UQel_ConsoleValueProvider* ValueProvider = nullptr;
	class UQel_ConsoleValueProvider* ExampleProvider = nullptr;
};

namespace QelConsole
{
	// One bit per character a lower-case text holds: exact for "a" to "z", "0" to "9", ".", "_", "-" and the
	// blank (IsExactCharacter), shared among all other characters.
	uint64 CharacterMask(std::u16string_view Text);
	bool IsExactCharacter(char16_t Character);

	// The token under the caret of Line (whose tokens are Tokens); the caret is clamped to the line.
	FQel_ConsoleCompletionToken FindCompletionToken(const FString& Line, const TArray<FQel_ConsoleToken>& Tokens, int32 Caret);

	// "-server" for a command declared as an ability-system alias; empty otherwise (also for none).
	FString EndpointSwitch(const UQel_ConsoleCommandBuilder* Definition);

	// The entry as completion sees it for the line's tokens: with the endpoint switch typed after the name,
	// a hidden switch argument at its position keeps the later arguments in place; otherwise the switch is
	// offered as an option of the first argument.
	FQel_ConsoleCommand CompletionCommand(const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens);
	// The same form without a copy for an entry that has no switch, which is nearly every entry (and each
	// keystroke in an argument asks for one): Entry itself then, otherwise the form made in Storage.
	const FQel_ConsoleCommand& CompletionForm(const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens, TOptional<FQel_ConsoleCommand>& Storage);

	// " [-server] <Required> [Optional=default] [Omittable]": the switch, then each argument not hidden.
	FString FormatCommandUsage(const FQel_ConsoleCommand& Entry);

	// The text by which favourites compare lines: the called function's path (or the lower-cased target)
	// and the quoted arguments, so that aliases and letter case of the name do not matter; a fixed boolean
	// alias is its target and " true" or " false". A line without tokens is its own identity.
	FString CommandIdentity(APlayerController* Player, const FString& Line);

	// Who authored the command the line names; Unreal for a line without tokens.
	EQel_ConsoleOrigin CommandOrigin(APlayerController* Player, const FString& Line);
}
