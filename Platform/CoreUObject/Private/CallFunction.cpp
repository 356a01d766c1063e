#include "UObjectInternals.h"

namespace
{
	struct FArgumentToken
	{
		FString Text;
		// Index in the line of the token's first character, counting an opening quote, so that the
		// rest of the line can be taken as typed.
		int32 Start = 0;
	};

	// White space outside quotes ends a token; '"' toggles quoting and is dropped; inside quotes a backslash
	// before '"' or '\' stands for that character, any other backslash is kept. Quoted and unquoted pieces
	// that touch form one token.
	TArray<FArgumentToken> SplitArguments(const FString& Line)
	{
		TArray<FArgumentToken> Tokens;
		const int32 Length = Line.Len();
		int32 Position = 0;
		while (true)
		{
			while (Position < Length && FChar::IsWhitespace(Line[Position]))
			{
				++Position;
			}
			if (Position >= Length)
			{
				return Tokens;
			}
			// The token is added before its characters are read, so a pair of quotes with nothing
			// between them still counts as an argument.
			FArgumentToken& Token = Tokens.AddDefaulted_GetRef();
			Token.Start = Position;
			bool bQuoted = false;
			while (Position < Length)
			{
				const TCHAR C = Line[Position];
				if (!bQuoted && FChar::IsWhitespace(C))
				{
					break;
				}
				if (C == TEXT('"'))
				{
					bQuoted = !bQuoted;
					++Position;
					continue;
				}
				if (bQuoted && C == TEXT('\\') && Position + 1 < Length && (Line[Position + 1] == TEXT('"') || Line[Position + 1] == TEXT('\\')))
				{
					Token.Text.AppendChar(Line[Position + 1]);
					Position += 2;
					continue;
				}
				Token.Text.AppendChar(C);
				++Position;
			}
		}
	}
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	check(Function);
	checkf(Function->HasAnyFunctionFlags(FUNC_Static) || IsA(Function->GetOwnerClass()), TEXT("ProcessEvent with a function of another class"));
	checkf(Parms || Function->ParmsSize == 0, TEXT("ProcessEvent needs a parameter block"));
	const int32 Callspace = GetFunctionCallspace(Function, nullptr);
	// Remote and Local are tested as separate bits, so one call can do both.
	if (Callspace & FunctionCallspace::Remote)
	{
		CallRemoteFunction(Function, Parms, nullptr, nullptr);
	}
	if (Callspace & FunctionCallspace::Local)
	{
		Function->Invoke(this, Parms);
	}
}

bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor, bool bForceCallWithNonExec)
{
	const FString Line(Cmd);
	const TArray<FArgumentToken> Tokens = SplitArguments(Line);
	// Found, never made: no function has a name that the name table lacks.
	const FName Found(Tokens.IsEmpty() ? FString() : Tokens[0].Text, FNAME_Find);
	UFunction* Function = Found.IsNone() ? nullptr : FindFunction(Found);
	if (!Function || (!Function->HasAnyFunctionFlags(FUNC_Exec) && !bForceCallWithNonExec))
	{
		return false;
	}

	TArray<FProperty*> Params;
	for (TFieldIterator<FProperty> It(Function); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
	{
		if (!It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Params.Add(*It);
		}
	}

	FStructOnScope Parms(Function);
	const FString FunctionName = Function->GetName();
	int32 NextToken = 1;
	for (int32 Index = 0; Index < Params.Num(); ++Index)
	{
		FProperty* Param = Params[Index];
		void* Value = Param->ContainerPtrToValuePtr<void>(Parms.GetStructMemory());
		if (Index == 0 && Executor)
		{
			const FObjectPropertyBase* ObjectParam = CastField<FObjectPropertyBase>(Param);
			if (ObjectParam && Executor->IsA(ObjectParam->PropertyClass))
			{
				ObjectParam->SetObjectPropertyValue(Value, Executor);
				continue;
			}
		}

		FString Argument;
		bool bMissing = false;
		if (NextToken >= Tokens.Num())
		{
			const FString* Default = Function->FindMetaData(FName(FString(TEXT("CPP_Default_")) + Param->GetName()));
			bMissing = Default == nullptr;
			Argument = Default ? *Default : FString();
		}
		else if (Index == Params.Num() - 1 && CastField<FStrProperty>(Param) && Tokens.Num() - NextToken > 1)
		{
			// A last string parameter with more words than it can hold takes the rest as typed (a sub-command).
			Argument = Line.Mid(Tokens[NextToken].Start).TrimStartAndEnd();
			NextToken = Tokens.Num();
		}
		else
		{
			Argument = Tokens[NextToken++].Text;
		}

		FString Error;
		if (!Param->TryImportText(Argument, Value, this, &Error))
		{
			if (bMissing)
			{
				Ar.Log(ELogVerbosity::Error, FString::Printf(TEXT("Missing argument for parameter %s of %s"), *Param->GetName(), *FunctionName));
			}
			else
			{
				Ar.Log(ELogVerbosity::Error, FString::Printf(TEXT("Bad argument '%s' for parameter %s of %s: %s"), *Argument, *Param->GetName(), *FunctionName, *Error));
			}
			return false;
		}
	}

	ProcessEvent(Function, Parms.GetStructMemory());
	return true;
}
