/*
 * Records native types during static initialisation and later builds the reflected objects for
 * them. Registrations only store function pointers in one shared registry;
 * ProcessNewlyRegisteredTypes then runs them and builds the enums, though an enum can also be
 * built earlier when its type is looked up. Classes and structs are made in two steps, allocation
 * with size and alignment first and linking last, with their members added in between. The other
 * functions add functions, properties, flags and metadata to those types, and check that
 * parameters and overriding events are well formed.
 */
#include "UObjectInternals.h"

#include <typeindex>

namespace
{
	// Build is set at registration, and Built stays null until the enum is first needed, then
	// keeps the one object for later lookups.
	struct FEnumEntry
	{
		UEnum* (*Build)() = nullptr;
		UEnum* Built = nullptr;
	};

	// Pending only grows, and Processed is the index of the next callback to run. With 5 callbacks
	// and Processed at 3, the next pass runs 3 and 4 and does not repeat the others.
	struct FTypeRegistry
	{
		std::vector<void (*)()> Pending;
		size_t Processed = 0;
		bool bProcessing = false;
		std::unordered_map<std::type_index, FEnumEntry> Enums;
	};

	// Reached from static initialisers of other translation units, so made on first use and never freed.
	FTypeRegistry& Registry()
	{
		static FTypeRegistry* Instance = new FTypeRegistry();
		return *Instance;
	}

	// Only the first character is tested against Prefixes. With "UA", "UObject" splits into "U"
	// and "Object", while "Foo" gets an empty prefix and stays whole. A one-letter name is never
	// split, as that would leave no name.
	void SplitCppName(const TCHAR* CppName, const TCHAR* Prefixes, FString& OutPrefix, FString& OutName)
	{
		const FString Full(CppName);
		OutPrefix.Empty();
		OutName = Full;
		if (Full.Len() > 1)
		{
			for (const TCHAR* P = Prefixes; *P; ++P)
			{
				if (Full[0] == *P)
				{
					OutPrefix = Full.Left(1);
					OutName = Full.RightChop(1);
					return;
				}
			}
		}
	}

	void ConstructClassObject(void* Memory, const FObjectInitializer&)
	{
		new (Memory) UClass();
	}

	// What a class takes over from its super class. CLASS_Native is not among these;
	// AllocateNativeClass sets it on each native class itself.
	constexpr EClassFlags InheritedClassFlags = CLASS_Config | CLASS_DefaultConfig | CLASS_ProjectUserConfig | CLASS_GlobalUserConfig | CLASS_PerObjectConfig;
}

namespace QelUObject
{
	void ProcessNewlyRegisteredTypes()
	{
		FTypeRegistry& Types = Registry();
		// A callback may lead back here; the outer call's loop is still running and picks up
		// whatever is left.
		if (Types.bProcessing)
		{
			return;
		}
		Types.bProcessing = true;
		while (Types.Processed < Types.Pending.size())
		{
			// The index moves on before the call, and the size is read again on each round, so
			// callbacks that register further types while running are handled in the same pass.
			Types.Pending[Types.Processed++]();
		}
		for (auto& Entry : Types.Enums)
		{
			// An enum that a callback has already asked for through FindEnumForType is built by
			// now and must not be built twice.
			if (!Entry.second.Built)
			{
				Entry.second.Built = Entry.second.Build();
			}
		}
		Types.bProcessing = false;
	}
}

namespace QelReflection
{
	FDeferredTypeRegistration::FDeferredTypeRegistration(void (*Register)())
	{
		Registry().Pending.push_back(Register);
	}

	FEnumRegistration::FEnumRegistration(const std::type_info& Type, UEnum* (*Build)())
	{
		// Registering a type again replaces its Build function but leaves an enum that was already
		// built in place.
		Registry().Enums[std::type_index(Type)].Build = Build;
	}

