// FAngelscriptClassBuilder: describes a script class, which Register() (or a reload, see
// FAngelscriptClassGenerator) turns into a UASClass at "/Script/Angelscript.<Name>".
//
//   FAngelscriptClassBuilder Door(TEXT("SlidingDoor"), UDoor::StaticClass());
//   Door.Default(TEXT("Title"), TEXT("Front door"));                      // a default, by its text form
//   Door.Override(TEXT("Describe"), [](const UDoor* Self, UDoorDescription* Description) { ... });
//   Door.Method(TEXT("Open"), [](UDoor* Self, AActor* Opener, int32 Steps) { ... },
//           TEXT("Opener"), TEXT("Steps"))
//       .Flags(FUNC_BlueprintCallable).Default(TEXT("Steps"), TEXT("1"));
//   UASClass* Class = Door.Register();
//
// A method's callable takes the object first (a pointer to the class it works on), then the parameters;
// parameter kinds come from the C++ types exactly as for native functions. Override gives the callable the
// name and parameter names of the super class's function of that name, whose signature it must match; a
// native event then dispatches to it. Function() declares parameters one by one and takes a raw body over
// the parameter block. Default texts are script syntax ("5", "1.5f", "\"text\"", "n\"Name\"",
// "EColor::Red", "true", "nullptr"); they go into the script manager's method descriptions.
#pragma once

#include "ClassGenerator/ASClass.h"

class FAngelscriptClassBuilder;

class ANGELSCRIPTCODE_API FAngelscriptFunctionSpec
{
public:
	explicit FAngelscriptFunctionSpec(const TCHAR* InName) : Name(InName) {}

	FAngelscriptFunctionSpec& Flags(EFunctionFlags InFlags)
	{
		FunctionFlags |= InFlags;
		return *this;
	}
	FAngelscriptFunctionSpec& Meta(const TCHAR* Key, const TCHAR* Value)
	{
		MetaData.Add(TPair<FString, FString>(Key, Value));
		return *this;
	}
	// The script default of a parameter (script syntax).
	FAngelscriptFunctionSpec& Default(const TCHAR* ParamName, const TCHAR* ScriptDefault)
	{
		ParameterDefaults.Add(TPair<FString, FString>(ParamName, ScriptDefault));
		return *this;
	}

	// Declares the next parameter of a raw function; the flags follow the native rules for T when not given.
	template <typename T>
	FAngelscriptFunctionSpec& Param(const TCHAR* ParamName, EPropertyFlags ParamFlags = CPF_Parm)
	{
		RawParameters.Add(FRawParameter{FString(ParamName), ParamFlags | CPF_Parm, [](FName InName, EPropertyFlags InFlags) { return QelReflection::MakeProperty<T>(InName, InFlags); }});
		return *this;
	}
	template <typename T>
	FAngelscriptFunctionSpec& Return()
	{
		RawParameters.Add(FRawParameter{FString(TEXT("ReturnValue")), CPF_Parm | CPF_OutParm | CPF_ReturnParm, [](FName InName, EPropertyFlags InFlags) { return QelReflection::MakeProperty<T>(InName, InFlags); }});
		return *this;
	}
	FAngelscriptFunctionSpec& Body(UFunction::FFunctionBody InBody)
	{
		RawBody = std::move(InBody);
		return *this;
	}
	// A method the script layer has but binds to no reflected function (only its description exists).
	FAngelscriptFunctionSpec& ScriptOnly()
	{
		bScriptOnly = true;
		return *this;
	}

private:
	friend class FAngelscriptClassBuilder;
	friend class FAngelscriptClassGeneratorBuild;

	struct FRawParameter
	{
		FString Name;
		EPropertyFlags Flags = CPF_Parm;
		TFunction<TUniquePtr<FProperty>(FName, EPropertyFlags)> Make;
	};

	FString Name;
	EFunctionFlags FunctionFlags = FUNC_None;
	TArray<TPair<FString, FString>> MetaData;
	TArray<TPair<FString, FString>> ParameterDefaults;
	TArray<FRawParameter> RawParameters;
	UFunction::FFunctionBody RawBody;
	// Typed methods and overrides build themselves; raw functions are built from RawParameters.
	TFunction<UFunction*(UASClass* Owner, const FAngelscriptFunctionSpec& Spec)> Build;
	bool bOverride = false;
	bool bScriptOnly = false;
};

namespace QelAngelscript
{
	template <typename R, typename S, typename... A>
	struct TSignatureParts
	{
		using Ret = R;
		using Self = S;
		using Args = QelReflection::TTypeList<A...>;
		static constexpr int32 NumArgs = static_cast<int32>(sizeof...(A));
	};

	// The return type, object type and parameters of a method's callable (a lambda or a function).
	template <typename T>
	struct TCallableSignature : TCallableSignature<decltype(&T::operator())> {};
	template <typename C, typename R, typename S, typename... A>
	struct TCallableSignature<R (C::*)(S, A...) const> : TSignatureParts<R, S, A...> {};
	template <typename C, typename R, typename S, typename... A>
	struct TCallableSignature<R (C::*)(S, A...)> : TSignatureParts<R, S, A...> {};
	template <typename R, typename S, typename... A>
	struct TCallableSignature<R (*)(S, A...)> : TSignatureParts<R, S, A...> {};

