#include "Qel_ConsoleCatalogue.h"

#include "ConsoleSettings.h"
#include "Dom/JsonObject.h"
#include "Engine/Console.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "ProfilingDebugging/CpuProfilerTrace.h"
#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleNativeDefaults.h"
#include "Qel_ConsoleObjectRows.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"
#include "UObject/UnrealType.h"

#include <string_view>

namespace
{
	// Stat group names carry the prefix "STATGROUP_".
	constexpr int32 StatGroupPrefixLength = 10;

	uint32 NameHash(const FString& Name)
	{
		return QelConsole::CatalogueNameHash(std::u16string_view(*Name, static_cast<size_t>(Name.Len())));
	}

	// Catalogue entries by name, ignoring case, that point into the catalogue instead of copying its names
	// (a real game has thousands). Open addressing over entry indexes; a name may be added more than once.
	class FCatalogueNameIndex
	{
	public:
		FCatalogueNameIndex(const TArray<FQel_ConsoleCommand>& InCatalogue, int32 ExpectedNum)
			: Catalogue(InCatalogue)
		{
			int32 Capacity = 16;
			while (Capacity < ExpectedNum * 2)
			{
				Capacity *= 2;
			}
			Slots.Init(FSlot(), Capacity);
		}

		// Hash is NameHash of the entry's name.
		void Add(int32 Index, uint32 Hash)
		{
			if ((Num + 1) * 2 > Slots.Num())
			{
				Grow();
			}
			Insert(FSlot{Index, Hash});
			++Num;
		}
		void Add(int32 Index) { Add(Index, NameHash(Catalogue[Index].Name)); }

		// Calls Visit with the index of every entry added under the name, until it returns false.
		template <typename FVisit>
		void ForEach(const FString& Name, uint32 Hash, FVisit&& Visit) const
		{
			const int32 Mask = Slots.Num() - 1;
			for (int32 Slot = static_cast<int32>(Hash) & Mask; Slots[Slot].Index != INDEX_NONE; Slot = (Slot + 1) & Mask)
			{
				const FSlot& Entry = Slots[Slot];
				if (Entry.Hash == Hash && Catalogue[Entry.Index].Name.Equals(Name, ESearchCase::IgnoreCase) && !Visit(Entry.Index))
				{
					return;
				}
			}
		}

		// The entry added under the name, or INDEX_NONE (for a name added once).
		int32 Find(const FString& Name, uint32 Hash) const
		{
			int32 Found = INDEX_NONE;
			ForEach(Name, Hash, [&Found](int32 Index)
				{
					Found = Index;
					return false;
				});
			return Found;
		}
		int32 Find(const FString& Name) const { return Find(Name, NameHash(Name)); }

	private:
		struct FSlot
		{
			int32 Index = INDEX_NONE;
			uint32 Hash = 0;
		};

		void Insert(const FSlot& Entry)
		{
			const int32 Mask = Slots.Num() - 1;
			int32 Slot = static_cast<int32>(Entry.Hash) & Mask;
			while (Slots[Slot].Index != INDEX_NONE)
			{
				Slot = (Slot + 1) & Mask;
			}
			Slots[Slot] = Entry;
		}

		void Grow()
		{
			TArray<FSlot> Old = std::move(Slots);
			Slots.Init(FSlot(), Old.Num() * 2);
			for (const FSlot& Entry : Old)
			{
				if (Entry.Index != INDEX_NONE)
				{
					Insert(Entry);
				}
			}
		}

		const TArray<FQel_ConsoleCommand>& Catalogue;
		TArray<FSlot> Slots;
		int32 Num = 0;
	};

	bool IsLiveConsoleObject(const FString& Name)
	{
		const IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(*Name, false);
		return Object && !Object->TestFlags(ECVF_Unregistered);
	}

	bool HasOptionValue(const FQel_ConsoleParameter& Parameter, const FString& Value)
	{
		return Parameter.Options.ContainsByPredicate([&Value](const FQel_ConsoleOption& Option) { return Option.Value.Equals(Value, ESearchCase::IgnoreCase); });
	}

