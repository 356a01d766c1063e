// The suggestion rows of the typed line: command names from the session's catalogue, argument values from
// the argument's declared options, its default and its providers; the help fields; the completion form and
// usage text of an entry; the identity and origin of a line.
#include "Qel_ConsoleSuggestions.h"

#include "CoreGlobals.h"
#include "Engine/World.h"
#include "GameFramework/CheatManager.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleCVarInventory.h"
#include "Qel_ConsoleResolve.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleSubsystem.h"
#include "Qel_ConsoleValueProvider.h"
#include "UObject/Class.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
	constexpr float OptionsUpdateDelaySeconds = 0.05f;
	const TCHAR* const ServerSwitch = TEXT("-server");

	int32 StatusIndex(EQel_ConsoleValueStatus Status)
	{
		return std::clamp(static_cast<int32>(Status), 0, 2);
	}

	FString RouteText(const FQel_ConsoleCommand& Entry)
	{
		if (Entry.bServer)
		{
			return TEXT("Server");
		}
		return Entry.bVariable || Entry.bExecFunction ? TEXT("Local") : TEXT("Command-defined");
	}

	void SortByLabel(TArray<FQel_ConsoleOption>& Options)
	{
		Options.StableSort([](const FQel_ConsoleOption& A, const FQel_ConsoleOption& B) { return A.Label.Compare(B.Label, ESearchCase::IgnoreCase) < 0; });
	}

	std::u16string_view TextView(const FString& Text)
	{
		return std::u16string_view(*Text, static_cast<size_t>(Text.Len()));
	}

	// Filter occurs in Text. A first-character scan with the rest compared in place: the library's search
	// compares through a call at every position, and this runs for every command at each keystroke.
	bool Contains(std::u16string_view Text, std::u16string_view Filter)
	{
		const size_t Length = Filter.size();
		if (Length == 0)
		{
			return true;
		}
		if (Text.size() < Length)
		{
			return false;
		}
		const char16_t First = Filter[0];
		const char16_t* Rest = Filter.data() + 1;
		const size_t RestBytes = (Length - 1) * sizeof(char16_t);
		for (const char16_t *At = Text.data(), *Last = Text.data() + (Text.size() - Length); At <= Last; ++At)
		{
			if (*At == First && std::memcmp(At + 1, Rest, RestBytes) == 0)
			{
				return true;
			}
		}
		return false;
	}

	// 0 for an exact match, 1 for a prefix, 2 for any other match, none when the filter is in neither text.
	// All three texts are lower case already; every keystroke on a command name runs this for the whole
	// catalogue, hence plain code-unit comparisons.
	TOptional<int32> TextTier(std::u16string_view Label, std::u16string_view Value, std::u16string_view Filter)
	{
		const bool bSame = Label.data() == Value.data() || Label == Value;
		if (!Contains(Label, Filter) && (bSame || !Contains(Value, Filter)))
		{
			return {};
		}
		if (Value == Filter || Label == Filter)
		{
			return 0;
		}
		if (Value.starts_with(Filter) || Label.starts_with(Filter))
		{
			return 1;
		}
		return 2;
	}

	// What ranking reads of a command option: its statuses, which are unknown for every command.
	const FQel_ConsoleOption& UnknownStatus()
	{
		static const FQel_ConsoleOption Option;
		return Option;
	}

	// The value of a row without making its whole option.
	FString RowValue(const FQel_ConsoleSuggestionState& State, const TArray<TOptional<int32>>& Rows, int32 Row)
	{
		const TOptional<int32>& Index = Rows[Row];
		if (!Index.IsSet())
		{
			return State.TypedOption.Value;
		}
		if (State.bCommandSuggestions)
		{
			return State.CommandOrder.IsValidIndex(*Index) ? State.Catalogue[State.CommandOrder[*Index]].Name : FString();
		}
		return State.ArgumentOptions.IsValidIndex(*Index) ? State.ArgumentOptions[*Index].Value : FString();
	}

	int32 Bucket(const FQel_ConsoleOption& Option, int32 Tier)
	{
		return (StatusIndex(Option.Destination) * 3 + StatusIndex(Option.Resolution)) * 3 + Tier;
	}
}

bool FQel_ConsoleRankedRows::Rank(const FQel_ConsoleOption& Option, int32 Index, std::u16string_view Label, std::u16string_view Value, std::u16string_view Filter)
{
	const TOptional<int32> Tier = TextTier(Label, Value, Filter);
	if (Tier.IsSet())
	{
		Buckets[Bucket(Option, *Tier)].Add(Index);
	}
	return Tier.IsSet();
}

