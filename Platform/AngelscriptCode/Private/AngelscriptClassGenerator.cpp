/*
 * Turns class builders into live script classes in one package, and replaces or removes them by
 * name. Register, AddClass and PerformReload all end in BuildClass, which frees the name, builds
 * the functions, links the class, points the old version at the new one and makes the default
 * object. The object name is the lookup key, so a retired class has to be renamed before its
 * successor is made. A bad description does not come back as an error: it ends in ScriptError,
 * which never returns. PerformReload alone broadcasts OnPostReload; adding or removing a class
 * directly stays silent.
 */
#include "AngelscriptManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogAngelscript, Log, All)

FAngelscriptClassGenerator::FOnPostReload FAngelscriptClassGenerator::OnPostReload;

namespace
{
	// BuildClass masks the super class's flags with this set, so a flag outside it is not copied
	// from there; the builder has to add it.
	constexpr EClassFlags InheritedClassFlags = CLASS_Config | CLASS_DefaultConfig | CLASS_ProjectUserConfig | CLASS_GlobalUserConfig | CLASS_PerObjectConfig;

	// Only grows, so retired names stay distinct: replacing Foo twice can give Foo_REPLACED_1 and
	// then Foo_REPLACED_2.
	int32 GRetiredClasses = 0;

	// Callers depend on this not returning: several use the pointer they have just found to be
	// null straight after the check.
	[[noreturn]] void ScriptError(const FString& Message)
	{
		UE_LOG(LogAngelscript, Error, TEXT("%s"), *Message);
		checkNoEntry();
	}

	bool IsValidClassName(const FString& Name)
	{
		if (Name.IsEmpty())
		{
			return false;
		}
		for (TCHAR C : Name)
		{
			if (!FChar::IsAlnum(C) && C != TEXT('_'))
			{
				return false;
			}
		}
		return true;
	}

	// Moves a class (and its default object) off its name, so that a new class may take it.
	void RetireName(UASClass* Class, const TCHAR* Reason)
	{
		const FString Retired = FString::Printf(TEXT("%s_%s_%d"), *Class->GetName(), Reason, ++GRetiredClasses);
		// Passing false avoids creating a default object merely to rename it.
		if (UObject* DefaultObject = Class->GetDefaultObject(false))
		{
			DefaultObject->Rename(*(FString(TEXT("Default__")) + Retired));
		}
		Class->Rename(*Retired);
	}

	// A builder may hold a class pointer taken before a reload; this moves it on to the newest
	// version. Native classes pass through unchanged.
	UClass* ResolveSuper(UClass* Super)
	{
		UASClass* ScriptSuper = Cast<UASClass>(Super);
		return ScriptSuper ? ScriptSuper->GetMostUpToDateClass() : Super;
	}

	// The first entry with the name wins. An empty result also stands for a parameter without a
	// default.
	FString DefaultOf(const FAngelscriptFunctionSpec& Spec, const FString& ParamName, const TArray<TPair<FString, FString>>& Defaults)
	{
		for (const TPair<FString, FString>& Default : Defaults)
		{
			if (Default.Key == ParamName)
			{
				return Default.Value;
			}
		}
		return FString();
	}
}

UASClass* FAngelscriptClassBuilder::Register() const
{
	return FAngelscriptClassGenerator::AddClass(*this);
}

FAngelscriptClassBuilder::FAngelscriptClassBuilder(const FString& InClassName, UClass* InSuperClass)
	: ClassName(InClassName), SuperClass(InSuperClass)
{
}

FAngelscriptClassBuilder& FAngelscriptClassBuilder::Default(const TCHAR* PropertyName, const FString& Text)
{
	const FString Name(PropertyName);
	// Name and text are captured by value because the setter runs later, when a default object is
	// initialised. The property is looked up on that object's class then, so an unknown name or
	// unreadable text surfaces while BuildClass makes the default object, not here.
	DefaultSetters.Add([Name, Text](UObject* DefaultObject)
		{
			FProperty* Property = DefaultObject->GetClass()->FindPropertyByName(FName(Name));
			if (!Property)
			{
				ScriptError(FString::Printf(TEXT("Script class %s has no property %s"), *DefaultObject->GetClass()->GetName(), *Name));
			}
			FString Error;
			if (!Property->TryImportText(Text, Property->ContainerPtrToValuePtr<void>(DefaultObject), DefaultObject, &Error))
			{
				ScriptError(FString::Printf(TEXT("Script class %s: bad default for %s: %s"), *DefaultObject->GetClass()->GetName(), *Name, *Error));
			}
		});
	return *this;
}