	FQel_ConsoleOption MakeOption(const FString& Value, const FString& Label, const FString& Detail = FString())
	{
		FQel_ConsoleOption Option;
		Option.Value = Value;
		Option.Label = Label;
		Option.Detail = Detail;
		return Option;
	}

	// The argument that a declaration names: the entry's parameter of that name, else a new one described
	// from the handler function's parameter of that name when there is one.
	FQel_ConsoleParameter& FindOrAddDeclaredParameter(FQel_ConsoleCommand& Entry, const UFunction* Handler, FName ArgumentName)
	{
		const FString ArgumentText = ArgumentName.ToString();
		for (FQel_ConsoleParameter& Parameter : Entry.Parameters)
		{
			if (Parameter.Name.Equals(ArgumentText, ESearchCase::IgnoreCase))
			{
				return Parameter;
			}
		}
		FQel_ConsoleParameter Added;
		const FProperty* HandlerParameter = Handler ? FindFProperty<FProperty>(Handler, ArgumentName) : nullptr;
		if (HandlerParameter && HandlerParameter->HasAnyPropertyFlags(CPF_Parm) && !HandlerParameter->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Added = QelConsole::DescribeFunctionParameter(HandlerParameter);
		}
		Added.Name = ArgumentText;
		return Entry.Parameters.Add_GetRef(std::move(Added));
	}

	// An entry from a name that the engine console's auto-complete offers, or none when the name has no
	// receiver for the player or names a declared console object that is gone.
	bool DescribeAutoCompleteName(APlayerController* Player, const FString& Name, FQel_ConsoleCommand& OutEntry)
	{
		OutEntry = QelConsole::DescribeCommand(Player, Name);
		const UQel_ConsoleCommandBuilder* Declaration = OutEntry.Definition.Get();
		if (OutEntry.Function.IsValid() && !QelConsole::FindExecTarget(Player, OutEntry.Function.Get(), Declaration ? Declaration->ExecClass.Get() : nullptr))
		{
			return false;
		}
		if (Declaration && !Declaration->ExecClass && !Declaration->HandlerClass && !Name.Equals(OutEntry.Target, ESearchCase::IgnoreCase) && !IsLiveConsoleObject(OutEntry.Target))
		{
			return false;
		}
		return true;
	}

	TArray<FAutoCompleteCommand> GatherAutoComplete(APlayerController* Player)
	{
		TArray<FAutoCompleteCommand> Records = GetDefault<UConsoleSettings>()->ManualAutoCompleteList;
		UConsole::RegisterConsoleAutoCompleteEntries.Broadcast(Records);
		for (const FName& Group : FStatGroupGameThreadNotifier::Get().StatGroupNames)
		{
			FAutoCompleteCommand Record;
			Record.Command = TEXT("Stat ") + Group.ToString().RightChop(StatGroupPrefixLength);
			Records.Add(std::move(Record));
		}
		FEngineShowFlags::IterateAllFlags([&Records](uint32, const FString& FlagName) { return QelConsole::OnEngineShowFlag(Records, FlagName); });
		const ULocalPlayer* LocalPlayer = Player->GetLocalPlayer();
		const UGameViewportClient* ViewportClient = LocalPlayer ? LocalPlayer->ViewportClient.Get() : nullptr;
		if (UConsole* Console = ViewportClient ? ViewportClient->ViewportConsole.Get() : nullptr)
		{
			Records.Append(Console->AutoCompleteList);
			Console->AugmentRuntimeAutoCompleteList(Records);
		}
		return Records;
	}

	// The values of the argument options of each entry that auto-complete records extend, ignoring case:
	// a record offers one value, and an entry such as "Show" gets hundreds of them.
	using FRecordedValues = TMap<int32, TSet<FString>>;