namespace
{
	// The option of a catalogue entry: its name, its usage, its owner and route.
	FQel_ConsoleOption CommandOption(const FQel_ConsoleCommand& Entry)
	{
		FQel_ConsoleOption Option;
		Option.Value = Entry.Name;
		Option.Label = Entry.Name;
		Option.Detail = QelConsole::FormatCommandUsage(Entry);
		Option.Status = Entry.Owner + TEXT(" | ") + (Entry.bShadowed ? FString(TEXT("shadowed by earlier receiver")) : RouteText(Entry));
		Option.Origin = Entry.Origin;
		return Option;
	}

	int32 CharacterBit(char16_t Character)
	{
		if (Character >= u'a' && Character <= u'z')
		{
			return Character - u'a';
		}
		if (Character >= u'0' && Character <= u'9')
		{
			return 26 + (Character - u'0');
		}
		switch (Character)
		{
		case u'.': return 36;
		case u'_': return 37;
		case u'-': return 38;
		case u' ': return 39;
		default: return 40 + Character % 24;
		}
	}

	// For each ASCII character, its lower case and the mask bit of that, as one table: every name of a
	// catalogue goes through it at each rebuild.
	struct FAsciiLabelCharacter
	{
		char16_t Lower = 0;
		uint8 Bit = 0;
	};

	const FAsciiLabelCharacter* AsciiLabelCharacters()
	{
		static const auto Table = []
		{
			std::array<FAsciiLabelCharacter, 128> Characters;
			for (int32 Character = 0; Character < 128; ++Character)
			{
				const char16_t Lower = Character >= u'A' && Character <= u'Z' ? static_cast<char16_t>(Character + 32) : static_cast<char16_t>(Character);
				Characters[Character] = {Lower, static_cast<uint8>(CharacterBit(Lower))};
			}
			return Characters;
		}();
		return Table.data();
	}

	// The first four code units of a label, most significant first: orders labels as their texts do, so that
	// most comparisons of a sort never read the texts.
	uint64 LeadingKey(std::u16string_view Label)
	{
		uint64 Key = 0;
		for (size_t Index = 0; Index < 4; ++Index)
		{
			Key = (Key << 16) | (Index < Label.size() ? Label[Index] : 0);
		}
		return Key;
	}

	char16_t LowerLabelCharacter(const FAsciiLabelCharacter* Ascii, char16_t Character)
	{
		return Character < 128 ? Ascii[Character].Lower : static_cast<char16_t>(FChar::ToLower(static_cast<TCHAR>(Character)));
	}

	// The catalogue's names, lower-cased, are the labels as they stand, in the same order.
	bool LabelsStand(const FQel_ConsoleSuggestionState& State)
	{
		const TArray<int32>& Starts = State.LabelStarts;
		if (Starts.Num() != State.Catalogue.Num() + 1)
		{
			return false;
		}
		const FAsciiLabelCharacter* Ascii = AsciiLabelCharacters();
		for (int32 Index = 0; Index < State.Catalogue.Num(); ++Index)
		{
			const FString& Name = State.Catalogue[Index].Name;
			const int32 Length = Name.Len();
			if (Length != Starts[Index + 1] - Starts[Index])
			{
				return false;
			}
			const char16_t* Label = State.LabelText.data() + Starts[Index];
			const TCHAR* Text = *Name;
			for (int32 Character = 0; Character < Length; ++Character)
			{
				if (LowerLabelCharacter(Ascii, Text[Character]) != Label[Character])
				{
					return false;
				}
			}
		}
		return true;
	}

