// One typed name described for one player as a catalogue entry: a declared command, a console variable or
// command, an Exec function of the player's receivers, or a word only the engine may understand; and the
// describers of a function, of one parameter and of a console object, with the cache of finished
// Exec-function descriptions. Every describer ends in ApplyDefinition, which merges the declaration; that merge
// and the whole catalogue are Qel_ConsoleCatalogue.cpp, the receivers Qel_ConsoleExecTargets.cpp.
#include "Qel_ConsoleCatalogue.h"

#include "Dom/JsonObject.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleNativeDefaults.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleRun.h"
#include "Qel_ConsoleSchema.h"
#include "UObject/UnrealType.h"

#include <cstring>
#include <string_view>

namespace
{
	// Finished descriptions of Exec functions, until the next definition rebuild. A description made without
	// the exported defaults lacks their help and values, so it is kept apart from one made with them.
	struct FDescriptionCache
	{
		TMap<TWeakObjectPtr<UFunction>, FQel_ConsoleCommand> WithDefaults;
		TMap<TWeakObjectPtr<UFunction>, FQel_ConsoleCommand> WithoutDefaults;

		TMap<TWeakObjectPtr<UFunction>, FQel_ConsoleCommand>& For(bool bWithDefaults) { return bWithDefaults ? WithDefaults : WithoutDefaults; }
	};

	FDescriptionCache& DescriptionCache()
	{
		static FDescriptionCache Cache;
		return Cache;
	}

	// The options of the alias the player typed: its route, and no argument for a fixed boolean value.
	FQel_ConsoleCommand ApplyAliasOptions(const UQel_ConsoleCommandBuilder* Builder, const FString& TypedName, FQel_ConsoleCommand Entry)
	{
		const FQel_ConsoleAliasOptions* Options = Builder ? Builder->AliasOptions.Find(TypedName.ToLower()) : nullptr;
		if (!Options)
		{
			return Entry;
		}
		if (Options->Route != EQel_ConsoleRoute::Inferred)
		{
			Entry.bServer = Options->Route == EQel_ConsoleRoute::Server;
		}
		if (Options->Value.IsSet())
		{
			Entry.Parameters.Empty();
		}
		return Entry;
	}

	// Out holds Text afterwards. Compared first: the catalogue writes each console object's entry over the
	// one of the previous build, which mostly holds the same texts already, and a read costs less than a
	// write.
	void KeepText(FString& Out, std::u16string_view Text)
	{
		const int32 Length = static_cast<int32>(Text.size());
		if (Out.Len() != Length || std::memcmp(*Out, Text.data(), Text.size() * sizeof(TCHAR)) != 0)
		{
			Out.Reset();
			Out.Append(Text.data(), Length);
		}
	}

	// "false", "true", "0" and "1", as a boolean argument offers them.
	const TArray<FQel_ConsoleOption>& BooleanChoices()
	{
		static const TArray<FQel_ConsoleOption> Choices = []
		{
			FQel_ConsoleParameter Parameter;
			QelConsole::AddBooleanChoices(Parameter);
			return Parameter.Options;
		}();
		return Choices;
	}

	// A variable's argument written over Parameter, whatever it held, keeping the storage of its texts.
	void DescribeVariableValueInto(FQel_ConsoleParameter& Parameter, IConsoleVariable* Variable, const FString* KnownValue)
	{
		KeepText(Parameter.Name, u"Value");
		Parameter.bOmittable = false;
		Parameter.bTakesRest = false;
		Parameter.bHiddenFromUsage = false;
		Parameter.Declared.Reset();
		Parameter.Enum.Reset();
		Parameter.ParameterClass.Reset();
		if (!Variable)
		{
			Parameter.Type.Reset();
			Parameter.DefaultValue.Reset();
			Parameter.bNumeric = false;
			Parameter.Options.Reset();
			return;
		}
		// The current value, which a line without one sets again; read at every description unless the
		// caller has just read it.
		const FString Read = KnownValue ? FString() : Variable->GetString();
		const FString& Value = KnownValue ? *KnownValue : Read;
		if (!Parameter.DefaultValue.IsSet() || !Parameter.DefaultValue->Equals(Value, ESearchCase::CaseSensitive))
		{
			Parameter.DefaultValue = Value;
		}
		Parameter.bNumeric = Variable->IsVariableInt() || Variable->IsVariableFloat();
		if (Variable->IsVariableBool())
		{
			KeepText(Parameter.Type, u"bool");
			Parameter.Options = BooleanChoices();
			return;
		}
		Parameter.Options.Reset();
		if (Variable->IsVariableInt())
		{
			KeepText(Parameter.Type, u"int32");
		}
		else if (Variable->IsVariableFloat())
		{
			KeepText(Parameter.Type, u"float");
		}
		else
		{
			KeepText(Parameter.Type, u"FString");
		}
	}