	ANGELSCRIPTCODE_API EFunctionFlags ScriptFunctionFlags(UASClass* Owner, const TCHAR* Name, EFunctionFlags Declared, bool bOverride, TArray<FString>& InOutParamNames, int32 NumArgs);
	ANGELSCRIPTCODE_API void CheckSelfClass(UASClass* Owner, UClass* SelfClass);
	ANGELSCRIPTCODE_API void CheckOverrideSignature(UFunction* Override);

	template <typename TSignature, typename F, typename... A>
	UFunction* BuildTypedFunction(QelReflection::TTypeList<A...>, UASClass* Owner, const FString& Name, EFunctionFlags DeclaredFlags, bool bOverride, TArray<FString> ParamNames, const F& Callable)
	{
		using TRet = typename TSignature::Ret;
		using TSelf = typename TSignature::Self;
		static_assert(std::is_pointer_v<TSelf>, "a script method's callable takes the object (a pointer) first");
		using TSelfClass = std::remove_cv_t<std::remove_pointer_t<TSelf>>;
		CheckSelfClass(Owner, TSelfClass::StaticClass());
		const EFunctionFlags Flags = ScriptFunctionFlags(Owner, *Name, DeclaredFlags, bOverride, ParamNames, TSignature::NumArgs);
		TArray<const TCHAR*> Names;
		for (const FString& ParamName : ParamNames)
		{
			Names.Add(*ParamName);
		}
		Names.Add(nullptr);
		UFunction* Function = QelReflection::BuildFunction<TRet, A...>(Owner, *Name, Flags, Names.GetData(),
			[Callable](UObject* Self, auto&... Args) -> TRet { return Callable(static_cast<TSelf>(Self), Args...); });
		if (bOverride)
		{
			CheckOverrideSignature(Function);
		}
		return Function;
	}
}

class ANGELSCRIPTCODE_API FAngelscriptClassBuilder
{
public:
	FAngelscriptClassBuilder(const FString& InClassName, UClass* InSuperClass);

	FAngelscriptClassBuilder& ClassFlags(EClassFlags Flags)
	{
		AddedClassFlags |= Flags;
		return *this;
	}
	FAngelscriptClassBuilder& Meta(const TCHAR* Key, const TCHAR* Value)
	{
		MetaData.Add(TPair<FString, FString>(Key, Value));
		return *this;
	}
	// A default of an inherited property, given in its text form (see UObject/UnrealType.h).
	FAngelscriptClassBuilder& Default(const TCHAR* PropertyName, const FString& Text);
	// A default set by code on the class default object (cast to T).
	template <typename T, typename F>
	FAngelscriptClassBuilder& Defaults(F Setter)
	{
		DefaultSetters.Add([Setter](UObject* DefaultObject) { Setter(CastChecked<T>(DefaultObject)); });
		return *this;
	}

	template <typename F, typename... TNames>
	FAngelscriptFunctionSpec& Method(const TCHAR* Name, F Callable, TNames... ParamNames)
	{
		using TSignature = QelAngelscript::TCallableSignature<F>;
		static_assert(sizeof...(TNames) == TSignature::NumArgs, "give one name per parameter");
		FAngelscriptFunctionSpec& Spec = AddSpec(Name);
		TArray<FString> Names{FString(ParamNames)...};
		Spec.Build = [Callable, Names](UASClass* Owner, const FAngelscriptFunctionSpec& InSpec)
		{
			return QelAngelscript::BuildTypedFunction<TSignature>(typename TSignature::Args{}, Owner, InSpec.Name, InSpec.FunctionFlags, false, Names, Callable);
		};
		return Spec;
	}

	template <typename F>
	FAngelscriptFunctionSpec& Override(const TCHAR* Name, F Callable)
	{
		using TSignature = QelAngelscript::TCallableSignature<F>;
		FAngelscriptFunctionSpec& Spec = AddSpec(Name);
		Spec.bOverride = true;
		Spec.Build = [Callable](UASClass* Owner, const FAngelscriptFunctionSpec& InSpec)
		{
			return QelAngelscript::BuildTypedFunction<TSignature>(typename TSignature::Args{}, Owner, InSpec.Name, InSpec.FunctionFlags, true, TArray<FString>(), Callable);
		};
		return Spec;
	}

	// A function declared parameter by parameter, with a body over the parameter block.
	FAngelscriptFunctionSpec& Function(const TCHAR* Name) { return AddSpec(Name); }

	// Makes the class now (replacing a script class of that name, without a reload event).
	UASClass* Register() const;

	const FString& GetClassName() const { return ClassName; }
	UClass* GetSuperClass() const { return SuperClass; }

private:
	friend class FAngelscriptClassGeneratorBuild;

	FAngelscriptFunctionSpec& AddSpec(const TCHAR* Name);

	FString ClassName;
	UClass* SuperClass = nullptr;
	EClassFlags AddedClassFlags = CLASS_None;
	TArray<TPair<FString, FString>> MetaData;
	TArray<TFunction<void(UObject*)>> DefaultSetters;
	TArray<TSharedRef<FAngelscriptFunctionSpec>> Functions;
};