	// Feeds one auto-complete record into its entry: the help of a bare name, or an argument value. Returns
	// the entry the record names, which it may have changed, or INDEX_NONE.
	int32 AddAutoCompleteRecord(APlayerController* Player, const FAutoCompleteCommand& Record, TArray<FQel_ConsoleCommand>& Catalogue, FCatalogueNameIndex& FirstVisible, FRecordedValues& Recorded)
	{
		if (Record.Desc.Equals(TEXT(">"), ESearchCase::CaseSensitive))
		{
			return INDEX_NONE;
		}
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Record.Command);
		if (Tokens.IsEmpty() || !Tokens.Last().bClosed)
		{
			return INDEX_NONE;
		}
		const FString& Name = Tokens[0].Text;
		int32 Index = FirstVisible.Find(Name);
		if (Index == INDEX_NONE)
		{
			FQel_ConsoleCommand Entry;
			if (!DescribeAutoCompleteName(Player, Name, Entry))
			{
				return INDEX_NONE;
			}
			Entry.Name = Name;
			Index = Catalogue.Add(std::move(Entry));
			FirstVisible.Add(Index);
		}

		FQel_ConsoleCommand& Entry = Catalogue[Index];
		if (Tokens.Num() == 1)
		{
			if (Entry.Help.IsEmpty())
			{
				Entry.Help = Record.Desc;
			}
			return Index;
		}
		if (Entry.Parameters.IsEmpty() && !Entry.bExecFunction && !Entry.Definition.IsValid() && !Entry.bVariable)
		{
			FQel_ConsoleParameter& Arguments = Entry.Parameters.AddDefaulted_GetRef();
			Arguments.Name = TEXT("Arguments");
			Arguments.Type = TEXT("FString");
			Arguments.bTakesRest = true;
		}
		const FString& Value = Tokens[1].Text;
		if (Tokens.Num() != 2 || Value.IsEmpty() || Entry.Parameters.Num() != 1)
		{
			return Index;
		}
		FQel_ConsoleParameter& Parameter = Entry.Parameters[0];
		const UQel_ConsoleArgumentBuilder* Declared = Parameter.Declared.Get();
		// A provider's values are live; a fixed list from the engine console would go stale beside them.
		const bool bProvided = Declared && (Declared->ValueProvider || Declared->ExampleProvider);
		if (Parameter.Enum.IsValid() || bProvided)
		{
			return Index;
		}
		TSet<FString>* Values = Recorded.Find(Index);
		if (!Values)
		{
			Values = &Recorded.Add(Index);
			for (const FQel_ConsoleOption& Option : Parameter.Options)
			{
				Values->Add(Option.Value);
			}
		}
		bool bAlreadyOffered = false;
		Values->Add(Value, &bAlreadyOffered);
		if (!bAlreadyOffered)
		{
			Parameter.Options.Add(MakeOption(Value, Value, Record.Desc));
		}
		return Index;
	}

	// Visible holds every entry that is not shadowed (each name once).
	void AddDeclaredNames(APlayerController* Player, const UQel_ConsoleRegistry& Registry, TArray<FQel_ConsoleCommand>& Catalogue, FCatalogueNameIndex& Visible)
	{
		for (const UQel_ConsoleCommandBuilder* Builder : Registry.Commands)
		{
			if (!Builder || Builder->bInvalid)
			{
				continue;
			}
			if (!Builder->ExecClass && !Builder->HandlerClass && !IsLiveConsoleObject(Builder->TargetName))
			{
				continue;
			}
			TArray<FString> Names = Builder->Aliases;
			if (Builder->HandlerClass || !Builder->CommandName.Equals(Builder->TargetName, ESearchCase::IgnoreCase))
			{
				Names.Add(Builder->CommandName);
			}
			for (const FString& Name : Names)
			{
				if (Visible.Find(Name) != INDEX_NONE)
				{
					continue;
				}
				FQel_ConsoleCommand Entry = QelConsole::DescribeCommand(Player, Name);
				if (Entry.Function.IsValid() && !QelConsole::FindExecTarget(Player, Entry.Function.Get(), Builder->ExecClass.Get()))
				{
					continue;
				}
				Entry.Name = Name;
				Visible.Add(Catalogue.Add(std::move(Entry)));
			}
		}
	}
}