	// The catalogue and the order of its options by lower-cased name; argument options are fetched again
	// after it. A catalogue built again mostly holds the same names in the same order (a new world, a
	// script reload, Refresh): then the order stands and only the catalogue is new.
	void RebuildCatalogue(FQel_ConsoleSuggestionState& State, APlayerController* Controller)
	{
		State.Catalogue.Build(Controller);
		State.bCatalogueBuilt = true;
		State.OptionsKey.Reset();
		State.CommandFilter.Reset();
		State.CommandMatches.Reset();
		if (LabelsStand(State))
		{
			return;
		}

		const int32 Num = State.Catalogue.Num();
		size_t Characters = 0;
		for (const FQel_ConsoleCommand& Entry : State.Catalogue)
		{
			Characters += static_cast<size_t>(Entry.Name.Len());
		}
		// One pass over the names: the lower-cased text, and the mask of each as it is written.
		std::u16string LabelText(Characters, u'\0');
		char16_t* Out = LabelText.data();
		TArray<int32> Starts;
		Starts.Reserve(Num + 1);
		TArray<uint64> Masks;
		Masks.Reserve(Num);
		const FAsciiLabelCharacter* Ascii = AsciiLabelCharacters();
		for (const FQel_ConsoleCommand& Entry : State.Catalogue)
		{
			Starts.Add(static_cast<int32>(Out - LabelText.data()));
			uint64 Mask = 0;
			const TCHAR* Name = *Entry.Name;
			for (int32 Index = 0, Length = Entry.Name.Len(); Index < Length; ++Index)
			{
				const char16_t Character = Name[Index];
				if (Character < 128)
				{
					*Out++ = Ascii[Character].Lower;
					Mask |= uint64(1) << Ascii[Character].Bit;
				}
				else
				{
					const char16_t Lower = static_cast<char16_t>(FChar::ToLower(static_cast<TCHAR>(Character)));
					*Out++ = Lower;
					Mask |= uint64(1) << CharacterBit(Lower);
				}
			}
			Masks.Add(Mask);
		}
		Starts.Add(static_cast<int32>(Out - LabelText.data()));
		State.LabelText = std::move(LabelText);
		State.LabelStarts = std::move(Starts);
		const TArray<int32>& LabelStarts = State.LabelStarts;
		auto LabelOf = [&State, &LabelStarts](int32 Index) { return std::u16string_view(State.LabelText.data() + LabelStarts[Index], static_cast<size_t>(LabelStarts[Index + 1] - LabelStarts[Index])); };

		// By label ignoring case, which is the order of the lower-cased labels; equal labels in catalogue
		// order, as a stable sort leaves them, so the first entry of a name comes first.
		struct FSortKey
		{
			uint64 Leading;
			std::u16string_view Label;
			int32 Index;
		};
		std::vector<FSortKey> Keys;
		Keys.reserve(static_cast<size_t>(Num));
		for (int32 Index = 0; Index < Num; ++Index)
		{
			const std::u16string_view Label = LabelOf(Index);
			Keys.push_back({LeadingKey(Label), Label, Index});
		}
		std::sort(Keys.begin(), Keys.end(), [](const FSortKey& A, const FSortKey& B)
			{
				if (A.Leading != B.Leading)
				{
					return A.Leading < B.Leading;
				}
				const int Order = A.Label.compare(B.Label);
				return Order != 0 ? Order < 0 : A.Index < B.Index;
			});
		State.CommandOrder.Reset();
		State.CommandOrder.Reserve(Num);
		State.CommandLabels.Reset();
		State.CommandLabels.Reserve(Num);
		State.CommandKeys.Reset();
		State.CommandKeys.Reserve(Num);
		for (const FSortKey& Key : Keys)
		{
			State.CommandOrder.Add(Key.Index);
			State.CommandLabels.Add(Key.Label);
			State.CommandKeys.Add({Masks[Key.Index], Key.Label.empty() ? char16_t(0) : Key.Label[0], Key.Label.size() == 1});
		}
	}
}

FString QelConsole::EndpointSwitch(const UQel_ConsoleCommandBuilder* Definition)
{
	return Definition && Definition->bAbilitySystemAlias ? FString(ServerSwitch) : FString();
}

FQel_ConsoleCommand QelConsole::CompletionCommand(const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens)
{
	TOptional<FQel_ConsoleCommand> Storage;
	return CompletionForm(Entry, Tokens, Storage);
}

const FQel_ConsoleCommand& QelConsole::CompletionForm(const FQel_ConsoleCommand& Entry, const TArray<FQel_ConsoleToken>& Tokens, TOptional<FQel_ConsoleCommand>& Storage)
{
	const FString Switch = EndpointSwitch(Entry.Definition.Get());
	if (Switch.IsEmpty())
	{
		return Entry;
	}
	FQel_ConsoleCommand& Form = Storage.Emplace(Entry);
	FQel_ConsoleOption Option;
	Option.Value = Switch;
	Option.Label = Switch;
	Option.Detail = TEXT("Forward to server");
	for (int32 Index = 1; Index < Tokens.Num(); ++Index)
	{
		if (Tokens[Index].Text.Equals(Switch, ESearchCase::IgnoreCase))
		{
			// A hidden argument where the switch was typed keeps the arguments after it in place.
			FQel_ConsoleParameter Parameter;
			Parameter.Name = Switch;
			Parameter.bHiddenFromUsage = true;
			Parameter.Options.Add(std::move(Option));
			Form.Parameters.Insert(std::move(Parameter), std::min(Index - 1, Form.Parameters.Num()));
			return Form;
		}
	}
	if (!Form.Parameters.IsEmpty())
	{
		Form.Parameters[0].Options.Add(std::move(Option));
	}
	return Form;
}

FString QelConsole::FormatCommandUsage(const FQel_ConsoleCommand& Entry)
{
	FString Usage;
	const FString Switch = EndpointSwitch(Entry.Definition.Get());
	if (!Switch.IsEmpty())
	{
		Usage += TEXT(" [") + Switch + TEXT("]");
	}
	for (const FQel_ConsoleParameter& Parameter : Entry.Parameters)
	{
		if (Parameter.bHiddenFromUsage)
		{
			continue;
		}
		if (!Parameter.DefaultValue.IsSet() && !Parameter.bOmittable)
		{
			Usage += TEXT(" <") + Parameter.Name + TEXT(">");
			continue;
		}
		Usage += TEXT(" [") + Parameter.Name;
		if (Parameter.DefaultValue.IsSet())
		{
			Usage += TEXT("=") + Quote(*Parameter.DefaultValue);
		}
		Usage += TEXT("]");
	}
	return Usage;
}

