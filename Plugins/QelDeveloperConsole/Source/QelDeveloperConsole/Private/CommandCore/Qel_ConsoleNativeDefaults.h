// The help texts and parameter defaults of native Exec functions, staged for run time. A cook writes them
// from the reflection metadata into "DeveloperConsole/NativeDefaults.json" under the project's content
// directory; at run time the file is read once per process and the describers fall back to it when the
// metadata is missing. Game thread only.
//
// The file is one flat JSON object: "Version": 1, then per Exec function its help under HelpKey and each
// parameter's default under ParameterKey. Keys are matched ignoring case, like the engine's JSON fields.
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

namespace QelConsole
{
	// "DeveloperConsole/NativeDefaults.json" under the project's content directory.
	FString NativeDefaultsPath();

	// Function path + ".Help".
	FString HelpKey(const FString& FunctionPath);
	// Function path + "." + parameter name; a parameter named Help (in any case) takes function path +
	// ".Help.Default" instead, so that it cannot take the place of the function's help. Parameter names
	// never hold a '.', so no other parameter can meet that key. A file written before this rule holds a
	// Help parameter's default, if any, under HelpKey: it reads back as help, and the parameter gets none.
	FString ParameterKey(const FString& FunctionPath, const FString& ParameterName);

	// Writes the file; nothing unless the cook commandlet runs. A failed save logs
	// "Developer console: cannot stage runtime command defaults: <path>" and changes nothing on disk.
	void ExportNativeDefaults();

	// The parsed file, or null when it was missing or not valid JSON. Only the first call reads the disk.
	TSharedPtr<FJsonObject> ReadExportedDefaults();

	// ReadExportedDefaults, dropping the result.
	void PreloadExportedDefaults();

	// Forgets the read, so that the next ReadExportedDefaults reads the file again. For tests: a process
	// reads the file once.
	void ResetExportedDefaultsForTesting();
}
