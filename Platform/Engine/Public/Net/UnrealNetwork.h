// The stand-in for the code the engine generates for remote calls.
//
// A remote call is a reflected function flagged FUNC_Net with FUNC_NetServer (runs on the server) or
// FUNC_NetClient (runs on the owning client), plus FUNC_NetReliable for a reliable one; its native body is
// the class's <Name>_Implementation. The callable <Name> packs its arguments into the function's parameter
// block and hands it to ProcessEvent, which runs it here or sends it (see GameFramework/Actor.h).
//   IMPLEMENT_REMOTE_FUNCTION(UMyComponent, ServerRun, (const FString& Id, const FString& Command), (Id, Command))
// defines UMyComponent::ServerRun(const FString& Id, const FString& Command); see Components/ActorComponent.h
// for the whole declaration. The arguments must match the reflected parameters in order and type.
#pragma once

#include "CoreMinimal.h"
#include "CoreUObject.h"

namespace QelNet
{
	template <typename... TArgs>
	void ProcessRemoteFunction(UObject* Object, const TCHAR* FunctionName, const TArgs&... Args)
	{
		UFunction* Function = Object->FindFunctionChecked(FName(FunctionName));
		checkf(Function->HasAnyFunctionFlags(FUNC_Net), TEXT("%s is not a remote call"), FunctionName);
		const std::type_info* ParamTypes[] = { &typeid(typename QelReflection::TParamTraits<TArgs>::Storage)..., nullptr };
		QelReflection::CheckEventSignature(Function, ParamTypes, static_cast<int32>(sizeof...(TArgs)), nullptr);

		FStructOnScope Parms(Function);
		const TArray<int32> Offsets = QelReflection::GetParameterOffsets(Function);
		int32 Index = 0;
		(QelReflection::AssignParameter<TArgs>(QelReflection::ParamRef<TArgs>(Parms.GetStructMemory(), Offsets[Index++]), Args), ...);
		static_cast<void>(Index);
		Object->ProcessEvent(Function, Parms.GetStructMemory());
	}
}

#define QEL_REMOTE_FUNCTION_ARGS(...) __VA_OPT__(, ) __VA_ARGS__

#define IMPLEMENT_REMOTE_FUNCTION(ClassName, FunctionName, Params, Args) \
	void ClassName::FunctionName Params \
	{ \
		::QelNet::ProcessRemoteFunction(this, TEXT(#FunctionName) QEL_REMOTE_FUNCTION_ARGS Args); \
	}