FAngelscriptFunctionSpec& FAngelscriptClassBuilder::AddSpec(const TCHAR* Name)
{
	// The list holds shared references, so the returned spec stays where it is when later
	// additions make the array grow.
	return *Functions.Add_GetRef(MakeShared<FAngelscriptFunctionSpec>(Name));
}

namespace QelAngelscript
{
	// Works out the flags of a script function. An override also has its parameter names replaced
	// by those of the function it overrides, and takes over that function's flags except
	// FUNC_Native. Only the number of parameters is compared here: three arguments against a base
	// with two is fatal.
	EFunctionFlags ScriptFunctionFlags(UASClass* Owner, const TCHAR* Name, EFunctionFlags Declared, bool bOverride, TArray<FString>& InOutParamNames, int32 NumArgs)
	{
		if (!bOverride)
		{
			return Declared | FUNC_Public;
		}
		UClass* Super = Owner->GetSuperClass();
		UFunction* Base = Super ? Super->FindFunctionByName(FName(Name)) : nullptr;
		if (!Base)
		{
			ScriptError(FString::Printf(TEXT("Script class %s overrides %s, which its super class does not have"), *Owner->GetName(), Name));
		}
		InOutParamNames.Reset();
		for (TFieldIterator<FProperty> It(Base); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			if (!It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				InOutParamNames.Add(It->GetName());
			}
		}
		if (InOutParamNames.Num() != NumArgs)
		{
			ScriptError(FString::Printf(TEXT("Script class %s: the override of %s takes %d parameters, not %d"), *Owner->GetName(), Name, InOutParamNames.Num(), NumArgs));
		}
		return (Base->FunctionFlags & ~FUNC_Native) | Declared;
	}

	// The owner must be the method's self class or derive from it; otherwise the method would be
	// handed an object of the wrong type.
	void CheckSelfClass(UASClass* Owner, UClass* SelfClass)
	{
		if (!Owner->IsChildOf(SelfClass))
		{
			ScriptError(FString::Printf(TEXT("Script class %s is not a %s, which its method takes"), *Owner->GetName(), *SelfClass->GetName()));
		}
	}

	// Compares the whole signature, which needs the finished function; ScriptFunctionFlags could
	// only count the parameters beforehand.
	void CheckOverrideSignature(UFunction* Override)
	{
		if (!Override->IsSignatureCompatibleWith(Override->GetSuperFunction()))
		{
			ScriptError(FString::Printf(TEXT("Script override %s does not match the signature it overrides"), *Override->GetPathName()));
		}
	}
}

// Builds classes from their descriptions (a friend of the builder and of the function descriptions).
class FAngelscriptClassGeneratorBuild
{
public:
	static UFunction* BuildFunction(UASClass* Class, const FAngelscriptFunctionSpec& Spec)
	{
		// A spec with its own build function does everything itself; the raw parameters and raw
		// body below serve only specs without one.
		if (Spec.Build)
		{
			return Spec.Build(Class, Spec);
		}
		UFunction* Function = QelReflection::NewReflectedFunction(Class, *Spec.Name, Spec.FunctionFlags | FUNC_Public);
		for (const FAngelscriptFunctionSpec::FRawParameter& Param : Spec.RawParameters)
		{
			QelReflection::AddFunctionParameter(Function, Param.Make(FName(Param.Name), Param.Flags));
		}
		QelReflection::FinishFunction(Function);
		if (!Spec.RawBody.IsSet())
		{
			ScriptError(FString::Printf(TEXT("Script function %s has no body"), *Function->GetPathName()));
		}
		Function->SetBody(Spec.RawBody);
		return Function;
	}