FString QelConsole::CommandIdentity(APlayerController* Player, const FString& Line)
{
	const TArray<FQel_ConsoleToken> Tokens = Tokenize(Line);
	if (Tokens.IsEmpty())
	{
		return Line;
	}
	const FString& Name = Tokens[0].Text;
	if (const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get())
	{
		if (const UQel_ConsoleCommandBuilder* Builder = Registry->Find(Name))
		{
			const FQel_ConsoleAliasOptions* Options = Builder->AliasOptions.Find(Name.ToLower());
			if (Options && Options->Value.IsSet())
			{
				return Builder->TargetName.ToLower() + (*Options->Value ? TEXT(" true") : TEXT(" false"));
			}
		}
	}
	const FQel_ConsoleCommand Entry = DescribeCommand(Player, Name);
	const UFunction* Function = Entry.Function.Get();
	FString Identity = Function ? Function->GetPathName() : Entry.Target.ToLower();
	for (int32 Index = 1; Index < Tokens.Num(); ++Index)
	{
		Identity += TEXT(" ") + Quote(Tokens[Index].Text);
	}
	return Identity;
}

EQel_ConsoleOrigin QelConsole::CommandOrigin(APlayerController* Player, const FString& Line)
{
	const TArray<FQel_ConsoleToken> Tokens = Tokenize(Line);
	return Tokens.IsEmpty() ? EQel_ConsoleOrigin::Unreal : DescribeCommand(Player, Tokens[0].Text).Origin;
}

FQel_ConsoleSuggestionState& UQel_ConsoleSubsystem::SuggestionState()
{
	if (!Suggestions)
	{
		Suggestions = MakeShared<FQel_ConsoleSuggestionState>();
	}
	return *Suggestions;
}

const FQel_ConsoleCommand* UQel_ConsoleSubsystem::FindCatalogueEntry(const FString& Name) const
{
	if (!Suggestions)
	{
		return nullptr;
	}
	// The labels are sorted: the first entry of the name's range that is not shadowed is the one typing the
	// name reaches.
	const FString Lower = Name.ToLower();
	const std::u16string_view Wanted = TextView(Lower);
	const TArray<std::u16string_view>& Labels = Suggestions->CommandLabels;
	const auto First = std::lower_bound(Labels.begin(), Labels.end(), Wanted);
	for (auto At = First; At != Labels.end() && *At == Wanted; ++At)
	{
		const int32 Index = Suggestions->CommandOrder[static_cast<int32>(At - Labels.begin())];
		if (Suggestions->Catalogue.IsValidIndex(Index) && !Suggestions->Catalogue[Index].bShadowed)
		{
			return &Suggestions->Catalogue[Index];
		}
	}
	return nullptr;
}

void UQel_ConsoleSubsystem::ForgetCatalogue()
{
	if (Suggestions)
	{
		Suggestions->CatalogueWorld.Reset();
		Suggestions->bCatalogueBuilt = false;
	}
}

uint64 QelConsole::CharacterMask(std::u16string_view Text)
{
	uint64 Mask = 0;
	for (const char16_t Character : Text)
	{
		Mask |= uint64(1) << CharacterBit(Character);
	}
	return Mask;
}

bool QelConsole::IsExactCharacter(char16_t Character)
{
	return CharacterBit(Character) < 40;
}

FQel_ConsoleCompletionToken QelConsole::FindCompletionToken(const FString& Line, const TArray<FQel_ConsoleToken>& Tokens, int32 Caret)
{
	FQel_ConsoleCompletionToken Found;
	Caret = FMath::Clamp(Caret, 0, Line.Len());
	// After a blank the caret starts the next token.
	Found.Index = Tokens.Num();
	Found.Start = Caret;
	Found.End = Caret;
	for (int32 Index = 0; Index < Tokens.Num(); ++Index)
	{
		if (Tokens[Index].Start <= Caret && Caret <= Tokens[Index].End)
		{
			Found.Index = Index;
			Found.Start = Tokens[Index].Start;
			Found.End = Tokens[Index].End;
			break;
		}
	}
	Found.Filter = Line.Mid(Found.Start, Caret - Found.Start).Replace(TEXT("\""), TEXT(""), ESearchCase::CaseSensitive);
	return Found;
}

