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
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace
{
	// Stat group names carry the prefix "STATGROUP_".
	constexpr int32 StatGroupPrefixLength = 10;

	// Folds case as FChar does, with the ASCII range inline: names are hashed several times per entry.
	uint32 NameHash(const FString& Name)
	{
		uint32 Hash = 2166136261u;
		for (const TCHAR C : Name)
		{
			const TCHAR Folded = C < 0x80 ? ((C >= u'A' && C <= u'Z') ? static_cast<TCHAR>(C + 32) : C) : FChar::ToLower(C);
			Hash = (Hash ^ Folded) * 16777619u;
		}
		return Hash;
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

	// Live is Kept (Length code units, none of them zero), and ends there. Live is read no further than it
	// agrees with Kept, so never past its end.
	bool SameText(const TCHAR* Live, const char16_t* Kept, int32 Length)
	{
		// Four at a time, since every build compares the help of every console object; the comparisons run
		// in order, so that each read follows a code unit known not to end the text.
		int32 Index = 0;
		for (; Index + 4 <= Length; Index += 4)
		{
			if (Live[Index] != Kept[Index] || Live[Index + 1] != Kept[Index + 1] || Live[Index + 2] != Kept[Index + 2] || Live[Index + 3] != Kept[Index + 3])
			{
				return false;
			}
		}
		for (; Index < Length; ++Index)
		{
			if (Live[Index] != Kept[Index])
			{
				return false;
			}
		}
		return Live[Length] == 0;
	}

	// What a console object is, as far as its entry tells: a command, or a variable by the kind of its value.
	enum class EObjectKind : uint8
	{
		Other,
		Command,
		Bool,
		Int,
		Float,
		String,
	};

	EObjectKind KindOf(IConsoleObject* Object)
	{
		if (const IConsoleVariable* Variable = Object->AsVariable())
		{
			return Variable->IsVariableBool() ? EObjectKind::Bool
				: Variable->IsVariableInt()   ? EObjectKind::Int
				: Variable->IsVariableFloat() ? EObjectKind::Float
											  : EObjectKind::String;
		}
		return Object->AsCommand() ? EObjectKind::Command : EObjectKind::Other;
	}

	// The value of a bool, int32 or float variable as bits: its text follows from them.
	TOptional<uint32> ValueBits(IConsoleVariable* Variable, EObjectKind Kind)
	{
		switch (Kind)
		{
		case EObjectKind::Bool: return Variable->GetBool() ? 1u : 0u;
		case EObjectKind::Int: return static_cast<uint32>(Variable->GetInt());
		case EObjectKind::Float: return std::bit_cast<uint32>(Variable->GetFloat());
		default: return {};
		}
	}

	// What the catalogue keeps of each console object from one build to the next. A real game has thousands
	// of objects: describing one looks its name up in the registry twice and in the project's names once,
	// and reads its help and value. A row keeps those answers while the object keeps its name and kind and
	// the registry its revision; its help and value are compared with the object's at every build.
	struct FConsoleObjectRow
	{
		IConsoleObject* Object = nullptr;
		// The object's name and help, in the rows' text.
		int32 NameStart = 0;
		int32 NameLength = 0;
		int32 HelpStart = 0;
		int32 HelpLength = 0;
		uint32 Hash = 0;
		// A variable's value as text, and the bits it was read from (none for a text variable).
		FString Value;
		TOptional<uint32> ValueBits;
		EObjectKind Kind = EObjectKind::Other;
		EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
		// The registry registered the name itself: not listed from the console manager.
		bool bOwned = false;
		// A declaration merges into the entry, which is then described in full like any declared name.
		bool bDeclared = false;
	};

	class FConsoleObjectRows
	{
	public:
		void Begin(uint64 InRevision)
		{
			if (Revision != InRevision)
			{
				Reset();
				Revision = InRevision;
			}
			// Texts that rows no longer use are dropped once they outweigh the rest.
			if (Text.size() > static_cast<size_t>(2 * LiveText + 65536))
			{
				Compact();
			}
			Cursor = 0;
		}

		void Reset()
		{
			Rows.Empty();
			ByObject.Empty();
			Text.clear();
			LiveText = 0;
		}

		// The object's row, brought up to date. Rows follow the console manager's order, which stays from
		// one visit to the next: the row after the last one visited is nearly always the next.
		const FConsoleObjectRow& Visit(const TCHAR* Name, IConsoleObject* Object, const UQel_ConsoleRegistry* Registry)
		{
			int32 Index = INDEX_NONE;
			if (Rows.IsValidIndex(Cursor) && Rows[Cursor].Object == Object)
			{
				Index = Cursor;
			}
			else if (const int32* Found = ByObject.Find(Object))
			{
				Index = *Found;
			}
			else
			{
				Index = Rows.Num();
				Rows.AddDefaulted();
				ByObject.Add(Object, Index);
			}
			Cursor = Index + 1;
			FConsoleObjectRow& Row = Rows[Index];
			// Another object at the address of one that was freed is described anew.
			if (Row.Object != Object || !SameText(Name, TextOf(Row.NameStart), Row.NameLength) || KindOf(Object) != Row.Kind)
			{
				Make(Row, Name, Object, Registry);
			}
			if (!Row.bOwned && !Row.bDeclared)
			{
				Refresh(Row, Object);
			}
			return Row;
		}

		std::u16string_view NameOf(const FConsoleObjectRow& Row) const { return View(Row.NameStart, Row.NameLength); }
		std::u16string_view HelpOf(const FConsoleObjectRow& Row) const { return View(Row.HelpStart, Row.HelpLength); }

	private:
		const char16_t* TextOf(int32 Start) const { return Text.data() + Start; }
		std::u16string_view View(int32 Start, int32 Length) const { return std::u16string_view(TextOf(Start), static_cast<size_t>(std::max(Length, 0))); }

		// Where Kept now is in the rows' text, in place of a text of Replaced code units.
		int32 Keep(std::u16string_view Kept, int32 Replaced)
		{
			LiveText += static_cast<int64>(Kept.size()) - std::max(Replaced, 0);
			const int32 Start = static_cast<int32>(Text.size());
			Text.append(Kept);
			return Start;
		}

		void Compact()
		{
			std::u16string Compacted;
			Compacted.reserve(static_cast<size_t>(LiveText));
			for (FConsoleObjectRow& Row : Rows)
			{
				const int32 NameStart = static_cast<int32>(Compacted.size());
				Compacted.append(NameOf(Row));
				const int32 HelpStart = static_cast<int32>(Compacted.size());
				Compacted.append(HelpOf(Row));
				Row.NameStart = NameStart;
				Row.HelpStart = HelpStart;
			}
			Text = std::move(Compacted);
		}

		void Make(FConsoleObjectRow& Row, const TCHAR* Name, IConsoleObject* Object, const UQel_ConsoleRegistry* Registry)
		{
			const std::u16string_view NameText(Name);
			Row.NameStart = Keep(NameText, Row.NameLength);
			Row.NameLength = static_cast<int32>(NameText.size());
			// No help kept: the refresh that follows keeps the object's.
			Keep(std::u16string_view(), Row.HelpLength);
			Row.HelpLength = -1;
			Row.Value.Reset();
			Row.ValueBits.Reset();
			const FString Named(NameText);
			Row.Object = Object;
			Row.Kind = KindOf(Object);
			Row.Hash = NameHash(Named);
			Row.Origin = QelConsole::RegisteredByProject(Named) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
			Row.bOwned = Registry && Registry->OwnsRegistration(Named);
			Row.bDeclared = !Row.bOwned && Registry && Registry->Find(Named);
		}

		void Refresh(FConsoleObjectRow& Row, IConsoleObject* Object)
		{
			const TCHAR* Help = Object->GetHelp();
			if (!Help)
			{
				Help = TEXT("");
			}
			if (Row.HelpLength < 0 || !SameText(Help, TextOf(Row.HelpStart), Row.HelpLength))
			{
				const std::u16string_view HelpText(Help);
				Row.HelpStart = Keep(HelpText, Row.HelpLength);
				Row.HelpLength = static_cast<int32>(HelpText.size());
			}
			IConsoleVariable* Variable = Object->AsVariable();
			if (!Variable)
			{
				return;
			}
			const TOptional<uint32> Bits = ValueBits(Variable, Row.Kind);
			if (!Bits.IsSet() || Bits != Row.ValueBits)
			{
				Row.Value = Variable->GetString();
				Row.ValueBits = Bits;
			}
		}

		uint64 Revision = 0;
		TArray<FConsoleObjectRow> Rows;
		TMap<const IConsoleObject*, int32> ByObject;
		// Every row's name and help.
		std::u16string Text;
		// How much of Text the rows use.
		int64 LiveText = 0;
		int32 Cursor = 0;
	};

	FConsoleObjectRows& ConsoleObjectRows()
	{
		static FConsoleObjectRows Rows;
		return Rows;
	}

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

	// Feeds one auto-complete record into its entry: the help of a bare name, or an argument value.
	void AddAutoCompleteRecord(APlayerController* Player, const FAutoCompleteCommand& Record, TArray<FQel_ConsoleCommand>& Catalogue, FCatalogueNameIndex& FirstVisible, FRecordedValues& Recorded)
	{
		if (Record.Desc.Equals(TEXT(">"), ESearchCase::CaseSensitive))
		{
			return;
		}
		const TArray<FQel_ConsoleToken> Tokens = QelConsole::Tokenize(Record.Command);
		if (Tokens.IsEmpty() || !Tokens.Last().bClosed)
		{
			return;
		}
		const FString& Name = Tokens[0].Text;
		int32 Index = FirstVisible.Find(Name);
		if (Index == INDEX_NONE)
		{
			FQel_ConsoleCommand Entry;
			if (!DescribeAutoCompleteName(Player, Name, Entry))
			{
				return;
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
			return;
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
			return;
		}
		FQel_ConsoleParameter& Parameter = Entry.Parameters[0];
		const UQel_ConsoleArgumentBuilder* Declared = Parameter.Declared.Get();
		// A provider's values are live; a fixed list from the engine console would go stale beside them.
		const bool bProvided = Declared && (Declared->ValueProvider || Declared->ExampleProvider);
		if (Parameter.Enum.IsValid() || bProvided)
		{
			return;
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
	void ResetConsoleObjectDescriptions()
	{
		ConsoleObjectRows().Reset();
	}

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

	void BuildCatalogue(APlayerController* Player, TArray<FQel_ConsoleCommand>& OutCommands)
	{
		TRACE_CPUPROFILER_EVENT_SCOPE(QelConsole_BuildCatalogue);
		if (!IsValid(Player))
		{
			OutCommands.Reset();
			return;
		}
		const TSharedPtr<FJsonObject> Defaults = ReadExportedDefaults();

		TArray<FQel_ConsoleCommand> ExecFunctions;
		TSet<FString> ExecNames;
		for (UObject* Target : ExecTargets(Player))
		{
			AddExecFunctions(Target, ExecFunctions, Defaults, ExecNames);
		}

		// The entries are written over those of the previous build at the same places, up to the console
		// objects, which are nearly all of them and mostly the same from one build to the next: their texts
		// and lists keep their storage. What is left of the previous build goes before the later steps.
		int32 Count = 0;
		auto NextEntry = [&OutCommands, &Count]() -> FQel_ConsoleCommand&
		{
			return Count < OutCommands.Num() ? OutCommands[Count++] : (++Count, OutCommands.AddDefaulted_GetRef());
		};
		for (FQel_ConsoleCommand& Function : ExecFunctions)
		{
			NextEntry() = std::move(Function);
		}

		// Each name is hashed once for the two indexes below.
		TArray<uint32> Hashes;
		Hashes.Reserve(OutCommands.Num());
		FCatalogueNameIndex ExecEntries(OutCommands, Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Hashes.Add(NameHash(OutCommands[Index].Name));
			ExecEntries.Add(Index, Hashes.Last());
		}

		const UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		FConsoleObjectRows& Rows = ConsoleObjectRows();
		Rows.Begin(DefinitionsRevision());
		FString ObjectName;
		IConsoleManager::Get().ForEachConsoleObjectThatStartsWith([&](const TCHAR* Name, IConsoleObject* Object)
			{
				if (!Object || Object->TestFlags(ECVF_Unregistered))
				{
					return;
				}
				const FConsoleObjectRow& Row = Rows.Visit(Name, Object, Registry);
				if (Row.bOwned)
				{
					return;
				}
				FQel_ConsoleCommand& Entry = NextEntry();
				if (Row.bDeclared)
				{
					ObjectName.Reset();
					ObjectName.Append(Name, Row.NameLength);
					DescribeRegisteredObjectInto(Entry, ObjectName, Object);
					Hashes.Add(NameHash(Entry.Name));
				}
				else
				{
					WriteRegisteredObject(Entry, Rows.NameOf(Row), Rows.HelpOf(Row), Object, Row.Origin, Row.Kind == EObjectKind::Command || Row.Kind == EObjectKind::Other ? nullptr : &Row.Value);
					Hashes.Add(Row.Hash);
				}
				ExecEntries.ForEach(Entry.Name, Hashes.Last(), [&OutCommands](int32 Shadowed)
					{
						OutCommands[Shadowed].bShadowed = true;
						return true;
					});
			},
			TEXT(""));
		OutCommands.SetNum(Count);

		const TArray<FAutoCompleteCommand> AutoComplete = GatherAutoComplete(Player);

		// The first entry of each name that is not shadowed; later steps add what they append, so that it
		// also serves as the set of names already listed.
		FCatalogueNameIndex Visible(OutCommands, OutCommands.Num() + AutoComplete.Num());
		for (int32 Index = 0; Index < OutCommands.Num(); ++Index)
		{
			if (!OutCommands[Index].bShadowed && Visible.Find(OutCommands[Index].Name, Hashes[Index]) == INDEX_NONE)
			{
				Visible.Add(Index, Hashes[Index]);
			}
		}
		FRecordedValues Recorded;
		for (const FAutoCompleteCommand& Record : AutoComplete)
		{
			AddAutoCompleteRecord(Player, Record, OutCommands, Visible, Recorded);
		}

		if (Registry)
		{
			AddDeclaredNames(Player, *Registry, OutCommands, Visible);
		}
	}
}