	// Describes a method for the script side. Function is null for a script-only method, whose
	// arguments then come from the raw parameters. Defaults are stored in script syntax,
	// unconverted, and the return value is left out.
	static TSharedRef<FAngelscriptMethodDesc> DescribeMethod(const FAngelscriptFunctionSpec& Spec, UFunction* Function)
	{
		TSharedRef<FAngelscriptMethodDesc> Method = MakeShared<FAngelscriptMethodDesc>();
		Method->MethodName = Spec.Name;
		Method->bIsUFunction = Function != nullptr;
		Method->Function = Function;
		if (Function)
		{
			for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
			{
				if (!It->HasAnyPropertyFlags(CPF_ReturnParm))
				{
					FAngelscriptArgumentDesc& Argument = Method->Arguments.AddDefaulted_GetRef();
					Argument.ArgumentName = It->GetName();
					Argument.Type = FAngelscriptTypeUsage::FromProperty(*It);
					Argument.DefaultValue = DefaultOf(Spec, Argument.ArgumentName, Spec.ParameterDefaults);
				}
			}
			return Method;
		}
		for (const FAngelscriptFunctionSpec::FRawParameter& Param : Spec.RawParameters)
		{
			if (Param.Flags & CPF_ReturnParm)
			{
				continue;
			}
			// The property exists only to read its type and is freed at the end of each pass; the
			// usage keeps the type name, kind and enum, not the property.
			const TUniquePtr<FProperty> Property = Param.Make(FName(Param.Name), Param.Flags);
			FAngelscriptArgumentDesc& Argument = Method->Arguments.AddDefaulted_GetRef();
			Argument.ArgumentName = Param.Name;
			Argument.Type = FAngelscriptTypeUsage::FromProperty(Property.Get());
			Argument.DefaultValue = DefaultOf(Spec, Argument.ArgumentName, Spec.ParameterDefaults);
		}
		return Method;
	}

	static UASClass* BuildClass(const FAngelscriptClassBuilder& Builder)
	{
		if (!IsValidClassName(Builder.ClassName))
		{
			ScriptError(FString::Printf(TEXT("'%s' cannot name a script class"), *Builder.ClassName));
		}
		UClass* Super = ResolveSuper(Builder.SuperClass);
		// A removed super class is stopped here, because RemoveClass marked it as garbage.
		if (!IsValid(Super) || Super->HasAnyClassFlags(CLASS_NewerVersionExists))
		{
			ScriptError(FString::Printf(TEXT("Script class %s needs a current super class"), *Builder.ClassName));
		}

		UASClass* Old = FAngelscriptClassGenerator::FindClass(Builder.ClassName);
		if (Old)
		{
			// Must come before NewObject, which needs the name free within the script package.
			RetireName(Old, TEXT("REPLACED"));
		}
		UASClass* Class = NewObject<UASClass>(FAngelscriptClassGenerator::GetScriptPackage(), UASClass::StaticClass(), FName(Builder.ClassName), RF_Public);
		Class->SetSuperStruct(Super);
		// No properties are added, so the class starts with its super class's size, alignment and
		// constructor.
		Class->SetStructLayout(Super->GetPropertiesSize(), Super->GetMinAlignment());
		Class->ClassConstructor = Super->ClassConstructor;
		// CLASS_Native is stripped even when the builder asks for it.
		Class->ClassFlags = (Super->ClassFlags & InheritedClassFlags) | (Builder.AddedClassFlags & ~CLASS_Native);
		Class->ClassConfigName = Super->ClassConfigName;
		Class->SetPrefixCPP(Super->GetPrefixCPP());
		for (const TPair<FString, FString>& Meta : Builder.MetaData)
		{
			Class->SetMetaData(*Meta.Key, *Meta.Value);
		}
		// Keeps the class from being garbage collected while it is current; replacement and
		// removal both undo this.
		Class->AddToRoot();

		TSharedPtr<FAngelscriptClassDesc> Desc = MakeShared<FAngelscriptClassDesc>();
		// The description's key is prefix plus name: class Foo under a super class with prefix U
		// is filed as UFoo. RemoveClass builds the same key.
		Desc->ClassName = FString(Class->GetPrefixCPP()) + Class->GetName();
		Desc->Class = Class;
		for (const TSharedRef<FAngelscriptFunctionSpec>& Spec : Builder.Functions)
		{
			UFunction* Function = nullptr;
			if (!Spec->bScriptOnly)
			{
				Function = BuildFunction(Class, *Spec);
				for (const TPair<FString, FString>& Meta : Spec->MetaData)
				{
					Function->SetMetaData(*Meta.Key, *Meta.Value);
				}
			}
			Desc->Methods.Add(DescribeMethod(*Spec, Function));
		}
		// Has to be set before the default object is made below, since InitializeDefaultObject
		// runs these setters.
		Class->ScriptDefaults = Builder.DefaultSetters;
		Class->StaticLink();

		if (Old)
		{
			// Linked only once the new class is complete. From here GetMostUpToDateClass leads
			// from the old class to the new one, and the old one may be collected when nothing
			// else refers to it.
			Old->ClassFlags |= CLASS_NewerVersionExists;
			Old->NewerVersion = Class;
			Old->RemoveFromRoot();
		}
		FAngelscriptManager::Get().SetClassDesc(Desc->ClassName, Desc);
		// Made now, as the script layer does, so that bad defaults show at once.
		Class->GetDefaultObject(true);
		return Class;
	}
};