void UQel_ConsoleSubsystem::UpdateSuggestions()
{
	TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_UpdateSuggestions);
	FQel_ConsoleSuggestionState& State = SuggestionState();
	// While a completion cycle runs, the line shows one of its values: a rebuild then (a provider still
	// answering, a refresh) makes the rows of the line as the cycle found it, so that they are not narrowed
	// to the value shown and Tab goes on through them. Any edit ends the cycle.
	const FString& Line = bCompleting ? CompletionBase : Input;
	const int32 Caret = FMath::Clamp(bCompleting ? CompletionCaret : CursorPosition, 0, Line.Len());
	ResetSuggestions(State, Caret);
	APlayerController* Controller = Player();
	if (Line.IsEmpty() || !Controller)
	{
		return;
	}
	KeepCatalogueFresh(State, Controller);

	const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Line);
	const FQel_ConsoleCompletionToken Token = QelConsole::FindCompletionToken(Line, Tokens, Caret);
	CompletionStart = Token.Start;
	CompletionEnd = Token.End;
	State.CompletionFilter = Token.Filter;
	const FString Filter = Token.Filter.ToLower();

	FQel_ConsoleRankedRows Ranked;
	if (Token.Index == 0)
	{
		RankCommandRows(State, Filter, Ranked);
	}
	else
	{
		FQel_ConsoleArgumentQuery Query(Controller, Tokens, Token.Index);
		DescribeArgument(State, Query);
		if (!FetchArgumentOptions(State, Query, Line.Left(CompletionStart)))
		{
			return;
		}
		RankArgumentRows(State, Query, Filter, Ranked);
	}
	PublishRows(Ranked);
}

void UQel_ConsoleSubsystem::ResetSuggestions(FQel_ConsoleSuggestionState& State, int32 Caret)
{
	FTSTicker::RemoveTicker(SuggestionsTicker);
	SuggestionsTicker.Reset();
	SuggestionRows.Reset();
	Selected.Reset();
	++SuggestionsRevision;
	ActiveCommand.Empty();
	ActiveArgument.Empty();
	Hint.Empty();
	HelpCommand.Empty();
	HelpArguments.Empty();
	HelpDescription.Empty();
	bHintError = false;
	CompletionStart = Caret;
	CompletionEnd = Caret;
	State.CompletionFilter.Empty();
	State.bCommandSuggestions = false;
	State.TypedOption = FQel_ConsoleOption();
}

void UQel_ConsoleSubsystem::KeepCatalogueFresh(FQel_ConsoleSuggestionState& State, APlayerController* Controller)
{
	UWorld* World = GetWorld();
	const APawn* Pawn = Controller->GetPawn();
	UClass* ControllerClass = Controller->GetClass();
	UClass* PawnClass = Pawn ? Pawn->GetClass() : nullptr;
	UClass* CheatClass = Controller->CheatManager ? Controller->CheatManager->GetClass() : nullptr;
	if (!State.bCatalogueBuilt || State.CatalogueWorld.Get() != World || State.CatalogueController.Get() != ControllerClass
		|| State.CataloguePawn.Get() != PawnClass || State.CatalogueCheatManager.Get() != CheatClass)
	{
		RebuildCatalogue(State, Controller);
		State.CatalogueWorld = World;
		State.CatalogueController = ControllerClass;
		State.CataloguePawn = PawnClass;
		State.CatalogueCheatManager = CheatClass;
	}
}

void UQel_ConsoleSubsystem::RankCommandRows(FQel_ConsoleSuggestionState& State, const FString& Filter, FQel_ConsoleRankedRows& Ranked)
{
	State.bCommandSuggestions = true;
	TArray<int32> Matches;
	Matches.Reserve(State.CommandFilter.IsSet() && Filter.StartsWith(*State.CommandFilter, ESearchCase::CaseSensitive) ? State.CommandMatches.Num() : State.CommandOrder.Num());
	const uint64 FilterMask = QelConsole::CharacterMask(TextView(Filter));
	const TOptional<char16_t> Letter = Filter.Len() == 1 && QelConsole::IsExactCharacter(Filter[0]) ? TOptional<char16_t>(Filter[0]) : TOptional<char16_t>();
	auto Visit = [&State, &Ranked, &Filter, &Matches, FilterMask, &Letter](int32 Index)
	{
		const FQel_ConsoleSuggestionState::FCommandKey& Key = State.CommandKeys[Index];
		if ((Key.Mask & FilterMask) != FilterMask)
		{
			return;
		}
		if (Letter.IsSet())
		{
			// The mask says the letter is there: the label is it, starts with it, or holds it.
			const int32 Tier = Key.bSingle ? 0 : (Key.First == *Letter ? 1 : 2);
			Ranked.Buckets[Bucket(UnknownStatus(), Tier)].Add(Index);
			Matches.Add(Index);
			return;
		}
		// A command's value is its label, and its statuses are unknown.
		const std::u16string_view Label = State.CommandLabels[Index];
		if (Ranked.Rank(UnknownStatus(), Index, Label, Label, TextView(Filter)))
		{
			Matches.Add(Index);
		}
	};
	// A filter that extends the last one can only match among what that one matched.
	if (State.CommandFilter.IsSet() && Filter.StartsWith(*State.CommandFilter, ESearchCase::CaseSensitive))
	{
		for (const int32 Index : State.CommandMatches)
		{
			Visit(Index);
		}
	}
	else
	{
		for (int32 Index = 0; Index < State.CommandOrder.Num(); ++Index)
		{
			Visit(Index);
		}
	}
	State.CommandFilter = Filter;
	State.CommandMatches = std::move(Matches);
}