	UEnum* FindEnumForType(const std::type_info& Type)
	{
		FTypeRegistry& Types = Registry();
		// Uses find and not operator[], which would add an entry with a null Build for an unknown
		// type, and ProcessNewlyRegisteredTypes would then call it.
		const auto It = Types.Enums.find(std::type_index(Type));
		if (It == Types.Enums.end())
		{
			return nullptr;
		}
		if (!It->second.Built)
		{
			It->second.Built = It->second.Build();
		}
		return It->second.Built;
	}

	// First step for a class: it gets its constructor, layout and native flag, but no super class,
	// package or name. FinishNativeClass supplies those and has to follow.
	UClass* AllocateNativeClass(const FNativeClassParams& Params)
	{
		checkf(Params.Alignment <= 16, TEXT("reflected classes are aligned to at most 16 bytes"));
		QelUObject::FConstructParams Construct;
		Construct.Flags = RF_Public | RF_MarkAsNative;
		Construct.bDetached = true;
		Construct.Size = static_cast<int32>(sizeof(UClass));
		Construct.Constructor = &ConstructClassObject;
		UClass* Class = static_cast<UClass*>(QelUObject::ConstructObject(Construct));
		Class->ClassConstructor = Params.Constructor;
		Class->SetStructLayout(Params.Size, Params.Alignment);
		Class->ClassFlags |= CLASS_Native;
		FString Prefix;
		FString Name;
		SplitCppName(Params.CppName, TEXT("UA"), Prefix, Name);
		Class->SetPrefixCPP(Prefix);
		return Class;
	}

	// Second step, and the order matters. The super class and its settings come first, so Register
	// can still replace an inherited config name. StaticLink comes last, so that it sees the
	// members Register has added.
	void FinishNativeClass(UClass* Class, const FNativeClassParams& Params, void (*Register)(UClass*))
	{
		UClass* Super = Params.SuperClass ? Params.SuperClass() : nullptr;
		Class->SetSuperStruct(Super);
		if (Super)
		{
			// Adds to the flags the class already has and masks the rest: a super class with
			// CLASS_Config and CLASS_Native passes on only CLASS_Config.
			Class->ClassFlags |= Super->ClassFlags & InheritedClassFlags;
			Class->ClassConfigName = Super->ClassConfigName;
		}
		UPackage* Package = QelUObject::FindOrCreateScriptPackage(Params.ModuleName);
		FString Prefix;
		FString Name;
		SplitCppName(Params.CppName, TEXT("UA"), Prefix, Name);
		QelUObject::AttachObject(Class, UClass::StaticClass(), Package, FName(Name));
		// Rooted objects are kept by garbage collection even when nothing else refers to them.
		Class->AddToRoot();
		Register(Class);
		Class->StaticLink();
	}

	UScriptStruct* AllocateNativeStruct(const TCHAR* CppName, const TCHAR* ModuleName, TUniquePtr<ICppStructOps> Ops)
	{
		checkf(Ops->GetAlignment() <= 16, TEXT("reflected structs are aligned to at most 16 bytes"));
		UPackage* Package = QelUObject::FindOrCreateScriptPackage(ModuleName);
		FString Prefix;
		FString Name;
		SplitCppName(CppName, TEXT("F"), Prefix, Name);
		UScriptStruct* Struct = NewObject<UScriptStruct>(Package, UScriptStruct::StaticClass(), FName(Name), RF_Public | RF_MarkAsNative);
		// Size and alignment must be read before the next line moves Ops away. The layout also has
		// to be in place before properties are added, since AddClassProperty checks offsets
		// against it.
		Struct->SetStructLayout(Ops->GetSize(), Ops->GetAlignment());
		Struct->SetCppStructOps(std::move(Ops));
		Struct->AddToRoot();
		return Struct;
	}

	void FinishNativeStruct(UScriptStruct* Struct)
	{
		// Called after the fields have been added, so that linking covers them.
		Struct->StaticLink();
	}