UASClass* FAngelscriptClassGenerator::AddClass(const FAngelscriptClassBuilder& Builder)
{
	return FAngelscriptClassGeneratorBuild::BuildClass(Builder);
}

void FAngelscriptClassGenerator::PerformReload(bool bFullReload, const TArray<FAngelscriptClassBuilder>& Classes, const TArray<FString>& RemovedClassNames)
{
	TArray<const FAngelscriptClassBuilder*> Pending;
	for (const FAngelscriptClassBuilder& Builder : Classes)
	{
		Pending.Add(&Builder);
	}
	// A class whose super class is rebuilt in this reload is built after it, on the new version.
	while (!Pending.IsEmpty())
	{
		// Picks a class whose super class is not itself still waiting. If B derives from A and
		// both are listed, B is held back while A is pending; once A is rebuilt, ResolveSuper
		// takes B's old pointer to the new A, no pending builder matches it, and B is built on
		// that.
		const int32 Ready = Pending.IndexOfByPredicate([&Pending](const FAngelscriptClassBuilder* Candidate)
			{
				const UClass* Super = ResolveSuper(Candidate->GetSuperClass());
				return !Pending.ContainsByPredicate([Candidate, Super](const FAngelscriptClassBuilder* Other)
					{
						return Other != Candidate && Super && Super == FindClass(Other->GetClassName());
					});
			});
		// Builders remain but each waits for another one, so no order can work.
		if (Ready == INDEX_NONE)
		{
			ScriptError(TEXT("Script classes of this reload derive from each other in a cycle"));
		}
		AddClass(*Pending[Ready]);
		Pending.RemoveAt(Ready);
	}
	// Removal follows the builds, and a name that is not found is ignored.
	for (const FString& Removed : RemovedClassNames)
	{
		RemoveClass(Removed);
	}
	// Sent once, after every build and removal, so listeners see the final set of classes.
	OnPostReload.Broadcast(bFullReload);
}

bool FAngelscriptClassGenerator::RemoveClass(const FString& ClassName)
{
	UASClass* Class = FindClass(ClassName);
	if (!Class)
	{
		return false;
	}
	// Goes before RetireName, because the key is made from the class's current name.
	FAngelscriptManager::Get().SetClassDesc(FString(Class->GetPrefixCPP()) + Class->GetName(), nullptr);
	RetireName(Class, TEXT("REMOVED"));
	Class->RemoveFromRoot();
	Class->MarkAsGarbage();
	return true;
}

void FAngelscriptClassGenerator::RemoveAllClasses()
{
	// Collected first, because RemoveClass renames objects in the package being listed. Superseded
	// versions are skipped: they were renamed and unrooted when they were replaced.
	TArray<UObject*> Inside;
	GetObjectsWithOuter(GetScriptPackage(), Inside, false);
	for (UObject* Object : Inside)
	{
		UASClass* Class = Cast<UASClass>(Object);
		if (Class && !Class->HasAnyClassFlags(CLASS_NewerVersionExists))
		{
			RemoveClass(Class->GetName());
		}
	}
}

UASClass* FAngelscriptClassGenerator::FindClass(const FString& ClassName)
{
	// Tested before the FName is made, since a longer text cannot become one.
	if (ClassName.IsEmpty() || ClassName.Len() > FName::MaxLength)
	{
		return nullptr;
	}
	return Cast<UASClass>(StaticFindObjectFast(UASClass::StaticClass(), GetScriptPackage(), FName(ClassName)));
}

UPackage* FAngelscriptClassGenerator::GetScriptPackage()
{
	static UPackage* Package = nullptr;
	if (!Package)
	{
		Package = CreatePackage(TEXT("/Script/Angelscript"));
		// Rooted because the static pointer alone would not keep the package from garbage
		// collection.
		Package->AddToRoot();
	}
	return Package;
}