FQel_ConsoleArgumentQuery::FQel_ConsoleArgumentQuery(APlayerController* InController, const TArray<FQel_ConsoleToken>& InTokens, int32 InTokenIndex)
	: Controller(InController)
	, Tokens(InTokens)
	, TokenIndex(InTokenIndex)
{
}

void UQel_ConsoleSubsystem::DescribeArgument(FQel_ConsoleSuggestionState& State, FQel_ConsoleArgumentQuery& Query)
{
	ActiveCommand = Query.Tokens[0].Text;
	Query.Entry = FindCatalogueEntry(ActiveCommand);
	Query.Form = Query.Entry ? &QelConsole::CompletionForm(*Query.Entry, Query.Tokens, Query.FormStorage) : &Query.FormStorage.Emplace();
	const int32 ArgumentIndex = Query.TokenIndex - 1;
	Query.Argument = Query.Form->Parameters.IsValidIndex(ArgumentIndex) ? &Query.Form->Parameters[ArgumentIndex] : nullptr;
	Query.Context = QelConsole::MakeValueContext(Query.Controller, *Query.Form, Query.Tokens, ArgumentIndex);
	Query.Context.Input = State.CompletionFilter;

	const UQel_ConsoleArgumentBuilder* Declared = Query.Argument ? Query.Argument->Declared.Get() : nullptr;
	const UQel_ConsoleRegistry* Registry = Declared ? UQel_ConsoleRegistry::Get() : nullptr;
	Query.ValueProvider = Registry ? Registry->Provider(Declared->ValueProvider) : nullptr;
	Query.ExampleProvider = Registry ? Registry->Provider(Declared->ExampleProvider) : nullptr;

	if (Query.Entry)
	{
		HelpCommand = Query.Form->Name;
		HelpArguments = QelConsole::FormatCommandUsage(*Query.Form);
		HelpDescription = Query.Form->Help;
		if (Query.Argument)
		{
			ActiveArgument = Query.Argument->Name;
		}
	}
	else
	{
		ActiveArgument = FString::FromInt(Query.TokenIndex);
	}
}