namespace QelConsole
{
	void AddBooleanChoices(FQel_ConsoleParameter& InOutParameter)
	{
		for (const TCHAR* Choice : {TEXT("false"), TEXT("true"), TEXT("0"), TEXT("1")})
		{
			const FString Value(Choice);
			if (!HasOptionValue(InOutParameter, Value))
			{
				InOutParameter.Options.Add(MakeOption(Value, Value));
			}
		}
	}

	bool OnEngineShowFlag(TArray<FAutoCompleteCommand>& InOutAutoComplete, const FString& FlagName)
	{
		FText DisplayName;
		FEngineShowFlags::FindShowFlagDisplayName(FlagName, DisplayName);
		FAutoCompleteCommand Record;
		Record.Command = TEXT("Show ") + FlagName;
		Record.Desc = TEXT("Toggle show flag: ") + DisplayName.ToString();
		InOutAutoComplete.Add(std::move(Record));
		return true;
	}

	void ApplyDefinition(FQel_ConsoleCommand& InOutEntry)
	{
		const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		UQel_ConsoleCommandBuilder* Builder = Registry ? Registry->Find(InOutEntry.Name, InOutEntry.Function.Get()) : nullptr;
		if (!Builder)
		{
			return;
		}
		InOutEntry.Definition = Builder;
		InOutEntry.Name = Builder->CommandName;
		InOutEntry.Target = Builder->TargetName;
		InOutEntry.Aliases = Builder->Aliases;

		if (Builder->SuggestionClass)
		{
			if (const UFunction* Suggestion = Builder->SuggestionClass->FindFunctionByName(Builder->SuggestionFunction))
			{
				FQel_ConsoleCommand Completion = DescribeFunction(Suggestion, ReadExportedDefaults());
				InOutEntry.Parameters = std::move(Completion.Parameters);
				if (InOutEntry.Help.IsEmpty())
				{
					InOutEntry.Help = std::move(Completion.Help);
				}
			}
		}

		InOutEntry.Origin = DefinitionOrigin(Builder, InOutEntry.Origin);
		if (!Builder->HelpText.IsEmpty())
		{
			InOutEntry.Help = Builder->HelpText;
		}

		if (Builder->Route != EQel_ConsoleRoute::Inferred)
		{
			InOutEntry.bServer = Builder->Route == EQel_ConsoleRoute::Server;
		}
		else
		{
			const UFunction* Function = InOutEntry.Function.Get();
			if (!Function && Builder->ExecClass)
			{
				Function = Builder->ExecClass->FindFunctionByName(Builder->ExecFunction);
			}
			InOutEntry.bServer = Function && Function->HasAnyFunctionFlags(FUNC_NetServer | FUNC_BlueprintAuthorityOnly);
		}

		InOutEntry.bPassThrough = Builder->bCompletionOnly
			|| (!InOutEntry.bVariable && !InOutEntry.bExecFunction && !Builder->HandlerClass && Builder->Arguments.IsEmpty());

		const UFunction* Handler = (Builder->HandlerClass && !Builder->ArgumentNames.IsEmpty()) ? Builder->HandlerClass->FindFunctionByName(Builder->HandlerFunction) : nullptr;
		for (int32 Index = 0; Index < Builder->ArgumentNames.Num(); ++Index)
		{
			FQel_ConsoleParameter& Parameter = FindOrAddDeclaredParameter(InOutEntry, Handler, Builder->ArgumentNames[Index]);
			UQel_ConsoleArgumentBuilder* Declared = Builder->Arguments.IsValidIndex(Index) ? Builder->Arguments[Index].Get() : nullptr;
			Parameter.Declared = Declared;
			if (!Declared)
			{
				continue;
			}
			if (Declared->DefaultValue.IsSet())
			{
				Parameter.DefaultValue = Declared->DefaultValue;
			}
			if (Declared->bOptionalOmitted)
			{
				Parameter.DefaultValue.Reset();
				Parameter.bOmittable = true;
			}
			const EQel_ConsoleArgumentKind Kind = Declared->Kind;
			if (Kind != EQel_ConsoleArgumentKind::Inferred && Kind != EQel_ConsoleArgumentKind::Custom)
			{
				Parameter.bNumeric = Kind == EQel_ConsoleArgumentKind::Integer || Kind == EQel_ConsoleArgumentKind::Number;
				if (Parameter.Type.IsEmpty())
				{
					switch (Kind)
					{
					case EQel_ConsoleArgumentKind::Integer: Parameter.Type = TEXT("int"); break;
					case EQel_ConsoleArgumentKind::Number: Parameter.Type = TEXT("double"); break;
					case EQel_ConsoleArgumentKind::Boolean: Parameter.Type = TEXT("bool"); break;
					default: Parameter.Type = TEXT("FString"); break;
					}
				}
			}
			if (Kind == EQel_ConsoleArgumentKind::Boolean)
			{
				// A described boolean already offers the boolean words: the declared values lead and each
				// value is offered once.
				TArray<FQel_ConsoleOption> Described = std::move(Parameter.Options);
				Parameter.Options = Declared->Values;
				for (FQel_ConsoleOption& Option : Described)
				{
					if (!HasOptionValue(Parameter, Option.Value))
					{
						Parameter.Options.Add(std::move(Option));
					}
				}
				AddBooleanChoices(Parameter);
			}
			else
			{
				Parameter.Options.Append(Declared->Values);
			}
		}
	}