	FString ExportedText(const TSharedPtr<FJsonObject>& Defaults, const FString& Key)
	{
		FString Value;
		if (Defaults && Defaults->TryGetStringField(Key, Value))
		{
			return Value;
		}
		return FString();
	}

	bool HasExportedText(const TSharedPtr<FJsonObject>& Defaults, const FString& Key, FString& OutValue)
	{
		return Defaults && Defaults->TryGetStringField(Key, OutValue);
	}
}

namespace QelConsole
{
	void ResetDescriptionCache()
	{
		FDescriptionCache& Cache = DescriptionCache();
		Cache.WithDefaults.Empty();
		Cache.WithoutDefaults.Empty();
	}

	FQel_ConsoleCommand DescribeCommand(APlayerController* Player, const FString& Name)
	{
		UQel_ConsoleRegistry* Registry = UQel_ConsoleRegistry::Get();
		const UQel_ConsoleCommandBuilder* Builder = Registry ? Registry->Find(Name) : nullptr;

		if (Builder && Builder->ExecClass)
		{
			if (const UFunction* Function = Builder->ExecClass->FindFunctionByName(Builder->ExecFunction))
			{
				return ApplyAliasOptions(Builder, Name, DescribeFunction(Function, ReadExportedDefaults()));
			}
		}

		const FString& LookupName = (Builder && !Builder->TargetName.IsEmpty()) ? Builder->TargetName : Name;
		IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(*LookupName, false);
		if (Object && !Object->TestFlags(ECVF_Unregistered) && !(Registry && Registry->OwnsRegistration(LookupName)))
		{
			return ApplyAliasOptions(Builder, Name, DescribeRegisteredObject(LookupName, Object));
		}

		// A typed name is looked up, never made: a name no function has is not added to the process's names
		// (which would grow for good with every word a client sends), and one too long to be a name names nothing.
		const FName FunctionName(*LookupName, FNAME_Find);
		bool bAuthorityOnly = false;
		if (const UFunction* Function = FunctionName.IsNone() ? nullptr : FindExecFunction(Player, FunctionName, bAuthorityOnly))
		{
			FQel_ConsoleCommand Entry = DescribeFunction(Function, ReadExportedDefaults());
			const UQel_ConsoleCommandBuilder* Declaration = Entry.Definition.Get();
			if (bAuthorityOnly && !(Declaration && Declaration->Route != EQel_ConsoleRoute::Inferred))
			{
				Entry.bServer = true;
			}
			return ApplyAliasOptions(Builder, Name, std::move(Entry));
		}

		FQel_ConsoleCommand Entry;
		Entry.Name = LookupName;
		Entry.Target = LookupName;
		ApplyDefinition(Entry);
		return ApplyAliasOptions(Builder, Name, std::move(Entry));
	}

	FQel_ConsoleCommand DescribeCommand(const UFunction* Function)
	{
		return DescribeFunction(Function, ReadExportedDefaults());
	}

	FQel_ConsoleCommand DescribeFunction(const UFunction* Function, const TSharedPtr<FJsonObject>& Defaults)
	{
		if (!Function)
		{
			return FQel_ConsoleCommand();
		}
		TMap<TWeakObjectPtr<UFunction>, FQel_ConsoleCommand>& Cache = DescriptionCache().For(Defaults.IsValid());
		const TWeakObjectPtr<UFunction> Key(const_cast<UFunction*>(Function));
		if (const FQel_ConsoleCommand* Cached = Cache.Find(Key))
		{
			return *Cached;
		}

		const UClass* OwnerClass = Function->GetOwnerClass();
		FQel_ConsoleCommand Entry;
		Entry.Name = Function->GetName();
		Entry.Target = Entry.Name;
		Entry.Owner = OwnerClass ? OwnerClass->GetName() : FString();
		Entry.Function = Key;
		Entry.Origin = ClassIsProject(OwnerClass) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
		Entry.bExecFunction = true;
		Entry.bServer = Function->HasAnyFunctionFlags(FUNC_NetServer | FUNC_BlueprintAuthorityOnly);

		const FString Path = Function->GetPathName();
		Entry.Help = Function->GetMetaData(TEXT("ToolTip"));
		if (Entry.Help.IsEmpty())
		{
			Entry.Help = ExportedText(Defaults, HelpKey(Path));
		}

		const TMap<FName, FString> ScriptDefaults = GetFunctionMetaData(Function);
		for (TFieldIterator<FProperty> It(Function, EFieldIteratorFlags::ExcludeSuper); It; ++It)
		{
			const FProperty* Property = *It;
			if (!Property->HasAnyPropertyFlags(CPF_Parm))
			{
				break;
			}
			if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				continue;
			}
			FQel_ConsoleParameter Parameter = DescribeFunctionParameter(Property);
			FString Exported;
			if (const FString* ScriptDefault = ScriptDefaults.Find(Property->GetFName()))
			{
				Parameter.DefaultValue = *ScriptDefault;
			}
			else if (HasExportedText(Defaults, ParameterKey(Path, Parameter.Name), Exported))
			{
				Parameter.DefaultValue = std::move(Exported);
			}
			if (const FString* NativeDefault = Function->FindMetaData(FName(*(TEXT("CPP_Default_") + Parameter.Name))))
			{
				Parameter.DefaultValue = *NativeDefault;
			}
			Entry.Parameters.Add(std::move(Parameter));
		}

