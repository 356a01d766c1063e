/*
 * Keeps the process's command line in one string made on first use; a pointer from Get can dangle
 * after Set or Append.
 */
#include "Misc/CommandLine.h"

#include "Containers/UnrealString.h"

namespace
{
	FString& CommandLineText()
	{
		static FString Text;
		return Text;
	}
}

const TCHAR* FCommandLine::Get()
{
	return *CommandLineText();
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	CommandLineText() = FString(NewCommandLine);
	return true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	CommandLineText().Append(AppendString);
}
