// Dynamic delegates: bound to an object and the name of one of its reflected functions, and called through
// ProcessEvent with a parameter block laid out for that function, so a script class's function binds like a
// native one.
//
//   DECLARE_DYNAMIC_DELEGATE_RetVal(UUserWidget*, FGetUserWidget);
//   DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnStateChanged, bool, bIsChecked);
//   Delegate.BindUFunction(View, TEXT("CreateContent"));       // or BindDynamic(View, &UView::CreateContent)
//   Button->OnClicked.AddUniqueDynamic(View, &UView::HandleClicked);
//
// - The object is held weakly: once it is gone, or when its class has no function of that name, the
//   delegate counts as unbound and a call does nothing (a single delegate's call gives the return type's
//   default value).
// - Binding checks nothing; calling a function whose parameters differ from the delegate's is a programmer
//   error (checked).
// - A multicast calls its bindings in the order they were added, from a copy, so a binding added or removed
//   by a callee takes effect from the next broadcast. AddUnique adds nothing when the same object and name
//   are bound already.
// Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ReflectionRegistration.h"
#include "UObject/WeakObjectPtrTemplates.h"

class COREUOBJECT_API FScriptDelegate
{
public:
	void BindUFunction(UObject* InObject, const FName& InFunctionName);
	void Unbind();
	// The object lives and its class has the function.
	bool IsBound() const;
	bool IsBoundToObject(const UObject* InObject) const { return Object.Get() == InObject && InObject; }
	bool IsBoundToObjectFunction(const UObject* InObject, const FName& InFunctionName) const;
	UObject* GetUObject() const { return Object.Get(); }
	FName GetFunctionName() const { return FunctionName; }
	// The function called, on the bound object's class; null when unbound.
	UFunction* FindFunction() const;

	bool operator==(const FScriptDelegate& Other) const { return Object == Other.Object && FunctionName == Other.FunctionName; }

private:
	TWeakObjectPtr<UObject> Object;
	FName FunctionName;
};

class COREUOBJECT_API FMulticastScriptDelegate
{
public:
	void Add(const FScriptDelegate& Delegate);
	void AddUnique(const FScriptDelegate& Delegate);
	bool Contains(const UObject* InObject, const FName& InFunctionName) const;
	void Remove(const UObject* InObject, const FName& InFunctionName);
	// At least one binding is bound.
	bool IsBound() const;
	int32 Num() const { return InvocationList.Num(); }
	const TArray<FScriptDelegate>& GetInvocationList() const { return InvocationList; }

private:
	TArray<FScriptDelegate> InvocationList;
};

namespace QelReflection
{
	// "Fly" of "&UThing::Fly" (the text a binding macro is given).
	COREUOBJECT_API FName FunctionNameOf(const TCHAR* QualifiedName);
	// True when the function's parameters and return value are exactly these C++ types.
	COREUOBJECT_API bool SignatureMatches(const UFunction* Function, const std::type_info* const* ParamTypes, int32 NumParams, const std::type_info* ReturnType);

	// Calls Function on Object with the arguments copied into a parameter block; gives the return value.
	template <typename TRet, typename... TParams, typename... TArgs>
	TRet CallByParameterBlock(TTypeList<TParams...>, UObject* Object, UFunction* Function, TArgs&&... Args)
	{
		const std::type_info* ParamTypes[] = { &typeid(typename TParamTraits<TParams>::Storage)..., nullptr };
		const std::type_info* ReturnType = nullptr;
		if constexpr (!std::is_void_v<TRet>)
		{
			ReturnType = &typeid(typename TParamTraits<TRet>::Storage);
		}
		checkf(SignatureMatches(Function, ParamTypes, static_cast<int32>(sizeof...(TParams)), ReturnType), TEXT("the bound function's parameters differ from the delegate's"));
		FStructOnScope Parms(Function);
		const TArray<int32> Offsets = GetParameterOffsets(Function);
		std::tuple<TArgs&&...> Forwarded(std::forward<TArgs>(Args)...);
		[&]<size_t... I>(std::index_sequence<I...>)
		{
			(AssignParameter<TParams>(ParamRef<TParams>(Parms.GetStructMemory(), Offsets[static_cast<int32>(I)]), std::get<I>(Forwarded)), ...);
		}(std::index_sequence_for<TParams...>{});
		Object->ProcessEvent(Function, Parms.GetStructMemory());
		if constexpr (!std::is_void_v<TRet>)
		{
			return std::move(ParamRef<TRet>(Parms.GetStructMemory(), Offsets.Last()));
		}
	}
}