	void AddExecFunctions(UObject* Object, TArray<FQel_ConsoleCommand>& InOutCatalogue, const TSharedPtr<FJsonObject>& Defaults, TSet<FString>& InOutNames)
	{
		if (!IsValid(Object))
		{
			return;
		}
		for (TFieldIterator<UFunction> It(Object->GetClass(), EFieldIteratorFlags::IncludeSuper); It; ++It)
		{
			const UFunction* Function = *It;
			if (!Function->HasAnyFunctionFlags(FUNC_Exec))
			{
				continue;
			}
			FQel_ConsoleCommand Entry = DescribeFunction(Function, Defaults);
			bool bAlreadyNamed = false;
			InOutNames.Add(Entry.Name.ToLower(), &bAlreadyNamed);
			Entry.bShadowed = bAlreadyNamed;
			InOutCatalogue.Add(std::move(Entry));
		}
	}
}

namespace
{
	// The catalogue written over Entries. Writers says which entries hold a console object's description as
	// its row wrote it (FQel_ConsoleCatalogue). Without rows, every console object is described in full, as
	// the first build of a catalogue would.
	void BuildEntries(APlayerController* Player, TArray<FQel_ConsoleCommand>& Entries, TArray<uint64>& Writers, FQel_ConsoleObjectRows* Rows)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_BuildCatalogue);
		if (!IsValid(Player))
		{
			Entries.Reset();
			Writers.Reset();
			return;
		}
		const TSharedPtr<FJsonObject> Defaults = QelConsole::ReadExportedDefaults();

		TArray<FQel_ConsoleCommand> ExecFunctions;
		TSet<FString> ExecNames;
		for (UObject* Target : QelConsole::ExecTargets(Player))
		{
			QelConsole::AddExecFunctions(Target, ExecFunctions, Defaults, ExecNames);
		}

		// The entries are written over those of the previous build at the same places, up to the console
		// objects, which are nearly all of them and mostly the same from one build to the next: their texts
		// and lists keep their storage. What is left of the previous build goes before the later steps.
		int32 Count = 0;
		auto NextEntry = [&Entries, &Writers, &Count]() -> FQel_ConsoleCommand&
		{
			if (Count == Writers.Num())
			{
				Writers.Add(0);
			}
			return Count < Entries.Num() ? Entries[Count++] : (++Count, Entries.AddDefaulted_GetRef());
		};
		for (FQel_ConsoleCommand& Function : ExecFunctions)
		{
			NextEntry() = std::move(Function);
			Writers[Count - 1] = 0;
		}

		// Each name is hashed once for the two indexes below.
		TArray<uint32> Hashes;
		Hashes.Reserve(Entries.Num());
		FCatalogueNameIndex ExecEntries(Entries, Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Hashes.Add(NameHash(Entries[Index].Name));
			ExecEntries.Add(Index, Hashes.Last());
		}

		const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		if (Rows)
		{
			Rows->Begin(QelConsole::DefinitionsRevision());
		}
		FString ObjectName;
		// The entry of a console object, or none for a name the registry registered itself.
		auto AddObject = [&](const TCHAR* Name, IConsoleObject* Object) -> const FQel_ConsoleCommand*
		{
			const FQel_ConsoleObjectRow* Row = Rows ? &Rows->Visit(Name, Object, Registry) : nullptr;
			if (!Row || Row->bOwned || Row->bDeclared)
			{
				ObjectName.Reset();
				ObjectName.Append(Name);
				if (Row ? Row->bOwned : Registry && Registry->OwnsRegistration(ObjectName))
				{
					return nullptr;
				}
				FQel_ConsoleCommand& Entry = NextEntry();
				QelConsole::DescribeRegisteredObjectInto(Entry, ObjectName, Object);
				Writers[Count - 1] = 0;
				Hashes.Add(NameHash(Entry.Name));
				return &Entry;
			}
			// An entry that its row wrote at this version is what the row would write again. A text
			// variable's value is not in its row, so its entry is always written.
			FQel_ConsoleCommand& Entry = NextEntry();
			uint64& Writer = Writers[Count - 1];
			if (Writer != Row->Version)
			{
				const bool bNumeric = Row->ValueBits.IsSet();
				QelConsole::WriteRegisteredObject(Entry, Rows->NameOf(*Row), Rows->HelpOf(*Row), Object, Row->Origin, bNumeric ? &Row->Value : nullptr);
				Writer = Row->Kind == EQel_ConsoleObjectKind::String ? 0 : Row->Version;
			}
			Hashes.Add(Row->Hash);
			return &Entry;
		};
		IConsoleManager::Get().ForEachConsoleObjectThatStartsWith([&](const TCHAR* Name, IConsoleObject* Object)
			{
				if (!Object || Object->TestFlags(ECVF_Unregistered))
				{
					return;
				}
				if (const FQel_ConsoleCommand* Entry = AddObject(Name, Object))
				{
					ExecEntries.ForEach(Entry->Name, Hashes.Last(), [&Entries](int32 Shadowed)
						{
							Entries[Shadowed].bShadowed = true;
							return true;
						});
				}
			},
			TEXT(""));
		Entries.SetNum(Count);
		Writers.SetNum(Count);

		const TArray<FAutoCompleteCommand> AutoComplete = GatherAutoComplete(Player);

		// The first entry of each name that is not shadowed; later steps add what they append, so that it
		// also serves as the set of names already listed.
		FCatalogueNameIndex Visible(Entries, Entries.Num() + AutoComplete.Num());
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			if (!Entries[Index].bShadowed && Visible.Find(Entries[Index].Name, Hashes[Index]) == INDEX_NONE)
			{
				Visible.Add(Index, Hashes[Index]);
			}
		}
		FRecordedValues Recorded;
		for (const FAutoCompleteCommand& Record : AutoComplete)
		{
			const int32 Fed = AddAutoCompleteRecord(Player, Record, Entries, Visible, Recorded);
			if (Writers.IsValidIndex(Fed))
			{
				Writers[Fed] = 0;
			}
		}

		if (Registry)
		{
			AddDeclaredNames(Player, *Registry, Entries, Visible);
		}
	}
}

void FQel_ConsoleCatalogue::Build(APlayerController* Player)
{
	BuildEntries(Player, Entries, Writers, &Rows);
}

void QelConsole::BuildCatalogue(APlayerController* Player, TArray<FQel_ConsoleCommand>& OutCommands)
{
	TArray<uint64> Writers;
	BuildEntries(Player, OutCommands, Writers, nullptr);
}
