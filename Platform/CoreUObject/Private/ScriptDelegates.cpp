#include "UObject/ScriptDelegates.h"

#include "UObject/UnrealType.h"

void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
	Object = InObject;
	FunctionName = InFunctionName;
}

void FScriptDelegate::Unbind()
{
	Object.Reset();
	FunctionName = NAME_None;
}

bool FScriptDelegate::IsBound() const
{
	return FindFunction() != nullptr;
}

bool FScriptDelegate::IsBoundToObjectFunction(const UObject* InObject, const FName& InFunctionName) const
{
	return InObject && Object.Get() == InObject && FunctionName == InFunctionName;
}

UFunction* FScriptDelegate::FindFunction() const
{
	UObject* Bound = Object.Get();
	return Bound && !FunctionName.IsNone() ? Bound->FindFunction(FunctionName) : nullptr;
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
	InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
	if (!Contains(Delegate.GetUObject(), Delegate.GetFunctionName()))
	{
		InvocationList.Add(Delegate);
	}
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, const FName& InFunctionName) const
{
	return InvocationList.ContainsByPredicate([InObject, &InFunctionName](const FScriptDelegate& Entry) { return Entry.IsBoundToObjectFunction(InObject, InFunctionName); });
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, const FName& InFunctionName)
{
	InvocationList.RemoveAll([InObject, &InFunctionName](const FScriptDelegate& Entry) { return Entry.IsBoundToObjectFunction(InObject, InFunctionName); });
}

bool FMulticastScriptDelegate::IsBound() const
{
	return InvocationList.ContainsByPredicate([](const FScriptDelegate& Entry) { return Entry.IsBound(); });
}

namespace QelReflection
{
	FName FunctionNameOf(const TCHAR* QualifiedName)
	{
		FString Name(QualifiedName);
		int32 Separator = INDEX_NONE;
		if (Name.FindLastChar(TEXT(':'), Separator))
		{
			Name.RightChopInline(Separator + 1);
		}
		Name.TrimStartAndEndInline();
		return FName(*Name);
	}

	bool SignatureMatches(const UFunction* Function, const std::type_info* const* ParamTypes, int32 NumParams, const std::type_info* ReturnType)
	{
		int32 Index = 0;
		bool bReturnSeen = false;
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
		{
			if (It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				if (!ReturnType || It->GetCppTypeInfo() != *ReturnType)
				{
					return false;
				}
				bReturnSeen = true;
				continue;
			}
			if (Index >= NumParams || It->GetCppTypeInfo() != *ParamTypes[Index])
			{
				return false;
			}
			++Index;
		}
		return Index == NumParams && bReturnSeen == (ReturnType != nullptr);
	}
}
