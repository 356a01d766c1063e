#include "Qel_ConsoleRun.h"

#include "Qel_ConsoleCommandLine.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"

#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/StructOnScope.h"
#include "UObject/UnrealType.h"

namespace
{
	// Arguments declared over an engine console command that exists on its own: the command gets the typed
	// arguments. False when the declaration is not such a command or its target is not there to take them.
	bool RunEngineCommand(APlayerController* Controller, const UQel_ConsoleCommandBuilder& Command, const UQel_ConsoleRegistry& Registry,
		const TArray<FQel_ConsoleToken>& Tokens, bool& bOutResult)
	{
		IConsoleObject* Object = IConsoleManager::Get().FindConsoleObject(*Command.TargetName, false);
		IConsoleCommand* EngineCommand = Object ? Object->AsCommand() : nullptr;
		// The registry's own registration of the name would only come back here.
		if (!EngineCommand || (Object->GetFlags() & ECVF_Unregistered) != 0 || Registry.OwnsRegistration(Command.TargetName))
		{
			return false;
		}
		TArray<FString> Args;
		for (int32 Index = 1; Index < Tokens.Num(); ++Index)
		{
			Args.Add(Tokens[Index].Text);
		}
		bOutResult = EngineCommand->Execute(Args, Controller->GetWorld(), *GLog);
		return true;
	}

	void RunExecFunction(APlayerController* Controller, const UQel_ConsoleCommandBuilder& Command, const FString& Line, const FQel_ConsoleToken& Name)
	{
		UClass* ExecClass = Command.ExecClass;
		UFunction* Function = ExecClass->FindFunctionByName(Command.ExecFunction);
		UObject* Receiver = QelConsole::FindExecTarget(Controller, Function, ExecClass);
		if (!Receiver)
		{
			UE_LOG(LogTemp, Warning, TEXT("Console alias has no receiver: %s"), *Name.Text);
			return;
		}
		// The typed name or alias gives way to the function's declared name; the arguments stay as resolved.
		const FString Call = Function->GetName() + Line.Mid(Name.End);
		Receiver->CallFunctionByNameWithArguments(*Call, *GLog, Controller, false);
	}

	// One parameter from its token. False when the text does not convert.
	bool ImportArgument(FProperty* Property, void* Parms, const FString& Text, UObject* Handler)
	{
		if (const FStrProperty* String = CastField<FStrProperty>(Property))
		{
			String->SetPropertyValue_InContainer(Parms, Text);
			return true;
		}
		if (const FNameProperty* Name = CastField<FNameProperty>(Property))
		{
			// A longer name is an engine assertion; the token may come from a remote client.
			if (Text.Len() > FName::MaxLength)
			{
				return false;
			}
			Name->SetPropertyValue_InContainer(Parms, FName(Text));
			return true;
		}
		return Property->TryImportText(Text, Property->ContainerPtrToValuePtr<void>(Parms), Handler);
	}

	void RunHandler(APlayerController* Controller, const UQel_ConsoleCommandBuilder& Command, UFunction* Function, const TArray<FQel_ConsoleToken>& Tokens)
	{
		const TStrongObjectPtr<UQel_ConsoleExecution> Execution(NewObject<UQel_ConsoleExecution>(GetTransientPackage()));
		Execution->Player = Controller;
		const TStrongObjectPtr<UObject> Handler(NewObject<UObject>(Execution.Get(), Command.HandlerClass.Get()));
		Execution->Handler = Handler.Get();
		if (FQel_ConsoleExecution* Current = FQel_ConsoleOutputScope::Current(); Current && Current->DoesSharedInstanceExist())
		{
			Execution->Execution = Current->AsShared();
		}

		// The block destroys its parameters on every way out of this function.
		const FStructOnScope Parms(Function);
		uint8* Memory = Parms.GetStructMemory();
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			FProperty* Property = *It;
			if (!Property->HasAnyPropertyFlags(CPF_Parm) || Property->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				continue;
			}
			const FObjectProperty* Object = CastField<FObjectProperty>(Property);
			if (Object && Object->PropertyClass == UQel_ConsoleExecution::StaticClass())
			{
				Object->SetObjectPropertyValue_InContainer(Memory, Execution.Get());
				continue;
			}
			const int32 Index = Command.ArgumentNames.IndexOfByKey(Property->GetFName());
			if (Index == INDEX_NONE || Index + 1 >= Tokens.Num())
			{
				continue;
			}
			if (!ImportArgument(Property, Memory, Tokens[Index + 1].Text, Handler.Get()))
			{
				// Failed and completed, so that the run ends "Failed" instead of staying open.
				Execution->Fail(TEXT("Cannot convert argument ") + Property->GetName());
				Execution->Complete();
				return;
			}
		}

		Handler->ProcessEvent(Function, Memory);
		if (!Execution->bDeferred)
		{
			Execution->Complete();
		}
	}
}

bool QelConsole::RunCommand(APlayerController* Controller, const FString& Line)
{
	check(IsInGameThread());
	const TArray<FQel_ConsoleToken> Tokens = Tokenize(Line);
	if (Tokens.IsEmpty())
	{
		return false;
	}
	UQel_ConsoleRegistry* Registry = DefinitionRegistry();
	const UQel_ConsoleCommandBuilder* Command = Registry ? Registry->Find(Tokens[0].Text) : nullptr;
	if (!Command)
	{
		return false;
	}

	if (!Command->ExecClass && !Command->HandlerClass && !Command->bCompletionOnly && !Command->Arguments.IsEmpty() && Controller)
	{
		// "name ?" is left to the engine's command, which prints its own help.
		if (Tokens.Num() == 2 && Tokens[1].Text == TEXT("?"))
		{
			return false;
		}
		bool bResult = false;
		if (RunEngineCommand(Controller, *Command, *Registry, Tokens, bResult))
		{
			return bResult;
		}
	}

	if (Command->ExecClass && Controller)
	{
		RunExecFunction(Controller, *Command, Line, Tokens[0]);
		return true;
	}

	if (!Command->HandlerClass || !Controller)
	{
		return false;
	}
	UFunction* Function = Command->HandlerClass->FindFunctionByName(Command->HandlerFunction);
	if (!Function)
	{
		return false;
	}
	RunHandler(Controller, *Command, Function, Tokens);
	return true;
}