bool UQel_ConsoleSubsystem::FetchArgumentOptions(FQel_ConsoleSuggestionState& State, const FQel_ConsoleArgumentQuery& Query, const FString& Prefix)
{
	UQel_ConsoleValueProvider* const ValueProvider = Query.ValueProvider;
	UQel_ConsoleValueProvider* const ExampleProvider = Query.ExampleProvider;
	const FQel_ConsoleParameter* const Argument = Query.Argument;
	FString Key = Prefix;
	if ((ValueProvider && ValueProvider->bFilterByInput) || (ExampleProvider && ExampleProvider->bFilterByInput))
	{
		Key += State.CompletionFilter;
	}
	Key += Query.Context.bRemoteValues ? TEXT("|remote") : TEXT("|local");
	const TOptional<float> RefreshSeconds = ValueProvider ? ValueProvider->RefreshSeconds
		: (ExampleProvider ? ExampleProvider->RefreshSeconds : TOptional<float>());
	APlayerController* ContextPlayer = Query.Context.Player.Get();
	APawn* ContextPawn = ContextPlayer ? ContextPlayer->GetPawn() : nullptr;
	const double Now = FPlatformTime::Seconds();
	const bool bRefresh = !State.OptionsKey.IsSet() || !State.OptionsKey->Equals(Key, ESearchCase::IgnoreCase)
		|| State.OptionsPlayer.Get() != ContextPlayer || State.OptionsPawn.Get() != ContextPawn
		|| (RefreshSeconds.IsSet() && (!State.OptionsFetchTime.IsSet() || Now - *State.OptionsFetchTime > *RefreshSeconds));
	if (!bRefresh)
	{
		return true;
	}
	// No key holds the options until they are fetched in full.
	State.OptionsKey.Reset();
	State.ArgumentOptions.Reset();
	State.ArgumentLabels.Reset();
	State.ArgumentValues.Reset();

	bool bComplete = true;
	if (Query.Entry && Argument)
	{
		State.ArgumentOptions = Argument->Options;
		const TOptional<FString>& Default = Argument->DefaultValue;
		if (Default.IsSet() && !State.ArgumentOptions.ContainsByPredicate([&Default](const FQel_ConsoleOption& Option) { return Option.Value.Equals(*Default, ESearchCase::IgnoreCase); }))
		{
			FQel_ConsoleOption& Option = State.ArgumentOptions.AddDefaulted_GetRef();
			Option.Value = *Default;
			Option.Label = Default->IsEmpty() ? FString(TEXT("Default (empty)")) : *Default;
			Option.Detail = TEXT("Default");
		}
		if (State.bQueryingProviders && (ValueProvider || ExampleProvider))
		{
			// Called back from a provider's query: the declared options now, the providers' on a later
			// update rather than a query inside a query.
			bComplete = false;
			RequestOptionsUpdate();
		}
		else
		{
			const int32 Revision = SuggestionsRevision;
			for (UQel_ConsoleValueProvider* Provider : {ValueProvider, ExampleProvider})
			{
				if (!Provider)
				{
					continue;
				}
				State.bQueryingProviders = true;
				TArray<FQel_ConsoleOption> Returned = Provider->QueryOptions(Query.Context);
				const bool bPending = Provider->HasPendingOptions(Query.Context);
				State.bQueryingProviders = false;
				// The script called back into the session (Insert, Refresh, Execute): that update made the
				// rows of the line as it now stands, perhaps from a new catalogue, so this one ends here,
				// before reading its entry or argument again.
				if (SuggestionsRevision != Revision)
				{
					return false;
				}
				if (bPending)
				{
					RequestOptionsUpdate();
				}
				for (FQel_ConsoleOption& Option : Returned)
				{
					Option.Provider = Provider->GetClass();
					if (Option.Label.IsEmpty())
					{
						Option.Label = Option.Value;
					}
					State.ArgumentOptions.Add(std::move(Option));
				}
			}
		}
		if (Argument->bNumeric)
		{
			// The first of equal values stays.
			TSet<FString> Seen;
			Seen.Reserve(State.ArgumentOptions.Num());
			TArray<FQel_ConsoleOption> Unique;
			Unique.Reserve(State.ArgumentOptions.Num());
			for (FQel_ConsoleOption& Option : State.ArgumentOptions)
			{
				bool bSeen = false;
				Seen.Add(Option.Value, &bSeen);
				if (!bSeen)
				{
					Unique.Add(std::move(Option));
				}
			}
			State.ArgumentOptions = std::move(Unique);
		}
		else
		{
			SortByLabel(State.ArgumentOptions);
		}
	}
	if (bComplete)
	{
		State.OptionsKey = Key;
		State.OptionsPlayer = ContextPlayer;
		State.OptionsPawn = ContextPawn;
		State.OptionsFetchTime = Now;
	}
	State.ArgumentLabels.Reserve(State.ArgumentOptions.Num());
	State.ArgumentValues.Reserve(State.ArgumentOptions.Num());
	for (const FQel_ConsoleOption& Option : State.ArgumentOptions)
	{
		State.ArgumentLabels.Add(Option.Label.ToLower());
		State.ArgumentValues.Add(Option.Value.ToLower());
	}
	return true;
}

void UQel_ConsoleSubsystem::RankArgumentRows(FQel_ConsoleSuggestionState& State, const FQel_ConsoleArgumentQuery& Query, const FString& Filter, FQel_ConsoleRankedRows& Ranked)
{
	const FQel_ConsoleParameter* const Argument = Query.Argument;
	if (!Argument || !Argument->bNumeric)
	{
		for (int32 Index = 0; Index < State.ArgumentOptions.Num(); ++Index)
		{
			Ranked.Rank(State.ArgumentOptions[Index], Index, TextView(State.ArgumentLabels[Index]), TextView(State.ArgumentValues[Index]), TextView(Filter));
		}
		return;
	}
	// Numbers are not filtered: the typed value leads, the default follows, then the list as it is.
	const bool bTyped = CompletionEnd > CompletionStart && Query.TokenIndex < Query.Tokens.Num();
	const FString Typed = bTyped ? Query.Tokens[Query.TokenIndex].Text : FString();
	if (bTyped)
	{
		State.TypedOption.Value = Typed;
		State.TypedOption.Label = Typed;
		State.TypedOption.Detail = TEXT("Keep typed value");
		SuggestionRows.Add(TOptional<int32>());
	}
	for (int32 Index = 0; Index < State.ArgumentOptions.Num(); ++Index)
	{
		const FQel_ConsoleOption& Option = State.ArgumentOptions[Index];
		if (bTyped && Option.Value.Equals(Typed, ESearchCase::IgnoreCase))
		{
			continue;
		}
		const bool bDefault = Argument->DefaultValue.IsSet() && Option.Value.Equals(*Argument->DefaultValue, ESearchCase::IgnoreCase);
		Ranked.Buckets[bDefault ? 0 : 1].Add(Index);
	}
}

