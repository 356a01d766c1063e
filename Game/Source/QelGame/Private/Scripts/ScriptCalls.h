// What script code does that C++ outside the class may not: call a reflected function by name, the
// protected ones of its own super classes included (UQel_ConsolePreviewProvider::Add). The arguments are
// given in parameter order, each of its parameter's C++ type.
#pragma once

#include "CoreUObject.h"

#include <typeinfo>

namespace QelGameScripts
{
	template <typename... TArgs>
	void CallScriptFunction(UObject* Self, const TCHAR* Name, const TArgs&... Args)
	{
		UFunction* Function = Self->FindFunction(FName(Name));
		checkf(Function, TEXT("no function of that name"));
		const std::type_info* Types[] = {&typeid(TArgs)..., nullptr};
		int32 Index = 0;
		for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm) && !It->HasAnyPropertyFlags(CPF_ReturnParm); ++It, ++Index)
		{
			checkf(Index < static_cast<int32>(sizeof...(TArgs)) && It->GetCppTypeInfo() == *Types[Index], TEXT("the arguments differ from the parameters"));
		}
		checkf(Index == static_cast<int32>(sizeof...(TArgs)), TEXT("the arguments differ from the parameters"));

		FStructOnScope Parms(Function);
		const TArray<int32> Offsets = QelReflection::GetParameterOffsets(Function);
		Index = 0;
		((*reinterpret_cast<TArgs*>(Parms.GetStructMemory() + Offsets[Index++]) = Args), ...);
		Self->ProcessEvent(Function, Parms.GetStructMemory());
	}
}