template <typename FuncType>
class TBaseDynamicDelegate;

template <typename TRet, typename... TParams>
class TBaseDynamicDelegate<TRet(TParams...)> : public FScriptDelegate
{
public:
	template <typename UserClass>
	void __Internal_BindDynamic(UserClass* InObject, TRet (UserClass::*)(TParams...), FName InFunctionName)
	{
		BindUFunction(InObject, InFunctionName);
	}

	TRet Execute(TParams... Args) const
	{
		UFunction* Function = FindFunction();
		if (!Function)
		{
			if constexpr (!std::is_void_v<TRet>)
			{
				return TRet();
			}
			else
			{
				return;
			}
		}
		return QelReflection::CallByParameterBlock<TRet>(QelReflection::TTypeList<TParams...>{}, GetUObject(), Function, std::forward<TParams>(Args)...);
	}
	void ExecuteIfBound(TParams... Args) const
	{
		if (IsBound())
		{
			Execute(std::forward<TParams>(Args)...);
		}
	}
};

template <typename FuncType>
class TBaseDynamicMulticastDelegate;

template <typename... TParams>
class TBaseDynamicMulticastDelegate<void(TParams...)> : public FMulticastScriptDelegate
{
public:
	template <typename UserClass>
	void __Internal_AddDynamic(UserClass* InObject, void (UserClass::*)(TParams...), FName InFunctionName)
	{
		FScriptDelegate Delegate;
		Delegate.BindUFunction(InObject, InFunctionName);
		Add(Delegate);
	}
	template <typename UserClass>
	void __Internal_AddUniqueDynamic(UserClass* InObject, void (UserClass::*)(TParams...), FName InFunctionName)
	{
		FScriptDelegate Delegate;
		Delegate.BindUFunction(InObject, InFunctionName);
		AddUnique(Delegate);
	}
	template <typename UserClass>
	void __Internal_RemoveDynamic(UserClass* InObject, void (UserClass::*)(TParams...), FName InFunctionName)
	{
		Remove(InObject, InFunctionName);
	}
	template <typename UserClass>
	bool __Internal_IsAlreadyBound(UserClass* InObject, void (UserClass::*)(TParams...), FName InFunctionName) const
	{
		return Contains(InObject, InFunctionName);
	}

	void Broadcast(TParams... Args) const
	{
		const TArray<FScriptDelegate> Calls = GetInvocationList();
		for (const FScriptDelegate& Call : Calls)
		{
			if (UFunction* Function = Call.FindFunction())
			{
				QelReflection::CallByParameterBlock<void>(QelReflection::TTypeList<TParams...>{}, Call.GetUObject(), Function, Args...);
			}
		}
	}
};

#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, ::QelReflection::FunctionNameOf(TEXT(#FuncName)))
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, ::QelReflection::FunctionNameOf(TEXT(#FuncName)))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, ::QelReflection::FunctionNameOf(TEXT(#FuncName)))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, ::QelReflection::FunctionNameOf(TEXT(#FuncName)))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, ::QelReflection::FunctionNameOf(TEXT(#FuncName)))

// The parameter names are part of the engine's declaration; here they only document it.
#define DECLARE_DYNAMIC_DELEGATE(Name) using Name = TBaseDynamicDelegate<void()>
#define DECLARE_DYNAMIC_DELEGATE_RetVal(R, Name) using Name = TBaseDynamicDelegate<R()>
#define DECLARE_DYNAMIC_DELEGATE_OneParam(Name, T1, N1) using Name = TBaseDynamicDelegate<void(T1)>
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(Name) using Name = TBaseDynamicMulticastDelegate<void()>
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(Name, T1, N1) using Name = TBaseDynamicMulticastDelegate<void(T1)>
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(Name, T1, N1, T2, N2) using Name = TBaseDynamicMulticastDelegate<void(T1, T2)>
