// The help texts and parameter defaults of native Exec functions, staged for run time. A cook writes them
// from the reflection metadata into "DeveloperConsole/NativeDefaults.json" under the project's content
// directory; at run time the file is read once per process and the describers fall back to it when the
// metadata is missing. Game thread only.
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

namespace QelConsole
{
	// Writes the file; nothing unless the cook commandlet runs.
	void ExportNativeDefaults();

	// The parsed file, or null when it was missing or not valid JSON. Only the first call reads the disk.
	TSharedPtr<FJsonObject> ReadExportedDefaults();

	// ReadExportedDefaults, dropping the result.
	void PreloadExportedDefaults();
}
