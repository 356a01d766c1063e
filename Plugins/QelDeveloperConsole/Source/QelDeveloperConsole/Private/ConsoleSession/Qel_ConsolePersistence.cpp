#include "Qel_ConsolePersistence.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Guid.h"

UE::Tasks::FPipe& QelConsole::StoragePipe()
{
	static UE::Tasks::FPipe Pipe(TEXT("DeveloperConsoleStorage"));
	return Pipe;
}

bool QelConsole::SaveFileAtomically(const FString& Text, const FString& Path)
{
	// A name of its own per write, so that two writers of one file never share a temporary file; it does
	// not end in the target's extension, so a reader listing the folder never mistakes it for a finished one.
	const FString Temporary = FString::Printf(TEXT("%s.%s.tmp"), *Path, *FGuid::NewGuid().ToString(EGuidFormats::Digits));
	IFileManager& FileManager = IFileManager::Get();
	if (FFileHelper::SaveStringToFile(Text, *Temporary, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM)
		&& FileManager.Move(*Path, *Temporary))
	{
		return true;
	}
	static_cast<void>(FileManager.Delete(*Temporary, false, true, true));
	return false;
}