		ApplyDefinition(Entry);
		if (!Entry.Parameters.IsEmpty())
		{
			FQel_ConsoleParameter& Last = Entry.Parameters.Last();
			Last.bTakesRest = Last.Type.Equals(TEXT("FString"), ESearchCase::IgnoreCase);
		}
		return Cache.Add(Key, std::move(Entry));
	}

	FQel_ConsoleParameter DescribeFunctionParameter(const FProperty* Property)
	{
		FQel_ConsoleParameter Parameter;
		if (!Property)
		{
			return Parameter;
		}
		Parameter.Name = Property->GetFName().IsNone() ? FString(TEXT("None")) : Property->GetName();
		Parameter.Type = Property->GetCPPType(nullptr, 0);

		// Kinds exclude each other; the commonest are tested first.
		UEnum* Enum = nullptr;
		if (CastField<FStrProperty>(Property))
		{
		}
		else if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
		{
			// A byte property may carry an enumeration.
			Enum = Numeric->GetIntPropertyEnum();
			Parameter.bNumeric = Enum == nullptr;
		}
		else if (CastField<FBoolProperty>(Property))
		{
			AddBooleanChoices(Parameter);
		}
		else if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
		{
			Enum = EnumProperty->GetEnum();
		}
		else if (const FClassProperty* ClassProperty = CastField<FClassProperty>(Property))
		{
			Parameter.ParameterClass = ClassProperty->MetaClass;
		}

		Parameter.Enum = Enum;
		if (Enum)
		{
			// The last entry is the enumeration's MAX, never a value to offer.
			for (int32 Index = 0; Index + 1 < Enum->NumEnums(); ++Index)
			{
				FQel_ConsoleOption& Option = Parameter.Options.AddDefaulted_GetRef();
				Option.Value = Enum->GetNameStringByIndex(Index);
				Option.Label = Enum->GetDisplayNameTextByIndex(Index).ToString();
			}
		}
		return Parameter;
	}

	FQel_ConsoleCommand DescribeRegisteredObject(const FString& Name, IConsoleObject* Object)
	{
		FQel_ConsoleCommand Entry;
		DescribeRegisteredObjectInto(Entry, Name, Object);
		return Entry;
	}

	void DescribeRegisteredObjectInto(FQel_ConsoleCommand& InOutEntry, const FString& Name, IConsoleObject* Object)
	{
		const TCHAR* Help = Object ? Object->GetHelp() : nullptr;
		WriteRegisteredObject(InOutEntry, std::u16string_view(*Name, static_cast<size_t>(Name.Len())), Help ? std::u16string_view(Help) : std::u16string_view(), Object,
			RegisteredByProject(Name) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal, nullptr);
		ApplyDefinition(InOutEntry);
	}

	void WriteRegisteredObject(FQel_ConsoleCommand& InOutEntry, std::u16string_view Name, std::u16string_view Help, IConsoleObject* Object, EQel_ConsoleOrigin Origin, const FString* Value)
	{
		FQel_ConsoleCommand& Entry = InOutEntry;
		KeepText(Entry.Name, Name);
		KeepText(Entry.Target, Name);
		Entry.Aliases.Reset();
		KeepText(Entry.Owner, u"Console manager");
		Entry.Origin = Origin;
		Entry.Function.Reset();
		Entry.Definition.Reset();
		Entry.bServer = false;
		Entry.bExecFunction = false;
		Entry.bShadowed = false;
		IConsoleVariable* Variable = Object ? Object->AsVariable() : nullptr;
		Entry.bVariable = Variable != nullptr;
		// The engine parses a console command's arguments itself.
		Entry.bPassThrough = Object && !Variable && Object->AsCommand();
		KeepText(Entry.Help, Help);
		if (Variable)
		{
			Entry.Parameters.SetNum(1);
			DescribeVariableValueInto(Entry.Parameters[0], Variable, Value);
		}
		else
		{
			Entry.Parameters.Reset();
		}
	}

	FQel_ConsoleParameter DescribeVariableValue(IConsoleVariable* Variable)
	{
		FQel_ConsoleParameter Parameter;
		DescribeVariableValueInto(Parameter, Variable, nullptr);
		return Parameter;
	}
}