	UEnum* BuildNativeEnum(const TCHAR* CppName, const TCHAR* ModuleName, bool bIsScoped, const TArray<FEnumEntrySpec>& Entries, const TArray<TPair<FString, FString>>& EnumMetaData)
	{
		UPackage* Package = QelUObject::FindOrCreateScriptPackage(ModuleName);
		// The C++ name is used whole, with no prefix split off as for classes and structs.
		UEnum* Enum = NewObject<UEnum>(Package, UEnum::StaticClass(), FName(CppName), RF_Public | RF_MarkAsNative);
		Enum->CppType = CppName;
		TArray<TPair<FString, int64>> Names;
		for (const FEnumEntrySpec& Entry : Entries)
		{
			Names.Add(TPair<FString, int64>(Entry.Name, Entry.Value));
		}
		// The entries have to exist before the metadata loop, which refers to each by its position
		// in Entries.
		Enum->SetEnums(Names, bIsScoped ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular);
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			for (const TPair<FString, FString>& Meta : Entries[Index].MetaData)
			{
				Enum->SetMetaData(*Meta.Key, *Meta.Value, Index);
			}
		}
		for (const TPair<FString, FString>& Meta : EnumMetaData)
		{
			Enum->SetMetaData(*Meta.Key, *Meta.Value);
		}
		Enum->AddToRoot();
		return Enum;
	}

	FPropertyBuilder& FPropertyBuilder::Flags(EPropertyFlags InFlags)
	{
		Property->SetPropertyFlags(InFlags);
		return *this;
	}

	FPropertyBuilder& FPropertyBuilder::Meta(const TCHAR* Key, const TCHAR* Value)
	{
		Property->SetMetaData(Key, Value);
		return *this;
	}

	FFunctionBuilder& FFunctionBuilder::Flags(EFunctionFlags InFlags)
	{
		// Adds flags to those given to NewReflectedFunction and removes none.
		Function->FunctionFlags |= InFlags;
		return *this;
	}

	FFunctionBuilder& FFunctionBuilder::Meta(const TCHAR* Key, const TCHAR* Value)
	{
		Function->SetMetaData(Key, Value);
		return *this;
	}

	FFunctionBuilder& FFunctionBuilder::ParamMeta(const TCHAR* ParamName, const TCHAR* Key, const TCHAR* Value)
	{
		// The parameter must already have been added to the function, or the check below stops.
		FProperty* Param = Function->FindPropertyByName(FName(ParamName));
		checkf(Param, TEXT("no parameter of that name"));
		Param->SetMetaData(Key, Value);
		return *this;
	}

	FEnumEntryBuilder& FEnumEntryBuilder::Meta(const TCHAR* Key, const TCHAR* Value)
	{
		Entry->MetaData.Add(TPair<FString, FString>(Key, Value));
		return *this;
	}

	UFunction* NewReflectedFunction(UClass* Owner, const TCHAR* Name, EFunctionFlags Flags)
	{
		check(Owner && Name && *Name);
		// Only this class is searched, so a function may share its name with one in a super class
		// and override it.
		checkf(!Owner->FindFunctionByName(FName(Name), EIncludeSuperFlag::ExcludeSuper), TEXT("two functions of one name in one class"));
		UFunction* Function = NewObject<UFunction>(Owner, UFunction::StaticClass(), FName(Name), RF_Public | (Owner->IsNative() ? RF_MarkAsNative : RF_NoFlags));
		Function->FunctionFlags = Flags;
		Owner->AddChildFunction(Function);
		// The function goes into both the list of children and the name map; the second is
		// separate and not filled by hand elsewhere here.
		Owner->AddFunctionToFunctionMap(Function, Function->GetFName());
		return Function;
	}

	FProperty* AddFunctionParameter(UFunction* Function, TUniquePtr<FProperty> Property)
	{
		return Function->AddOwnedProperty(std::move(Property));
	}

	// Call once all parameters are added. The layout is worked out before linking, and only then
	// are the offsets read, one per parameter in order.
	TArray<int32> FinishFunction(UFunction* Function)
	{
		Function->FinishParameterLayout();
		Function->StaticLink();
		return GetParameterOffsets(Function);
	}

	TArray<int32> GetParameterOffsets(const UFunction* Function)
	{
		TArray<int32> Offsets;
		// Stops at the first property that is not a parameter, so parameters must come before any
		// other property of the function.
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			Offsets.Add(It->GetOffset_ForUFunction());
		}
		return Offsets;
	}

	void CheckParameterNames(const TCHAR* FunctionName, const TCHAR* const* Names, int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			checkf(Names[Index] && *Names[Index], TEXT("a parameter needs a name"));
			const FName Name(Names[Index]);
			checkf(Name != FName(TEXT("ReturnValue")), TEXT("ReturnValue names the return value"));
			// Compares each name with those before it, so every pair is tested once: 3 names take
			// 0, 1 and 2 comparisons.
			for (int32 Other = 0; Other < Index; ++Other)
			{
				checkf(FName(Names[Other]) != Name, TEXT("two parameters of one name"));
			}
		}
	}

	FProperty* AddClassProperty(UStruct* Owner, TUniquePtr<FProperty> Property, int32 Offset)
	{
		// The member must end within the type: in a type of 32 bytes, a property of 8 bytes can
		// start at 24 at the latest. The owner's size must therefore be set beforehand.
		checkf(Offset >= 0 && Offset + Property->GetSize() <= Owner->GetPropertiesSize(), TEXT("the member is not inside the type"));
		Property->SetOffset_Internal(Offset);
		return Owner->AddOwnedProperty(std::move(Property));
	}

	void AddClassFlags(UClass* Class, EClassFlags Flags)
	{
		Class->ClassFlags |= Flags;
	}

	void SetClassConfig(UClass* Class, const TCHAR* ConfigName)
	{
		Class->ClassFlags |= CLASS_Config;
		Class->ClassConfigName = FName(ConfigName);
	}

	void SetFieldMeta(UField* Field, const TCHAR* Key, const TCHAR* Value)
	{
		Field->SetMetaData(Key, Value);
	}

	void MoveClassToPackage(UClass* Class, const TCHAR* PackageName)
	{
		UPackage* Package = CreatePackage(PackageName);
		Package->AddToRoot();
		const bool bMoved = Class->Rename(*Class->GetName(), Package);
		checkf(bMoved, TEXT("that package already holds a class of that name"));
	}

	// Walks the override's parameters in step with ParamTypes. Index counts only real parameters,
	// as the return value is checked apart and skipped.
	void CheckEventSignature(const UFunction* Function, const std::type_info* const* ParamTypes, int32 NumParams, const std::type_info* ReturnType)
	{
		int32 Index = 0;
		bool bReturnSeen = false;
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				checkf(ReturnType && It->GetCppTypeInfo() == *ReturnType, TEXT("the override's return value differs from the native event's"));
				bReturnSeen = true;
				continue;
			}
			// The bound is tested first, so an override with too many parameters stops here before
			// ParamTypes is read past its end.
			checkf(Index < NumParams && It->GetCppTypeInfo() == *ParamTypes[Index], TEXT("the override's parameters differ from the native event's"));
			++Index;
		}
		// Catches what the loop cannot see, namely parameters or a return value that are missing.
		// If the event takes two parameters and the override has one, Index ends at 1 and the
		// check fails.
		checkf(Index == NumParams && bReturnSeen == (ReturnType != nullptr), TEXT("the override's parameters differ from the native event's"));
	}

	UFunction* FindScriptOverride(const UObject* Object, const TCHAR* EventName)
	{
		UFunction* Function = Object ? Object->FindFunction(FName(EventName)) : nullptr;
		// Only a function that is not native and has a body counts as an override; a null object,
		// an unknown name or a native function gives null.
		return (Function && !Function->HasAnyFunctionFlags(FUNC_Native) && Function->HasBody()) ? Function : nullptr;
	}
}