void UQel_ConsoleSubsystem::PublishRows(const FQel_ConsoleRankedRows& Ranked)
{
	int32 Total = SuggestionRows.Num();
	for (const TArray<int32>& Rows : Ranked.Buckets)
	{
		Total += Rows.Num();
	}
	SuggestionRows.Reserve(Total);
	for (const TArray<int32>& Rows : Ranked.Buckets)
	{
		for (const int32 Index : Rows)
		{
			SuggestionRows.Add(Index);
		}
	}
	// History browsing shows the record's line, never suggestions for it.
	if (SelectedHistoryId.IsSet())
	{
		SuggestionRows.Reset();
		Selected.Reset();
		return;
	}
	if (SuggestionRows.IsEmpty())
	{
		return;
	}
	Selected = 0;
	if (bCompleting)
	{
		// The value the cycle wrote, so that the next Tab moves on from it.
		SelectRowOfValue(Input.Mid(CompletionStart, FMath::Max(0, CursorPosition - CompletionStart)), true);
	}
	else if (ChosenValue.IsSet() && !SelectRowOfValue(ChosenValue.GetValue(), false))
	{
		// No longer offered: the choice is gone with its row.
		ChosenValue.Reset();
	}
}

bool UQel_ConsoleSubsystem::SelectRowOfValue(const FString& Value, bool bCompleted)
{
	for (int32 Row = 0; Row < SuggestionRows.Num(); ++Row)
	{
		if ((bCompleted ? CompletionValue(Row) : GetSuggestionValue(Row)).Equals(Value, ESearchCase::IgnoreCase))
		{
			Selected = Row;
			return true;
		}
	}
	return false;
}

void UQel_ConsoleSubsystem::RequestOptionsUpdate()
{
	if (!bVisible || bDeinitialized || OptionsTicker.IsValid())
	{
		return;
	}
	OptionsTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this](float)
		{
			OptionsTicker.Reset();
			if (!bVisible || bDeinitialized)
			{
				return false;
			}
			// The user's choice stays selected while the list grows.
			TOptional<FString> SelectedValue;
			if (Selected.IsSet() && SuggestionRows.IsValidIndex(*Selected))
			{
				SelectedValue = GetSuggestionValue(*Selected);
			}
			SuggestionState().OptionsKey.Reset();
			UpdateSuggestions();
			if (SelectedValue.IsSet())
			{
				SelectRowOfValue(SelectedValue.GetValue(), false);
			}
			return false;
		}), OptionsUpdateDelaySeconds);
}

FQel_ConsoleOption UQel_ConsoleSubsystem::GetSuggestion(int32 Row) const
{
	if (!Suggestions || !SuggestionRows.IsValidIndex(Row))
	{
		return FQel_ConsoleOption();
	}
	const TOptional<int32>& Index = SuggestionRows[Row];
	if (!Index.IsSet())
	{
		return Suggestions->TypedOption;
	}
	if (Suggestions->bCommandSuggestions)
	{
		const TArray<int32>& Order = Suggestions->CommandOrder;
		return Order.IsValidIndex(*Index) && Suggestions->Catalogue.IsValidIndex(Order[*Index]) ? CommandOption(Suggestions->Catalogue[Order[*Index]]) : FQel_ConsoleOption();
	}
	const TArray<FQel_ConsoleOption>& Source = Suggestions->ArgumentOptions;
	return Source.IsValidIndex(*Index) ? Source[*Index] : FQel_ConsoleOption();
}

FString UQel_ConsoleSubsystem::GetSuggestionValue(int32 Row) const
{
	return Suggestions && SuggestionRows.IsValidIndex(Row) ? RowValue(*Suggestions, SuggestionRows, Row) : FString();
}

int32 UQel_ConsoleSubsystem::GetSuggestionCount() const
{
	return SuggestionRows.Num();
}

FQel_ConsoleValueContext UQel_ConsoleSubsystem::GetValueContext() const
{
	const FQel_ConsoleCommand* Entry = FindCatalogueEntry(ActiveCommand);
	if (!Entry)
	{
		return FQel_ConsoleValueContext();
	}
	const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Input);
	TOptional<FQel_ConsoleCommand> FormStorage;
	const FQel_ConsoleCommand& Form = QelConsole::CompletionForm(*Entry, Tokens, FormStorage);
	TOptional<int32> ArgumentIndex;
	for (int32 Index = 0; Index < Form.Parameters.Num(); ++Index)
	{
		if (Form.Parameters[Index].Name.Equals(ActiveArgument, ESearchCase::IgnoreCase))
		{
			ArgumentIndex = Index;
			break;
		}
	}
	return QelConsole::MakeValueContext(Player(), Form, Tokens, ArgumentIndex);
}

void UQel_ConsoleSubsystem::Refresh()
{
	check(IsInGameThread());
	FQel_ConsoleCVarInventory::Invalidate();
	StopStateSummary();
	ForgetCatalogue();
	SuggestionState().OptionsKey.Reset();
	UpdateSuggestions();
}

FString UQel_ConsoleSubsystem::GetCommandIdentity(const FString& Command) const
{
	return QelConsole::CommandIdentity(Player(), Command);
}

EQel_ConsoleOrigin UQel_ConsoleSubsystem::GetCommandOrigin(const FString& Command) const
{
	return QelConsole::CommandOrigin(Player(), Command);
}
